/*
 * Keeps the commands of a main window up to date with the active montage shown in it.
 * TActiveMontageMaps hears of a new active montage, takes the old montage's maps out of the
 * registry and puts the new one's in, through the same two functions that other code can call.
 * Each map pairs a signal with the commands to refresh when it fires. Changes reported through the
 * montage's change object go through a follower, a named child of the montage whose lifetime
 * bounds those connections. Registering and unregistering must stay paired, with the same
 * registry, montage and view.
 */
#include "gui/montage/MontageActionMaps.h"

#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/montage/MontageChangeCommands.h"
#include "gui/montage/TMontageView.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

#include <QPointer>

namespace {

// The montage's child that holds the connections of its changes to the
// commands of the window it shows in.
const char kCommandFollowerName[] = "MontageChangeCommands";

void StopFollowingForCommands(TMontage& montage)
{
  // Deleting the follower cuts the connections that use it as their context. With no follower,
  // findChild gives null and the delete does nothing, so a montage that was never registered can
  // be passed too.
  delete montage.findChild<QObject*>(QLatin1String(kCommandFollowerName), Qt::FindDirectChildrenOnly);
}

const QList<QByteArray>& FadeShapeCommands()
{
  static const QList<QByteArray> keys{
      "ActClipFadeInLinear", "ActClipFadeInSinus",   "ActClipFadeInSqRoot",    "ActClipFadeInSinusoid",
      "ActClipFadeInLog",    "ActClipFadeInExp",     "ActClipFadeInExpPlus",   "ActClipFadeOutLinear",
      "ActClipFadeOutSinus", "ActClipFadeOutSqRoot", "ActClipFadeOutSinusoid", "ActClipFadeOutLog",
      "ActClipFadeOutExp",   "ActClipFadeOutExpPlus"};
  return keys;
}

const QList<QByteArray>& EnvelopePointCommands()
{
  static const QList<QByteArray> keys{"ActEnvDeleteSelPoints", "ActEnvResetSelectedPoints",
                                      "ActEnvDeselectAllPoints"};
  return keys;
}

// The registry of the main window the view shows in, and what it last
// registered maps for.
class TActiveMontageMaps : public QObject
{
public:
  TActiveMontageMaps()
  {
    connect(&TMontageSignaler::Instance(), &TMontageSignaler::SignalNewActiveMontage, this,
            &TActiveMontageMaps::Follow);
    connect(&TMontageSignaler::Instance(), &TMontageSignaler::SignalNewVisibleRange, this, [this] {
      // No registry is held while the active montage has no view in a main window; the range
      // signal is then ignored.
      if (m_registry)
        m_registry->UpdateActions({"ActScrollToStart", "ActScrollToEnd", "ActScrollToSelectionStart",
                                   "ActScrollToSelectionEnd", "ActScrollToCursor"});
    });
  }

  void Follow()
  {
    // The old maps go first, while the members still name the objects they were registered with.
    // The pointers turn null when their objects are destroyed, so a destroyed montage or registry
    // is skipped here, and a lost view is passed on as null.
    if (m_registry && m_montage)
      UnregisterMontageActionMaps(*m_registry, *m_montage, m_view);
    TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
    // Each step passes null on: a montage without a view, or a view outside a TMainWindow, ends
    // with no registry, and nothing is registered until the signal comes again.
    auto* view = montage ? qobject_cast<TMontageView*>(montage->GetAttachedView()) : nullptr;
    auto* window = view ? qobject_cast<TMainWindow*>(view->window()) : nullptr;
    m_montage = montage;
    m_view = view;
    m_registry = window ? window->GetActionRegistry() : nullptr;
    if (m_registry && m_montage)
      RegisterMontageActionMaps(*m_registry, *m_montage, m_view);
  }

private:
  QPointer<TMontage> m_montage;
  QPointer<TMontageView> m_view;
  QPointer<TActionRegistry> m_registry;
};

} // namespace

const QList<QByteArray>& MontageClipCommandList()
{
  // Built once, at the first call, and kept until the program ends, so callers may hold the
  // reference.
  static const QList<QByteArray> keys = [] {
    QList<QByteArray> list{"ActZoomClipSelection",
                           "ActAttachMarkerToClipStart",
                           "ActAttachMarkerToClipEnd",
                           "ActDetachMarker",
                           "ActSplitAtCursor",
                           "ActSplitSelectedAtCursor",
                           "ActSplitActiveClip",
                           "ActDeleteClip",
                           "ActAutoSplitClip",
                           "ActReplaceClipSource",
                           "ActCutClip",
                           "ActCopyClip",
                           "ActPlayClip",
                           "ActPlayClipSelection",
                           "ActPlayClipPreRoll",
                           "ActZoomClip",
                           "ActEditClipSource",
                           "ActEditSequencerProjectFromClip",
                           "ActEditDefSource",
                           "ActEditClipPlugins",
                           "ActZoomEnvelope",
                           "ActZoomClipFadeIn",
                           "ActZoomClipFadeOut",
                           "ActCuePointAtPreGap",
                           "ActCuePointAtCursor",
                           "ActCuePointFadeIn",
                           "ActCuePointFadeOut",
                           "ActCustomEndCuePoint",
                           "ActCopyFadeOut",
                           "ActPasteFadeOut",
                           "ActPasteFadeOutShape",
                           "ActPasteFadeOutMulti",
                           "ActLockClip",
                           "ActTimeLockClip",
                           "ActMuteClip"};
    list << EnvelopePointCommands();
    list << QList<QByteArray>{"ActEnvResetAll", "ActEnvSustain0", "ActAutoFadeInChanges",
                              "ActAutoFadeOutChanges"};
    list << FadeShapeCommands();
    list << QList<QByteArray>{"ActSetFadeInTime", "ActSetFadeOutTime"};
    // Both ends count: 21 commands, from ActClipColor0 to ActClipColor20.
    for (int n = 0; n <= 20; ++n)
      list << QByteArrayLiteral("ActClipColor") + QByteArray::number(n);
    return list;
  }();
  return keys;
}

