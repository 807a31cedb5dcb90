#pragma once
// What a segment of a virtual audio file needs of the physical file it reads:
// registering the file's samples with a multi-file buffer, reading stored
// floats (or the stored bytes of a plain format) straight into a reader's
// memory, the frame count and the name.
#include "foundation/core/TFileName.h"
#include "model/file/TFileAccessOptions.h"
#include "model/file/TStoredFrameBytes.h"

#include <cstdint>
#include <memory>

class TMultiFileBuffer;

// How a file stores its frames where ReadStoredBytes reads them: the sample
// format code, the channels and the bytes of a frame; code 0 where it does
// not.
struct TPlainStoredFormat
{
  int32_t code = 0;
  int channels = 0;
  int bytesPerFrame = 0;
};

// The iterator state that a registration reads and moves: the buffer and
// the file's slot in it, the access options, the segment being read and the
// piece of the virtual file that the current block covers.
struct TSampleRegionRequest
{
  TMultiFileBuffer* buffer = nullptr;
  int slot = 0;
  TFileAccessOptions options;
  bool registrationFlag = false;
  // Set by a caller that checks every use of the frames with
  // ConfirmSampleRegion and registers again where that fails: the frames of
  // a read-only walk may then be handed out straight from the file's pages,
  // which spares the copy into the buffer.
  bool acceptsMappedFrames = false;
  int64_t firstFrameOffset = 0; // first frame of the source that the region starts at

  // The segment: its offset in the source, length, start in the virtual
  // file and channel index.
  int64_t segmentOffset = 0;
  int64_t segmentLength = 0;
  int64_t segmentStart = 0;
  int channelIndex = 0;

  // The piece (virtual positions, inclusive) and the requested position's
  // offset within it; moved to the bounds of the block that holds it.
  int64_t pieceStart = 0;
  int64_t pieceEnd = 0;
  int64_t pieceLength = 0;
  int64_t offsetInPiece = 0;

  // Results: the first frame of the piece, the same for the segment's
  // channel, and the format of the samples there.
  char* framePointer = nullptr;
  char* channelPointer = nullptr;
  int32_t formatCode = 0;
  int channelCount = 0;
  int64_t registeredBlockSize = 0; // the block size the region was registered with
  // Where the frames lie in the file's pages: the file position one past the
  // piece's last byte; 0 where they lie in a block of the buffer.
  int64_t mappedEnd = 0;
};

class IPhysicalAudioFile
{
public:
  virtual ~IPhysicalAudioFile() = default;
  // Any thread; takes the file's mutex.
  virtual void RegisterSampleRegion(TSampleRegionRequest& request, int sampleWidth, bool backward,
                                    int64_t framesWanted) = 0;
  // After a caller used frames of a registration: whether they were the
  // file's. Frames of the buffer always are; frames handed out from the
  // file's pages are not when the file shrank under the reader (they read
  // as zeros there). Then the file reads through the buffer from then on,
  // and the caller registers the same position again and uses what the
  // buffer gives: the frames, silence past the end, or no frames for a file
  // that cannot be read, as ever. Any thread; takes the file's mutex.
  virtual bool ConfirmSampleRegion(const TSampleRegionRequest& request) { return true; }
  // The file's channel count when it stores little-endian 32-bit floats
  // that ReadStoredFloats reads, else 0.
  virtual int GetStoredFloatChannels() const { return 0; }
  // Frames from `first` on, every channel interleaved as stored, straight
  // into out when the file stores little-endian 32-bit floats: the frames
  // copied, or -1 when it stores another format (see TAudioFile). Any
  // thread; takes the file's mutex.
  virtual int64_t ReadStoredFloats(TMultiFileBuffer& buffer, int slot, int64_t first, int64_t count,
                                   float* out, int64_t blockSize)
  {
    return -1;
  }
  // How the file stores its samples when ReadStoredBytes reads them:
  // interleaved, little-endian, 8, 16, 24 or 32-bit integers or 32-bit
  // floats, each frame the channels' samples and nothing else; else code 0.
  virtual TPlainStoredFormat GetPlainStoredFormat() const { return {}; }
  // Frames from `first` on, the bytes of every channel as stored, straight
  // into out when the file stores a plain format (GetPlainStoredFormat):
  // the frames copied, or -1 when it stores another (see TAudioFile). Any
  // thread; takes the file's mutex.
  virtual int64_t ReadStoredBytes(TMultiFileBuffer& buffer, int slot, int64_t first, int64_t count, char* out,
                                  int64_t blockSize)
  {
    return -1;
  }
  // What a reader does with stored frames in place: count frames at bytes,
  // as ReadStoredBytes would have put them into its buffer.
  using TStoredFramesUse = void (*)(void* context, const char* bytes, int64_t count);
  // Frames from `first` on, of count, as stored (a plain format), handed to
  // use in place, straight from the file's pages, so that a reader that
  // converts them makes no copy first: the frames handed over and found to
  // be the file's, else 0 (the file is not mapped, ends before, or shrank
  // under the read: use may have seen zeros, and the caller reads those
  // frames again with ReadStoredBytes or ReadStoredFloats, which answer as
  // ever). Any thread; takes the file's mutex, and holds it while use runs.
  virtual int64_t UseMappedStoredFrames(int64_t first, int64_t count, TStoredFramesUse use, void* context)
  {
    return 0;
  }
  // The stored bytes of a file in a plain format (GetPlainStoredFormat),
  // through a descriptor of their own for readers on other threads; null
  // where the file has no descriptor (held in memory) or another format.
  // Any thread; takes the file's mutex.
  virtual std::shared_ptr<const TStoredFrameBytes> ShareStoredFrameBytes() { return nullptr; }
  virtual int64_t GetFrameCount() const = 0;
  virtual TFileName FileName() const = 0;
};
