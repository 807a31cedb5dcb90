// Reverting gives an edited document the samples and markers of its saved
// file back (as sox reads that file), after the user's Yes; re-attaching
// points a document at its file where another program moved it.
#include "foundation/testkit/SoxReading.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/shell/TGlobalNotifier.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRevert.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace savefixtures;

namespace {

// Long enough that the cuts below leave most of the audio: removing frames 100 to 999 leaves 3100
// of 4000.
constexpr int64_t kFrames = 4000;

// Every channel of the file as sox reads it.
std::vector<std::vector<float>> SoxChannels(const QString& path, int channels)
{
  const std::vector<float> interleaved = SoxSamples(path);
  // The braces hold a count, not an element: a size does not convert implicitly to a vector of
  // floats, so this makes one empty vector per channel.
  std::vector<std::vector<float>> result{size_t(channels)};
  // Sox delivers the frames interleaved, so the remainder picks the channel: with two channels,
  // sample 5 goes to channel 1 as its frame 2.
  for (size_t i = 0; i < interleaved.size(); ++i)
    result[i % size_t(channels)].push_back(interleaved[i]);
  return result;
}

// The ASSERT macros return from this helper only; a calling test records the failure but runs on.
void ExpectSamplesOfFile(TWave& wave, const QString& path)
{
  const int channels = wave.GetChannelCount();
  const auto expected = SoxChannels(path, channels);
  ASSERT_EQ(int(expected.size()), channels);
  for (int c = 0; c < channels; ++c) {
    const std::vector<float> got = ReadChannel(wave, c);
    // Equal lengths are needed before the loop below indexes both vectors with the same frame
    // number.
    ASSERT_EQ(got.size(), expected[size_t(c)].size()) << "channel " << c;
    // The tolerance allows for rounding between the two readers; 1e-4 is about three steps of a
    // 16-bit sample at a full scale of 1.0.
    for (size_t i = 0; i < got.size(); ++i)
      ASSERT_NEAR(got[i], expected[size_t(c)][i], 1e-4f) << "channel " << c << " frame " << i;
  }
}

// The parameter is the channel count of the generated file.
class WaveRevert : public ::testing::TestWithParam<int>
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    m_folder = TTestEnvironment::NewFolder("revert");
    m_name = TFileName(m_folder + "/take.wav");
    ASSERT_TRUE(WriteSineWave(m_name, GetParam(), kFrames, 44100, false));
    m_wave = std::make_unique<TWave>(OpenAudioFile(m_name), "take", true);
    m_wave->SetFileName(m_name);
  }
  void TearDown() override
  {
    // The document goes before the pending files are deleted, so that it no longer uses them.
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  // A cut and a marker, each an undo step.
  void Edit()
  {
    // Both ends of the range belong to the cut: 100 to 999 is 900 frames, which is why 3100
    // remain.
    ASSERT_TRUE(TWaveSegmentEdits::DeleteRange(*m_wave, m_wave->GetChannelMask(), 100, 999, 0, true).IsOk());
    m_wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", 50));
    m_wave->GetMarkerSequence()->SetModified(true);
    ASSERT_TRUE(m_wave->HasUnsavedChanges());
    ASSERT_EQ(m_wave->GetLength(), kFrames - 900);
  }
  // The generated file has no markers, so a marker left after a revert can only come from Edit().
  void ExpectAsSaved()
  {
    EXPECT_EQ(m_wave->GetLength(), kFrames);
    ExpectSamplesOfFile(*m_wave, m_name.qString());
    EXPECT_FALSE(m_wave->HasUnsavedChanges());
    EXPECT_FALSE(m_wave->CanUndo());
    EXPECT_TRUE(m_wave->GetMarkerSequence()->IsEmpty());
  }

  QString m_folder;
  TFileName m_name;
  std::unique_ptr<TWave> m_wave;
};

} // namespace

TEST_P(WaveRevert, AfterEditsTheSavedSamplesComeBackOnYesAndStayOnNo)
{
  WaveTestAudio::TScriptedMessages messages;
  Edit();
  // The last argument is the scripted answer, false for No and true for Yes; it has to be queued
  // before the call that asks.
  messages.questions.Expect(TQuestion::EButtons::kYesNo,
                            "Are you sure you want to revert to the last saved version?", false);
  EXPECT_FALSE(TWaveRevert::RevertToSaved(*m_wave, false));
  EXPECT_EQ(m_wave->GetLength(), kFrames - 900) << "No changes nothing";
  EXPECT_TRUE(m_wave->CanUndo());

  messages.questions.Expect(TQuestion::EButtons::kYesNo, "This document contains unsaved changes.", true);
  ASSERT_TRUE(TWaveRevert::RevertToSaved(*m_wave, false));
  ExpectAsSaved();

  // Without the question nothing is asked.
  Edit();
  // The flag true skips the question, so no answer is queued here.
  ASSERT_TRUE(TWaveRevert::RevertToSaved(*m_wave, true));
  ExpectAsSaved();
}

