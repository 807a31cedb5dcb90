#pragma once
// The drive scan into a recorder table, the drive ids by which the user's
// drive is remembered per use, and the parts of the device combo that do
// not need a widget: which drives a use lists, the text of an entry, and
// which entry the combo selects.
#include "engine/cd/device/CdRecords.h"

#include <QByteArray>
#include <QString>

// Scan flags.
constexpr int kScanRecorders = 1;
constexpr int kScanReadOnly = 2;
constexpr int kScanIsoImageFirst = 8;

// Fills table with up to capacity entries from zero; answers the count.
// Emits the application's "no drive" signal when the kit lists no drive
// or none of the kinds asked for. Main thread.
int ScanCdDevices(TCdrEntry* table, int capacity, int flags);

int ScanFlagsForUseType(int useType);
// SHA-1 over name, vendor and product (without their zeros), then the
// target and host adapter ids as 4 bytes each in the machine's order.
QByteArray ComputeCdDeviceId(const TCdrEntry& entry);
// The remembered drive id of the use type, writable.
QByteArray& RememberedCdDeviceId(int useType);
// Copies the entry whose id is the remembered one; false and a zeroed out
// when none of the 32 entries matches.
bool FindRememberedDevice(const TCdrEntry* table, TCdrEntry& out, int useType);
bool IsVirtualDevice(const TCdrEntry& entry);

// The text of an entry in a device combo.
QString CdDeviceComboText(const TCdrEntry& entry);

// The scan and selection of a device combo: the entries of the table, and
// the index to select (-1 when no drive was found). Without a remembered
// drive among them, entry 0 becomes the remembered one.
struct TCdDeviceChoice
{
  int count = 0;
  int selected = -1;
};
TCdDeviceChoice ScanForDeviceCombo(TCdrEntry* table, int useType);
// The selection among count entries: the last one with the remembered id,
// else entry 0, which then becomes the remembered one; -1 without entries.
int ChooseRememberedEntry(const TCdrEntry* table, int count, int useType);