void RegisterMontageActionMaps(TActionRegistry& registry, TMontage& montage, TMontageView* view)
{
  if (view) {
    registry.AddToActionMaps2(view, SIGNAL(SignalNavigationEvent()), "ActNavigateBackwards",
                              "ActNavigateForwards");
    registry.AddToActionMaps2(view, SIGNAL(SignalNavigationEvent()), "ActNavigateBackwards2",
                              "ActNavigateForwards2");
    registry.AddToActionMaps2(view, SIGNAL(SignalNavigationEvent()), "ActNavigateBackwards3",
                              "ActNavigateForwards3");
  }
  // SIGNAL turns a signature into text that the compiler does not check against the class.
  // Renaming a signal or changing its parameters means changing the text here too, and in the
  // unregistering below where it is repeated.
  registry.AddActionsToActionMap(&montage, SIGNAL(SignalSaved()), {"ActSave"});
  registry.AddActionsToActionMap(&TAppSignals::Instance(), SIGNAL(SignalMontageClipboardEvent()),
                                 {"ActPasteInMontage"});
  // Pasting depends on two clipboards, so the same command hangs on both. These two senders are
  // application-wide and do not go away with the montage, which is why unregistering has to name
  // them.
  registry.AddActionsToActionMap(&TAppNotices::Instance(), SIGNAL(SignalUpdatedAudioClipboard()),
                                 {"ActPasteInMontage"});
  registry.AddActionsToActionMap(&montage, SIGNAL(SignalNewCursorPosition(const TAudioObject*, BUserAction)),
                                 {"ActMoveCursorToStart", "ActMoveCursorToEnd", "ActMoveCursorLeftOnePoint",
                                  "ActMoveCursorLeftBigStep", "ActMoveCursorLeftBigStepSel",
                                  "ActMoveCursorLeftOnePointSel", "ActScrollToCursor"});
  registry.AddActionsToActionMap(&montage, SIGNAL(SignalMarkerSelection()),
                                 {"ActDeleteSelectedMarkers", "ActAttachMarkerToClipStart",
                                  "ActAttachMarkerToClipEnd", "ActDetachMarker", "ActLockMarker"});
  registry.AddActionsToActionMap(&montage, SIGNAL(SignalActiveClip(TMontage*)), MontageClipCommandList());
  registry.AddActionsToActionMap(&montage, SIGNAL(SignalClipSelection()), MontageClipCommandList());
  registry.AddActionsToActionMap(&montage, SIGNAL(SignalModifiedActiveClipEnvelope()),
                                 FadeShapeCommands() + EnvelopePointCommands());
  registry.AddActionsToActionMap(&montage, SIGNAL(SignalSelectedEnvelopePoint()), EnvelopePointCommands());
  registry.AddActionsToActionMap(
      &montage, SIGNAL(SignalUpdatedSelectedRange(const TAudioObject*, BUserAction)),
      {"ActScrollToSelectionStart", "ActScrollToSelectionEnd", "ActMoveCursorToStartSel",
       "ActMoveCursorToEndSel", "ActZoomSelection", "ActPlayClipSelection", "ActDoubleSelection",
       "ActHalveSelection", "ActSelectClipsInTimeRange", "ActAllTracksEraseSelection",
       "ActAllTracksDeleteSelection", "ActCopySelectionLength", "ActCreateLoopFromSelection"});
  // An earlier follower is removed before a new one is made, so registering twice does not leave
  // two that both refresh the commands; findChild would return only one of them later.
  StopFollowingForCommands(montage);
  // The montage owns the follower, so it is destroyed with the montage even if nothing is
  // unregistered.
  auto* follower = new QObject(&montage);
  follower->setObjectName(QLatin1String(kCommandFollowerName));
  FollowMontageChangesForCommands(registry, montage, *follower);
  // The commands and the effects window take up the montage's active clip.
  if (view)
    montage.LiveEdits().RetellActiveClip();
}

void UnregisterMontageActionMaps(TActionRegistry& registry, TMontage& montage, TMontageView* view)
{
  if (view)
    registry.RemoveActionMap(view, nullptr, false);
  registry.RemoveActionMap(&montage, nullptr, false);
  StopFollowingForCommands(montage);
  // Named with the one signal registered above, so the call does not ask for maps on this object's
  // other signals to go.
  registry.RemoveActionMap(&TAppSignals::Instance(), SIGNAL(SignalMontageClipboardEvent()), false);
  registry.RemoveActionMap(&TAppNotices::Instance(), SIGNAL(SignalUpdatedAudioClipboard()), false);
}

void FollowActiveMontageForActionMaps()
{
  // The first call creates the object and its connections; further calls do nothing, so this
  // function never adds a second follower.
  static TActiveMontageMaps follower;
}
