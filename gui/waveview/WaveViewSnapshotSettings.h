#pragma once

#include "gui/waveview/TWaveControlSnapshot.h"

#include <optional>

// The snapshot preferences of the named settings group "AudioViewSnapshots":
// which parts the montage's and the audio file's snapshots restore, each
// with an optional stored snapshot. Held for the process; main thread.
struct TWaveViewSnapshotSettings
{
  bool montageRestoreView = true;                   // "rvi"
  bool montageFourthFlag = false;                   // "rsc"
  bool montageRestoreCursor = true;                 // "rca"
  bool montageRestoreSelection = true;              // "rse"
  bool hasMontageSnapshot = false;                  // "vgs"; the snapshot ("gsn") belongs to the montage view
  bool waveRestoreView = true;                      // "wvi"
  bool waveRestoreCursor = true;                    // "wca"
  bool waveRestoreSelection = true;                 // "wse"
  std::optional<TWaveControlSnapshot> waveSnapshot; // "vgw" and "gsw"

  // Missing flags keep their values; the stored snapshot is read only when
  // its flag is set.
  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
};

TWaveViewSnapshotSettings& WaveViewSnapshotSettings();
