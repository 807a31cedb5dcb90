/*
 * Joins a window to its action registry and dock site. The constructor makes the window both the
 * shortcut host and the first place the registry asks for a command's target.
 */
#include "gui/appkit/TMainWindow.h"

#include "gui/appkit/ActionRegistries.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TTabGroup.h"

#include <QApplication>

TMainWindow::TMainWindow(QWidget* parent, const QString& title, const QString& registryName,
                         int registryFlags, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_registry(std::make_unique<TActionRegistry>(registryName, registryFlags)),
      m_site(new TDockSite(this)), m_baseTitle(title)
{
  setWindowTitle(title);
  setCentralWidget(m_site);
  // The virtual call happens at lookup time, so overrides in derived windows take effect although
  // this is set in the base constructor.
  m_registry->SetTargetLookup(
      [this](const TAction& action, const QVariant& data) { return GetCommandTarget(action, data); });
  m_registry->SetShortcutHost(this);
  // Its commands are listed by the shortcut editor.
  RegisterActionRegistry(m_registry.get());
}

// Defined here because unique_ptr needs the complete TActionRegistry to delete it.
TMainWindow::~TMainWindow() = default;

void TMainWindow::SetCenterWidget(QWidget* widget)
{
  m_center = widget;
  m_site->DockSpace()->AddCenter(widget);
}

QTabBar* TMainWindow::ActivePrevNextTabBar() const
{
  // Climbs from the focused widget, so the innermost of nested tab groups wins.
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
    if (auto* group = qobject_cast<TTabGroup*>(widget))
      return group->TabBar();
  return nullptr;
}
