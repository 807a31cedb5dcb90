// The main window's commands are re-asked on the signals of the document
// whose view is the active one, and on those of the view's main control and
// scene; another active view ends that.
#include "gui/waveview/WaveCommandStates.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/document/TWaveSignaler.h"

#include <gtest/gtest.h>

#include <utility>

// Reached only through the plain QObject pointer that TRecordingWindow hands out, so the
// connecting code has no type to go by: the signal's name and its empty argument list must stay as
// they are. It sits outside the unnamed namespace, and the moc include at the end of the file
// supplies its meta-object.
class TTestClipboardNotifier : public QObject
{
  Q_OBJECT
signals:
  void SignalUpdatedAudioClipboard();
};

namespace {

using TNames = QList<QByteArray>;

// Keeps the keys in the order they were asked for and does not call the base class, so no action
// changes state here.
class TRefreshRecorder : public TActionRegistry
{
public:
  TRefreshRecorder() : TActionRegistry("test") {}
  void UpdateActions(const TNames& keys) override { refreshed << keys; }
  // Empties the record while returning it, so each expectation sees just what was refreshed since
  // the previous Take.
  TNames Take() { return std::exchange(refreshed, {}); }
  TNames refreshed;
};

class TRecordingWindow : public IWaveViewWindow
{
public:
  TActionRegistry* GetActionRegistry() const override { return &registry; }
  QObject* GetClipboardNotifier() const override { return &clipboard; }
  // Mutable because the window's getters are const but have to return pointers through which the
  // members can change.
  mutable TRefreshRecorder registry;
  mutable TTestClipboardNotifier clipboard;
};

struct WaveCommandStates : ::testing::Test
{
  TRecordingWindow window;
  // The member order matters: the window exists before it is installed, and both are there before
  // the harness makes its view. Destruction runs the other way round, so the view goes first.
  TScopedWaveViewWindow installed{window};
  TViewHarness h{1, 44100};
};

// These four lead both the saved list and the data-changed list.
const TNames kUndo{"ActUndo", "ActUndo2", "ActRedo", "ActRedo2"};

} // namespace

TEST_F(WaveCommandStates, TheActiveDocumentsSignalsRefreshTheirCommands)
{
  TRefreshRecorder& registry = window.registry;
  TWave& wave = h.Doc();
  ConnectWaveCommandStates(wave, h.view);
  // Drops whatever making the view and connecting it have recorded, so the first expectation
  // starts from an empty list.
  registry.Take();

  emit h.Main().SignalNavigationEvent();
  EXPECT_EQ(registry.Take(),
            (TNames{"ActNavigateBackwards", "ActNavigateForwards", "ActNavigateBackwards2",
                    "ActNavigateForwards2", "ActNavigateBackwards3", "ActNavigateForwards3"}));
  emit h.Scene().SignalUpdatedSpectrumRegion();
  const TNames spectrum = registry.Take();
  // The long lists are checked by their size and their two ends; the size is asserted first
  // because front and back need a list that is not empty.
  ASSERT_EQ(spectrum.size(), 24);
  EXPECT_EQ(spectrum.front(), "ActTimeFreqDeselect");
  EXPECT_EQ(spectrum.back(), "ActTimeFreqProcess");

  emit wave.SignalNewFileName();
  EXPECT_EQ(registry.Take(), TNames{"ActTriggerSequencerEventUpdate"});
  emit wave.SignalSaved();
  // Four undo keys and three more, the seven that the next test counts.
  EXPECT_EQ(registry.Take(), (kUndo + TNames{"ActSave", "ActPurgeUndo", "ActRevertToSavedDoc"}));
  emit wave.SignalMarkerSelection();
  EXPECT_EQ(registry.Take(), (TNames{"ActDeleteSelectedMarkers", "ActLockMarker", "ActDeselectMarkers"}));
  emit window.clipboard.SignalUpdatedAudioClipboard();
  const TNames paste = registry.Take();
  ASSERT_EQ(paste.size(), 10);
  EXPECT_EQ(paste.front(), "ActPasteWave");
  EXPECT_EQ(paste.back(), "ActXFadeSquareRoot");
  emit wave.SignalDataChanged();
  const TNames data = registry.Take();
  ASSERT_EQ(data.size(), 13);
  EXPECT_EQ(data.mid(0, 4), kUndo);
  EXPECT_EQ(data.back(), "ActXFadeLooper");
  emit wave.SignalUpdatedSelectedRange(&wave, false);
  const TNames selection = registry.Take();
  ASSERT_EQ(selection.size(), 44);
  EXPECT_EQ(selection.front(), "ActSaveSelection");
  EXPECT_EQ(selection.back(), "ActSpectrum3D");
  // The view re-asks commands of its own on a cursor move as well.
  emit wave.SignalNewCursorPosition(&wave, true);
  const TNames cursor = registry.Take();
  // Finds where the document's own block of 18 keys begins. The asserts stop the test before at()
  // could read outside the list.
  const int first = int(cursor.indexOf("ActScrollToCursor"));
  ASSERT_GE(first, 0);
  ASSERT_GE(cursor.size(), first + 18);
  EXPECT_EQ(cursor.at(first + 17), "ActDefineDestinationAtCursor");

  // Once the view stops being active nothing of the document refreshes.
  DisconnectWaveCommandStates(wave, h.view);
  // All four sources fire before the single Take, so one connection left behind would be enough to
  // fail it.
  emit wave.SignalDataChanged();
  emit h.Main().SignalNavigationEvent();
  emit h.Scene().SignalUpdatedSpectrumRegion();
  emit window.clipboard.SignalUpdatedAudioClipboard();
  EXPECT_TRUE(registry.Take().isEmpty());
}

