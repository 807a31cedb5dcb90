#pragma once
// What the CD writing dialogs and commands ask of the chosen drive: the
// drive state their timers poll, and a disc ready for writing in a real
// recorder, which the user may insert and retry. Main thread.
#include "engine/cd/device/CdRecords.h"

// One poll of the drive: true when it now says ready (0) or no disc (1)
// and said otherwise before (lastState, updated), so that the dialog lists
// the drives and speeds again. Nothing is asked of no entry, a virtual
// device or an image file.
bool DriveStateChanged(const TCdrEntry* entry, int& lastState);
// True at once for anything but a real recorder; false when the user gave up.
bool WaitForDiscReadyForWriting(const TCdrEntry& entry);
