#pragma once

// A plug-in's state as a configuration, the form presets store it in.
//
// MINIMAL BODY for the merge: plug-in hosting builds the full pair (the
// "__Chunk__"/"BankCode" and "__Gui__" forms of QBX plug-ins) under these
// names; until it lands here they write one value per parameter (a data
// block as bytes), which is all the built-in processors need. The
// integrator drops this file in favour of hosting's.

class TConfig;
class TRefOpcodes;

void SavePluginStateToConfig(TRefOpcodes* parameters, TConfig& config);
// Reads from the configuration's start.
void LoadPluginStateFromConfig(TConfig& config, TRefOpcodes* parameters);
