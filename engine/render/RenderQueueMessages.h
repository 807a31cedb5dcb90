#pragma once
// What the main thread does when a rendering's queue starts and ends, and
// the opening of its written files: the queue's thread posts these
// messages, since documents, views and the recent files live on the main
// thread. The start closes the user's document for editing (its views show
// it busy), the end opens it again and lets go of a copy made for the
// rendering; a written file opens as a document, one
// at a time: a file that arrives while another one opens waits in the
// pending list and opens later, at most one a second.
#include "engine/render/TRenderingOpcodes.h"
#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/TFilePlacement.h"

#include <functional>

class TMessOnStartOfBackgroundQueue : public TAbstractMainThreadVitalMessage
{
public:
  explicit TMessOnStartOfBackgroundQueue(TRenderJob job) : m_job(std::move(job)) {}
  void Execute() override;

private:
  TRenderJob m_job;
};

// Posted before the job's Finished signal, which tells the rest of the end.
class TMessOnEndOfBackgroundQueue : public TAbstractMainThreadVitalMessage
{
public:
  explicit TMessOnEndOfBackgroundQueue(TRenderJob job) : m_job(std::move(job)) {}
  void Execute() override;

private:
  TRenderJob m_job;
};

class TMessOpenWaveFile : public TAbstractMainThreadVitalMessage
{
public:
  // Told on the main thread when the file could not be opened.
  using FnFailed = std::function<void(const TError& error)>;

  // A file that waits for an open in progress goes where the active file
  // group is by then (the first file's placement made its group active).
  TMessOpenWaveFile(const TFileName& file, bool withoutMasterSection, FnFailed failed = {},
                    const TFilePlacement& placement = TFilePlacement::DefaultValid())
      : m_file(file), m_withoutMasterSection(withoutMasterSection), m_failed(std::move(failed)),
        m_placement(placement)
  {
  }
  void Execute() override;

  // The files that wait for the open in progress, oldest first.
  static TFileNameList PendingOpens();
  // Main thread: opens the oldest pending file when a second has passed
  // since the last one was taken. Answers whether files still wait.
  static bool OpenNextPending();

private:
  TFileName m_file;
  bool m_withoutMasterSection;
  FnFailed m_failed;
  TFilePlacement m_placement;
};
