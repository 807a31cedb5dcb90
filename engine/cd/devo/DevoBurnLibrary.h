#pragma once
// What the disc kit's libburn drives share of libburn, which is one per
// process: its start, the complaints it queues (the only way it tells that
// a write or an erase failed), running a write or an erase to its end with
// progress and cancelling, and the disc records it writes from.
#include "engine/cd/devo/DevoBurnCalls.h"
#include "engine/cd/devo/TDevoDrive.h"

#include <libburn/libburn.h>

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

// Guards libburn's drive scans and grabs.
std::mutex& BurnLock();
// Starts libburn once; false when it cannot start.
bool BurnStarted();

// The last complaint libburn queued.
struct TBurnComplaint
{
  int code = 0;
  QString text;
};
TBurnComplaint TakeBurnComplaint();
QString TakeBurnMessages();
// A failure with libburn's words, when it said any.
TDevoFailure BurnFailure(EDevoError code, const QString& what, QString why = TakeBurnMessages());

struct TBurnRun
{
  bool aborted = false;
  QString complaint; // what libburn said went wrong, empty when nothing
};
// Starts a write or an erase with `start` and waits on this thread for it
// to end, handing on its progress and cancelling it when asked.
TBurnRun RunBurnOperation(burn::burn_drive* drive, const std::function<void()>& start,
                          const TDevoWorkContext& context, int kind);

// A disc made for libburn, freed with everything it refers to.
struct TBurnDiscDeleter
{
  void operator()(burn::burn_disc* disc) const { Burn().burn_disc_free(disc); }
};
struct TBurnOptsDeleter
{
  void operator()(burn::burn_write_opts* opts) const { Burn().burn_write_opts_free(opts); }
};
using TBurnDisc = std::unique_ptr<burn::burn_disc, TBurnDiscDeleter>;
using TBurnOpts = std::unique_ptr<burn::burn_write_opts, TBurnOptsDeleter>;

// Adds one track reading `source` to the disc, in a session made at the
// first track; the session and the track stay owned by the disc.
burn::burn_track* AddBurnTrack(burn::burn_disc* disc, burn::burn_session*& session, burn::burn_source* source,
                               int mode);
