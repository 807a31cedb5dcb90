#pragma once
// Every window's command registry, for what lists the commands of all of
// them (the shortcut editor). A registry is listed from its registration
// until it is destroyed.
#include <QList>

class TActionRegistry;

void RegisterActionRegistry(TActionRegistry* registry);
// In the order of registration; destroyed registries left out.
QList<TActionRegistry*> AllActionRegistries();
