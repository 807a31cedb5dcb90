// The editor's processing and analysis commands, run through the registry
// over views of Wave files.

#include "gui/appkit/TInteractionAnswer.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/WaveEditorServices.h"
#include "gui/waveview/tests/TFakeWaveEditorServices.h"
#include "gui/waveview/tests/WaveCommandFixtures.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

namespace {

using TSamples = std::vector<std::vector<float>>;

class ProcessingCommands : public ::testing::TestWithParam<TWaveFileCase>
{
protected:
  static constexpr frame_t kFrames = 12000;

  // The samples to compare with are read back from the opened document, not taken from the
  // generator, so they already carry the rounding of the file's format and the tests can ask for
  // exact equality. A failed assert here keeps the test body from running on a null harness.
  void SetUp() override
  {
    m_services.correctionMethods = {{7, 3}}; // correction 7 uses method 3
    h = OpenCommandHarness(m_folder.path(), GetParam(), kFrames);
    ASSERT_NE(h, nullptr);
    m_source = WaveTestAudio::ReadChannels(*h->document);
  }
  void TearDown() override { h.reset(); }
  // Both ends belong to the selection: 1000 to 4999 is 4000 frames. The document's own mask makes
  // it span the channels whatever their count.
  void SelectAll(frame_t first, frame_t last)
  {
    h->document->SetSelection(first, last, h->document->GetChannelMask(), false, false);
  }

