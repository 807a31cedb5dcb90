/*
 * Opens a file for a scope and can set its size.
 */
#include "foundation/core/TScopedFile.h"

TScopedFile::TScopedFile(const TFileName& name, uint32_t mode, int64_t size)
    : m_file(std::make_unique<TFile>(name, mode))
{
  // A size of 0 is applied too; the default of -1 skips this.
  if (size >= 0)
    m_file->AdjustSizeOfFile(size);
}
