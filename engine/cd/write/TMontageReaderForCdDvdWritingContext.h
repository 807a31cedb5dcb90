#pragma once
// Renders a montage in the background into a ring of 16-bit stereo frames
// at the CD's rate and hands them out in order to the disc writer, so that
// the rendering can run up to about 11 seconds ahead of the recorder. Only
// the frames of the given ranges (the disc's tracks, in order) are kept; the
// pauses between them are the writer's own silence.
#include "foundation/core/TResult.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class ICdWriteProgress;
class TMontage;

class TMontageReaderForCdDvdWritingContext
{
public:
  static constexpr int kCapacityFrames = 500000;
  static constexpr int kChannels = 2;

  // Ranges are [first, end) frames of the montage, in order.
  TMontageReaderForCdDvdWritingContext(TMontage& montage, std::vector<std::pair<int64_t, int64_t>> ranges);
  ~TMontageReaderForCdDvdWritingContext(); // stops the rendering
  TMontageReaderForCdDvdWritingContext(const TMontageReaderForCdDvdWritingContext&) = delete;
  TMontageReaderForCdDvdWritingContext& operator=(const TMontageReaderForCdDvdWritingContext&) = delete;

  // Starts the rendering; an error when the montage cannot be rendered.
  [[nodiscard]] TStatus Start();
  // Fills frames × 2 samples, waiting for the rendering; false when the
  // montage ended (or failed) before that many frames came.
  bool Read(int16_t* buffer, int frames, ICdWriteProgress* progress);

  bool byteSwap = false;

private:
  void Render();
  bool Push(const int16_t* samples, int frames);

  TMontage& m_montage;
  std::vector<std::pair<int64_t, int64_t>> m_ranges;
  std::vector<int16_t> m_ring;
  int m_fill = 0;     // frames in the ring
  int m_writePos = 0; // frame where the producer writes next
  bool m_producerEnded = false;
  bool m_readerGone = false;
  // Standard primitives, whose waits the thread checker follows.
  std::mutex m_lock;
  std::condition_variable m_dataAvailable;
  std::condition_variable m_spaceAvailable;
  std::thread m_thread;
};
