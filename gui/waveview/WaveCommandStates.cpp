/*
 * Keeps the enabled and checked states of the wave commands current by telling the action registry
 * which commands to ask again when a given signal arrives. FollowActiveWaveCommandStates() listens
 * to the wave signaler; when the active view changes, it takes the registry entries of the view
 * left behind away and makes those of the view now shown. Document, control, scene and clipboard
 * signals then go through the registry's action maps, whereas scrolling and sequencer events
 * update their commands directly. The view's visible range reaches this code through the signaler,
 * which passes on the active view's scene signal. StopFollowingWaveCommandStates() ends the
 * listening.
 */
#include "gui/waveview/WaveCommandStates.h"

#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"

#include <QList>
#include <QObject>

namespace {

using TNames = QList<QByteArray>;

// The commands each signal re-asks, built on first use and kept for the
// program's life.
struct TCommandStateLists
{
  // Asked again when the scene reports a new spectrum region. The deselect, channel swap and two
  // at-cursor define commands are also in the cursor list, so a cursor move refreshes them too.
  TNames spectrumRegion{"ActTimeFreqDeselect",
                        "ActTimeFreqSwapChannels",
                        "ActTimeFreqZoom",
                        "ActTimeFreqSelectTillSOF",
                        "ActTimeFreqSelectTillEOF",
                        "ActTimeFreqSelectSelectAllLength",
                        "ActTimeFreqSelectTillTopFreq",
                        "ActTimeFreqSelectTillBotFreq",
                        "ActTimeFreqMoveForw",
                        "ActTimeFreqMoveBack",
                        "ActTimeFreqMoveUp",
                        "ActTimeFreqMoveDown",
                        "ActTimeFreqMoveUp1Octave",
                        "ActTimeFreqMoveDown1Octave",
                        "ActDefineSource",
                        "ActDefineTarget",
                        "ActClearAllTimeRanges",
                        "ActDefineSourceAtCursor",
                        "ActDefineDestinationAtCursor",
                        "ActCopySourceToCursor",
                        "ActCopyFromCursorToDest",
                        "ActCopyFromCursorToSelection",
                        "ActCopySrceToDest",
                        "ActTimeFreqProcess"};
  // Serves two triggers: a new file name of the document and the sequencer event handled in
  // FollowActiveWaveCommandStates().
  TNames newFileName{"ActTriggerSequencerEventUpdate"};
  // Used for both saving and data changes.
  TNames undoRedo{"ActUndo", "ActUndo2", "ActRedo", "ActRedo2"};
  // The purge and revert commands appear again under dataChanged, so that they are refreshed by an
  // edit as well as by a save.
  TNames saved{"ActSave", "ActPurgeUndo", "ActRevertToSavedDoc"};
  TNames markerSelection{"ActDeleteSelectedMarkers", "ActLockMarker"};
  // The crossfade commands are listed here and under selectedRange, so a change of either the
  // clipboard or the selection refreshes them.
  TNames clipboard{"ActPasteWave",           "ActPasteOverwrite", "ActPasteAppend", "ActPastePrepend",
                   "ActPasteMultipleCopies", "ActPasteMix",       "ActXFade",       "ActXFadeLinear",
                   "ActXFadeSinus",          "ActXFadeSquareRoot"};
  TNames dataChanged{"ActPurgeUndo",
                     "ActRevertToSavedDoc",
                     "ActCreateLoopFromSelection",
                     "ActCreateGenericRegionFromSelection",
                     "ActSelectWaveLoopRegion",
                     "ActSelectWaveMuteRegion",
                     "ActSelectWaveGenericRegion",
                     "ActLoopToneEq",
                     "ActXFadeLooper"};
  // Registered for the same marker signal as markerSelection, in a call of its own.
  TNames deselectMarkers{"ActDeselectMarkers"};
  // Holds commands from several families, among them zooming to the selection and scrolling to its
  // edges. A new command that should be refreshed when the selected range changes belongs in this
  // list.
  TNames selectedRange{"ActSaveSelection",
                       "ActSelectMarkersInTimeRange",
                       "ActCutWave",
                       "ActSelectAllWave",
                       "ActToggleWaveSelection",
                       "ActSelectWaveExtendTillStart",
                       "ActSelectWaveExtendTillEnd",
                       "ActSelectWaveExtendTillPrevEdge",
                       "ActSelectWaveExtendTillNextEdge",
                       "ActSelectWaveExtendTillCursor",
                       "ActDoubleWaveSelection",
                       "ActHalveWaveSelection",
                       "ActSelectAllWaveChannels",
                       "ActSelectLeftChannelOnly",
                       "ActSelectRightChannelOnly",
                       "ActCreateLoopFromSelection",
                       "ActCreateGenericRegionFromSelection",
                       "ActWaveCopyAsIs",
                       "ActWaveCopyToStereo",
                       "ActWaveCopyToMono",
                       "ActWaveCopyToMonoAlt",
                       "ActTrimWave",
                       "ActWaveNudgeLeft",
                       "ActWaveNudgeRight",
                       "ActRemoveWaveRange",
                       "ActCorrectSamples",
                       "ActFastMute",
                       "ActZoomSelection",
                       "ActScrollToSelectionStart",
                       "ActScrollToSelectionEnd",
                       "ActMoveCursorToStartSel",
                       "ActMoveCursorToEndSel",
                       "ActInvertPhase",
                       "ActReverseWave",
                       "ActEliminateDcOffset",
                       "ActFadeIn",
                       "ActFadeOut",
                       "ActXFade",
                       "ActXFadeLinear",
                       "ActXFadeSinus",
                       "ActXFadeSquareRoot",
                       "ActCopySelectionLength",
                       "ActSwapChannels",
                       "ActSpectrum3D"};
  // The loop, mute and generic region commands are also under dataChanged, so both a cursor move
  // and an edit refresh them.
  TNames cursor{"ActScrollToCursor",
                "ActMoveCursorToStart",
                "ActMoveCursorToEnd",
                "ActMoveCursorLeftOnePoint",
                "ActMoveCursorLeftBigStep",
                "ActMoveCursorLeftBigStepSel",
                "ActMoveCursorLeftOnePointSel",
                "ActSelectWaveFromCursorTillStart",
                "ActSelectWaveFromCursorTillEnd",
                "ActSelectWaveFromCursorTillPrevEdge",
                "ActSelectWaveFromCursorTillNextEdge",
                "ActSelectWaveLoopRegion",
                "ActSelectWaveMuteRegion",
                "ActSelectWaveGenericRegion",
                "ActTimeFreqDeselect",
                "ActTimeFreqSwapChannels",
                "ActDefineSourceAtCursor",
                "ActDefineDestinationAtCursor"};
};

// A local static is built once, on the first call, and the reference stays valid until the program
// ends, so callers may use it without copying.
const TCommandStateLists& Lists()
{
  static const TCommandStateLists lists;
  return lists;
}

// Kept in one place because the same text has to be given when the entry is made and when it is
// removed.
const char* const kClipboardSignal = SIGNAL(SignalUpdatedAudioClipboard());

// These names are handed straight to UpdateActions() whenever the visible range moves, not entered
// in an action map. The selection and cursor ones are additionally refreshed through the
// selectedRange and cursor lists.
const QList<QByteArray>& ScrollCommands()
{
  static const QList<QByteArray> names{"ActScrollToStart", "ActScrollToEnd", "ActScrollToSelectionStart",
                                       "ActScrollToSelectionEnd", "ActScrollToCursor"};
  return names;
}

// The main wave control of an audio-file view; null for other views (and
// for a view being destroyed, which is no audio-file view any longer).
TWaveControl* MainControlOf(TView* view)
{
  // qobject_cast gives null for a null pointer as well as for another type. Once the TWaveView
  // destructor has run, the object's meta-object is that of a base class, so the cast fails then
  // too.
  auto* waveView = qobject_cast<TWaveView*>(view);
  return waveView ? waveView->GetMainControl() : nullptr;
}

// The document of an audio-file view; none for a view being destroyed.
TWave* DocumentOf(TView* view)
{
  auto* waveView = qobject_cast<TWaveView*>(view);
  return waveView ? qobject_cast<TWave*>(waveView->GetDocument()) : nullptr;
}

// The relay tells of the visible range of its active view's main scene.
void RelayVisibleRange(TView* view, bool relay)
{
  TWaveControl* control = MainControlOf(view);
  TWaveScene* scene = control ? control->GetScene() : nullptr;
  if (!scene)
    return;
  TWaveSignaler& relayer = TWaveSignaler::Instance();
  // Connects signal to signal, so the signaler emits its own SignalNewVisibleRange with the
  // scene's arguments. The unique connection keeps a repeated call for one scene from doubling the
  // emission.
  if (relay)
    QObject::connect(scene, &TWaveScene::SignalNewVisibleRange, &relayer,
                     &TWaveSignaler::SignalNewVisibleRange, Qt::UniqueConnection);
  else
    QObject::disconnect(scene, &TWaveScene::SignalNewVisibleRange, &relayer,
                        &TWaveSignaler::SignalNewVisibleRange);
}

} // namespace

