#pragma once
// Several documents rendered one after the other, each through the
// rendering of its own kind (DocumentRenderingOf) exactly as a single
// document is: the same checks, the same question about existing files,
// the same queue and progress. A document that cannot render, or whose
// rendering fails, is kept with its reason under its own name while the
// others go on; a stop (the user's, from the controls or the task list)
// ends the running rendering and starts no other. Main thread.
#include "engine/render/DocumentRenderings.h"
#include "engine/render/TRenderingOpcodes.h"
#include "foundation/core/TOverwritePolicy.h"
#include "model/audio/TAudioObject.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class TRenderBatch : public QObject
{
  Q_OBJECT
public:
  struct TItem
  {
    QPointer<TAudioObject> document;
    TRenderOptions options;
  };

  // What became of one document of the batch.
  struct TOutcome
  {
    QString name; // the document's title, as the report names it
    TFileNameList written;
    TError error;
    bool done = false; // rendered, or failed, or skipped: the batch is past it
    bool succeeded = false;
  };

  // The question an interactive rendering asks last (a bypassed plug-in, a
  // montage's muted tracks); false skips that document.
  using TConfirm = std::function<bool(TAudioObject& document, const TRenderOptions& options)>;

  explicit TRenderBatch(std::vector<TItem> items, TConfirm confirm = {}, QObject* parent = nullptr);
  ~TRenderBatch() override;

  // Starts the first document that renders; Finished follows the last one,
  // at once when none could start.
  void Start();
  void Stop();
  bool IsRunning() const { return m_running; }
  bool WasStopped() const { return m_stopped; }

  int Count() const { return int(m_items.size()); }
  const TItem& Item(int index) const { return m_items[size_t(index)]; }
  // The document rendering now, counted from 0; Count() once all are done.
  int Current() const { return m_current; }
  const std::vector<TOutcome>& Outcomes() const { return m_outcomes; }
  int SucceededCount() const;
  TRenderJob RunningJob() const { return m_job; }

signals:
  // A document's rendering has started: its job tells its progress.
  void DocumentStarted(int index, const TRenderJob& job);
  void Finished();

private:
  void StartNext();
  void OnJobFinished();
  void Finish();

  std::vector<TItem> m_items;
  std::vector<TOutcome> m_outcomes;
  TConfirm m_confirm;
  // One policy for the whole batch, as one rendering of several files has.
  TOverwritePolicy m_overwrite{TOverwritePolicy::kAsk};
  TRenderJob m_job;
  int m_current = 0;
  bool m_running = false;
  bool m_stopped = false;
};

// The titles made distinct, in order: a title met again (letter case
// aside, as file systems may ignore it) gets " 2", " 3"... after it, a
// number that no other title holds.
QStringList DistinctTitles(const QStringList& titles);
