#pragma once
// Where a save can copy stored bytes instead of converting samples: the
// runs of a document's frames that lie, frame for frame and channel for
// channel, in one source file whose samples are stored exactly as the
// written file stores them. Copying them keeps every bit (also of values a
// conversion would touch, such as the payload of a float NaN) and spares a
// pass through floating point.
#include "model/audio/AudioTypes.h"
#include "model/audio/TSamplePattern.h"

#include <memory>
#include <vector>

class TVirtualWave;

// A descriptor of its own on a source file: the save lets events through
// between blocks, and another save may meanwhile move, close and reopen
// the file the document reads; this one goes on reading the same bytes.
class TStoredSourceFile
{
public:
  explicit TStoredSourceFile(int descriptor) : m_descriptor(descriptor) {}
  ~TStoredSourceFile();
  TStoredSourceFile(const TStoredSourceFile&) = delete;
  TStoredSourceFile& operator=(const TStoredSourceFile&) = delete;
  int Descriptor() const { return m_descriptor; }

private:
  int m_descriptor;
};

struct TStoredFrameRun
{
  frame_t start = 0;  // the first frame of the run in the document
  frame_t length = 0; // frames
  std::shared_ptr<const TStoredSourceFile> file;
  int64_t byteOffset = 0; // of the run's first frame in the file
};
using TStoredFrameRuns = std::vector<TStoredFrameRun>;

// The runs of frames 0 ... frames - 1 of the channels in the mask, written
// in mask order as the channels of the stored pattern, in position order.
// A run needs every written channel to read the same frames of one disk
// file in the pattern's sample format and channel count, each channel its
// own channel of that file. The caller holds the document mutex.
TStoredFrameRuns FindStoredFrameRuns(const std::vector<TVirtualWave>& channels, quint64 channelMask,
                                     frame_t frames, const TSamplePattern& stored);
