/*
 * Ties the state of commands to the signals of a document, so that it is asked for again when
 * something a command depends on changes. Fixed lists of names say which commands depend on which
 * signal; connecting hands each list to the action registry with the object that emits the signal:
 * the document, its view's control and scene, or the clipboard notifier. Disconnecting removes
 * those maps again and needs the view that was connected, since the control and the scene are
 * found through it.
 */
#include "framework/appkit/TActionRegistry.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveMainWindowHook.h"

#include <QList>
#include <QObject>

namespace {

using TNames = QList<QByteArray>;

// The commands each signal re-asks, built on first use and kept for the
// program's life.
struct TCommandStateLists
{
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
  TNames newFileName{"ActTriggerSequencerEventUpdate"};
  TNames undoRedo{"ActUndo", "ActUndo2", "ActRedo", "ActRedo2"};
  TNames saved{"ActSave", "ActPurgeUndo", "ActRevertToSavedDoc"};
  TNames markerSelection{"ActDeleteSelectedMarkers", "ActLockMarker"};
  // The crossfade commands stand in the selected-range list as well: they are asked again when
  // either the clipboard or the selection changes.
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
  TNames deselectMarkers{"ActDeselectMarkers"};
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
  // The three region commands are in the data-changed list too, and the last four in the spectrum
  // region list, so a command dropped here would still react to the other signal.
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

const TCommandStateLists& Lists()
{
  // A local static is built once even when two threads get here together, and not before its first
  // use.
  static const TCommandStateLists lists;
  return lists;
}

// One constant for adding and removing, so that both name the same signal. SIGNAL makes text,
// which the compiler does not check: after a rename of the signal this still builds, but the tie
// is lost.
const char* const kClipboardSignal = SIGNAL(SignalUpdatedAudioClipboard());

// The current view when it is an audio-file view.
TView* CurrentWaveView(const TWave& document)
{
  // Looks at the first view alone: with another kind of view in front, an audio-file view further
  // down the list is not found.
  const QList<TView*>& views = document.GetViews();
  return !views.isEmpty() && TWaveSignaler::IsWaveView(views.first()) ? views.first() : nullptr;
}

} // namespace

// Both hooks must be set before this runs: the main-window one is used unchecked, the view one as
// soon as the first view is an audio-file view. Without a registry no command is tied, but the two
// announcements at the end are still made.
void TWave::ConnectCommandStates()
{
  TActionRegistry* registry = g_waveMainWindowHook->GetMainRegistry();
  const TCommandStateLists& lists = Lists();
  if (registry) {
    if (TView* view = CurrentWaveView(*this)) {
      if (QObject* control = g_waveViewHook->GetMainWaveControl(*view)) {
        const char* navigation = SIGNAL(SignalNavigationEvent());
        registry->AddToActionMaps2(control, navigation, "ActNavigateBackwards", "ActNavigateForwards");
        registry->AddToActionMaps2(control, navigation, "ActNavigateBackwards2", "ActNavigateForwards2");
        registry->AddToActionMaps2(control, navigation, "ActNavigateBackwards3", "ActNavigateForwards3");
      }
      if (QObject* scene = g_waveViewHook->GetMainWaveScene(*view))
        registry->AddActionsToActionMap(scene, SIGNAL(SignalUpdatedSpectrumRegion()), lists.spectrumRegion);
    }
    registry->AddActionsToActionMap(this, SIGNAL(SignalNewFileName()), lists.newFileName);
    registry->AddActionsToActionMap(this, SIGNAL(SignalSaved()), lists.undoRedo);
    // A second list for the same signal, so the registry has to add it to the first, not replace
    // it. The undo list stays apart because SignalDataChanged uses it too.
    registry->AddActionsToActionMap(this, SIGNAL(SignalSaved()), lists.saved);
    registry->AddActionsToActionMap(this, SIGNAL(SignalMarkerSelection()), lists.markerSelection);
    // The clipboard can change without this document, for example by a copy made in another one,
    // so its signal comes from a separate object.
    if (QObject* application = g_waveMainWindowHook->GetClipboardNotifier())
      registry->AddActionsToActionMap(application, kClipboardSignal, lists.clipboard);
    registry->AddActionsToActionMap(this, SIGNAL(SignalDataChanged()), lists.undoRedo);
    registry->AddActionsToActionMap(this, SIGNAL(SignalDataChanged()), lists.dataChanged);
    registry->AddActionsToActionMap(this, SIGNAL(SignalMarkerSelection()), lists.deselectMarkers);
    // The argument types are part of the signal's text: they must match its declaration, or Qt
    // finds no such signal.
    registry->AddActionsToActionMap(
        this, SIGNAL(SignalUpdatedSelectedRange(const TAudioObject*, BUserAction)), lists.selectedRange);
    registry->AddActionsToActionMap(this, SIGNAL(SignalNewCursorPosition(const TAudioObject*, BUserAction)),
                                    lists.cursor);
  }
  g_waveMainWindowHook->AnnounceTimeFormat(*this);
  g_waveMainWindowHook->ViewChanged();
}

// Takes back the ties ConnectCommandStates made. With a null view, or one that is no audio-file
// view, the maps of the control and the scene are not touched; those of the document and the
// clipboard notifier still go.
void TWave::DisconnectCommandStates(TView* view)
{
  TActionRegistry* registry = g_waveMainWindowHook->GetMainRegistry();
  if (!registry)
    return;
  if (view && TWaveSignaler::IsWaveView(view)) {
    if (QObject* control = g_waveViewHook->GetMainWaveControl(*view))
      registry->RemoveActionMap(control, nullptr, false);
    if (QObject* scene = g_waveViewHook->GetMainWaveScene(*view))
      registry->RemoveActionMap(scene, nullptr, false);
  }
  // The document is tied under six signals, so none is named here, unlike the clipboard's single
  // one below.
  registry->RemoveActionMap(this, nullptr, false);
  // In Qt a null signal and a null slot match any, so this cuts every connection from the document
  // to the transport bar and leaves its other receivers alone.
  if (QObject* transportBar = g_waveMainWindowHook->GetTransportBar())
    QObject::disconnect(this, nullptr, transportBar, nullptr);
  // The notifier is not the document's own, so the one signal tied above is named instead of
  // clearing whatever else is mapped on it.
  if (QObject* application = g_waveMainWindowHook->GetClipboardNotifier())
    registry->RemoveActionMap(application, kClipboardSignal, false);
}
