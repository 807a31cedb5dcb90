/*
 * Keeps one process-wide list of shared references to task controllers. Registering adds an entry
 * and ties the controller's finished signal to Unregister, so a caller need not remove it. Queries
 * walk the list in the order of registration, and a change is signalled once the list is up to
 * date.
 */
#include "framework/appkit/TThreadControllerModel.h"

#include <QObject>

TThreadControllerModel& TThreadControllerModel::Instance()
{
  static TThreadControllerModel model;
  return model;
}

void TThreadControllerModel::SmartRegister(const QSharedPointer<TAbstractThreadController>& controller,
                                           const QString& name)
{
  if (!controller)
    return;
  // A second registration would list the task twice and connect its signal twice; the first name
  // stays.
  for (const TTask& entry : m_entries)
    if (entry.controller == controller)
      return;
  m_entries.push_back({controller, name});
  // The connection belongs to the controller, so capturing a shared pointer there would make it
  // keep itself alive.
  const TAbstractThreadController* raw = controller.data();
  QObject::connect(controller.data(), &TAbstractThreadController::SignalThreadFinished, controller.data(),
                   [raw] { Instance().Unregister(raw); });
  emit SignalTaskStarted(name);
  emit SignalTasksChanged();
}

void TThreadControllerModel::Unregister(const TAbstractThreadController* controller)
{
  // The entry goes before its reference: the controller may then be deleted.
  std::vector<TTask> kept;
  // Holds the reference until the function returns, after the signal has been sent.
  TTask leaving;
  for (TTask& entry : m_entries) {
    if (entry.controller.data() == controller)
      leaving = std::move(entry);
    else
      kept.push_back(std::move(entry));
  }
  m_entries = std::move(kept);
  if (leaving.controller)
    emit SignalTasksChanged();
}

bool TThreadControllerModel::ExistThreadController(
    const std::function<bool(const TAbstractThreadController&)>& predicate) const
{
  for (const TTask& entry : m_entries)
    if (entry.controller && predicate(*entry.controller))
      return true;
  return false;
}

QStringList TThreadControllerModel::ExistInstances() const
{
  QStringList names;
  for (const TTask& task : Tasks())
    names << task.name;
  return names;
}

std::vector<TThreadControllerModel::TTask> TThreadControllerModel::Tasks() const
{
  std::vector<TTask> tasks;
  for (const TTask& entry : m_entries)
    if (entry.controller)
      tasks.push_back(entry);
  return tasks;
}
