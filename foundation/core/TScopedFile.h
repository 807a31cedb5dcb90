#pragma once

#include "foundation/core/TFile.h"

#include <memory>

// A TFile that is closed when the scope ends, on every path, and deleted then
// when it was marked so (SetDeleteOnClose). With a size, the new file is
// grown to it at once, so that a full disk shows before anything is written.
class TScopedFile
{
public:
  TScopedFile(const TFileName& name, uint32_t mode, int64_t size = -1);

  TFile* Get() const { return m_file.get(); }
  TFile* operator->() const { return m_file.get(); }
  TFile& operator*() const { return *m_file; }
  // Hands the open file over; the scope no longer closes it.
  std::unique_ptr<TFile> Release() { return std::move(m_file); }

private:
  std::unique_ptr<TFile> m_file;
};
