/*
 * Keeps the snapshot preferences in one process-wide object and ties it to the settings group
 * through two callbacks. The callbacks reach the object through WaveViewSnapshotSettings(), which
 * builds it on first use, so the order of static initialisation does not matter. Read() and
 * Write() must use the same tag for the same field.
 */
#include "gui/waveview/WaveViewSnapshotSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

const TAutoSetting kSnapshotSettings(
    "AudioViewSnapshots", [](TTaggedInputStream& stream) { WaveViewSnapshotSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { WaveViewSnapshotSettings().Write(stream); });

} // namespace

// Each current value is passed as its own default, which is how a missing tag leaves it alone.
void TWaveViewSnapshotSettings::Read(TTaggedInputStream& stream)
{
  montageRestoreView = stream.GetValue(montageRestoreView, "rvi");
  montageFourthFlag = stream.GetValue(montageFourthFlag, "rsc");
  montageRestoreCursor = stream.GetValue(montageRestoreCursor, "rca");
  montageRestoreSelection = stream.GetValue(montageRestoreSelection, "rse");
  // The montage's stored snapshot is read by the montage view; until it
  // exists none is held.
  hasMontageSnapshot = false;
  waveRestoreView = stream.GetValue(waveRestoreView, "wvi");
  waveRestoreCursor = stream.GetValue(waveRestoreCursor, "wca");
  waveRestoreSelection = stream.GetValue(waveRestoreSelection, "wse");
  if (stream.GetValue(waveSnapshot.has_value(), "vgw")) {
    // Restored into a local first, so a failed read does not leave a half-filled snapshot behind.
    TWaveControlSnapshot snapshot;
    if (snapshot.RestoreState(stream, "gsw"))
      waveSnapshot = snapshot;
  }
}

void TWaveViewSnapshotSettings::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(montageRestoreView, "rvi");
  stream.SetValue(montageFourthFlag, "rsc");
  stream.SetValue(montageRestoreCursor, "rca");
  stream.SetValue(montageRestoreSelection, "rse");
  stream.SetValue(hasMontageSnapshot, "vgs");
  stream.SetValue(waveRestoreView, "wvi");
  stream.SetValue(waveRestoreCursor, "wca");
  stream.SetValue(waveRestoreSelection, "wse");
  // The flag tells Read() whether to look for the "gsw" data, so it is written even when there is
  // no snapshot.
  stream.SetValue(waveSnapshot.has_value(), "vgw");
  if (waveSnapshot)
    waveSnapshot->WriteState(stream, "gsw");
}

TWaveViewSnapshotSettings& WaveViewSnapshotSettings()
{
  static TWaveViewSnapshotSettings settings;
  return settings;
}
