/*
 * Runs undo and redo on a real TWave and follows their effects outside the undo list: report
 * texts, shared channel lists, view snapshots, playback, change signals and metadata. The tests
 * make their edits inside a TWaveUndoScope, commit or throw, and then call UndoOperation and
 * RedoOperation on the document. Observers are connected to the document's signals, or exist as
 * local fakes, and collect what they hear for comparison at the end. When an observer is set up
 * matters, since it counts from that moment on.
 */
#include "framework/shell/TGlobalNotifier.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/TMarker.h"
#include "model/audio/tests/TFakePlayback.h"
#include "model/document/IWaveViewSnapshot.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/formats/RiffMetadata.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {
// Lengthens every channel by the same amount, so that channels of equal length stay equal.
void AppendSilence(TWave& wave, frame_t frames)
{
  for (TVirtualWave& channel : wave.GetChannels())
    channel.AppendSilence(frames);
}
} // namespace

TEST(WaveUndo, EditsOfADocumentAreRecordedUndoneAndRedone)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  QStringList reports;
  QObject::connect(&wave, &TWave::SignalOperationDone,
                   [&](const QString& text, int, int) { reports << text; });

  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Insert Silence");
    AppendSilence(wave, 1000);
    EXPECT_TRUE(scope.Commit());
  }
  ASSERT_EQ(wave.GetNumUndoableOperations(), 1);
  EXPECT_EQ(wave.GetLength(), 1000);
  ASSERT_EQ(reports.size(), 1);
  // Only the beginning is compared, because the measured duration that follows differs from run to
  // run.
  EXPECT_TRUE(reports.last().startsWith("\"Insert Silence\" was performed in "))
      << reports.last().toStdString();

  // Moving the cursor and the selection makes no step.
  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Select");
    // These positions stay in the document although no step is made. The failing edit below has to
    // return to them, not to those of the last recorded step.
    wave.SetSelection(10, 20, false);
    wave.SetCursorPosition(500, false);
    EXPECT_FALSE(scope.Commit());
  }
  EXPECT_EQ(wave.GetNumUndoableOperations(), 1);

  // A failing edit leaves the document as it was.
  EXPECT_THROW(
      {
        TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Cut");
        wave.GetChannels()[0].RemoveRange(0, 99);
        wave.SetSelection(0, 5, false);
        wave.SetCursorPosition(0, false);
        throw std::runtime_error("failed");
      },
      std::runtime_error);
  // The failing edit cut channel 0 alone, so that channel is checked directly.
  EXPECT_EQ(wave.GetChannels()[0].GetLength(), 1000);
  EXPECT_EQ(wave.GetSelection(), (TFrameRange{10, 20}));
  EXPECT_EQ(wave.GetCursor(), 500);
  EXPECT_EQ(wave.GetNumUndoableOperations(), 1);

  ASSERT_TRUE(wave.UndoOperation());
  EXPECT_EQ(wave.GetLength(), 0);
  EXPECT_EQ(reports.last(), "\"Insert Silence\" was undone");
  ASSERT_TRUE(wave.RedoOperation());
  EXPECT_EQ(wave.GetLength(), 1000);
  EXPECT_EQ(reports.last(), "\"Insert Silence\" was redone");
}

TEST(WaveUndo, StepsShareTheChannelsUntilTheDocumentChanges)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  AppendSilence(wave, 1000);
  // The const reference picks the reading overload of GetChannels. The other one gives out a
  // writable list and could itself cause the copy this test looks for.
  const auto channelsOf = [](const TWave& document) { return &document.GetChannels(); };

  const TSharedWaveChannels captured = wave.Channels().Share();
  EXPECT_EQ(captured.get(), channelsOf(wave)) << "capturing copies nothing";
  wave.GetChannels()[0].RemoveRange(0, 99);
  EXPECT_NE(captured.get(), channelsOf(wave)) << "the first change copies";
  EXPECT_EQ((*captured)[0].GetLength(), 1000) << "a captured list never changes";
  // Channel 1 still has 1000 frames here, so the length reported is not that of the longest
  // channel.
  EXPECT_EQ(wave.GetLength(), 900);
  // The address of the document's own list after the first copy; a further copy would show as a
  // different address.
  const auto* own = channelsOf(wave);
  wave.GetChannels()[1].RemoveRange(0, 99);
  EXPECT_EQ(channelsOf(wave), own) << "later changes copy no more";

  // Puts the captured list itself back in place of the edited copy, so both channels have 1000
  // frames again and the list is shared once more.
  wave.Channels().Adopt(captured);
  EXPECT_EQ(channelsOf(wave), captured.get());
  EXPECT_EQ(wave.GetLength(), 1000);

  // An undo step keeps what its edit changed, not the list: undoing it
  // leaves a shared list as it was, and the step the redo keeps still holds
  // the edited state.
  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Cut");
    // Frames 0 to 499 go from each channel, which leaves 500 of 1000.
    for (TVirtualWave& channel : wave.GetChannels())
      channel.RemoveRange(0, 499);
    ASSERT_TRUE(scope.Commit());
  }
  ASSERT_TRUE(wave.UndoOperation());
  EXPECT_EQ(wave.GetLength(), 1000);
  EXPECT_EQ((*captured)[0].GetLength(), 1000);
  ASSERT_TRUE(wave.RedoOperation());
  EXPECT_EQ(wave.GetLength(), 500);
  EXPECT_EQ((*captured)[0].GetLength(), 1000);
}

