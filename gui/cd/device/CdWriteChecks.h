#pragma once
// What the CD writing dialogs and commands ask of the chosen drive: the
// drive state their timers poll, and a disc ready for writing in a real
// recorder, which the user may insert and retry. Main thread.
#include "engine/cd/device/CdRecords.h"

#include <optional>

// 0 ready, 1 no disc, others; none for no entry, a virtual device, an image
// file or a drive that gives no state.
std::optional<int> PolledDriveState(const TCdrEntry* entry);
// True at once for anything but a real recorder; false when the user gave up.
bool WaitForDiscReadyForWriting(const TCdrEntry& entry);
