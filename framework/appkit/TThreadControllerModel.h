#pragma once
// The controllers of the background tasks that run now, under the names
// they were registered with. A controller stays listed until its task's
// thread has finished; whoever else holds it keeps it alive beyond that.
// Whoever shows the tasks hears of each change. Main thread.
#include "framework/appkit/TAbstractThreadController.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TThreadControllerModel : public QObject
{
  Q_OBJECT
public:
  static TThreadControllerModel& Instance();

  struct TTask
  {
    QSharedPointer<TAbstractThreadController> controller;
    QString name;
  };

  // Lists the controller until its thread finishes (one that has no thread
  // yet is dropped once it gets one and that ends, or by Unregister).
  void SmartRegister(const QSharedPointer<TAbstractThreadController>& controller, const QString& name);
  void Unregister(const TAbstractThreadController* controller);
  bool ExistThreadController(const std::function<bool(const TAbstractThreadController&)>& predicate) const;
  // The names of the background tasks that run now, in the order they
  // started; empty when none runs.
  QStringList ExistInstances() const;
  // The tasks that run now, in the order they started.
  std::vector<TTask> Tasks() const;

Q_SIGNALS:
  void SignalTaskStarted(const QString& name);
  // A task was listed or left the list.
  void SignalTasksChanged();

private:
  std::vector<TTask> m_entries;
};
