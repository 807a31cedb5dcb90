#pragma once
// The command tree of the shortcut editor: every command of the registries
// that the user may bind, under its category (named by the registry when it
// carries its own title, else by the command's group and context, else
// "Other Commands"), categories and their commands sorted by name.
#include "gui/appkit/TActionModelItem.h"

#include <QList>

#include <memory>

class TActionRegistry;

std::unique_ptr<TActionModelItem> BuildShortcutModel(const QList<TActionRegistry*>& registries);