TEST_F(WaveCommandStates, WithoutAViewOnlyTheDocumentAndTheClipboardRefresh)
{
  TRefreshRecorder& registry = window.registry;
  TWave& wave = h.Doc();
  ConnectWaveCommandStates(wave, nullptr);
  emit h.Main().SignalNavigationEvent();
  emit h.Scene().SignalUpdatedSpectrumRegion();
  EXPECT_TRUE(registry.Take().isEmpty());
  emit wave.SignalDataChanged();
  EXPECT_EQ(registry.Take().size(), 13);
  emit window.clipboard.SignalUpdatedAudioClipboard();
  EXPECT_EQ(registry.Take().size(), 10);
  DisconnectWaveCommandStates(wave, nullptr);
  // Activating again registers the maps anew, once.
  ConnectWaveCommandStates(wave, nullptr);
  emit wave.SignalSaved();
  // Seven keys mean one connection; a second one left from the first activation would give
  // fourteen.
  EXPECT_EQ(registry.Take().size(), 7);
  DisconnectWaveCommandStates(wave, nullptr);
}

TEST_F(WaveCommandStates, TheStatesFollowTheRelaysActiveView)
{
  TRefreshRecorder& registry = window.registry;
  TViewHarness other(2, 44100);
  TWaveSignaler& relay = TWaveSignaler::Instance();
  // Following starts before any view is made active, so both switches below go through it.
  FollowActiveWaveCommandStates();
  relay.SetActiveView(h.view);
  relay.SetActiveView(other.view);
  // Discards what the two switches themselves refreshed.
  registry.Take();
  emit h.Doc().SignalDataChanged();
  EXPECT_TRUE(registry.Take().isEmpty());
  emit other.Doc().SignalDataChanged();
  EXPECT_EQ(registry.Take().mid(0, 4), kUndo);

  // A new visible range of the active view re-asks the scroll commands;
  // that of another view does not.
  emit other.Scene().SignalNewVisibleRange();
  EXPECT_EQ(registry.Take(), (TNames{"ActScrollToStart", "ActScrollToEnd", "ActScrollToSelectionStart",
                                     "ActScrollToSelectionEnd", "ActScrollToCursor"}));
  emit h.Scene().SignalNewVisibleRange();
  EXPECT_TRUE(registry.Take().isEmpty());

  // With no active view, the view that was active last must fall silent too.
  relay.SetActiveView(nullptr);
  emit other.Doc().SignalDataChanged();
  emit other.Scene().SignalNewVisibleRange();
  EXPECT_TRUE(registry.Take().isEmpty());
  // The relay is a shared instance, so the following is ended here rather than carried into later
  // tests.
  StopFollowingWaveCommandStates();
}

#include "WaveCommandStatesTest.moc"
