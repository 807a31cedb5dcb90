#pragma once

#include "engine/remote/TControllableParameter.h"

#include <QHash>
#include <QPair>

#include <memory>
#include <span>
#include <vector>

// Every controllable parameter, registered from tables of seeds and found by
// key and index. A subclass may make special objects for some seeds.
class TControllableParameterRegistry
{
public:
  virtual ~TControllableParameterRegistry() = default;

  // Makes one parameter for every member of every seed, in order; a seed
  // whose key and index are registered already is skipped.
  void RegisterControllableParameters(std::span<const TControllableParameterSeed> seeds);

  TControllableParameter* FindParameter(const QString& key, int index) const;
  const std::vector<std::unique_ptr<TControllableParameter>>& Parameters() const { return m_parameters; }

protected:
  virtual std::unique_ptr<TControllableParameter>
  CreateControllableParameter(const TControllableParameterSeed& seed, int index);

private:
  std::vector<std::unique_ptr<TControllableParameter>> m_parameters;
  QHash<QPair<QString, int>, TControllableParameter*> m_byKey;
};