// Makes the registry entries for one view and its document. A view without a main control still
// gets the document and clipboard entries; without a registry nothing is done. Each call should be
// matched by DisconnectWaveCommandStates() with the same pair, which is how the view-change
// handler uses them.
void ConnectWaveCommandStates(TWave& document, TView* view)
{
  TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  if (!registry)
    return;
  const TCommandStateLists& lists = Lists();
  if (TWaveControl* control = MainControlOf(view)) {
    const char* navigation = SIGNAL(SignalNavigationEvent());
    // Each backwards command is paired with its forwards counterpart, because one navigation event
    // can change the state of both.
    registry->AddToActionMaps2(control, navigation, "ActNavigateBackwards", "ActNavigateForwards");
    registry->AddToActionMaps2(control, navigation, "ActNavigateBackwards2", "ActNavigateForwards2");
    registry->AddToActionMaps2(control, navigation, "ActNavigateBackwards3", "ActNavigateForwards3");
    if (TWaveScene* scene = control->GetScene())
      registry->AddActionsToActionMap(scene, SIGNAL(SignalUpdatedSpectrumRegion()), lists.spectrumRegion);
  }
  registry->AddActionsToActionMap(&document, SIGNAL(SignalNewFileName()), lists.newFileName);
  registry->AddActionsToActionMap(&document, SIGNAL(SignalSaved()), lists.undoRedo);
  registry->AddActionsToActionMap(&document, SIGNAL(SignalSaved()), lists.saved);
  registry->AddActionsToActionMap(&document, SIGNAL(SignalMarkerSelection()), lists.markerSelection);
  // The clipboard signal comes from an application-wide object rather than from the document, so
  // its entry has to be removed separately on disconnecting.
  if (QObject* application = WaveViewWindow().GetClipboardNotifier())
    registry->AddActionsToActionMap(application, kClipboardSignal, lists.clipboard);
  registry->AddActionsToActionMap(&document, SIGNAL(SignalDataChanged()), lists.undoRedo);
  registry->AddActionsToActionMap(&document, SIGNAL(SignalDataChanged()), lists.dataChanged);
  registry->AddActionsToActionMap(&document, SIGNAL(SignalMarkerSelection()), lists.deselectMarkers);
  // SIGNAL() only makes a string of the signature, so the compiler does not notice when the
  // argument types here no longer match the signal's declaration.
  registry->AddActionsToActionMap(
      &document, SIGNAL(SignalUpdatedSelectedRange(const TAudioObject*, BUserAction)), lists.selectedRange);
  registry->AddActionsToActionMap(
      &document, SIGNAL(SignalNewCursorPosition(const TAudioObject*, BUserAction)), lists.cursor);
}

