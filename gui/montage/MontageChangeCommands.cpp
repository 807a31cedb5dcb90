/*
 * Refreshes commands and notifies remote devices when a montage changes. A fixed table gives, for
 * each listed kind of change, the commands to update and the parameters to report.
 * FollowMontageChangesForCommands connects the montage's change signals and its view bus to that
 * table and to a few fixed lists, with all connections bound to the caller's context object:
 * deleting it ends them.
 */
#include "gui/montage/MontageChangeCommands.h"

#include "framework/shell/AppHooks.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageViewBus.h"
#include "model/montage/TMontage.h"

#include <QMap>
#include <QPointer>

namespace {

// A remote-controllable parameter of the montage whose value a change
// sends to the devices: name and index.
struct TFeedback
{
  // Only the pointer is kept, so a name must outlive the table; the string literals used here do.
  const char* name;
  int index;
};

// Either list may be empty, as for kTrackGain, which has feedback but no commands.
struct TChangeCommands
{
  QList<QByteArray> commands;
  QList<TFeedback> feedback;
};

const QList<QByteArray>& EffectsCommands()
{
  static const QList<QByteArray> commands{"ActMonFxRemove", "ActMonFxCopy", "ActMonFxCopyAll"};
  return commands;
}

const QList<TFeedback>& FocusedTrackFeedback()
{
  static const QList<TFeedback> feedback{
      {"TrackGain", 0}, {"TrackGain", 1}, {"MonMuteTrack", 0}, {"MonSoloTrack", 0}};
  return feedback;
}

const QMap<EMontageChange, TChangeCommands>& ChangeTable()
{
  static const QMap<EMontageChange, TChangeCommands> table = [] {
    const QList<QByteArray> undo{"ActUndo",       "ActUndo2",           "ActRedo",
                                 "ActRedo2",      "ActMonUndoAll",      "ActMonUndoAllSinceSaving",
                                 "ActMonRedoAll", "ActMonClearHistory", "ActRevertToSavedDoc"};
    const QList<QByteArray> clipboard{"ActCutInMontage", "ActCopyInMontage", "ActPasteInMontage",
                                      "ActDeleteInMontage", "ActGroupClips"};
    const TChangeCommands muteSolo{{"ActMuteTrack", "ActSoloTrack"},
                                   {{"MonMuteTrack", 0}, {"MonSoloTrack", 0}}};
    const TChangeCommands clips{clipboard, {}};
    const TChangeCommands split{clipboard + QList<QByteArray>{"ActSplitAtCursor", "ActSplitSelectedAtCursor"},
                                {}};
    using E = EMontageChange;
    QMap<EMontageChange, TChangeCommands> t;
    t.insert(E::kContentThroughUndo, {undo, {}});
    t.insert(E::kTrackMute, muteSolo);
    t.insert(E::kTrackSolo, muteSolo);
    t.insert(E::kTimeSelectionAlso, clips);
    t.insert(E::kTimeSelection, clips);
    t.insert(E::kClipSelection, split);
    t.insert(E::kClipSelectedState, split);
    t.insert(E::kMarkerSelection, {{"ActDeselectMarkers"}, {}});
    t.insert(E::kClipLock, {{"ActLockClip", "ActTimeLockClip"}, {}});
    t.insert(E::kClipMoveLock, {{"ActTimeLockClip"}, {}});
    t.insert(E::kClipsMuted, {{"ActMuteClip"}, {}});
    t.insert(E::kActiveClip, {EffectsCommands(), {}});
    t.insert(E::kFocusedTrack,
             {{"ActFocusOnPrevTrack", "ActFocusOnNextTrack", "ActMoveTrackUp", "ActMoveTrackDown"}, {}});
    t.insert(E::kTrackGain, {{}, {{"TrackGain", 0}, {"TrackGain", 1}}});
    t.insert(E::kNudgeTarget, {{}, {{"MonEditFadeIn", 0}, {"MonEditFadeOut", 0}, {"MonEditVol", 0}}});
    t.insert(E::kClipEnvelopesPrePost, {{"ActEnvAfterFx"}, {}});
    t.insert(E::kVisibleTracks, {{"ActShowLessTracks", "ActShowMoreTracks", "ActTrackZoom"}, {}});
    return t;
  }();
  return table;
}

void SendFeedback(const QList<TFeedback>& feedback)
{
  // The hook is used only when a service is installed; otherwise the feedback is dropped, not kept
  // for later.
  if (!g_shellRemoteServices.IsInstalled())
    return;
  for (const TFeedback& f : feedback)
    g_shellRemoteServices->NotifyParameterChanged(QStringLiteral("AudioMontage"), QString::fromUtf8(f.name),
                                                  f.index);
}

} // namespace

QList<QByteArray> CommandsOfMontageChange(EMontageChange change)
{
  // A change without a table entry yields an empty list, since value() then returns a default-made
  // TChangeCommands.
  return ChangeTable().value(change).commands;
}

void FollowMontageChangesForCommands(TActionRegistry& registry, TMontage& montage, QObject& context)
{
  // The context does not keep the registry alive. This pointer turns null when the registry is
  // destroyed first, and the lambdas that hold it then do nothing instead of using a dead object.
  const QPointer<TActionRegistry> commands(&registry);
  QObject::connect(&montage.Changes(), &TMontageChanges::SignalChanged, &context,
                   [commands](EMontageChange change) {
                     // kTrackMute, for example, updates ActMuteTrack and ActSoloTrack and then
                     // reports MonMuteTrack 0 and MonSoloTrack 0. Once the registry is gone, the
                     // feedback from here stops too.
                     const auto found = ChangeTable().constFind(change);
                     if (!commands || found == ChangeTable().constEnd())
                       return;
                     commands->UpdateActions(found->commands);
                     SendFeedback(found->feedback);
                   });
  // The devices hear of the focused track only when it is another one.
  QObject::connect(&montage.Changes(), &TMontageChanges::SignalFocusedTrackChanged, &context,
                   [](int, bool changed) {
                     // The table entry for kFocusedTrack has no feedback, so this is where the two
                     // TrackGain parameters, mute and solo are reported for the newly focused
                     // track.
                     if (changed)
                       SendFeedback(FocusedTrackFeedback());
                   });
  TMontageViewBus& bus = MontageViewBusOf(montage);
  // Makes a handler with its own copies of the pointer and the key list, because it is called
  // after this function has returned and its temporary lists are gone.
  const auto update = [commands](const QList<QByteArray>& keys) {
    return [commands, keys] {
      if (commands)
        commands->UpdateActions(keys);
    };
  };
  QObject::connect(&bus, &TMontageViewBus::SignalEffectsWindowChain, &context,
                   update({"ActMonFxAdd", "ActMonFxBypassAll", "ActMonFxPaste", "ActMonFxPasteReplace"}));
  QObject::connect(&bus, &TMontageViewBus::SignalEffectsWindowSlot, &context, update(EffectsCommands()));
  QObject::connect(&bus, &TMontageViewBus::SignalEffectsWindowSetting, &context,
                   update({"ActMonFxPaste", "ActMonFxPasteReplace"}));
}
