#include "engine/render/RenderQueueMessages.h"

#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "model/audio/TAudioObject.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// The open messages in progress; one that begins while another still runs
// (in a dialog's event loop) defers its file.
int s_opening = 0;
TFileNameList& Pending()
{
  static TFileNameList pending;
  return pending;
}
QElapsedTimer& LastTaken()
{
  static QElapsedTimer timer;
  return timer;
}
constexpr int kPendingIntervalMs = 1000;

// Runs the pending list until it is empty.
void WatchPending()
{
  static QTimer* timer = nullptr;
  if (!timer) {
    timer = new QTimer;
    timer->setInterval(kPendingIntervalMs / 4);
    QObject::connect(timer, &QTimer::timeout, [] {
      if (!TMessOpenWaveFile::OpenNextPending())
        timer->stop();
    });
  }
  if (!timer->isActive())
    timer->start();
}

} // namespace

void TMessOnStartOfBackgroundQueue::Execute()
{
  TDocument* document = TDocManager::Instance().FindDocument(m_job->sourceDocumentId);
  if (!document)
    return;
  if (m_job->runSettings.stopPlaybackAtStart)
    StopPlayback();
  if (m_job->runSettings.editingType != EEditingType::kNone) {
    document->_EnableEdit(false);
    m_job->editClosed = true;
  }
}

void TMessOnEndOfBackgroundQueue::Execute()
{
  TDocument* document = TDocManager::Instance().FindDocument(m_job->sourceDocumentId);
  // A lock the user's own commands took keeps the views closed.
  if (document && m_job->editClosed && !document->IsLocked())
    document->_EnableEdit(true);
  m_job->editClosed = false;
  // A copy made for the rendering goes once the queue's readers have let go
  // of it too (at once when they already have).
  m_job->renderingCopy.reset();
}

void TMessOpenWaveFile::Execute()
{
  if (s_opening++ != 0) {
    Pending().append(m_file);
    WatchPending();
    --s_opening;
    return;
  }
  bool wasOpen = false;
  TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(
      nullptr, m_file, nullptr, TDocManager::kVisible, false, 1, nullptr, m_placement, &wasOpen);
  // The failure's message box counts as part of the open: a file that
  // arrives meanwhile waits as well.
  if (!opened && m_failed)
    m_failed(opened.Error());
  --s_opening;
  if (opened && m_withoutMasterSection)
    if (auto* object = qobject_cast<TAudioObject*>(opened.Value()))
      object->SetUseMasterSection(false);
}

TFileNameList TMessOpenWaveFile::PendingOpens()
{
  return Pending();
}

bool TMessOpenWaveFile::OpenNextPending()
{
  if (Pending().isEmpty())
    return false;
  if (s_opening == 0 && (!LastTaken().isValid() || LastTaken().elapsed() > kPendingIntervalMs)) {
    LastTaken().start();
    const TFileName file = Pending().takeFirst();
    TMainThreadVitalMessageManager::PostOrExecute(new TMessOpenWaveFile(file, false));
  }
  return !Pending().isEmpty();
}
