#pragma once
// Renders a montage in the background, through the master section unless
// it is bypassed, into a ring of 16-bit stereo frames at the CD's rate and
// hands them out in order to the disc writer, so that the rendering can run
// up to about 11 seconds ahead of the recorder. Only the frames of the given
// ranges (the disc's tracks, in order) are handed out; the pauses between
// them are the writer's own silence.
#include "foundation/core/TResult.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QSharedPointer>

class ICdWriteProgress;
class TCdrRingBufferOpcodes;
class TMontage;

class TMontageReaderForCdDvdWritingContext
{
public:
  static constexpr int kCapacityFrames = 500000;
  static constexpr int kChannels = 2;
  static constexpr int kWaitStepMs = 100;

  // Ranges are [first, end) frames of the montage, in order.
  TMontageReaderForCdDvdWritingContext(TMontage& montage, std::vector<std::pair<int64_t, int64_t>> ranges,
                                       bool bypassMasterSection);
  // Tells the rendering that the reading side has gone, so that it stops;
  // it lets go of the ring when it ends. Any thread.
  ~TMontageReaderForCdDvdWritingContext();
  TMontageReaderForCdDvdWritingContext(const TMontageReaderForCdDvdWritingContext&) = delete;
  TMontageReaderForCdDvdWritingContext& operator=(const TMontageReaderForCdDvdWritingContext&) = delete;

  // Starts the rendering on the render queue; an error when the montage
  // cannot be rendered. Main thread.
  [[nodiscard]] TStatus Start();
  // Fills frames × 2 samples, waiting for the rendering; false when the
  // rendering ended (or failed) before that many frames came. On the
  // writer's thread; it never waits on the main thread.
  bool Read(int16_t* buffer, int frames, ICdWriteProgress* progress);

  bool byteSwap = false;

private:
  struct TRing;

  TMontage& m_montage;
  std::vector<std::pair<int64_t, int64_t>> m_ranges;
  bool m_bypassMasterSection;
  // Shared with the rendering, which may outlive the reader by a block.
  std::shared_ptr<TRing> m_ring;
  QSharedPointer<TCdrRingBufferOpcodes> m_job;
  int64_t m_position = 0; // montage frames taken from the ring
  size_t m_range = 0;
  std::vector<int16_t> m_skipped; // where frames between the ranges go
};