  // Declared ahead of the harness, and so still there when the harness lets go of the file in it.
  QTemporaryDir m_folder;
  TRecordingMessages m_messages;
  TFakeWaveEditorServices m_services;
  std::unique_ptr<TCommandHarness> h;
  TSamples m_source;
};

TEST_P(ProcessingCommands, InvertAndReverseRewriteTheRangeAsOneUndoStep)
{
  SelectAll(1000, 4999);
  ASSERT_TRUE(h->Run("ActInvertPhase"));
  TSamples after = WaveTestAudio::ReadChannels(*h->document);
  // A step of 37 lands on 999, the last frame before the range, and on 1036 and 4995 inside it;
  // 5032 is the first one looked at behind it.
  for (size_t c = 0; c < after.size(); ++c)
    for (size_t i = 0; i < size_t(kFrames); i += 37) {
      const bool inside = i >= 1000 && i <= 4999;
      ASSERT_EQ(after[c][i], inside ? -m_source[c][i] : m_source[c][i]) << c << " " << i;
    }
  // One step however many channels were rewritten, so a single undo must bring back the whole
  // file.
  EXPECT_EQ(h->document->GetNumUndoableOperations(), 1);
  ASSERT_TRUE(h->document->UndoOperation());
  EXPECT_EQ(WaveTestAudio::ReadChannels(*h->document), m_source);

  // The selection is not set again: the undo has to leave 1000 to 4999 selected for this to
  // reverse the same range.
  ASSERT_TRUE(h->Run("ActReverseWave"));
  after = WaveTestAudio::ReadChannels(*h->document);
  // Mirrored within the range: frame 1000 takes the source's 4999, frame 1041 its 4958.
  for (size_t c = 0; c < after.size(); ++c)
    for (size_t i = 1000; i <= 4999; i += 41)
      ASSERT_EQ(after[c][i], m_source[c][4999 - (i - 1000)]) << c << " " << i;
  EXPECT_EQ(after[0][5000], m_source[0][5000]);
  ASSERT_TRUE(h->document->UndoOperation());
  EXPECT_EQ(WaveTestAudio::ReadChannels(*h->document), m_source);
  EXPECT_TRUE(m_messages.requests.empty());
}

TEST_P(ProcessingCommands, WithoutAProcessRangeTheRangeCommandsAreDisabled)
{
  TWaveEditorPreferences preferences;
  preferences.processAllIfNoSelection = false;
  TTestWaveEditorPreferences scoped(preferences);
  // With no selection and the option off there is no range for these to work on.
  for (const char* key : {"ActInvertPhase", "ActReverseWave", "ActEliminateDcOffset", "ActSpectrum3D",
                          "ActCorrectSamples", "ActApplySpecificCorrection2"})
    EXPECT_FALSE(h->Enabled(key)) << key;
  for (const char* key : {"ActGain", "ActNormalizer", "ActWaveLevelEnvelope", "ActPitchBend",
                          "ActTimeStretching", "ActPitchCorrection", "ActWaveformRestorer", "ActSilence",
                          "ActConvertSampleRate", "ActGlobalAnalysis", "ActLoudnessDistribution",
                          "ActRebuildPeakDisplay", "ActPlayThoughMasterSection"})
    EXPECT_TRUE(h->Enabled(key)) << key;
  // The whole file counts once the option is on.
  TWaveEditorPreferences all;
  TTestWaveEditorPreferences whole(all);
  EXPECT_TRUE(h->Enabled("ActInvertPhase"));
  EXPECT_FALSE(h->Enabled("ActCorrectSamples")) << "corrections need a selection";
  // The last frame, 11999, must come out inverted too, which shows the range reaching the end of
  // the file.
  ASSERT_TRUE(h->Run("ActInvertPhase"));
  EXPECT_EQ(WaveTestAudio::ReadChannels(*h->document)[0][kFrames - 1], -m_source[0][kFrames - 1]);
}

TEST_P(ProcessingCommands, DialogsAndAnalysesOpenForTheMainWindow)
{
  const std::pair<const char*, EWaveToolDialog> dialogs[] = {
      {"ActGain", EWaveToolDialog::kGain},
      {"ActNormalizer", EWaveToolDialog::kNormalizer},
      {"ActWaveLevelEnvelope", EWaveToolDialog::kLevelEnvelope},
      {"ActPitchBend", EWaveToolDialog::kPitchBend},
      {"ActTimeStretching", EWaveToolDialog::kTimeStretching},
      {"ActPitchCorrection", EWaveToolDialog::kPitchCorrection},
      {"ActWaveformRestorer", EWaveToolDialog::kWaveformRestorer},
      {"ActSilence", EWaveToolDialog::kSilence},
      {"ActGlobalAnalysis", EWaveToolDialog::kGlobalAnalysis},
  };
  std::vector<EWaveToolDialog> expected;
  for (const auto& [key, dialog] : dialogs) {
    ASSERT_TRUE(h->Run(key));
    expected.push_back(dialog);
  }
  // The fake notes the requests in order, so this catches a wrong dialog as well as a missing or
  // doubled one.
  EXPECT_EQ(m_services.dialogs, expected);
  ASSERT_TRUE(h->Run("ActConvertSampleRate"));
  ASSERT_TRUE(h->Run("ActSpectrum3D"));
  EXPECT_EQ(m_services.calls, QStringList({"resample", "spectrum"}));

  // The loop tools need a loop.
  EXPECT_FALSE(h->Enabled("ActXFadeLooper"));
  EXPECT_FALSE(h->Enabled("ActLoopToneEq"));
  TMarkerSequence& markers = *h->document->GetMarkerSequence();
  markers.InsertSorted(std::make_unique<TMarker>("Loop", QString(), 1000, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>("Loop", QString(), 3000, kMarkerLoopEnd));
  // The ranges are rebuilt once both ends of the loop are in. The count is checked first, so that
  // a loop that did not form is not mistaken for a fault of the commands.
  markers.RebuildRanges();
  ASSERT_GT(markers.GetLoopCount(), 0);
  EXPECT_TRUE(h->Enabled("ActXFadeLooper"));
  ASSERT_TRUE(h->Run("ActLoopToneEq"));
  // The nine dialogs from above are still in the list, so only the last entry counts.
  EXPECT_EQ(m_services.dialogs.back(), EWaveToolDialog::kLoopUniformizer);
}

TEST_P(ProcessingCommands, CorrectionsApplyTheMethodOfTheirIdToTheSelection)
{
  SelectAll(200, 299);
  const quint64 channels = h->document->GetEditChannels();
  // Id 7 is mapped to method 3 in SetUp; 9 has no entry there and goes through with method 0.
  ASSERT_TRUE(h->Run("ActApplySpecificCorrection2", 7));
  ASSERT_TRUE(h->Run("ActApplySpecificCorrection2", 9));
  ASSERT_TRUE(h->Run("ActApplySpecificCorrection2")); // no id: nothing
  ASSERT_TRUE(h->Run("ActApplySpecificCorrection2", "x"));
  // The parent command applies the one chosen last again.
  ASSERT_TRUE(h->Run("ActCorrectSamples"));
  const QString range = QString("correct %1 200-299 ").arg(channels);
  // Five runs, three calls: the two without a usable id leave none. The repeat carries method 0,
  // as id 9 did; repeating id 7 would have given method 3.
  EXPECT_EQ(m_services.calls, QStringList({range + "method 3 display 0", range + "method 0 display 0",
                                           range + "method 0 display 0"}));
}

TEST_P(ProcessingCommands, TheBypassFlagFlipsAndTheEmptyCommandsChangeNothing)
{
  EXPECT_TRUE(h->document->GetUseMasterSection());
  // The action stands for the bypass, so its check mark is the opposite of the document's flag.
  EXPECT_FALSE(h->Checked("ActPlayThoughMasterSection"));
  ASSERT_TRUE(h->Run("ActPlayThoughMasterSection"));
  EXPECT_FALSE(h->document->GetUseMasterSection());
  EXPECT_TRUE(h->Checked("ActPlayThoughMasterSection"));
  ASSERT_TRUE(h->Run("ActPlayThoughMasterSection"));
  EXPECT_TRUE(h->document->GetUseMasterSection());

  for (const char* key : {"ActPitchQuantize", "ActLoudnessDistribution", "ActRebuildPeakDisplay"})
    ASSERT_TRUE(h->Run(key));
  EXPECT_EQ(WaveTestAudio::ReadChannels(*h->document), m_source);
  EXPECT_EQ(h->document->GetNumUndoableOperations(), 0);
  EXPECT_TRUE(m_services.calls.isEmpty());
  EXPECT_TRUE(m_services.dialogs.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ProcessingCommands,
                         ::testing::Values(TWaveFileCase{1, kFormatInt16LE}, TWaveFileCase{2, kFormatInt24LE},
                                           TWaveFileCase{6, kFormatFloat32LE},
                                           TWaveFileCase{2, kFormatUnsigned8}));

} // namespace

TEST(ProcessingCommandsDcOffset, TheSelectionsOffsetIsShownAskedAboutAndRemoved)
{
  TRecordingMessages messages;  // the question is answered with OK
  TInteractionAnswer questions; // asked as the program asks them
  // The hook is declared after the answer it points to and so is gone before it.
  TScopedHook asked(g_interaction, &questions);
  InstallAudioFormats();
  // Channel 0 swings around 0.2 and channel 1 around 0.1, so each needs a correction of its own. A
  // sine period is about 628 frames, so the 4000 selected ones hold no whole number of periods and
  // their mean is not exactly 0.2 or 0.1. The test therefore looks for a mean of zero, not for a
  // fixed shift.
  std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(
      WaveTestAudio::NewGeneratedWavePath(), 2, kFormatFloat32LE, 8000, [](int channel, frame_t i) {
        return 0.2f - 0.1f * float(channel) + 0.1f * std::sin(float(i) * 0.01f);
      });
  ASSERT_NE(document, nullptr);
  TCommandHarness h(std::move(document));
  const WaveTestAudio::TChannels before = WaveTestAudio::ReadChannels(*h.document);
  h.document->SetSelection(1000, 4999, 3, false, false);
  ASSERT_TRUE(h.Run("ActEliminateDcOffset"));
  ASSERT_FALSE(messages.requests.empty());
  EXPECT_EQ(messages.requests[0].kind, EMessageKind::kOkCancel);
  const WaveTestAudio::TChannels after = WaveTestAudio::ReadChannels(*h.document);
  for (size_t c = 0; c < 2; ++c) {
    // Summed in double so that rounding over 4000 samples stays well below the tolerance.
    double sum = 0;
    for (size_t i = 1000; i <= 4999; ++i)
      sum += after[c][i];
    EXPECT_NEAR(sum / 4000, 0.0, 1e-5) << "channel " << c;
    EXPECT_EQ(after[c][999], before[c][999]);
    EXPECT_EQ(after[c][5000], before[c][5000]);
  }
  EXPECT_EQ(h.document->GetNumUndoableOperations(), 1);
}
