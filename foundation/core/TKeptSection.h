#pragma once

// A section of a tagged stream kept exactly as it was read, with everything
// in it, for data the program stores for another part that is not there to
// read it: written back, the section comes out as it came in.

#include "foundation/core/TTaggedStream.h"

#include <memory>

class TTaggedInputStream;
class TTaggedOutputStream;

class TKeptSection
{
public:
  TKeptSection() = default;
  // Keeps a copy of the section's content.
  explicit TKeptSection(const TTaggedSection& section);
  TKeptSection(const TKeptSection& other);
  TKeptSection& operator=(const TKeptSection& other);
  TKeptSection(TKeptSection&&) noexcept = default;
  TKeptSection& operator=(TKeptSection&&) noexcept = default;
  ~TKeptSection();

  // Keeps the sub-section (name, index) of the stream's current section;
  // false, and nothing kept, when there is none.
  bool Read(const TTaggedInputStream& stream, const char* name, int index = 0);
  // Writes the kept section into the stream's current section under the
  // name and index given; an empty section when nothing is kept.
  void Write(TTaggedOutputStream& stream, const char* name, int index = 0) const;

  bool IsEmpty() const { return !m_section; }
  void Clear() { m_section.reset(); }

private:
  std::unique_ptr<TTaggedSection> m_section;
};
