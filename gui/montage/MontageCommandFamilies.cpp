// The families of the montage view's commands, in the order the view asks
// them for a command's slot.
#include "gui/montage/TMontageAnalysisCommands.h"
#include "gui/montage/TMontageBuildCommands.h"
#include "gui/montage/TMontageCdCommands.h"
#include "gui/montage/TMontageCdLayoutCommands.h"
#include "gui/montage/TMontageClipCommands.h"
#include "gui/montage/TMontageClipboardCommands.h"
#include "gui/montage/TMontageColorCommands.h"
#include "gui/montage/TMontageCommandFamily.h"
#include "gui/montage/TMontageDocumentCommands.h"
#include "gui/montage/TMontageEffectCommands.h"
#include "gui/montage/TMontageFadeCommands.h"
#include "gui/montage/TMontageMarkerCommands.h"
#include "gui/montage/TMontageMarkerInsertCommands.h"
#include "gui/montage/TMontageModeCommands.h"
#include "gui/montage/TMontageNavigationCommands.h"
#include "gui/montage/TMontageNudgeCommands.h"
#include "gui/montage/TMontagePlayCommands.h"
#include "gui/montage/TMontageRulerCommands.h"
#include "gui/montage/TMontageTrackCommands.h"

// Creates a new set of command families for the view at each call. The position in the list
// matters: where two families know the same command, the one further up is asked first, so moving
// a line can change which object receives a command. The list holds plain pointers and deletes
// nothing when it goes away.
QList<QObject*> MakeMontageCommandFamilies(TMontageView& view)
{
  // One line a family: a new family goes at the end.
  QList<QObject*> families;
  // Storing a family as QObject* needs its complete type, so a new line here also needs the
  // family's header above. The objects are constructed in this order too, so a family's
  // constructor runs before the later families exist.
  families << new TMontageModeCommands(view);
  families << new TMontageClipCommands(view);
  families << new TMontageFadeCommands(view);
  families << new TMontageMarkerCommands(view);
  families << new TMontageColorCommands(view);
  families << new TMontageEffectCommands(view);
  families << new TMontageNavigationCommands(view);
  families << new TMontageDocumentCommands(view);
  families << new TMontageClipboardCommands(view);
  families << new TMontageBuildCommands(view);
  families << new TMontageTrackCommands(view);
  families << new TMontageAnalysisCommands(view);
  families << new TMontageRulerCommands(view);
  families << new TMontageMarkerInsertCommands(view);
  families << new TMontagePlayCommands(view);
  families << new TMontageNudgeCommands(view);
  families << new TMontageCdLayoutCommands(view);
  families << new TMontageCdCommands(view);
  return families;
}
