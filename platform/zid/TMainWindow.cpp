/*
 * Builds a main window around a dock site, which becomes the QMainWindow's central widget and is
 * then owned by it; the widget given to SetCenterWidget goes into the site's dock space instead.
 */
#include "platform/zid/TMainWindow.h"

#include "platform/zid/TActionRegistry.h"
#include "platform/zid/TDockSite.h"
#include "platform/zid/TDockSpace.h"

TMainWindow::TMainWindow(QWidget* parent, const QString& title, const QString& registryName,
                         int registryFlags, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_registry(std::make_unique<TActionRegistry>(registryName, registryFlags)),
      m_site(new TDockSite(this))
{
  setWindowTitle(title);
  setCentralWidget(m_site);
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::SetCenterWidget(QWidget* widget)
{
  m_center = widget;
  m_site->DockSpace()->AddCenter(widget);
}
