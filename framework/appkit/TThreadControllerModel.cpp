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
  for (const TEntry& entry : m_entries)
    if (entry.controller == controller)
      return;
  m_entries.push_back({controller, name});
  const TAbstractThreadController* raw = controller.data();
  QObject::connect(controller.data(), &TAbstractThreadController::SignalThreadFinished, controller.data(),
                   [raw] { Instance().Unregister(raw); });
}

void TThreadControllerModel::Unregister(const TAbstractThreadController* controller)
{
  // The entry goes before its reference: the controller may then be deleted.
  std::vector<TEntry> kept;
  TEntry leaving;
  for (TEntry& entry : m_entries) {
    if (entry.controller.data() == controller)
      leaving = std::move(entry);
    else
      kept.push_back(std::move(entry));
  }
  m_entries = std::move(kept);
}

bool TThreadControllerModel::ExistThreadController(
    const std::function<bool(const TAbstractThreadController&)>& predicate) const
{
  for (const TEntry& entry : m_entries)
    if (entry.controller && predicate(*entry.controller))
      return true;
  return false;
}

QStringList TThreadControllerModel::ExistInstances() const
{
  QStringList names;
  for (const TEntry& entry : m_entries)
    if (entry.controller)
      names << entry.name;
  return names;
}
