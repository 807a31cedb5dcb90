/*
 * Merges a range of a stereo document into a new mono document, by sum or by difference, and
 * compares each sample with a constant worked out by hand. Constant input makes the peak of the
 * mix known, so the cases can sit on either side of full scale. A mono source must be refused with
 * an error that mentions stereo.
 */
#include "framework/appkit/TFilePlacement.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

using namespace WaveTestAudio;

namespace {

struct TMergeCase
{
  float left;
  float right;
  bool subtract;
  float expected; // every merged sample
};

} // namespace

TEST(WaveMergeChannels, TheMixIsScaledOnlyWhenItWouldClip)
{
  InstallAudioFormats();
  TScopedScriptedMessages messages;
  const TMergeCase cases[] = {
      {0.8f, 0.8f, false, 1.0f}, // peak 1.6: scaled by 0.625
      {0.3f, 0.3f, true, 0.0f},  // nothing left, nothing scaled
      {0.25f, -0.25f, false, 0.0f},
      {0.25f, -0.25f, true, 0.5f}, // below full scale: as it is
  };
  for (const TMergeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << (c.subtract ? " - " : " + ") << c.right);
    // Channel 0 takes the left value and channel 1 the right.
    std::unique_ptr<TWave> stereo =
        MakeWave(2, 5000, [&](int channel, frame_t) { return channel ? c.right : c.left; });
    // The range includes both ends, so 1000 to 3999 gives 3000 frames. The result is a raw pointer
    // that the caller owns; on failure it becomes null and the assertion stops the test.
    std::unique_ptr<TWave> mono(
        TWaveRangeProcessing::MergeChannels(*stereo, 1000, 3999, c.subtract, 0, TFilePlacement())
            .ValueOr(nullptr));
    ASSERT_NE(mono, nullptr);
    ASSERT_EQ(mono->GetChannelCount(), 1);
    ASSERT_EQ(mono->GetLength(), 3000);
    const TChannels merged = ReadChannels(*mono);
    for (const float sample : merged[0])
      ASSERT_NEAR(sample, c.expected, 1e-6f);
    EXPECT_EQ(stereo->GetNumUndoableOperations(), 0) << "the source keeps its audio";
  }
  std::unique_ptr<TWave> single = MakeWave(1, 100, [](int, frame_t) { return 0.5f; });
  const TResult<TWave*> refused =
      TWaveRangeProcessing::MergeChannels(*single, 0, 99, false, 0, TFilePlacement());
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().text.contains("stereo")) << refused.Error().text.toStdString();
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("; ").toStdString();
  // Runs after the loop's documents are gone.
  TAudioFile::DeletePendingAudioFiles();
}
