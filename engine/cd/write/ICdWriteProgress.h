#pragma once
// What the writing of one audio CD copy tells the window that shows it, and
// asks of it. Every call but WriteEnded comes from the writing thread (or
// the kit inside it); implementations marshal to the main thread.
#include <QtGlobal>

// The states a progress report carries.
enum class ECdWriteState : int
{
  kStart = 0,
  kSectors = 1,
  kInitializing = 2,
  kTrackStart = 3,
  kTrackEnd = 4,
  kFinalizing = 5,
  kWaitingForDisc = 7,
  kTableOfContents = 12,
  kLeadOut = 13,
  kResetting = 14
};

class ICdWriteProgress
{
public:
  virtual ~ICdWriteProgress() = default;
  // True once the user confirmed cancelling.
  virtual bool IsWriteCancelled() const = 0;
  // A negative track index or sector count leaves the shown value as it is.
  virtual void ReportWriteProgress(int track, int trackSectors, int allSectors, qint64 timeMs,
                                   ECdWriteState state) = 0;
  // How full the montage reader's ring is, 0 to 1.
  virtual void StoreReadAdvance(float fill) = 0;
  // The writing thread ended, with success or not (queued to the main thread).
  virtual void WriteEnded(bool success) = 0;
};
