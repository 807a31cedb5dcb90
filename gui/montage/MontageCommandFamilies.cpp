// The families of the montage view's commands, in the order the view asks
// them for a command's slot.
#include "gui/montage/TMontageClipCommands.h"
#include "gui/montage/TMontageColorCommands.h"
#include "gui/montage/TMontageCommandFamily.h"
#include "gui/montage/TMontageEffectCommands.h"
#include "gui/montage/TMontageFadeCommands.h"
#include "gui/montage/TMontageMarkerCommands.h"
#include "gui/montage/TMontageModeCommands.h"
#include "gui/montage/TMontageTrackCommands.h"

QList<QObject*> MakeMontageCommandFamilies(TMontageView& view)
{
  return {
      new TMontageModeCommands(view),   new TMontageClipCommands(view),  new TMontageFadeCommands(view),
      new TMontageMarkerCommands(view), new TMontageColorCommands(view), new TMontageEffectCommands(view),
      new TMontageTrackCommands(view),
  };
}
