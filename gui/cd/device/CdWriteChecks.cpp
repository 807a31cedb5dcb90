/*
 * Polls a drive for a change of state and holds up writing until a disc is ready or the user gives
 * up.
 */
#include "gui/cd/device/CdWriteChecks.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"

#include <QCoreApplication>

#include <optional>

namespace {

// No value means there is nothing to compare: no entry, a virtual device, an image file, or a
// drive that fails to open or answer.
std::optional<int> PolledDriveState(const TCdrEntry* entry)
{
  if (!entry || IsVirtualDevice(*entry) || entry->imageFile)
    return std::nullopt;
  TCdCommandResult result;
  TDevoCdr* handle = TOpenCdr::Open(*entry, nullptr, nullptr, result);
  if (!handle)
    return std::nullopt;
  TDevoDriveState state{};
  TCdCommandResult asked;
  if (!tk_checkdrive(kDevoDriveStateWord, &asked, handle, &state))
    return std::nullopt;
  return int(state.state);
}

} // namespace

bool DriveStateChanged(const TCdrEntry* entry, int& lastState)
{
  const std::optional<int> state = PolledDriveState(entry);
  // Other states are ignored without being stored, so a run of 0, 3, 0 reports no change, while 0,
  // 3, 1 reports one.
  if (!state || (*state != 0 && *state != 1) || *state == lastState)
    return false;
  lastState = *state;
  return true;
}

bool WaitForDiscReadyForWriting(const TCdrEntry& entry)
{
  if (entry.Kind() != ECdrKind::kRecorder || IsVirtualDevice(entry))
    return true;
  for (;;) {
    {
      // The inner scope ends the wait cursor before the question appears. Each OK checks again,
      // without a limit.
      TScopedWaitCursor wait;
      if (IsDiscReadyForWriting(entry))
        return true;
    }
    if (!OkCancel(QCoreApplication::translate(
                      "Cd",
                      "$APP_NAME$ could not detect a disc ready for writing in the CD recorder. However, if "
                      "you think you have a valid disk inserted in the device, eject it then insert it "
                      "again, to reset the recorder. Then try again."),
                  {}, false))
      return false;
  }
}
