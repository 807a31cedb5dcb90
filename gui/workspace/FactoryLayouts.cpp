/*
 * Finds a named window layout, first as a compiled-in resource and then in a small table of tool
 * windows, and hands it to the window manager. The minimal layout takes another path and works
 * directly on the dock site.
 */
#include "gui/workspace/FactoryLayouts.h"

#include "framework/appkit/TScopedInitEnd_RestoreWindowLayout.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TWindowManager.h"

QString FactoryLayoutResource(const char* name)
{
  return QStringLiteral(":/Presets/WindowLayout/Quenby/%1.dat").arg(QString::fromUtf8(name ? name : ""));
}

bool BuiltInFactoryLayout(const char* name, TWindowLayoutConfig& config)
{
  using P = TDockSite::TPanelPlacement;
  // These four placements are shared by several of the layouts below, which keeps each window on
  // the same side in all of them.
  const P master{"MasterSectionWindow", Qt::RightDockWidgetArea};
  const P level{"LevelMeterWindow", Qt::RightDockWidgetArea};
  const P browser{"FileBrowserWindow", Qt::LeftDockWidgetArea};
  const P markers{"MarkersWindow", Qt::BottomDockWidgetArea};
  // A null name becomes empty here, matches no layout and returns false with config untouched.
  const QByteArray wanted(name ? name : "");
  QList<P> panels;
  if (wanted == "def")
    panels = {browser, master, level, markers};
  else if (wanted == "complete")
    panels = {browser,
              {"ClipListWindow", Qt::LeftDockWidgetArea},
              {"NotesWindow", Qt::LeftDockWidgetArea},
              master,
              level,
              {"MetaDataWindow", Qt::RightDockWidgetArea},
              {"MontageEffectsWindow", Qt::RightDockWidgetArea},
              markers,
              {"SampleAttributesWindow", Qt::BottomDockWidgetArea},
              {"SpectroscopeWindow", Qt::BottomDockWidgetArea},
              {"OscilloscopeWindow", Qt::BottomDockWidgetArea}};
  else if (wanted == "laptop")
    panels = {browser, level, markers};
  else if (wanted == "mini_laptop")
    panels = {level};
  else
    return false;
  // Clears whatever a failed Load may have left in config before the panels go in.
  config.ResetToDefaults();
  config.m_site = TDockSite::LayoutOfPanels(panels);
  return true;
}

bool ApplyFactoryLayout(const char* name)
{
  TWindowLayoutConfig config;
  if (!config.Load(FactoryLayoutResource(name)) && !BuiltInFactoryLayout(name, config))
    return false;
  // Also false when there is no window manager or it does not apply the layout.
  return g_windowManager && g_windowManager->ApplyGeneralWindowLayout(config, true);
}

void ApplyMinimalLayout(TDockSite& site, QWidget* center)
{
  // Lives to the end of the function, so it spans both the closing of the panels and the placing
  // of the centre.
  TScopedInitEnd_RestoreWindowLayout restoring(true);
  site.CloseAllPanels();
  site.DockSpace()->AddCenter(center);
}
