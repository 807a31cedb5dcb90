#pragma once
// The named view snapshots a montage keeps in its file (the list "sna"):
// states of its view the user stored to go back to. They travel with the
// montage beside it, not as a member, and are read and written with the
// montage's body in either stream mode. Main thread.
#include "model/montage/TMontageSnapshot.h"

#include <vector>

class TMontage;
class TTaggedInputStream;
class TTaggedOutputStream;

// Copies of the montage's snapshots, in their order (none when it has none).
std::vector<TMontageSnapshot> ViewSnapshotsOf(const TMontage& montage);
// Keeps copies of the snapshots; an empty list keeps none.
void SetViewSnapshots(TMontage& montage, const std::vector<TMontageSnapshot>& snapshots);

// The body's list "sna", written also when empty.
void WriteViewSnapshotList(const TMontage& montage, TTaggedOutputStream& stream);
// Reads the list in place of the kept one; a missing list keeps none, and a
// damaged entry ends the list with the entries before it.
void ReadViewSnapshotList(TMontage& montage, TTaggedInputStream& stream);
