// The documents snap selection edges to the slopes of zero crossing that
// the audio-file views choose, once the views answer.
#include "model/audio/TSampleFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveZeroCrossing.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveZeroCrossing.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// With a period of 480 samples this gives 48000 / 480 = 100 Hz.
constexpr int kRate = 48000;

// 100 Hz from its rising zero: rising crossings at 0, 480, 960...; falling
// ones at 240, 720...
TAudioFile* SineFile(int64_t frames)
{
  std::vector<float> samples(static_cast<size_t>(frames));
  for (int64_t i = 0; i < frames; ++i)
    samples[size_t(i)] = float(0.5 * std::sin(2 * M_PI * double(i) / 480.0));
  // One pointer per channel, and this file has a single channel.
  const float* pointers[1] = {samples.data()};
  return TAudioFile::CreateFromFloatBuffer(1, frames, pointers,
                                           TSamplePattern(kFormatFloat32LE, 1, true, kRate));
}

} // namespace

TEST(ZeroCrossingKinds, SelectionEdgesSnapToTheSlopesTheViewsChoose)
{
  // The kinds are shared by the whole process and changed through the returned reference, so a
  // copy is kept to put back at the end.
  const TZeroCrossingKinds before = ZeroCrossingKinds();
  EXPECT_EQ(ZeroCrossingStartKind(), kRisingZeroCrossing) << "rising unless the views choose otherwise";
  EXPECT_EQ(ZeroCrossingEndKind(), kRisingZeroCrossing);
  struct TCase
  {
    int startKind;
    int endKind;
    double start; // where 50 snaps forward to
    double end;   // where 300 snaps forward to
  };
  // From 50 the next falling crossing is 240 and the next rising one 480. From 300 the next rising
  // one is 480 and the next falling one 720. With either slope allowed the nearer one wins, giving
  // 240 and 480.
  const TCase cases[] = {
      {kRisingZeroCrossing, kRisingZeroCrossing, 480, 480},
      {kFallingZeroCrossing, kFallingZeroCrossing, 240, 720},
      {kFallingZeroCrossing, kRisingZeroCrossing, 240, 480},
      {kAnyZeroCrossing, kAnyZeroCrossing, 240, 480},
  };
  {
    // The inner scope destroys the document before the pending audio files are deleted below.
    TWave wave(SineFile(4800), "sine", true);
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "kinds " << c.startKind << ", " << c.endKind);
      ZeroCrossingKinds() = {c.startKind, c.endKind};
      wave.SetSelection(50, 300, 1, false, false);
      TWaveZeroCrossing::SnapSelectionToZeroCrossings(wave, true, true, 1);
      // Two samples of tolerance, since a computed sine need not be exactly zero at the crossing.
      EXPECT_NEAR(double(wave.GetSelectionStart()), c.start, 2);
      EXPECT_NEAR(double(wave.GetSelectionEnd()), c.end, 2);
    }
  }
  // The checks above are EXPECTs, which don't leave the test on failure, so the kinds are restored
  // for later tests even then.
  ZeroCrossingKinds() = before;
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(ZeroCrossingStartKind(), kRisingZeroCrossing);
}
