#include "engine/cd/devo/DevoBurnLibrary.h"

#include <chrono>
#include <thread>

using namespace burn;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
// The worker leaves its spawning state within a few milliseconds. Asked
// that often, the first look at a running operation comes at once, before
// a short one (a small image into a file) has ended without its progress
// shown or a cancel heard.
constexpr auto kSpawnPollInterval = std::chrono::milliseconds(1);

// libburn's complaint when another write or erase is still running. A
// cancelled one goes on for a moment after its drive says it is idle.
constexpr int kBurnOperationStillRunning = 0x20102;
constexpr auto kBusyRetryTime = std::chrono::seconds(10);

// Waits for libburn's worker on this thread, handing on its progress and
// cancelling it when asked.
bool WaitForDrive(burn_drive* drive, const TDevoWorkContext& context, int kind)
{
  bool aborted = false;
  burn_progress progress{};
  while (Burn().burn_drive_get_status(drive, &progress) == BURN_DRIVE_SPAWNING)
    std::this_thread::sleep_for(kSpawnPollInterval);
  while (Burn().burn_drive_get_status(drive, &progress) != BURN_DRIVE_IDLE) {
    if (progress.sectors > 0)
      context.Progress(int(int64_t(progress.sector) * 100 / progress.sectors), kind);
    if (!aborted && context.AbortRequested()) {
      aborted = true;
      Burn().burn_drive_cancel(drive);
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  if (!aborted)
    context.Progress(100, kind);
  return aborted;
}

} // namespace

std::mutex& BurnLock()
{
  static std::mutex lock;
  return lock;
}

bool BurnStarted()
{
  static const bool started = [] {
    if (!LoadDiscLibraries() || !Burn().burn_initialize())
      return false;
    Burn().burn_msgs_set_severities(const_cast<char*>("ALL"), const_cast<char*>("NEVER"),
                                    const_cast<char*>("sonmira: "));
    return true;
  }();
  return started;
}

TBurnComplaint TakeBurnComplaint()
{
  TBurnComplaint last;
  int code = 0;
  int osErrno = 0;
  char text[BURN_MSGS_MESSAGE_LEN];
  char severity[80];
  while (Burn().burn_msgs_obtain(const_cast<char*>("SORRY"), &code, text, &osErrno, severity) > 0)
    last = {code, QString::fromLocal8Bit(text).trimmed()};
  return last;
}

QString TakeBurnMessages()
{
  return TakeBurnComplaint().text;
}

TDevoFailure BurnFailure(EDevoError code, const QString& what, QString why)
{
  return {code, why.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, why)};
}

// Starts a write or an erase and waits for it to end; libburn reports a
// failure only in its messages, so they are what tells the outcome.
TBurnRun RunBurnOperation(burn_drive* drive, const std::function<void()>& start,
                          const TDevoWorkContext& context, int kind)
{
  const auto giveUp = std::chrono::steady_clock::now() + kBusyRetryTime;
  for (;;) {
    TakeBurnMessages();
    start();
    TBurnRun run;
    run.aborted = WaitForDrive(drive, context, kind);
    const TBurnComplaint complaint = TakeBurnComplaint();
    if (complaint.code == kBurnOperationStillRunning && !run.aborted &&
        std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(kPollInterval);
      continue;
    }
    run.complaint = complaint.text;
    return run;
  }
}

// Adds one track reading `source` to a new session of `disc`; the session
// and the track stay owned by the disc.
burn_track* AddBurnTrack(burn_disc* disc, burn_session*& session, burn::burn_source* source, int mode)
{
  if (!session) {
    session = Burn().burn_session_create();
    Burn().burn_disc_add_session(disc, session, BURN_POS_END);
    Burn().burn_session_free(session);
  }
  burn_track* track = Burn().burn_track_create();
  Burn().burn_track_define_data(track, 0, 0, 1, mode);
  Burn().burn_track_set_source(track, source);
  Burn().burn_session_add_track(session, track, BURN_POS_END);
  Burn().burn_track_free(track);
  return track;
}
