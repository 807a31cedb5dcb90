#include "gui/appkit/ToolWindowDecoration.h"

#include "framework/appkit/WorkspaceOptions.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

constexpr int kGripHeight = 5;

class TToolWindowDecoration : public QObject
{
public:
  explicit TToolWindowDecoration(QDockWidget& dock) : QObject(&dock), m_dock(&dock)
  {
    dock.installEventFilter(this);
    // A move changes which docks stand alone: every dock looks again.
    connect(&dock, &QDockWidget::topLevelChanged, this, [] { ApplyToolWindowOptions(); });
    connect(&dock, &QDockWidget::dockLocationChanged, this, [] { ApplyToolWindowOptions(); });
    connect(&dock, &QDockWidget::visibilityChanged, this, [] { ApplyToolWindowOptions(); });
    // A floating tool window hears of no deactivation when its main window
    // takes the focus back: the focus itself is followed.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
      if (IsWhole())
        ApplyOpacity();
    });
  }

  void Apply()
  {
    if (!IsWhole())
      return;
    ApplyTitle();
    ApplyOpacity();
  }

  static std::vector<QPointer<TToolWindowDecoration>>& All()
  {
    static std::vector<QPointer<TToolWindowDecoration>> all;
    return all;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (IsWhole())
        ApplyOpacity();
      break;
    default:
      break;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // False while the dock is being destroyed: its widget part still tells of
  // its hiding then.
  bool IsWhole() const { return qobject_cast<const QDockWidget*>(static_cast<QObject*>(m_dock)); }

  // Alone on its side: docked, and no other shown dock shares its tabs.
  bool IsIsolated() const
  {
    auto* site = qobject_cast<QMainWindow*>(m_dock->parentWidget());
    if (!site || m_dock->isFloating())
      return false;
    const QList<QDockWidget*> tabbed = site->tabifiedDockWidgets(m_dock);
    return std::none_of(tabbed.begin(), tabbed.end(), [](QDockWidget* other) { return !other->isHidden(); });
  }

  void ApplyTitle()
  {
    const bool grip = IsIsolated() && !WorkspaceOptions().showTabOfIsolatedToolWindows;
    if (grip == (m_dock->titleBarWidget() != nullptr))
      return;
    if (!grip) {
      QWidget* old = m_dock->titleBarWidget();
      m_dock->setTitleBarWidget(nullptr);
      delete old;
      return;
    }
    // A plain widget passes the mouse on to the dock, which moves and
    // floats by it as by its title bar.
    auto* strip = new QWidget(m_dock);
    strip->setObjectName(QStringLiteral("ToolWindowGrip"));
    strip->setFixedHeight(kGripHeight);
    strip->setBackgroundRole(QPalette::Mid);
    strip->setAutoFillBackground(true);
    strip->setToolTip(m_dock->windowTitle());
    m_dock->setTitleBarWidget(strip);
  }

  void ApplyOpacity()
  {
    // A tool window counts as active with its parent (isActiveWindow): only
    // its own activation makes it opaque.
    const bool opaque =
        !m_dock->isFloating() || QApplication::activeWindow() == m_dock || m_dock->underMouse();
    const double opacity = opaque ? 1.0 : InactiveToolWindowOpacity();
    if (!qFuzzyCompare(m_dock->windowOpacity(), opacity))
      m_dock->setWindowOpacity(opacity);
  }

  QDockWidget* m_dock;
};

} // namespace

void FollowToolWindowOptions(QDockWidget& dock)
{
  static const char kFollows[] = "_sonmira_FollowsToolWindowOptions";
  if (dock.property(kFollows).toBool())
    return;
  dock.setProperty(kFollows, true);
  auto* decoration = new TToolWindowDecoration(dock);
  TToolWindowDecoration::All().push_back(decoration);
  decoration->Apply();
}

void ApplyToolWindowOptions()
{
  // A new title bar moves the docks, which tells of it again.
  static bool applying = false;
  if (applying)
    return;
  const QScopedValueRollback<bool> guard(applying, true);
  auto& all = TToolWindowDecoration::All();
  all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
  for (const QPointer<TToolWindowDecoration>& decoration : std::vector(all))
    if (decoration)
      decoration->Apply();
}

double InactiveToolWindowOpacity()
{
  return 1.0 - std::clamp(g_toolWindowTransparency, 10, 90) / 100.0;
}
