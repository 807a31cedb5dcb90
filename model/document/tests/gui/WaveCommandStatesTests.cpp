/*
 * Checks which command names are refreshed when an audio document, the control and scene of its
 * view, and the clipboard notifier emit their signals, and how showing a range moves selection,
 * cursor and zoom. The window hook hands out a registry that records names, and the view hook
 * hands out the objects that send the signals. A test wires the document with
 * ConnectCommandStates, or lets a TWaveSignaler do it, then emits a signal and takes the recorded
 * names. Taking empties the record, so names left untaken would count towards the next check.
 */
#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TView.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveMainWindowHook.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/document/tests/gui/TestWaveView.h"

#include <gtest/gtest.h>

#include <utility>

// The parts of an audio-file view whose signals refresh commands.
class TTestWaveControl : public QObject
{
  Q_OBJECT
signals:
  void SignalNavigationEvent();
};

// A class with Q_OBJECT declared in a .cpp file needs the .moc include at the end of that file;
// without it the code behind its signals is missing when the test is linked.
class TTestWaveScene : public QObject
{
  Q_OBJECT
signals:
  void SignalUpdatedSpectrumRegion();
  void SignalNewVisibleRange();
};

class TTestClipboardNotifier : public QObject
{
  Q_OBJECT
signals:
  void SignalUpdatedAudioClipboard();
};

namespace {

using TNames = QList<QByteArray>;

// Names are appended, not replaced, so a signal that is connected twice shows as a list twice as
// long as expected.
class TRefreshRecorder : public TActionRegistry
{
public:
  TRefreshRecorder() : TActionRegistry("test") {}
  void UpdateActions(const TNames& keys) override { refreshed << keys; }
  // The exchange hands over the names and leaves an empty list in one step.
  TNames Take() { return std::exchange(refreshed, {}); }
  TNames refreshed;
};

struct TCommandStatesFixture : ::testing::Test
{
  // The hooks are filled here, before a test can call ConnectCommandStates, because that call
  // finds the registry and the senders through them.
  TCommandStatesFixture()
  {
    window.registry = &registry;
    window.clipboard = &clipboard;
    views.control = &control;
    views.scene = &scene;
    // With 1000 samples in each channel, the ranges and cursor positions used below lie inside the
    // document.
    for (TVirtualWave& channel : wave.GetChannels())
      channel.AppendSilence(1000);
  }
  // Members are destroyed in reverse order: the wave, declared last, goes first, while the
  // registry, the senders and the hooks still exist.
  TRefreshRecorder registry;
  TTestClipboardNotifier clipboard;
  TTestWaveControl control;
  TTestWaveScene scene;
  TTestWaveMainWindowHook window;
  TTestWaveViewHook views;
  TWave wave{TSamplePattern(0, 2, false, 44100), false, "Take"};
};

// These four lead the list both after saving and after a change of the data, so the tests compare
// them as a prefix.
const TNames kUndo{"ActUndo", "ActUndo2", "ActRedo", "ActRedo2"};

} // namespace

TEST_F(TCommandStatesFixture, TheActiveDocumentsSignalsRefreshTheirCommands)
{
  // The view has to exist before the command states are connected; without one, the control and
  // the scene are not wired.
  auto* view = new TWaveView(&wave);
  wave.ConnectCommandStates();
  EXPECT_EQ(window.announced, 1);

  emit control.SignalNavigationEvent();
  EXPECT_EQ(registry.Take(),
            (TNames{"ActNavigateBackwards", "ActNavigateForwards", "ActNavigateBackwards2",
                    "ActNavigateForwards2", "ActNavigateBackwards3", "ActNavigateForwards3"}));
  emit scene.SignalUpdatedSpectrumRegion();
  const TNames spectrum = registry.Take();
  // Long lists are checked by their length and both ends. The length is an ASSERT because front()
  // and back() must not be called on an empty list.
  ASSERT_EQ(spectrum.size(), 24);
  EXPECT_EQ(spectrum.front(), "ActTimeFreqDeselect");
  EXPECT_EQ(spectrum.back(), "ActTimeFreqProcess");

  emit wave.SignalNewFileName();
  EXPECT_EQ(registry.Take(), TNames{"ActTriggerSequencerEventUpdate"});
  emit wave.SignalSaved();
  EXPECT_EQ(registry.Take(), (kUndo + TNames{"ActSave", "ActPurgeUndo", "ActRevertToSavedDoc"}));
  emit wave.SignalMarkerSelection();
  EXPECT_EQ(registry.Take(), (TNames{"ActDeleteSelectedMarkers", "ActLockMarker", "ActDeselectMarkers"}));
  emit clipboard.SignalUpdatedAudioClipboard();
  const TNames paste = registry.Take();
  ASSERT_EQ(paste.size(), 10);
  EXPECT_EQ(paste.front(), "ActPasteWave");
  EXPECT_EQ(paste.back(), "ActXFadeSquareRoot");
  emit wave.SignalDataChanged();
  const TNames data = registry.Take();
  ASSERT_EQ(data.size(), 13);
  EXPECT_EQ(data.mid(0, 4), kUndo);
  EXPECT_EQ(data.back(), "ActXFadeLooper");
  wave.SetSelection(10, 20, 3, false, true);
  const TNames selection = registry.Take();
  ASSERT_EQ(selection.size(), 44);
  EXPECT_EQ(selection.front(), "ActSaveSelection");
  EXPECT_EQ(selection.back(), "ActSpectrum3D");
  wave.SetCursor(3, 500, false, true);
  const TNames cursor = registry.Take();
  // Just 18 names: a cursor move does not also run the selection refresh with its 44.
  ASSERT_EQ(cursor.size(), 18);
  EXPECT_EQ(cursor.front(), "ActScrollToCursor");
  EXPECT_EQ(cursor.back(), "ActDefineDestinationAtCursor");

  // Once the view stops being active nothing of the document refreshes.
  wave.DisconnectCommandStates(view);
  // One signal from each of the four senders, since each has connections of its own that must be
  // gone.
  emit wave.SignalDataChanged();
  emit control.SignalNavigationEvent();
  emit scene.SignalUpdatedSpectrumRegion();
  emit clipboard.SignalUpdatedAudioClipboard();
  EXPECT_TRUE(registry.Take().isEmpty());
  delete view;
}

