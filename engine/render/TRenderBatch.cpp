/*
 * Runs a list of renderings as a chain driven by each job's Finished signal. StartNext walks the
 * items until one yields a job and then returns; OnJobFinished records the outcome and calls
 * StartNext again. The current index, the running job and the stop flag are shared by these steps,
 * and Finish closes the chain when the items run out or a stop is seen.
 */
#include "engine/render/TRenderBatch.h"

#include <QCoreApplication>
#include <QSet>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Render", text);
}

} // namespace

// The outcomes are sized from m_items, not from the moved parameter, which relies on m_items being
// declared first. Titles are copied now because a document may be closed before its turn.
TRenderBatch::TRenderBatch(std::vector<TItem> items, TConfirm confirm, QObject* parent)
    : QObject(parent), m_items(std::move(items)), m_outcomes(m_items.size()), m_confirm(std::move(confirm))
{
  for (size_t i = 0; i < m_items.size(); ++i)
    if (TAudioObject* document = m_items[i].document)
      m_outcomes[i].name = document->GetTitle();
}

TRenderBatch::~TRenderBatch()
{
  // A rendering still running goes on alone; nothing reaches this batch.
  if (m_job)
    disconnect(m_job.data(), nullptr, this, nullptr);
}

void TRenderBatch::Start()
{
  if (m_running)
    return;
  m_running = true;
  m_stopped = false;
  m_current = 0;
  StartNext();
}

void TRenderBatch::Stop()
{
  if (!m_running)
    return;
  // Between two renderings (a question of the next one's start is open)
  // the start itself sees the stop and ends the batch.
  m_stopped = true;
  if (m_job)
    m_job->cancelled.store(true);
}

int TRenderBatch::SucceededCount() const
{
  int n = 0;
  for (const TOutcome& outcome : m_outcomes)
    n += outcome.succeeded ? 1 : 0;
  return n;
}

void TRenderBatch::StartNext()
{
  for (; m_current < Count() && !m_stopped; ++m_current) {
    TOutcome& outcome = m_outcomes[size_t(m_current)];
    TAudioObject* document = m_items[size_t(m_current)].document;
    const TRenderOptions& options = m_items[size_t(m_current)].options;
    // Set in advance for the paths that skip this document; it is taken back below once a job
    // really runs. Items that a stop leaves unreached keep false.
    outcome.done = true;
    IDocumentRendering* rendering = document ? DocumentRenderingOf(*document) : nullptr;
    if (!rendering) {
      outcome.error =
          TError{document ? Tr("This kind of file cannot be rendered.") : Tr("The file was closed.")};
      continue;
    }
    TRenderRequest request;
    request.overwritePolicy = &m_overwrite;
    if (m_confirm)
      request.confirm = [this, document](const TRenderOptions& asked) { return m_confirm(*document, asked); };
    TResult<TRenderJob> started = rendering->Render(request, *document, options);
    if (!started) {
      outcome.error = std::move(started).Error();
      continue;
    }
    m_job = started.Value();
    if (!m_job) {
      outcome.error = TError{Tr("The rendering could not be started.")};
      continue;
    }
    outcome.done = false;
    // Connecting after the start loses nothing, since the job queues its Finished signal to the
    // event loop instead of emitting it directly.
    connect(m_job.data(), &TRenderingOpcodes::Finished, this, &TRenderBatch::OnJobFinished);
    // Stopped while its start asked a question: it ends at once.
    if (m_stopped)
      m_job->cancelled.store(true);
    emit DocumentStarted(m_current, m_job);
    return;
  }
  Finish();
}

void TRenderBatch::OnJobFinished()
{
  TRenderJob job = m_job;
  // Cleared before StartNext, which may put the next job here; the local reference keeps the ended
  // one alive while its result is read.
  m_job.reset();
  if (!job)
    return;
  disconnect(job.data(), nullptr, this, nullptr);
  TOutcome& outcome = m_outcomes[size_t(m_current)];
  outcome.done = true;
  const TStatus result = job->Result();
  if (result) {
    outcome.succeeded = true;
    outcome.written = job->WrittenNames();
  } else {
    outcome.error = result.Error();
    // A stop from the task list stops the batch as the controls' does.
    if (outcome.error.cancelled)
      m_stopped = true;
  }
  ++m_current;
  StartNext();
}

void TRenderBatch::Finish()
{
  if (!m_running)
    return;
  m_running = false;
  emit Finished();
}

// Titles are compared in lower case but keep their own spelling. For "A", "a", "A 2" the second
// title tries "a 2", finds it held by the third, and becomes "a 3"; the third stays as it is.
QStringList DistinctTitles(const QStringList& titles)
{
  QSet<QString> taken;
  for (const QString& title : titles)
    taken.insert(title.toLower());
  QSet<QString> used;
  QStringList distinct;
  for (const QString& title : titles) {
    QString name = title;
    // A number that another title holds is passed over.
    for (int n = 2; used.contains(name.toLower()); ++n) {
      name = QStringLiteral("%1 %2").arg(title).arg(n);
      // Going back to the plain title, which is already used, keeps the loop running to the next
      // number.
      if (taken.contains(name.toLower()))
        name = title;
    }
    used.insert(name.toLower());
    distinct << name;
  }
  return distinct;
}
