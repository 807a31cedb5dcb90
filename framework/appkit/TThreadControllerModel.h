#pragma once
// The controllers of the background tasks that run now, under the names
// they were registered with. A controller stays listed until its task's
// thread has finished; whoever else holds it keeps it alive beyond that.
// Main thread.
#include "framework/appkit/TAbstractThreadController.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TThreadControllerModel
{
public:
  static TThreadControllerModel& Instance();

  // Lists the controller until its thread finishes (one that has no thread
  // yet is dropped once it gets one and that ends, or by Unregister).
  void SmartRegister(const QSharedPointer<TAbstractThreadController>& controller, const QString& name);
  void Unregister(const TAbstractThreadController* controller);
  bool ExistThreadController(const std::function<bool(const TAbstractThreadController&)>& predicate) const;
  // The names of the background tasks that run now, in the order they
  // started; empty when none runs.
  QStringList ExistInstances() const;

private:
  struct TEntry
  {
    QSharedPointer<TAbstractThreadController> controller;
    QString name;
  };
  std::vector<TEntry> m_entries;
};
