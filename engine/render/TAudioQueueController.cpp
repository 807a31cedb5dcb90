/*
 * Creates the controllers of background renderings, computes their progress and finds them again
 * by document id or by thread. The frame counters are atomics, so progress can be read while the
 * queue's thread still counts.
 */
#include "engine/render/TAudioQueueController.h"

#include "engine/render/RenderElements.h"
#include "framework/appkit/TThreadControllerModel.h"

#include <QThread>

TAudioQueueController::TAudioQueueController(QObject* document, const QString& name, int visibility,
                                             bool flag, const QUuid& documentId)
    : documentId(documentId), m_document(document), m_name(name), m_visibility(visibility), m_flag(flag)
{
}

double TAudioQueueController::GetProgress() const
{
  // Loaded once, so the value tested is the one divided by. 50 of 200 gives 0.25; 210 of 200 is
  // held at 1.
  const qint64 all = total.load();
  if (all <= 0)
    return 0;
  const qint64 read = done.load();
  return read >= all ? 1.0 : double(read) / double(all);
}

QSharedPointer<TAudioQueueController> MakeAudioQueueController(const QString& name, QObject* document,
                                                               const QUuid& documentId, int visibility,
                                                               bool flag)
{
  return QSharedPointer<TAudioQueueController>(
      new TAudioQueueController(document, name, visibility, flag, documentId), &QObject::deleteLater);
}

bool ExistAudioQueuerControllerFor(const QUuid& documentId)
{
  return TThreadControllerModel::Instance().ExistThreadController(
      [&](const TAbstractThreadController& controller) {
        // The model may list other kinds of controllers; the cast gives null for them and they
        // don't match.
        const auto* queue = qobject_cast<const TAudioQueueController*>(&controller);
        return queue && queue->documentId == documentId;
      });
}

quintptr GetQueueThreadId(const TBackgroundQueueOpcodes& link)
{
  const QThread* thread = link.controller ? link.controller->GetThread() : nullptr;
  // The id is the address of the QThread object, not the system's thread id.
  return quintptr(thread);
}
