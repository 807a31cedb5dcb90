/*
 * Checks how the global start chooses between a default playback and the selected range, which
 * document a global stop reaches while nothing plays, and whom the flush message tells of changed
 * audio. Starts are caught by TRecordedDocumentStarts, stops by a document that stores the frames
 * it is handed, and notices by signal spies. The last test also swaps the process-wide notifier
 * and has to put the old one back.
 */
#include "engine/processing/GlobalPlayback.h"
#include "engine/processing/TMessFlushPlayback.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "framework/shell/TGlobalNotifier.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/tests/AudioObjectFixtures.h"
#include "model/audio/tests/TActiveDocumentViews.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

// Records the after-stop commands it is asked for.
class TStopRecordingDocument : public TTestAudioObject
{
public:
  using TTestAudioObject::TTestAudioObject;
  void DoAfterStopCommand(frame_t reference, frame_t stop, bool, bool, bool, bool) override
  {
    m_afterStops.push_back({reference, stop});
  }
  std::vector<std::pair<frame_t, frame_t>> m_afterStops;
};

} // namespace

TEST(GlobalPlayback, PlaysTheSelectionOnlyWhenAskedAndThereIsOne)
{
  TTestAudioFactory factory;
  TTestAudioObject document(&factory, 100000);
  TRecordedDocumentStarts recorded;
  EXPECT_FALSE(GlobalStartPlayback(nullptr, nullptr, EPlayRangeOption::kRangeOnly));

  // Asking for the range without a selection still starts, but as a default playback; it is the
  // first of the two checked in the loop below.
  ASSERT_TRUE(GlobalStartPlayback(&document, nullptr, EPlayRangeOption::kRangeOnly));
  document.SetSelection(1000, 2999, true);
  ASSERT_TRUE(GlobalStartPlayback(&document, nullptr, EPlayRangeOptions()));
  ASSERT_TRUE(GlobalStartPlayback(&document, nullptr, EPlayRangeOption::kRangeOnly));

  // Three starts, not four: the call without a document recorded nothing.
  ASSERT_EQ(recorded.starts.size(), 3u);
  for (size_t i : {0, 1}) {
    EXPECT_TRUE(recorded.starts[i].masterSection);
    EXPECT_EQ(recorded.starts[i].kind, EPlayKind::kDefault);
    EXPECT_EQ(recorded.starts[i].start, -1);
  }
  EXPECT_EQ(recorded.starts[2].kind, EPlayKind::kRange);
  EXPECT_EQ(recorded.starts[2].start, 1000);
  // Both ends of the selection belong to it: 2999 - 1000 + 1 = 2000 frames.
  EXPECT_EQ(recorded.starts[2].length, 2000);
}

TEST(GlobalPlayback, StoppingWithNothingPlayingPlacesTheActiveDocumentsStart)
{
  TTestAudioFactory factory;
  TStopRecordingDocument active(&factory, 100000);
  TStopRecordingDocument other(&factory, 100000);
  TActiveDocumentViews views;
  views.SetActive(&active);
  ASSERT_FALSE(IsPlaybackRunning());
  // Only the last of these three calls names the active document, so exactly one after-stop
  // command may come out of them.
  GlobalPlayStop(&other);
  GlobalPlayStop(nullptr);
  GlobalPlayStop(&active);
  EXPECT_TRUE(other.m_afterStops.empty());
  ASSERT_EQ(active.m_afterStops.size(), 1u);
  EXPECT_EQ(active.m_afterStops[0], std::make_pair(frame_t(-1), frame_t(-1)));
}

TEST(GlobalPlayback, TheFlushMessageTellsOfChangedAudioOnlyForALiveDocument)
{
  TGlobalNotifier notifier;
  TGlobalNotifier* previous = TGlobalNotifier::Instance();
  TGlobalNotifier::SetInstance(&notifier);
  QSignalSpy changedFiles(&notifier, &TGlobalNotifier::SignalAudioFileContentChanged);
  TTestAudioFactory factory;
  TTestAudioObject document(&factory);
  // A document that clips and players play as a medium tells its medium too.
  TAbstractMedia medium(&document);
  QSignalSpy mediumChanges(&medium.Changes(), &TMediaChanges::SignalContentChanged);
  // Nothing in this test runs pending messages, so the counts below rely on the message being
  // executed within this call.
  TMainThreadVitalMessageManager::PostOrExecute(new TMessFlushPlayback(&document, &medium));
  auto closed = std::make_unique<TTestAudioObject>(&factory);
  TAbstractMedia closedMedium(nullptr);
  QSignalSpy closedChanges(&closedMedium.Changes(), &TMediaChanges::SignalContentChanged);
  // Built while the document lives and executed after it is gone. The medium is still there, so
  // its silence can only come from the missing document.
  TMessFlushPlayback late(closed.get(), &closedMedium);
  closed.reset();
  late.Execute();
  // Restored ahead of the checks, because a failing ASSERT returns at once and would leave the
  // instance pointing at a destroyed local.
  TGlobalNotifier::SetInstance(previous);
  ASSERT_EQ(changedFiles.count(), 1);
  EXPECT_EQ(changedFiles.at(0).at(0).value<TDocument*>(), &document);
  ASSERT_EQ(mediumChanges.count(), 1);
  EXPECT_EQ(mediumChanges.at(0).at(0).value<EMediaContent>(), EMediaContent::kAudio);
  EXPECT_EQ(closedChanges.count(), 0);
}
