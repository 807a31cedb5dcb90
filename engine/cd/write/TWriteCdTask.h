#pragma once
// The thread that writes one copy of an audio CD: it hands its disc layout
// and recorder entry to the entry's image writer and reports its end to the
// progress window. The task is built, filled and started on the main thread
// and deleted there only after it ended.
#include "engine/cd/device/CdRecords.h"
#include "engine/cd/write/TMontageReaderForCdDvdWritingContext.h"
#include "model/cd/TDiscLayout.h"

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <memory>

class ICdWriteProgress;

// Results of the image writer.
enum class ECdWriteResult : int
{
  kWritten = 0,
  kCancelled = 1,
  kCdTextTooLong = 26,
  kFailed = 27
};

constexpr int kCdThreadStackSize = 1048576;

class TWriteCdTask : public QThread
{
public:
  explicit TWriteCdTask(int useType = 0);
  ~TWriteCdTask() override;

  // Starts rendering the layout's montage for this copy, through the master
  // section unless bypassMasterSection, into the reader the writer takes its
  // audio from. Main thread, after the layout and options are set and
  // before Begin.
  [[nodiscard]] TStatus StartReader();
  // Starts the thread with the CD threads' stack.
  void Begin();
  // Waits for the end of the thread (true when it ended in time).
  bool WaitForEnd(unsigned long ms = ULONG_MAX);
  bool Succeeded() const { return m_success.load(); }
  bool Ended() const { return m_ended.load(); }

  int useType = 0;
  TDiscLayout layout;
  TCdrEntry entry{};
  int writeSpeed = 1;
  int mediumFlags = 0;
  bool test = true;
  bool cdExtra = false;
  bool bypassMasterSection = false;
  // The layout of the image a DDP drive writes (other recorders ignore it).
  TDevoImageOptions imageOptions = kDevoDefaultImageOptions;
  QByteArray driverText; // UTF-8, what the failure box shows as the driver's information
  ICdWriteProgress* progress = nullptr;
  // Started by StartReader; the writer takes it over.
  std::unique_ptr<TMontageReaderForCdDvdWritingContext> reader;
  ECdWriteResult result = ECdWriteResult::kFailed;

protected:
  void run() override;

private:
  std::atomic<bool> m_success{false};
  std::atomic<bool> m_ended{false};
};
