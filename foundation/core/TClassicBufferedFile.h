#pragma once

#include "foundation/core/TBufferedFile.h"

class TFile;
class TMultiFileBuffer;

// A region of a TFile on disk in a TMultiFileBuffer, read and written in
// blocks with positioned reads and writes.
class TClassicBufferedFile : public TBufferedFile
{
public:
  TClassicBufferedFile(TFile& file, int64_t start, int64_t length, int frameSize, int64_t blockSize);

  // Puts the bytes from start on for length bytes (negative: open-ended) of
  // the file under the slot of the buffer, in frames of channels x
  // sampleWidth bytes and blocks of about blockSize bytes (whole frames).
  static void Register(TMultiFileBuffer& buffer, int slot, TFile& file, int64_t start, int64_t length,
                       int channels, int sampleWidth, int64_t blockSize);

  int64_t ReadAt(int64_t position, void* bytes, int64_t count) override;
  bool WriteAt(int64_t position, const void* bytes, int64_t count) override;
  void DropFromSystemCache(int64_t position, int64_t count) override;
  void Prefetch(int64_t position, int64_t count) override;

private:
  TFile& m_file;
};
