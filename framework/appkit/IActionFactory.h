#pragma once

#include <QByteArray>

class TAction;
class TActionRegistry;

// Makes the command of a key name that no table holds as it stands (the
// numbered commands of a family, "ActNumShortcutFileTab>3"): the shortcut
// editor asks the factory that the command was registered with.
class IActionFactory
{
public:
  virtual ~IActionFactory() = default;
  // A new command of the key name in the parent registry when one is given,
  // else in the registry.
  virtual TAction* CreateAction(TActionRegistry& registry, TActionRegistry* parentRegistry,
                                const QByteArray& keyName) const = 0;
};