namespace {
struct TSnapshot : IWaveViewSnapshot
{
  explicit TSnapshot(int state) : state(state) {}
  std::unique_ptr<IWaveViewSnapshot> Clone() const override { return std::make_unique<TSnapshot>(state); }
  int state;
};

// A view whose state is a number: it answers the document's undo steps.
struct TSnapshotView
{
  explicit TSnapshotView(TWave& document)
  {
    // The number is read when a step is being recorded, not when the view is connected, so each
    // step gets the state set just before it. Both handlers keep a pointer to this view, which
    // therefore has to exist while steps are recorded or undone.
    QObject::connect(
        &document.ViewRequests(), &TWaveViewRequests::SignalRecordingViewState, &document,
        [this](TWaveUndoMemento& step) { step.SetUndoViewSnapshot(std::make_unique<TSnapshot>(state)); });
    QObject::connect(&document.ViewRequests(), &TWaveViewRequests::SignalViewStateRestored, &document,
                     [this](const IWaveViewSnapshot& snapshot) {
                       // The cast holds because the handler above puts nothing but TSnapshot
                       // objects into the steps.
                       applied.push_back(static_cast<const TSnapshot&>(snapshot).state);
                     });
  }
  int state = 0;
  // The states the document asked the view to show, oldest first.
  std::vector<int> applied;
};
} // namespace

TEST(WaveUndo, UndoAndRedoBringBackTheViewOfTheStep)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  TSnapshotView view(wave);
  view.state = 1; // where the user edits
  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Insert Silence");
    AppendSilence(wave, 1000);
    ASSERT_TRUE(scope.Commit());
  }
  // Differs from the place of the edit, so the numbers in applied tell which view a step brings
  // back.
  view.state = 2;
  ASSERT_TRUE(wave.UndoOperation());
  ASSERT_TRUE(wave.RedoOperation());
  EXPECT_EQ(view.applied, (std::vector<int>{1, 1})) << "both show the place of the edit";
  // The 3 does not turn up in applied: this undo shows the 2 that was current while the redo ran.
  view.state = 3;
  ASSERT_TRUE(wave.UndoOperation());
  EXPECT_EQ(view.applied, (std::vector<int>{1, 1, 2})) << "the view the redo was made in";

  // A failed edit puts the document back without moving the view.
  EXPECT_THROW(
      {
        TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Cut");
        AppendSilence(wave, 10);
        throw std::runtime_error("failed");
      },
      std::runtime_error);
  EXPECT_EQ(view.applied.size(), 3u);

  TTestWaveEditorPreferences preferences;
  preferences.values.undoRedoWithSnapshot = false;
  // Redoes the step undone before the failed edit, so this also needs the rollback to have left
  // the redo list alone. With the preference off, the edit returns but no snapshot is applied.
  ASSERT_TRUE(wave.RedoOperation());
  EXPECT_EQ(view.applied.size(), 3u);
}

TEST(WaveUndo, UndoingARateChangeDuringPlaybackRestartsIt)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  AppendSilence(wave, 1000);
  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Resample");
    wave.SetSampleRate(48000);
    ASSERT_TRUE(scope.Commit());
  }
  // Set up after the resampling, as is the signal counter, so that the restart and the rate signal
  // counted below come from the undo alone.
  TFakePlayback playback;
  playback.m_playsEveryDocument = true;
  int rateSignals = 0;
  QObject::connect(&wave, &TAudioObject::SignalUpdatedSampleRate, [&] { ++rateSignals; });
  ASSERT_TRUE(wave.UndoOperation());
  EXPECT_EQ(wave.GetSampleRate(), 44100);
  EXPECT_EQ(rateSignals, 1);
  EXPECT_EQ(playback.m_restarts, 1);
}

