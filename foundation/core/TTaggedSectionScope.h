#pragma once

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

// Enters a section for the lifetime of the scope and restores the section
// the stream was in on every way out.
class TTaggedSectionScope
{
public:
  TTaggedSectionScope(TTaggedOutputStream& stream, const char* name, int index = 0)
      : m_stream(stream), m_saved(stream.GetCurrentSection()), m_exists(stream.MoveDown(name, index))
  {
  }
  TTaggedSectionScope(TTaggedInputStream& stream, const char* name, int index = 0)
      : m_stream(stream), m_saved(stream.GetCurrentSection()), m_exists(stream.MoveDown(name, index))
  {
  }
  ~TTaggedSectionScope() { m_stream.RestoreSection(m_saved); }

  // Whether the section exists (always, when writing).
  bool Exists() const { return m_exists; }

  TTaggedSectionScope(const TTaggedSectionScope&) = delete;
  TTaggedSectionScope& operator=(const TTaggedSectionScope&) = delete;

private:
  TTaggedStream& m_stream;
  TTaggedStream::TSectionToken m_saved;
  bool m_exists;
};
