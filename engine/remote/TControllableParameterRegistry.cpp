/*
 * Turns tables of seeds into parameter objects that one vector owns, while a hash of plain
 * pointers finds them by key and index.
 */
#include "engine/remote/TControllableParameterRegistry.h"

void TControllableParameterRegistry::RegisterControllableParameters(
    std::span<const TControllableParameterSeed> seeds)
{
  for (const TControllableParameterSeed& seed : seeds) {
    // A row without a name ends the table, so rows after it are not registered.
    if (!seed.name)
      break;
    const QString key = QString::fromLatin1(seed.context) + QString::fromLatin1(seed.name);
    for (int index = 0; index < seed.count; ++index) {
      if (m_byKey.contains({key, index}))
        continue;
      std::unique_ptr<TControllableParameter> parameter = CreateControllableParameter(seed, index);
      // The pointer stays valid when the vector grows, since only the unique_ptr moves.
      m_byKey.insert({key, index}, parameter.get());
      m_parameters.push_back(std::move(parameter));
    }
  }
}

TControllableParameter* TControllableParameterRegistry::FindParameter(const QString& key, int index) const
{
  return m_byKey.value({key, index}, nullptr);
}

std::unique_ptr<TControllableParameter>
TControllableParameterRegistry::CreateControllableParameter(const TControllableParameterSeed& seed, int index)
{
  return std::make_unique<TControllableParameter>(seed, index);
}
