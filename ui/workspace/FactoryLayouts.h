#pragma once

#include <QString>

class QWidget;
class TDockSite;

// The window layouts compiled into the program, one resource per name
// ("def", "complete", "laptop", "mini_laptop").
QString FactoryLayoutResource(const char* name);
// Loads and applies one factory layout; a missing or unreadable resource
// changes nothing and says nothing. True when a layout was applied.
bool ApplyFactoryLayout(const char* name);
// The edit area alone: every tool window of the site closes and the centre
// fills the main window.
void ApplyMinimalLayout(TDockSite& site, QWidget* center);
