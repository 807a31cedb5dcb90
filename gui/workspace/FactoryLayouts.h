#pragma once

#include <QString>

class QWidget;
class TDockSite;
class TWindowLayoutConfig;

// The window layouts compiled into the program, one resource per name
// ("def", "complete", "laptop", "mini_laptop").
QString FactoryLayoutResource(const char* name);
// The factory layouts the program carries in its own table, for names that
// have no resource: the tool windows and their sides (the documents stay as
// they are). False for a name it does not know.
bool BuiltInFactoryLayout(const char* name, TWindowLayoutConfig& config);
// Loads and applies one factory layout, its resource else the built-in one;
// an unknown or unreadable one changes nothing and says nothing. True when a
// layout was applied.
bool ApplyFactoryLayout(const char* name);
// The edit area alone: every tool window of the site closes and the centre
// fills the main window.
void ApplyMinimalLayout(TDockSite& site, QWidget* center);
