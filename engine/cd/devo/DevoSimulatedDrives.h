#pragma once
// The kit's simulated drives: the virtual devices "Fake-CD-R",
// "Fake-DVD-ROM" and "Fake-DDP", which are only listed (the program
// simulates their writing itself and never opens them), and the simulated
// recorder "Sim-CD-R", which is opened like a drive and erases and writes
// its simulated disc, counting every sector handed over. All of them are
// listed only for the diagnostics access word.
#include "engine/cd/devo/TDevoDrive.h"

#include <memory>
#include <vector>

std::vector<std::unique_ptr<TDevoDrive>> MakeSimulatedDrives();
