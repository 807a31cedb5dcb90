#pragma once

// The plug-in of a master-section slot taken into a montage effect chain
// (a slot of the master section's window dropped on the effects window):
// the same plug-in with the state it runs with in the master section. The
// master section keeps its plug-in. Main thread.

#include "engine/master/MasterSectionSlots.h"
#include "model/audio/TPluginState.h"

#include <vector>

class TMasterSection;
class TPlugin;
class TPluginRef;
class TPluginSlot;
class TMontage;
class TDspUnit;

// The state a master-section plug-in runs with, in the form a montage slot
// keeps; not valid for a plug-in whose state cannot be read so (the
// section's own processors).
TPluginState MasterPluginState(TPlugin& plugin);

// Appends the master section's plug-in of the slot to `imported` as a
// montage slot (the plug-in and its state) of the chain's kind. A plug-in
// the montage cannot use is named in a message that asks whether to go on;
// the answer is the result (true when nothing was refused). An empty slot
// adds nothing.
bool ImportMasterSectionSlots(TMasterSection& master, TMontage& montage, const TDspUnit& chain,
                              std::vector<TPluginSlot>& imported, slotIndex_t slot);
