#pragma once
// What the device layer asks of a drive: whether it is ready (waiting while
// it becomes ready), whether its disc is blank or writable, its
// identification and speeds for the loaded medium, and the tray. Each kit
// call is reported under its name; failures reach only the report and the
// CD log. The waits block their caller (up to 6 s for a drive that stays
// becoming ready, 5 s for the tray) and show the wait cursor while they
// block the main thread.
#include "engine/cd/device/CdRecords.h"

#include <QVector>
#include <cstdint>

void WaitUntilDriveReady(TDevoCdr* handle);
bool IsDriveReady(TDevoCdr* handle);
bool IsDeviceReady(const TCdrEntry& entry);
bool IsBlankDisc(TDevoCdr* handle);
bool IsDiscWritable(TDevoCdr* handle, int32_t* mediumFlags = nullptr);
bool IsDiscReadyForWriting(const TCdrEntry& entry, int32_t* mediumFlags = nullptr);

// How many files of an earlier image the entry's folder holds, which
// writing to it replaces (recorders that write an image folder, such as DDP
// drives); 0 for the others and for a drive that cannot be opened.
int ImageFilesToReplace(const TCdrEntry& entry);

// Fills info (zeroed first) for the entry; answers 0. The kit callback
// table's drive-information entry.
int GetDriveInfo(const TCdrEntry& entry, TCdrInfo& info);

// Opens the tray, or with toggle closes an open one. Nothing for a virtual
// device or a drive that cannot be opened.
void ToggleDriveTray(const TCdrEntry& entry, bool toggle);

// The speeds of a speed combo: the items of the chosen list (0 read speeds,
// 1 write speeds) up to its first 0, and the value chosen for the wanted
// speed (the last one not above it, else the first; the wanted speed
// itself without items).
struct TCdSpeedChoice
{
  QVector<int> speeds;
  int chosen = 0;
};
TCdSpeedChoice ChooseCdSpeed(const TCdrInfo& info, int list, int wantedSpeed);
