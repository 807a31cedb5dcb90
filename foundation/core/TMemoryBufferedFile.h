#pragma once

#include "foundation/core/TBufferedFile.h"

class TMemoryFile;
class TMultiFileBuffer;

// A region of a TMemoryFile in a TMultiFileBuffer: the whole region is one
// block, handed out in place, so reading and writing touch the memory file
// directly.
class TMemoryBufferedFile : public TBufferedFile
{
public:
  TMemoryBufferedFile(TMemoryFile& file, int64_t start, int64_t length, int frameSize);

  // As TClassicBufferedFile::Register; the region is cut to the memory file.
  static void Register(TMultiFileBuffer& buffer, int slot, TMemoryFile& file, int64_t start, int64_t length,
                       int channels, int sampleWidth);

  char* GetDirectMemory() override;
  int64_t ReadAt(int64_t position, void* bytes, int64_t count) override;
  bool WriteAt(int64_t position, const void* bytes, int64_t count) override;

private:
  TMemoryFile& m_file;
};
