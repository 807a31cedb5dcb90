/*
 * Asks the kit about a drive and its disc, and moves the tray. The questions build on each other:
 * an entry is opened to a handle, the handle is polled until the drive has settled, and only then
 * is the disc or recorder information read. Virtual devices and image entries are answered from
 * fixed values before any handle is opened. Failures come back as false, 0 or an untouched record,
 * so a caller cannot tell a failed kit call from a plain no.
 */
#include "engine/cd/device/CdDriveInfo.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "foundation/core/IsMainThread.h"
#include "framework/appkit/TScopedHelpers.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

constexpr int kReadyWaitMs = 6000;
constexpr int kReadyPollMs = 250;
constexpr int kTrayRounds = 10;
constexpr int kTrayPollMs = 500;

// The wait cursor while a wait blocks the main thread; nothing on a task thread.
class TDriveWaitCursor
{
public:
  TDriveWaitCursor()
  {
    // The cursor exists only if it was built on the main thread, and it goes away with this object
    // on every way out of the wait.
    if (IsMainThread())
      m_cursor.emplace();
  }

private:
  std::optional<TScopedWaitCursor> m_cursor;
};

// The state can be relied on only when the answer is true. Pass report as false to repeat a
// question without a second report.
bool AskDriveState(TDevoCdr* handle, uint16_t word, TDevoDriveState& state, bool report = true)
{
  TCdCommandResult result;
  const bool ok = tk_checkdrive(word, &result, handle, &state) != 0;
  if (report)
    result.Report("tk_checkdrive", true);
  return ok;
}

bool AskDiscInfo(TDevoCdr* handle, TDevoDiscInfo& info)
{
  TCdCommandResult result;
  const bool ok = tk_discinfo(CdKitAccessWord(), &result, handle, &info, 0) != 0;
  result.Report("tk_discinfo", true);
  return ok;
}

TDevoCdr* OpenWithoutParams(const TCdrEntry& entry)
{
  TCdCommandResult result;
  return TOpenCdr::Open(entry, nullptr, nullptr, result);
}

// Speeds are capped at 255, since 256 cut to a byte would be 0 and end the list early. The closing
// 0 is not copied, so the target must be zeroed beforehand.
void CopySpeeds(uint8_t* to, const uint16_t* from)
{
  for (int i = 0; i < 64 && from[i]; ++i)
    to[i] = uint8_t(std::min<int>(from[i], 255));
}

void FillFixedSpeeds(TCdrInfo& info, std::initializer_list<uint8_t> speeds)
{
  int i = 0;
  for (uint8_t speed : speeds) {
    info.readSpeeds[i] = speed;
    info.writeSpeeds[i++] = speed;
  }
}

} // namespace

void WaitUntilDriveReady(TDevoCdr* handle)
{
  TDriveWaitCursor cursor;
  QElapsedTimer started;
  started.start();
  // At most about 6000 / 250 = 24 polls. Running out of time looks the same to the caller as
  // success, so the state has to be asked again afterwards.
  while (started.elapsed() < kReadyWaitMs) {
    TDevoDriveState state{};
    // Relies on the numeric order of the states: those below kBecomingReady count as settled. A
    // failed question ends the wait too.
    if (!AskDriveState(handle, kDevoDriveStateWord, state) ||
        state.state < uint32_t(EDevoDriveState::kBecomingReady))
      return;
    QThread::msleep(kReadyPollMs);
  }
}

bool IsDriveReady(TDevoCdr* handle)
{
  if (!handle)
    return false;
  TDevoDriveState state{};
  if (!AskDriveState(handle, kDevoDriveStateWord, state))
    return false;
  if (state.state == uint32_t(EDevoDriveState::kBecomingReady)) {
    WaitUntilDriveReady(handle);
    // The wait keeps its states to itself, so the old value here is stale and must be replaced
    // before it is judged.
    if (!AskDriveState(handle, kDevoDriveStateWord, state, false))
      return false;
  }
  return state.state == uint32_t(EDevoDriveState::kReady);
}

bool IsDeviceReady(const TCdrEntry& entry)
{
  TDevoCdr* handle = OpenWithoutParams(entry);
  return handle && IsDriveReady(handle);
}

int ImageFilesToReplace(const TCdrEntry& entry)
{
  TDevoCdr* handle = OpenWithoutParams(entry);
  if (!handle)
    return 0;
  TCdCommandResult result;
  uint32_t count = 0;
  const bool ok = tk_imagefilecount(CdKitAccessWord(), &result, handle, &count) != 0;
  result.Report("tk_imagefilecount", true);
  return ok ? int(count) : 0;
}

bool IsBlankDisc(TDevoCdr* handle)
{
  WaitUntilDriveReady(handle);
  auto info = std::make_unique<TDevoDiscInfo>();
  // The status alone is not enough: an incomplete session or a reserved track also makes the disc
  // count as not blank.
  return AskDiscInfo(handle, *info) && (info->mediumFlags & kDevoDiscStatusMask) == kDevoDiscStatusBlank &&
         info->incompleteSessions == 0 && info->reservedTracks == 0;
}