TEST_P(WaveRevert, AnUnchangedDocumentWhoseFileWasDeletedIsLeftAlone)
{
  ASSERT_TRUE(QFile::remove(m_name.qString()));
  EXPECT_FALSE(TWaveRevert::RevertToSaved(*m_wave, true));
  EXPECT_EQ(m_wave->GetLength(), kFrames);
}

TEST_P(WaveRevert, DiscardingAllEditsUndoesEveryStep)
{
  Edit();
  // A further step on top of those of Edit() shows that discarding goes back to the start and not
  // just by one step; the length before it is 3090.
  ASSERT_TRUE(TWaveSegmentEdits::DeleteRange(*m_wave, m_wave->GetChannelMask(), 0, 9, 0, true).IsOk());
  TWaveRevert::DiscardAllEdits(*m_wave);
  EXPECT_EQ(m_wave->GetLength(), kFrames);
  ExpectSamplesOfFile(*m_wave, m_name.qString());
  EXPECT_FALSE(m_wave->CanUndo());
  // Undoing step by step would normally leave the steps open to redo, so the redo side is checked
  // as well.
  EXPECT_FALSE(m_wave->CanRedo());
}

TEST_P(WaveRevert, ReattachingFollowsAFileThatAnotherProgramMoved)
{
  Edit();
  const QString moved = m_folder + "/moved/take.wav";
  ASSERT_TRUE(QDir().mkpath(m_folder + "/moved"));
  ASSERT_TRUE(QFile::rename(m_name.qString(), moved));
  TAudioFile* file = OpenAudioFile(TFileName(moved));
  // The document takes over this very object, as the pointer comparison below shows, so the test
  // does not delete it.
  ASSERT_NE(file, nullptr);
  // What follows every audio file hears that this one has new content.
  TGlobalNotifier notifier;
  // The local notifier stands in for the global one only during the call. The previous one is put
  // back before the first ASSERT that follows, since an early return would otherwise leave the
  // global pointer on a destroyed object.
  TGlobalNotifier* previous = TGlobalNotifier::Instance();
  TGlobalNotifier::SetInstance(&notifier);
  QSignalSpy changedFiles(&notifier, &TGlobalNotifier::SignalAudioFileContentChanged);
  QSignalSpy mediumChanges(&m_wave->Media().Changes(), &TMediaChanges::SignalContentChanged);
  const TStatus attached = TWaveRevert::ReattachAudioFile(*m_wave, file);
  TGlobalNotifier::SetInstance(previous);
  ASSERT_TRUE(attached.IsOk());
  // This has to be an ASSERT, because the next line reads the first recorded signal.
  ASSERT_EQ(changedFiles.count(), 1);
  EXPECT_EQ(changedFiles.at(0).at(0).value<TDocument*>(), m_wave.get());
  EXPECT_EQ(mediumChanges.count(), 1);
  EXPECT_EQ(m_wave->GetMainFile(), file);
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName().qString(), moved);
  // Attaching drops the edits: the length goes from 3100 back to the 4000 frames of the file.
  EXPECT_EQ(m_wave->GetLength(), kFrames);
  ExpectSamplesOfFile(*m_wave, moved);
  EXPECT_FALSE(m_wave->CanUndo());
}

TEST_P(WaveRevert, ReattachingIsRefusedWhileAProcessRuns)
{
  Edit();
  // Declared outside the block so that the result outlives the guard; the check of the text tells
  // the refusal from this empty initial error.
  TStatus refused = TError{};
  {
    // The guard marks the document as busy until the block ends. The document's own file is
    // passed, so a refusal leaves no newly opened file without an owner.
    TProcessingGuard busy(m_wave.get());
    refused = TWaveRevert::ReattachAudioFiles(*m_wave, m_wave->GetMainFile(), nullptr);
  }
  ASSERT_FALSE(refused.IsOk());
  EXPECT_EQ(refused.Error().text, "This file is already being processed.");
  EXPECT_EQ(m_wave->GetLength(), kFrames - 900) << "nothing changed";
}

TEST_P(WaveRevert, TheHintTellsWhenOnlyTheMarkersChanged)
{
  EXPECT_EQ(TWaveRevert::GetHintAboutChangedState(*m_wave), "");
  m_wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", 50));
  m_wave->GetMarkerSequence()->SetModified(true);
  EXPECT_EQ(TWaveRevert::GetHintAboutChangedState(*m_wave), "Only Markers");
  // Once the audio has changed too, the hint is empty again, just as for an unchanged document; an
  // empty hint therefore does not mean that there is nothing to save.
  ASSERT_TRUE(TWaveSegmentEdits::DeleteRange(*m_wave, m_wave->GetChannelMask(), 100, 199, 0, true).IsOk());
  EXPECT_EQ(TWaveRevert::GetHintAboutChangedState(*m_wave), "");
}

// Each test above runs twice, once on a mono and once on a stereo file.
INSTANTIATE_TEST_SUITE_P(Channels, WaveRevert, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Mono" : "Stereo"; });
