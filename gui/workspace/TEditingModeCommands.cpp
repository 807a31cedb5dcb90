/*
 * Command slots here serve two kinds of call: the registry asking for a command's state, and the
 * command being carried out. Runs() tells them apart, so a slot passes its enabled and checked
 * state first and changes a setting only once that returns true. The values are shared ones, kept
 * in EditingModes() or, for montage scrolling, in MontageSettings(), not in this object. Scroll,
 * magnet and option changes keep one order: write the value, publish the modes, then refresh the
 * registry's actions, so that a refreshed action reads the new value.
 */
#include "gui/workspace/TEditingModeCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "framework/shell/AppHooks.h"
#include "gui/appkit/OptionHints.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/workspace/EditingModes.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"
#include "model/montage/MontageGlobalSettings.h"

#include <QCoreApplication>
#include <QMetaMethod>

namespace {

// A slot that runs for a null registry or once the registry executes it.
bool Runs(const TActionRegistry* r, bool enabled = true, bool checked = false)
{
  return !r || r->IsExecuteContext(enabled, checked);
}

const TAction* Triggering(const TActionRegistry* r)
{
  return r ? r->CurrentlyExecutedAction() : nullptr;
}

bool MontageIsActive()
{
  const TAudioObject* document = GetActiveAudioObject();
  return document && document->IsMontage();
}

} // namespace

// Finds its commands through the meta-object, so a new slot named _Act... that takes only the
// registry pointer is registered without further code. Starting at methodOffset() leaves out
// inherited methods.
TEditingModeCommands::TEditingModeCommands(TActionRegistry& registry, QObject* parent)
    : QObject(parent), m_registry(&registry)
{
  setObjectName(QStringLiteral("EditingModeCommands"));
  static const QByteArray registryType = "const TActionRegistry*";
  QList<QByteArray> keys;
  const QMetaObject* meta = metaObject();
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    // The type test keeps out the _ActSimul... slots, whose parameter is a bool.
    if (method.name().startsWith("_Act") && method.parameterCount() == 1 &&
        method.parameterTypes().value(0) == registryType) {
      // Dropping the underscore gives the key: _ActStartRender becomes ActStartRender. The update
      // calls below spell out these keys, so renaming a slot means changing them too.
      keys << method.name().mid(1);
      registry.CreateAction(keys.back());
    }
  }
  registry.AddToActionMap(this, keys);
}

// Returns a reference, so callers write straight into the shared setting. Without an active
// document the montage setting is the one used.
int& TEditingModeCommands::ScrollModeInUse()
{
  const TAudioObject* document = GetActiveAudioObject();
  TEditingModes& modes = EditingModes();
  return document && !document->IsMontage() ? modes.waveScrollMode : MontageSettings().scrollOnPlay;
}

void TEditingModeCommands::UpdateScrollModeCommands()
{
  PublishEditingModes();
  // The three modes exclude each other, so a change to one can uncheck another and all are
  // refreshed together.
  if (m_registry)
    m_registry->UpdateActions({"ActImmobileView", "ActViewFollowsCursor", "ActScrollAudioAlways"});
}

void TEditingModeCommands::_ActImmobileView(const TActionRegistry* r)
{
  int& mode = ScrollModeInUse();
  if (!Runs(r, true, mode == TEditingModes::kImmobileView))
    return;
  // Not a toggle: executing it while already checked leaves the view immobile.
  mode = TEditingModes::kImmobileView;
  UpdateScrollModeCommands();
}

void TEditingModeCommands::_ActViewFollowsCursor(const TActionRegistry* r)
{
  int& mode = ScrollModeInUse();
  if (!Runs(r, true, mode == TEditingModes::kViewFollowsCursor))
    return;
  // Executing the checked command falls back to the immobile view, so one of the modes is always
  // chosen by it.
  mode = mode == TEditingModes::kViewFollowsCursor ? TEditingModes::kImmobileView
                                                   : TEditingModes::kViewFollowsCursor;
  UpdateScrollModeCommands();
}

void TEditingModeCommands::_ActScrollAudioAlways(const TActionRegistry* r)
{
  int& mode = ScrollModeInUse();
  if (!Runs(r, true, mode == TEditingModes::kAudioScrolls))
    return;
  // Tested before the mode changes, so the message appears only when a montage switches this mode
  // on, not when it is switched off.
  if (mode != TEditingModes::kAudioScrolls && MontageIsActive())
    InfoMessage(QCoreApplication::translate(
                    "IMontage",
                    "Unlike audio editing windows, this option requires a great amount of computer power.\n"
                    "Keep this option only if you have a very powerful computer, like a dual-processor "
                    "system.\nIf you experience playback problems under this mode, try switching to the mode "
                    "that moves the cursor."),
                TMessageOption("MontageScrollMode"));
  mode = mode == TEditingModes::kAudioScrolls ? TEditingModes::kImmobileView : TEditingModes::kAudioScrolls;
  UpdateScrollModeCommands();
}

