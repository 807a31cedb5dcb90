#pragma once
// The drive and speed combos of the CD windows: the drives of a use with
// the remembered one selected, and the speeds of the loaded medium with the
// wanted one, or the nearest below it, selected. Main thread.
#include "engine/cd/device/CdRecords.h"

class QComboBox;

// Scans into table (32 entries) and lists the drives of the use type in
// the combo, without its signals; answers the selected entry, -1 (and the
// item "No Device") when no drive was found.
int FillDeviceCombo(TCdrEntry* table, QComboBox* combo, int useType);

// list 0 read speeds, 1 write speeds; clearList empties the chosen list of
// info first (a failed information request). speed is the wanted speed in
// and the chosen one out, unchanged when the medium gives no speed ("no
// disc").
void FillWriteSpeedCombo(QComboBox* combo, TCdrInfo& info, bool clearList, int& speed, int list);