bool IsDiscWritable(TDevoCdr* handle, int32_t* mediumFlags)
{
  if (!IsDriveReady(handle))
    return false;
  WaitUntilDriveReady(handle);
  auto info = std::make_unique<TDevoDiscInfo>();
  if (!AskDiscInfo(handle, *info))
    return false;
  // Handed out before the verdict, so the caller gets the flags of a disc that is not writable
  // too. On the earlier returns the variable stays as it was.
  if (mediumFlags)
    *mediumFlags = int32_t(info->mediumFlags);
  // Wider than IsBlankDisc: any status without the complete bit passes, so the disc need not be
  // blank.
  return !(info->mediumFlags & kDevoDiscStatusComplete) && info->incompleteSessions == 0 &&
         info->reservedTracks == 0;
}

bool IsDiscReadyForWriting(const TCdrEntry& entry, int32_t* mediumFlags)
{
  if (!IsDeviceReady(entry))
    return false;
  TDevoCdr* handle = OpenWithoutParams(entry);
  return handle && IsDiscWritable(handle, mediumFlags);
}

int GetDriveInfo(const TCdrEntry& entry, TCdrInfo& info)
{
  // The entry must not lie inside info, which is cleared first. As the answer is 0 on failure too,
  // an info.entry left at zero is what tells that the drive gave no information.
  std::memset(&info, 0, sizeof info);
  const QByteArray name(entry.name, int(strnlen(entry.name, sizeof entry.name)));
  if (name == "Fake-CD-R") {
    info.entry = entry;
    FillFixedSpeeds(info, {1, 2, 10, 16, 24, 64});
    return 0;
  }
  if (name == "Fake-DVD-ROM") {
    info.entry = entry;
    FillFixedSpeeds(info, {1, 2, 4});
    return 0;
  }
  if (name == "Fake-DDP" || entry.imageFile) {
    info.entry = entry;
    return 0;
  }
  TDevoCdr* handle = OpenWithoutParams(entry);
  if (!handle)
    return 0;
  const bool ready = IsDriveReady(handle);
  auto disc = std::make_unique<TDevoDiscInfo>();
  const bool haveDisc = ready && AskDiscInfo(handle, *disc);
  WaitUntilDriveReady(handle);
  auto recorder = std::make_unique<TDevoRecorderInfo>();
  TCdCommandResult result;
  const bool asked =
      tk_recorderinfo_ex(CdKitAccessWord(), &result, handle, recorder.get(), ready ? 0 : 1) != 0;
  result.Report("tk_recorderinfo_ex", true);
  if (!asked)
    return 0;
  // From here the drive counts as known, even without a disc; its speed lists then stay empty.
  info.entry = entry;
  if (haveDisc) {
    info.mediumFlags = int32_t(disc->mediumFlags);
    const int family = CdMediumFamily(info.mediumFlags);
    // The speeds are kept per medium family. A negative family has no row in those tables and
    // leaves both lists empty.
    if (family >= 0) {
      CopySpeeds(info.readSpeeds, recorder->readSpeeds[family]);
      CopySpeeds(info.writeSpeeds, recorder->writeSpeeds[family]);
    }
  }
  return 0;
}

void ToggleDriveTray(const TCdrEntry& entry, bool toggle)
{
  if (IsVirtualDevice(entry))
    return;
  TDevoCdr* handle = OpenWithoutParams(entry);
  if (!handle)
    return;
  TCdCommandResult result;
  if (toggle) {
    TDriveWaitCursor cursor;
    for (int round = 0; round < kTrayRounds; ++round) {
      TDevoDriveState state{};
      const bool ok = tk_checkdrive(CdKitAccessWord(), &result, handle, &state) != 0;
      const uint32_t errorCode = result.errorCode;
      result.Report("tk_checkdrive", true);
      // Leaves the loop for the eject below. A ready drive thus gets its tray opened, even with
      // toggle set.
      if (!ok || state.unitAttention != 0 || errorCode != 0 ||
          state.state == uint32_t(EDevoDriveState::kReady))
        break;
      // A drive still busy after 10 rounds of 500 ms also ends at the eject.
      if (state.state == uint32_t(EDevoDriveState::kBecomingReady)) {
        QThread::msleep(kTrayPollMs);
        continue;
      }
      // Closing happens only here, for an open tray on a drive that is neither ready nor becoming
      // so; the return keeps the eject from opening it again.
      if (state.trayClosed == 0) {
        tk_retract(CdKitAccessWord(), &result, handle);
        result.Report("tk_retract", true);
        return;
      }
      break;
    }
  }
  tk_eject(CdKitAccessWord(), &result, handle);
  result.Report("tk_eject", true);
}

TCdSpeedChoice ChooseCdSpeed(const TCdrInfo& info, int list, int wantedSpeed)
{
  const uint8_t* speeds = list == 0 ? info.readSpeeds : info.writeSpeeds;
  TCdSpeedChoice choice;
  int candidate = -1;
  for (int i = 0; i < 64 && speeds[i]; ++i) {
    choice.speeds << speeds[i];
    // The last match wins, which is the nearest speed only in an ascending list. From 4, 8, 16 a
    // wish of 10 gives 8, and a wish of 2 finds no match and gets the first, 4.
    if (speeds[i] <= wantedSpeed)
      candidate = speeds[i];
  }
  if (choice.speeds.isEmpty())
    choice.chosen = wantedSpeed;
  else
    choice.chosen = candidate >= 0 ? candidate : choice.speeds.first();
  return choice;
}
