/*
 * Finds, loads and applies window layouts from the program's resources.
 */
#include "ui/workspace/FactoryLayouts.h"

#include "platform/zid/TDockSite.h"
#include "platform/zid/TDockSpace.h"
#include "platform/zid/TScopedInitEnd_RestoreWindowLayout.h"
#include "platform/zid/TWindowLayoutConfig.h"
#include "platform/zid/TWindowManager.h"

QString FactoryLayoutResource(const char* name)
{
  // The name "def" gives a path ending in "def.dat"; a null name counts as empty.
  return QStringLiteral(":/Presets/WindowLayout/Quenby/%1.dat").arg(QString::fromUtf8(name ? name : ""));
}

bool ApplyFactoryLayout(const char* name)
{
  TWindowLayoutConfig config;
  // Loading comes first, so a failure returns before the window manager is touched.
  if (!config.Load(FactoryLayoutResource(name)))
    return false;
  return g_windowManager && g_windowManager->ApplyGeneralWindowLayout(config, true);
}

void ApplyMinimalLayout(TDockSite& site, QWidget* center)
{
  // Stays in force until both steps below are done.
  TScopedInitEnd_RestoreWindowLayout restoring(true);
  site.CloseAllPanels();
  site.DockSpace()->AddCenter(center);
}
