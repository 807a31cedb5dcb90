/*
 * Keeps one list of guarded pointers for the whole program, so a destroyed registry drops out of
 * the answers without having to sign off.
 */
#include "gui/appkit/ActionRegistries.h"

#include "gui/appkit/TActionRegistry.h"

#include <QPointer>

namespace {

QList<QPointer<TActionRegistry>>& Registered()
{
  static QList<QPointer<TActionRegistry>> s_registries;
  return s_registries;
}

} // namespace

void RegisterActionRegistry(TActionRegistry* registry)
{
  QList<QPointer<TActionRegistry>>& registries = Registered();
  // Pointers to destroyed registries have turned null; sweeping them here keeps the list from
  // growing as windows come and go.
  registries.removeAll(nullptr);
  if (registry && !registries.contains(registry))
    registries.append(registry);
}

QList<TActionRegistry*> AllActionRegistries()
{
  QList<TActionRegistry*> live;
  for (const QPointer<TActionRegistry>& registry : Registered())
    if (registry)
      live.append(registry.data());
  return live;
}