// Undoes ConnectWaveCommandStates(). Control, scene and document are passed without a signal name,
// since several signals were entered for some of them. The control and scene are looked up again
// through the view, so their entries are removed here only while the view can still name them.
void DisconnectWaveCommandStates(TWave& document, TView* view)
{
  TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  if (!registry)
    return;
  if (TWaveControl* control = MainControlOf(view)) {
    registry->RemoveActionMap(control, nullptr, false);
    if (TWaveScene* scene = control->GetScene())
      registry->RemoveActionMap(scene, nullptr, false);
  }
  registry->RemoveActionMap(&document, nullptr, false);
  // Names the one signal entered for this notifier, as the object is not tied to this document.
  if (QObject* application = WaveViewWindow().GetClipboardNotifier())
    registry->RemoveActionMap(application, kClipboardSignal, false);
}

namespace {
// The handles are kept because a connection to a lambda cannot be cut by naming its function, and
// the signaler serving as sender or context is a singleton that would otherwise keep the
// connections alive.
QMetaObject::Connection g_scrollStates;
QMetaObject::Connection g_documentStates;
QMetaObject::Connection g_sequencerStates;
} // namespace

// Ends an earlier following first, so calling it twice does not run the handlers twice. It wires
// no view by itself: the first entries are made when the signaler next reports a change of the
// active view.
void FollowActiveWaveCommandStates()
{
  StopFollowingWaveCommandStates();
  TWaveSignaler& relay = TWaveSignaler::Instance();
  g_scrollStates = QObject::connect(&relay, &TWaveSignaler::SignalNewVisibleRange, &relay, [] {
    // The registry is asked for at each event instead of being captured, so the handler holds no
    // pointer to it and does nothing while there is none.
    if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
      registry->UpdateActions(ScrollCommands());
  });
  // Which file the sequencer handed over decides whether it can be given back.
  g_sequencerStates = QObject::connect(&TAppSignals::Instance(),
                                       &TAppSignals::SignalChangeAboutSequencerAudioFileEvent, &relay, [] {
                                         if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
                                           registry->UpdateActions(Lists().newFileName);
                                       });
  g_documentStates = QObject::connect(&relay, &TWaveSignaler::SignalActiveWaveViewChanged, &relay,
                                      [](IDocumentView* previous, IDocumentView* active) {
                                        // The old view is fully released before the new one is set
                                        // up. With the order reversed, two views of the same
                                        // document would lose the new entries, because the removal
                                        // goes by document. Either view may be missing or of
                                        // another kind; DocumentOf() and RelayVisibleRange() then
                                        // have nothing to act on.
                                        TView* left = TView::Of(previous);
                                        TView* shown = TView::Of(active);
                                        if (TWave* leftDocument = DocumentOf(left))
                                          DisconnectWaveCommandStates(*leftDocument, left);
                                        RelayVisibleRange(left, false);
                                        RelayVisibleRange(shown, true);
                                        if (TWave* document = DocumentOf(shown))
                                          ConnectWaveCommandStates(*document, shown);
                                      });
}

// Disconnecting a handle that was never set or is already cut has no effect, so this may run
// before any following has begun. It cuts the three connections only and leaves the registry
// entries and the range relay of the current view as they are.
void StopFollowingWaveCommandStates()
{
  QObject::disconnect(g_scrollStates);
  QObject::disconnect(g_documentStates);
  QObject::disconnect(g_sequencerStates);
}