void TEditingModeCommands::ToggleMagnet(const TActionRegistry* r, int bits)
{
  int& mask = EditingModes().magnetMask;
  if (!Runs(r, true, (mask & bits) != 0))
    return;
  // Flips just the given bits: a mask of 5 with bits 4 becomes 1, and the hint below then reports
  // the option as off.
  mask ^= bits;
  PublishEditingModes();
  if (m_registry)
    m_registry->UpdateActions({"ActMagnetizeStart", "ActMagnetizeEnd", "ActMagnetizeTime",
                               "ActMagnetizeMarkers", "ActMagnetizeSelectionEdges", "ActMagnetizeCursor"});
  ShowHintAboutToggledOptionWithShortcut(Triggering(r), (mask & bits) != 0);
}

void TEditingModeCommands::_ActMagnetizeStart(const TActionRegistry* r)
{
  ToggleMagnet(r, TEditingModes::kMagnetStart);
}

void TEditingModeCommands::_ActMagnetizeEnd(const TActionRegistry* r)
{
  ToggleMagnet(r, TEditingModes::kMagnetEnd);
}

void TEditingModeCommands::_ActMagnetizeTime(const TActionRegistry* r)
{
  ToggleMagnet(r, TEditingModes::kMagnetTime);
}

void TEditingModeCommands::_ActMagnetizeMarkers(const TActionRegistry* r)
{
  ToggleMagnet(r, TEditingModes::kMagnetMarkers);
}

void TEditingModeCommands::_ActMagnetizeSelectionEdges(const TActionRegistry* r)
{
  ToggleMagnet(r, TEditingModes::kMagnetSelectionEdges);
}

void TEditingModeCommands::_ActMagnetizeCursor(const TActionRegistry* r)
{
  ToggleMagnet(r, TEditingModes::kMagnetCursor);
}

// The key must be the registered one, without the underscore. The value is a reference into the
// shared modes, so flipping it here changes the setting itself.
void TEditingModeCommands::ToggleOption(const TActionRegistry* r, bool& value, const char* key)
{
  if (!Runs(r, true, value))
    return;
  value = !value;
  PublishEditingModes();
  if (m_registry)
    m_registry->UpdateAction(key);
  ShowHintAboutToggledOptionWithShortcut(Triggering(r), value);
}

void TEditingModeCommands::_ActSnapToZeroCrossing(const TActionRegistry* r)
{
  ToggleOption(r, EditingModes().snapToZeroCrossing, "ActSnapToZeroCrossing");
}

void TEditingModeCommands::_ActSnapToUserMagnets(const TActionRegistry* r)
{
  ToggleOption(r, EditingModes().useWaveUserMagnets, "ActSnapToUserMagnets");
}

void TEditingModeCommands::_ActCancelDefaultInsertAction(const TActionRegistry* r)
{
  int& pending = EditingModes().pendingInsertAction;
  // Two different values mean that nothing is pending, and both disable the command.
  const bool enabled =
      pending != TEditingModes::kNoInsertAction && pending != TEditingModes::kInsertActionCountedAsNone;
  if (!Runs(r, enabled))
    return;
  pending = TEditingModes::kNoInsertAction;
  // Refreshed after the reset, so the command shows as disabled at once.
  if (m_registry)
    m_registry->UpdateAction("ActCancelDefaultInsertAction");
}

// The first argument picks the modifier: 0 shift, 1 alt, 2 control and 3 meta in the slots below.
// They act directly, without asking a registry.
void TEditingModeCommands::_ActSimulShift(bool pressed)
{
  g_shellRemoteServices->SetSimulatedModifier(0, pressed);
}

void TEditingModeCommands::_ActSimulAlt(bool pressed)
{
  g_shellRemoteServices->SetSimulatedModifier(1, pressed);
}

void TEditingModeCommands::_ActSimulControl(bool pressed)
{
  g_shellRemoteServices->SetSimulatedModifier(2, pressed);
}

void TEditingModeCommands::_ActSimulMeta(bool pressed)
{
  g_shellRemoteServices->SetSimulatedModifier(3, pressed);
}

void TEditingModeCommands::_ActLockParamAtMouse(const TActionRegistry* r)
{
  if (Runs(r))
    g_shellRemoteServices->LockParameterAtMouse();
}

void TEditingModeCommands::_ActStartRender(const TActionRegistry* r)
{
  if (!Runs(r))
    return;
  // The command stays enabled without a document or a callback; executing it then does nothing.
  if (GetActiveAudioObject() && StartRenderCallback())
    StartRenderCallback()();
}
