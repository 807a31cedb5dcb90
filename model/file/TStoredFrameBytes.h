#pragma once
// The frames of a file stored in a plain format, read as the file's bytes
// through a descriptor of their own: on any thread, several at once, with
// no lock, for as long as this object lives, whatever becomes of the file
// object meanwhile (it may close or reopen its own descriptor).

#include <cstdint>

class TStoredFrameBytes
{
public:
  // Takes the descriptor, which it closes. `dataOffset`: where frame 0
  // starts in the file.
  TStoredFrameBytes(int descriptor, int64_t dataOffset, int bytesPerFrame);
  ~TStoredFrameBytes();
  TStoredFrameBytes(const TStoredFrameBytes&) = delete;
  TStoredFrameBytes& operator=(const TStoredFrameBytes&) = delete;

  // Frames first ... first + count - 1 into out (count × the frame's bytes):
  // zeros past the end of a file that shrank on disk, as the file's other
  // readers give them. False, with errno kept, when the file cannot be read.
  bool Read(int64_t first, int64_t count, char* out) const;
  // Asks the system to bring those frames into its cache.
  void Prefetch(int64_t first, int64_t count) const;

private:
  int m_descriptor;
  int64_t m_dataOffset;
  int m_bytesPerFrame;
};