TEST_F(TCommandStatesFixture, WithoutAViewOnlyTheDocumentAndTheClipboardRefresh)
{
  wave.ConnectCommandStates();
  EXPECT_EQ(window.announced, 1);
  // The hook still offers control and scene, but with no view on the document their signals must
  // reach nothing.
  emit control.SignalNavigationEvent();
  emit scene.SignalUpdatedSpectrumRegion();
  EXPECT_TRUE(registry.Take().isEmpty());
  emit wave.SignalDataChanged();
  EXPECT_EQ(registry.Take().size(), 13);
  emit clipboard.SignalUpdatedAudioClipboard();
  EXPECT_EQ(registry.Take().size(), 10);
  wave.DisconnectCommandStates(nullptr);
  // Activating again registers the maps anew, once.
  wave.ConnectCommandStates();
  emit wave.SignalSaved();
  // Seven is the four undo names plus the three others for saving; fourteen would mean that
  // connections of the first activation were still there.
  EXPECT_EQ(registry.Take().size(), 7);
}

TEST_F(TCommandStatesFixture, TheRelayWiresTheDocumentsOfTheViewsItFollows)
{
  TWave other{TSamplePattern(0, 1, false, 44100), false, "Other"};
  for (TVirtualWave& channel : other.GetChannels())
    channel.AppendSilence(1000);
  auto* first = new TWaveView(&wave);
  auto* second = new TWaveView(&other);
  TWaveSignaler relay;
  // ConnectCommandStates is not called in this test: the relay does the wiring when a view becomes
  // active and undoes it when another takes over.
  relay.SetActiveView(first);
  relay.SetActiveView(second);
  // Drops whatever the two activations refreshed, so that only the signals emitted from here on
  // count.
  registry.Take();
  emit wave.SignalDataChanged();
  EXPECT_TRUE(registry.Take().isEmpty());
  emit other.SignalDataChanged();
  EXPECT_EQ(registry.Take().mid(0, 4), kUndo);
  relay.SetActiveView(nullptr);
  emit other.SignalDataChanged();
  EXPECT_TRUE(registry.Take().isEmpty());
  delete first;
  delete second;
}

TEST_F(TCommandStatesFixture, ShowingARangeSelectsAndZoomsAsAsked)
{
  auto* view = new TWaveView(&wave);
  // No range on the whole file: the cursor goes to 0, nothing is selected.
  wave.SetCursorPosition(300, false);
  wave.ShowRangeInView(nullptr, -1, false, TFilePlacement(), 0);
  EXPECT_EQ(wave.GetCursor(), 0);
  EXPECT_FALSE(wave.HasSelection());
  // The range (-1, -1) marks that no zoom was asked for.
  EXPECT_EQ(views.zoomed, TFrameRange(-1, -1));

  const TFrameRange range(100, 199);
  wave.ShowRangeInView(&range, -1, false, TFilePlacement(), 0);
  EXPECT_EQ(wave.GetSelection(), range);
  // Both ends of a range belong to it, so 100 to 199 is 100 frames; a tenth of that, 10, is added
  // on each side, giving 90 to 209.
  EXPECT_EQ(views.zoomed, TFrameRange(90, 209));
  EXPECT_EQ(views.zoomValue, 100);

  // Puts the mark back, or the zoom of the previous call would hide that this one asks for none.
  views.zoomed = {-1, -1};
  wave.ClearSelection(false, false);
  wave.ShowRangeInView(&range, 150, false, TFilePlacement(), 0);
  EXPECT_EQ(wave.GetSelection(), range);
  EXPECT_EQ(views.zoomed, TFrameRange(-1, -1));
  EXPECT_EQ(wave.GetCursor(), 150);
  // A cursor position given with a zoom factor of 0 moves the cursor but does not scroll the view
  // to it.
  EXPECT_EQ(views.positionsMadeVisible, 0);
  delete view;
}

#include "WaveCommandStatesTests.moc"
