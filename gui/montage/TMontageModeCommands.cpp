/*
 * Switches the modes that montage editing obeys. Default fades and the crossfade mode are kept in
 * MontageSettings(), while ripple, snapping, magnets and clip attachment are kept in the options
 * of the command's montage. Exclusive modes go through ChooseCrossfadeMode and ChooseRippleMode,
 * magnets through ToggleMagnet. Each command first reports its checked state through the registry,
 * if there is one, and changes the setting only when it is to execute.
 */
#include "gui/montage/TMontageModeCommands.h"

#include "gui/appkit/OptionHints.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

// These names match the slots below without their leading underscore. A new mode's command has to
// be added to its list, or its checked state is not refreshed when another mode is chosen.
const QList<QByteArray> kCrossfadeModes{"ActNoAutoXFading", "ActNoXFadingFreeOverlap"};
const QList<QByteArray> kRippleModes{"ActNoAutoShifting", "ActAutoTrackShifting", "ActAutoGlobalShifting"};

} // namespace

void TMontageModeCommands::_ActAutoCreateFades(const TActionRegistry* registry)
{
  // This is a reference into the settings, so the flip below changes the stored value itself.
  bool& on = MontageSettings().autoCreateFades;
  if (registry && !registry->IsExecuteContext(true, on))
    return;
  on = !on;
  ShowToggledHint(registry, on);
}

void TMontageModeCommands::ChooseCrossfadeMode(const TActionRegistry* registry, int mode)
{
  int& current = MontageSettings().autoCrossfadeMode;
  if (registry && !registry->IsExecuteContext(true, current == mode))
    return;
  current = mode;
  // The modes exclude each other, so the whole group is refreshed: the command of the mode just
  // left has to lose its check mark as well.
  Refresh(registry, kCrossfadeModes);
  ShowToggledHint(registry, true);
}

void TMontageModeCommands::_ActNoAutoXFading(const TActionRegistry* registry)
{
  ChooseCrossfadeMode(registry, 0);
}

void TMontageModeCommands::_ActNoXFadingFreeOverlap(const TActionRegistry* registry)
{
  ChooseCrossfadeMode(registry, 3);
}

void TMontageModeCommands::ChooseRippleMode(const TActionRegistry* registry, ERippleMode mode)
{
  ERippleMode& current = Montage().Options().rippleMode;
  if (registry && !registry->IsExecuteContext(true, current == mode))
    return;
  // Choosing the mode that is already set changes nothing and needs no refresh, but the hint below
  // can still appear.
  if (current != mode) {
    current = mode;
    Refresh(registry, kRippleModes);
  }
  // The hint is shown just for a keyboard shortcut. Its text is read from the montage after the
  // assignment above, so it names the new mode.
  if (TAction::NowShortcutContext())
    ShowSettingHint(GetRippleModeText(Montage()));
}

void TMontageModeCommands::_ActNoAutoShifting(const TActionRegistry* registry)
{
  ChooseRippleMode(registry, ERippleMode::kOff);
}

void TMontageModeCommands::_ActAutoTrackShifting(const TActionRegistry* registry)
{
  ChooseRippleMode(registry, ERippleMode::kTrack);
}

void TMontageModeCommands::_ActAutoGlobalShifting(const TActionRegistry* registry)
{
  ChooseRippleMode(registry, ERippleMode::kAllTracks);
}

void TMontageModeCommands::_ActGlobalSnap(const TActionRegistry* registry)
{
  bool& on = Montage().Options().snapping;
  if (registry && !registry->IsExecuteContext(true, on))
    return;
  on = !on;
  ShowToggledHint(registry, on);
}

void TMontageModeCommands::ToggleMagnet(const TActionRegistry* registry, int magnet)
{
  qint32& magnets = Montage().Options().magnetTargets;
  if (registry && !registry->IsExecuteContext(true, (magnets & magnet) != 0))
    return;
  // Flips the one target and leaves the others: with magnets 0101, toggling 0100 gives 0001, and
  // toggling it again gives 0101.
  magnets ^= magnet;
  // The end cue magnets need a refresh of their own once the bit has changed, whether it was set
  // or cleared.
  if (magnet == TMontageOptions::kMagnetEndCues)
    RefreshEndCueMagnets();
  ShowToggledHint(registry, (magnets & magnet) != 0);
}

void TMontageModeCommands::_ActMonMagnetizeTime(const TActionRegistry* registry)
{
  ToggleMagnet(registry, TMontageOptions::kMagnetTimeGrid);
}

void TMontageModeCommands::_ActMonMagnetizeCursor(const TActionRegistry* registry)
{
  ToggleMagnet(registry, TMontageOptions::kMagnetCursor);
}

void TMontageModeCommands::_ActMonMagnetizeClipStart(const TActionRegistry* registry)
{
  ToggleMagnet(registry, TMontageOptions::kMagnetClipStarts);
}

void TMontageModeCommands::_ActMonMagnetizeClipEnd(const TActionRegistry* registry)
{
  ToggleMagnet(registry, TMontageOptions::kMagnetClipEnds);
}

void TMontageModeCommands::_ActMonMagnetizeStart(const TActionRegistry* registry)
{
  ToggleMagnet(registry, TMontageOptions::kMagnetMontageStart);
}

void TMontageModeCommands::_ActMonMagnetizeMarkers(const TActionRegistry* registry)
{
  ToggleMagnet(registry, TMontageOptions::kMagnetMarkers);
}

void TMontageModeCommands::_ActMonMagnetizeCue(const TActionRegistry* registry)
{
  ToggleMagnet(registry, TMontageOptions::kMagnetCues);
}

void TMontageModeCommands::_ActMonMagnetizeEndCue(const TActionRegistry* registry)
{
  ToggleMagnet(registry, TMontageOptions::kMagnetEndCues);
}

void TMontageModeCommands::_ActFullClipAttachment(const TActionRegistry* registry)
{
  bool& on = Montage().Options().fullClipAttachment;
  if (registry && !registry->IsExecuteContext(true, on))
    return;
  on = !on;
}
