#pragma once

#include "model/audio/AudioTypes.h"
#include "model/file/PeakFileFormat.h"

#include <QVector>

struct TPeakColumnKey;
struct TPeakColumnKeysRequest;
struct TSegmentPeakCache;

// One segment of a channel of a document as the peak reduction walks it: a
// run of frames of one physical file, or silence.
struct TPeakSourceSegment
{
  frame_t start = 0; // first frame in the document
  frame_t length = 0;
  const void* file = nullptr; // the physical file; null for silence
  frame_t fileOffset = 0;     // frame of the file at the segment's start
  int fileChannel = 0;        // channel of the file the segment reads
  int fileChannels = 0;
  TSegmentPeakCache* memo = nullptr; // two memo slots of short runs, or none
};

// What the peak buffer reads of a document: its length, its samples as
// -1..1 floats, the segments of its channels and the peak levels of their
// files. The audio-file document answers through TWavePeakSource; tests
// give synthetic documents.
class IPeakSource
{
public:
  virtual ~IPeakSource() = default;

  virtual frame_t GetLength() const = 0;
  virtual int GetChannelCount() const = 0;
  // Samples of one channel from pos on; reading may throw.
  virtual void ReadSamples(int channel, frame_t pos, int count, float* out) = 0;
  // The same samples where the source keeps them in its own memory, valid
  // until its next read; null where they must be read with ReadSamples.
  virtual const float* KeptSamples(int channel, frame_t pos, int count)
  {
    (void)channel, (void)pos, (void)count;
    return nullptr;
  }
  // Whole columns of `width` frames from pos on of one or two channels, as
  // the largest and smallest sample of each (the floats ReadSamples gives),
  // into extremes[k][2c] and extremes[k][2c + 1] for channels[k], taken of
  // the samples as the file stores them; false where the source cannot
  // (what it wrote then means nothing), and the caller reads the samples.
  virtual bool StoredColumnExtremes(const int* channels, int lanes, frame_t pos, int width, int columns,
                                    float* const* extremes)
  {
    (void)channels, (void)lanes, (void)pos, (void)width, (void)columns, (void)extremes;
    return false;
  }
  // The keys of a request of the column-keys kernel where the source has
  // them from a prefetch: 1 with the kernel's keys in out, 0 where the
  // kernel has no vector form for it, -1 where the source does not have
  // them (the caller runs the kernel).
  virtual int PrefetchedColumnKeys(const TPeakColumnKeysRequest& request, TPeakColumnKey* out)
  {
    (void)request, (void)out;
    return -1;
  }
  // The segment of the channel holding pos; false beyond the end.
  virtual bool GetSegment(int channel, frame_t pos, TPeakSourceSegment& segment) const = 0;
  // Peaks of a file: 0 ready (or too short to need any), 1 being built,
  // 2 cannot be created. kind 2 asks for the Mid/Side peaks.
  virtual int PreparePeaks(const void* file, int kind) = 0;
  // The ready levels in increasing block size, or null.
  virtual const QVector<TPeakLevel>* GetPeakLevels(const void* file, int kind) const = 0;
};
