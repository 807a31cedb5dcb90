// The families of the montage view's commands, in the order the view asks
// them for a command's slot.
#include "gui/montage/TMontageAnalysisCommands.h"
#include "gui/montage/TMontageCommandFamily.h"
#include "gui/montage/TMontageModeCommands.h"

QList<QObject*> MakeMontageCommandFamilies(TMontageView& view)
{
  return {
      new TMontageModeCommands(view),
      new TMontageAnalysisCommands(view),
  };
}
