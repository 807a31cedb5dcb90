#pragma once
// The icon of a variable entry by its icon type; an empty icon for a type
// without one.
#include <QIcon>

QIcon TextVariableIcon(int iconType);
