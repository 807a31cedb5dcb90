#pragma once

#include <cstdint>

// One file region registered with a TMultiFileBuffer: the bytes from start
// for length bytes (a negative length: open-ended, for files being written),
// cut into blocks of blockSize bytes. The block size is always a whole number
// of frames, so that no frame straddles two blocks. The subclasses say where
// the bytes come from: TClassicBufferedFile (a TFile on disk) and
// TMemoryBufferedFile (a TMemoryFile, handed out in place).
class TBufferedFile
{
public:
  // identity names the backing file object; regions of one file share it.
  TBufferedFile(const void* identity, int64_t start, int64_t length, int frameSize, int64_t blockSize);
  virtual ~TBufferedFile() = default;

  const void* GetIdentity() const { return m_identity; }
  int64_t GetStart() const { return m_start; }
  int64_t GetLength() const { return m_length; }
  bool IsOpenEnded() const { return m_length < 0; }
  int GetFrameSize() const { return m_frameSize; }
  int64_t GetBlockSize() const { return m_blockSize; }
  void SetLength(int64_t length) { m_length = length; }

  // Whether a region describes the same bytes cut the same way.
  bool IsSameRegionAs(const TBufferedFile& other) const;

  // The region's bytes in place (memory-backed files), else nullptr; their
  // count is GetLength().
  virtual char* GetDirectMemory() { return nullptr; }
  // Reads up to count bytes at a file position; the number read (short at
  // the end of the file), or -1 on an error.
  virtual int64_t ReadAt(int64_t position, void* bytes, int64_t count) = 0;
  // Writes all count bytes at a file position; false on any error.
  virtual bool WriteAt(int64_t position, const void* bytes, int64_t count) = 0;
  // Tells the system that these bytes are not needed again soon.
  virtual void DropFromSystemCache(int64_t position, int64_t count) {}
  // Tells the system that these bytes will be read soon.
  virtual void Prefetch(int64_t position, int64_t count) {}

private:
  const void* m_identity;
  int64_t m_start;
  int64_t m_length;
  int m_frameSize;
  int64_t m_blockSize;
};
