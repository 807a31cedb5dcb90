/*
 * Plays the target audio clip alone: whole, with a pre-roll, or only where it meets the selection.
 * Each slot first works out whether it applies, gives that answer to the registry's execute check,
 * and then hands the result of the play call to ShowPlaybackRefusal.
 */
#include "gui/montage/TMontagePlayCommands.h"

#include "engine/montage/MontagePlayCommands.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <algorithm>

TClip* TMontagePlayCommands::AudioTarget() const
{
  TClip* clip = TargetClip();
  return IsAudioClip(clip) ? clip : nullptr;
}

bool TMontagePlayCommands::MeetsSelection(const TClip& clip) const
{
  // Compares the later start with the earlier end: selection 100 to 200 and clip 200 to 300 give
  // 200 <= 200, which counts as meeting.
  return HasRange() && std::max(Montage().GetSelectionStart(), clip.GetClipStart()) <=
                           std::min(Montage().GetSelectionEnd(), clip.GetClipEnd());
}

void TMontagePlayCommands::_ActPlayClip(const TActionRegistry* registry)
{
  TClip* clip = AudioTarget();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  // Tested again because a null registry skips the check above.
  if (clip)
    ShowPlaybackRefusal(PlayClip(Montage(), *clip, -1));
}

void TMontagePlayCommands::_ActPlayClipPreRoll(const TActionRegistry* registry)
{
  TClip* clip = AudioTarget();
  if (registry && !registry->IsExecuteContext(clip != nullptr))
    return;
  if (clip)
    ShowPlaybackRefusal(
        PlayClip(Montage(), *clip, TTransportCommands::GetModifierRollStep(Montage().GetSampleRate())));
}

void TMontagePlayCommands::_ActPlayClipSelection(const TActionRegistry* registry)
{
  TClip* clip = AudioTarget();
  const bool meets = clip && MeetsSelection(*clip);
  if (registry && !registry->IsExecuteContext(meets))
    return;
  if (meets)
    ShowPlaybackRefusal(PlayClipSelection(Montage(), *clip));
}
