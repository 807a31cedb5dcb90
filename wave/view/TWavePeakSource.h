#pragma once

#include "wave/view/IPeakSource.h"

#include <memory>

class TWave;
class TWaveSampleReadAgent;

// The audio-file document as the peak buffer reads it: its first two
// channels' segments over their physical files, their samples through the
// document's readers and the files' peaks, built when missing. Main thread.
class TWavePeakSource : public IPeakSource
{
public:
  // async: peaks of long files are built on the build thread (the painter
  // shows the progress); otherwise they are built before the call returns.
  explicit TWavePeakSource(TWave& wave, bool async = true);
  ~TWavePeakSource() override;

  frame_t GetLength() const override;
  int GetChannelCount() const override;
  void ReadSamples(int channel, frame_t pos, int count, float* out) override;
  bool GetSegment(int channel, frame_t pos, TPeakSourceSegment& segment) const override;
  int PreparePeaks(const void* file, int kind) override;
  const QVector<TPeakLevel>* GetPeakLevels(const void* file, int kind) const override;

private:
  TWave& m_wave;
  bool m_async;
  std::unique_ptr<TWaveSampleReadAgent> m_readers[2];
};