TEST(WaveUndo, RecordedUndoneAndRedoneStepsAreAnnounced)
{
  TGlobalNotifier application;
  // Kept to be put back at the end, as the notifier installed here is a local object.
  TGlobalNotifier* previous = TGlobalNotifier::Instance();
  TGlobalNotifier::SetInstance(&application);
  TPlaybackNoticesHeard player;
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  std::vector<EMediaContent> contents;
  QObject::connect(&wave.Media().Changes(), &TMediaChanges::SignalContentChanged,
                   [&](EMediaContent content) { contents.push_back(content); });
  std::vector<TDocument*> changedFiles;
  QObject::connect(&application, &TGlobalNotifier::SignalAudioFileContentChanged,
                   [&](TDocument* document) { changedFiles.push_back(document); });

  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kAudioPart, "Insert Silence");
    AppendSilence(wave, 1000);
    ASSERT_TRUE(scope.Commit());
  }
  EXPECT_EQ(int(player.flushedLengths.size()), 1);
  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kMarkerPart, "Add Marker");
    wave.GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", 10));
    ASSERT_TRUE(scope.Commit());
  }
  EXPECT_EQ(int(player.flushedLengths.size()), 1) << "a marker step leaves playback alone";
  ASSERT_TRUE(wave.UndoOperation());
  EXPECT_TRUE(wave.GetMarkerSequence()->IsEmpty());
  // The sequence is empty as it was before the edit, but the undo still marks it as changed.
  EXPECT_TRUE(wave.GetMarkerSequence()->IsChanged());
  ASSERT_TRUE(wave.UndoOperation());

  TGlobalNotifier::SetInstance(previous);
  using enum EMediaContent;
  // In order: the silence recorded, the marker recorded, the marker undone, the silence undone.
  // Each of the four also reports the document once as a changed file.
  EXPECT_EQ(contents, (std::vector<EMediaContent>{kAudio, kOtherThanAudio, kOtherThanAudio, kAudio}));
  EXPECT_EQ(changedFiles, (std::vector<TDocument*>(4, &wave)));
  // One flush from recording the silence and one from each undo, 1 + 2 = 3. Undoing the marker
  // step flushes playback although recording it did not.
  EXPECT_EQ(int(player.flushedLengths.size()), 3) << "every undo and redo";
}

// A metadata edit is one step: undo puts back the blob and the options
// together, tells the document's windows, and the ISRC is read again.
TEST(WaveUndo, AMetadataEditIsOneStepOfBlobAndOptions)
{
  TWave wave(TSamplePattern(0, 2, false, 44100), false, "Take");
  const QByteArray before = RiffMetadata::BuildChunk("<note>no code</note>", "axml");
  // Set outside a scope, so this is the starting state and not a step.
  wave.GetFileType().properties.SetMetadata(before);
  const TMetaDataProcessOptions optionsBefore = wave.GetFileType().options;
  // Reads the blob once before the edit, when it holds no ISRC.
  EXPECT_EQ(TWaveMetadataServices::GetIsrc(wave), QByteArray());
  int announced = 0;
  QObject::connect(&wave, &TWave::SignalMetadataChanged, [&] { ++announced; });
  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kMetaDataPart, "Edit Meta-Data");
    EXPECT_FALSE(scope.Commit()) << "nothing changed: no step";
  }
  const QByteArray after =
      RiffMetadata::BuildChunk("<dc:identifier>ISRC:DEA123456789</dc:identifier>", "axml");
  {
    TWaveUndoScope scope(wave, TWaveUndoMemento::kMetaDataPart, "Edit Meta-Data");
    wave.GetFileType().properties.SetMetadata(after);
    wave.GetFileType().options[2] = 1;
    EXPECT_TRUE(scope.Commit());
  }
  // The new blob was written straight into the properties, so the earlier answer has to be dropped
  // by hand. After the undo below, the ISRC is right without this call.
  TWaveMetadataServices::ForgetIsrc(wave);
  EXPECT_EQ(TWaveMetadataServices::GetIsrc(wave), QByteArray("DEA123456789"));
  ASSERT_EQ(wave.GetNumUndoableOperations(), 1);
  ASSERT_TRUE(wave.UndoOperation());
  EXPECT_EQ(wave.GetFileType().properties.GetMetadata(), before);
  EXPECT_EQ(wave.GetFileType().options, optionsBefore);
  // Counted since before the edit, so the single signal shows that undo announces the change while
  // Commit does not. The redo brings the count to 2.
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(TWaveMetadataServices::GetIsrc(wave), QByteArray()) << "read again from the restored blob";
  ASSERT_TRUE(wave.RedoOperation());
  EXPECT_EQ(wave.GetFileType().properties.GetMetadata(), after);
  EXPECT_EQ(wave.GetFileType().options[2], 1);
  EXPECT_EQ(announced, 2);
}
