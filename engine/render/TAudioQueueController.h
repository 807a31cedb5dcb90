#pragma once
// The controller of a rendering's background queue: it names the user's
// document the rendering started from, counts the frames the queue's input
// has read of the current pass for the progress, and tells whether the
// chain takes its audio from an input that playback also needs. The
// thread-controller model lists it while the queue runs.
#include "framework/appkit/TAbstractThreadController.h"

#include <QSharedPointer>
#include <QString>
#include <QUuid>

#include <atomic>

class TBackgroundQueueOpcodes;

class TAudioQueueController : public TAbstractThreadController
{
  Q_OBJECT
public:
  TAudioQueueController(QObject* document, const QString& name, int visibility, bool flag,
                        const QUuid& documentId);

  const QString& GetName() const { return m_name; }
  int GetVisibility() const { return m_visibility; }
  QObject* GetDocument() const { return m_document.data(); }
  // The flag the caller handed over for the controller (the task list's).
  bool GetFlag() const { return m_flag; }

  // 0 while nothing is counted, then done / total, 1 once all is read.
  double GetProgress() const override;
  bool IsPlaybackAntagonist() const override { return usesKeduInput; }

  const QUuid documentId;
  // Written by the queue's input element on the queue's thread.
  std::atomic<qint64> done{0};
  std::atomic<qint64> total{0};
  QString taskDescription;
  bool usesKeduInput = false;

private:
  QPointer<QObject> m_document;
  QString m_name;
  int m_visibility;
  bool m_flag;
};

// A new controller, deleted later on the main thread when the last holder
// lets go.
QSharedPointer<TAudioQueueController> MakeAudioQueueController(const QString& name, QObject* document,
                                                               const QUuid& documentId, int visibility,
                                                               bool flag);
// Whether a rendering of the document still runs.
bool ExistAudioQueuerControllerFor(const QUuid& documentId);
// The id of the thread that runs the queue of the link's controller; 0
// without one.
quintptr GetQueueThreadId(const TBackgroundQueueOpcodes& link);
