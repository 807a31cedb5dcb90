#include "gui/appkit/TDockSite.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/StoredDockLayout.h"
#include "gui/appkit/StyledDockTitles.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/appkit/ToolWindowDecoration.h"

#include <QDockWidget>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

const char* const kHeader = kDockSiteLayoutHeader;
constexpr int kMaxPanels = 256;
// A dock dropped on another side reaches its size at the end of its
// placement animation.
constexpr int kPlacementSettleMs = 300;

bool IsSide(int area)
{
  return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea || area == Qt::TopDockWidgetArea ||
         area == Qt::BottomDockWidgetArea;
}

// A docked tool window's minimum width: its own, up to the limit (0: none).
int DockedPanelMinimumWidth(int limit, int panelMinimum)
{
  // A panel without a layout has no measure of its own (-1).
  panelMinimum = qMax(0, panelMinimum);
  return limit > 0 ? qMin(panelMinimum, limit) : panelMinimum;
}

} // namespace

TDockSite::TDockSite(QWidget* parent) : QMainWindow(parent), m_space(new TDockSpace(this))
{
  // A main window is always made a window of its own; inside another
  // widget the site is an ordinary child, shown with its parent.
  if (parent)
    setWindowFlags(Qt::Widget);
  setDockNestingEnabled(true);
  setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
  setCentralWidget(m_space);
}

TDockSite::~TDockSite()
{
  // Tool windows belong to the window manager, not to the dock that shows them.
  for (const QPointer<QDockWidget>& dock : m_docks)
    if (dock && dock->widget()) {
      QWidget* panel = dock->widget();
      dock->setWidget(nullptr);
      panel->hide();
      panel->setParent(nullptr);
    }
}

void TDockSite::AddCompatibleDockableCategory(const QByteArray& category, bool forControlWindows)
{
  if (!m_categories.contains(category))
    m_categories << category;
  m_forControlWindows[category] = forControlWindows;
}

QDockWidget* TDockSite::EnsureDock(TAbstractTabPanel* panel, Qt::DockWidgetArea area)
{
  const QByteArray& name = panel->PanelName();
  QDockWidget* dock = m_docks.value(name);
  if (!dock) {
    dock = new QDockWidget(panel->ShownTitle(), this);
    ShowStyledDockTitle(*dock, panel->Title());
    dock->setObjectName(QString::fromUtf8(name));
    m_docks[name] = dock;
    m_order.removeAll(name);
    m_order << name;
    addDockWidget(area, dock);
    // Moved by the user to another side or floated, a panel whose contents
    // turn takes the orientation of its new shape; a restored layout brings
    // the orientation it had.
    // One request for the moves of one settling (floating a dock also
    // tells of its leaving the side).
    auto* settle = new QTimer(dock);
    settle->setSingleShot(true);
    settle->setInterval(kPlacementSettleMs);
    connect(settle, &QTimer::timeout, dock, [dock] {
      if (auto* tool = qobject_cast<TToolPanel*>(dock->widget()))
        tool->AutoOrientation();
    });
    auto reorient = [this, settle] {
      if (!m_restoringLayout)
        settle->start();
    };
    connect(dock, &QDockWidget::dockLocationChanged, this, reorient);
    connect(dock, &QDockWidget::topLevelChanged, this, reorient);
    FollowToolWindowOptions(*dock);
  }
  if (dock->widget() != panel) {
    dock->setWidget(panel);
    // A panel's own minimum (the markers window asks for 400) could make
    // the window wider than a small screen; docked, it yields instead.
    panel->setMinimumWidth(DockedPanelMinimumWidth(m_panelWidthLimit, panel->minimumSizeHint().width()));
  }
  return dock;
}

void TDockSite::LimitDockedPanelMinimumWidth(int widest)
{
  m_panelWidthLimit = qMax(0, widest);
  // The hint is the panel's own measure; the explicit minimum set here
  // does not change it.
  for (const QPointer<QDockWidget>& dock : m_docks)
    if (QWidget* panel = dock ? dock->widget() : nullptr) {
      const int wanted = DockedPanelMinimumWidth(m_panelWidthLimit, panel->minimumSizeHint().width());
      if (panel->minimumWidth() != wanted)
        panel->setMinimumWidth(wanted);
    }
}

QDockWidget* TDockSite::ShowPanel(TAbstractTabPanel* panel, Qt::DockWidgetArea area)
{
  if (!panel)
    return nullptr;
  QDockWidget* dock = EnsureDock(panel, area);
  dock->show();
  panel->show();
  dock->raise();
  return dock;
}

void TDockSite::ClosePanel(const QByteArray& name)
{
  if (QDockWidget* dock = m_docks.value(name))
    dock->hide();
}

void TDockSite::CloseAllPanels()
{
  for (const QPointer<QDockWidget>& dock : m_docks)
    if (dock)
      dock->hide();
}

QList<QByteArray> TDockSite::PanelNames() const
{
  QList<QByteArray> names;
  for (const QByteArray& name : m_order)
    if (m_docks.value(name))
      names << name;
  return names;
}

int TDockSite::VisibilityStatus(const QByteArray& name, int* placement) const
{
  QDockWidget* dock = m_docks.value(name);
  if (placement)
    *placement = !dock ? kNoPlacement : dock->isFloating() ? kFloating : kDocked;
  if (!dock)
    return 0;
  if (dock->isHidden())
    return 1;
  // A dock behind another in a tabbed stack is open but hidden from view.
  for (QDockWidget* other : tabifiedDockWidgets(dock))
    if (!other->isHidden() && dock->visibleRegion().isEmpty() && !other->visibleRegion().isEmpty())
      return 2;
  return 3;
}

// Tags: "sta" the docks' arrangement, "cnt" and sections "pan" 0..n-1 with
// "nam", "vis", "flo", "are", "siw" and "sih" (the dock's size) and "pst" (the
// panel's own state); section "spa" the dock space.
QByteArray TDockSite::CaptureLayout() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, kHeader);
  stream.SetValue(saveState(), "sta");
  const QList<QByteArray> names = PanelNames();
  stream.SetValue(int(names.size()), "cnt");
  for (int i = 0; i < names.size(); ++i) {
    QDockWidget* dock = m_docks.value(names[i]);
    TTaggedSectionScope section(stream, "pan", i);
    stream.SetValue(names[i], "nam");
    stream.SetValue(!dock->isHidden(), "vis");
    stream.SetValue(dock->isFloating(), "flo");
    stream.SetValue(int(dockWidgetArea(dock)), "are");
    stream.SetValue(dock->width(), "siw");
    stream.SetValue(dock->height(), "sih");
    if (auto* panel = qobject_cast<TAbstractTabPanel*>(dock->widget()))
      stream.SetValue(panel->CaptureState(), "pst");
  }
  {
    TTaggedSectionScope section(stream, "spa");
    m_space->CaptureLayout(stream);
  }
  return stream.GetAsByteArray();
}

QList<TDockSpace::TTabGroupKeys> TDockSite::TabGroupKeysInLayout(const QByteArray& bytes)
{
  QList<TDockSpace::TTabGroupKeys> keys;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kHeader))
    return keys;
  TTaggedSectionScope section(stream, "spa");
  if (section.Exists() && !TDockSpace::TabGroupKeysInLayout(stream, &keys))
    keys.clear();
  return keys;
}

QByteArray TDockSite::LayoutOfPanels(const QList<TPanelPlacement>& panels)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, kHeader);
  stream.SetValue(QByteArray(), "sta"); // the docks take their sides; no saved arrangement
  stream.SetValue(int(panels.size()), "cnt");
  for (int i = 0; i < panels.size(); ++i) {
    TTaggedSectionScope section(stream, "pan", i);
    stream.SetValue(panels[i].name, "nam");
    stream.SetValue(true, "vis");
    stream.SetValue(panels[i].floating, "flo");
    stream.SetValue(int(panels[i].area), "are");
  }
  {
    TTaggedSectionScope section(stream, "spa");
    stream.SetValue(true, "cen");
  }
  return stream.GetAsByteArray();
}

bool TDockSite::RestoreLayout(const TDockSiteLayout& bytes, BRestoreFileContent restoreFileContent,
                              BBlockTabSignals blockTabSignals)
{
  if (!restoreFileContent)
    return RestoreLayout(DockSiteLayoutWithoutFileTabs(bytes), true, blockTabSignals);
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kHeader))
    return false;
  struct TEntry
  {
    QByteArray name;
    bool visible;
    bool floating;
    int area;
    QSize size;
    QByteArray state;
  };
  QList<TEntry> entries;
  const int count = stream.GetValue(0, "cnt");
  if (count < 0 || count > kMaxPanels)
    return false;
  for (int i = 0; i < count; ++i) {
    TTaggedSectionScope section(stream, "pan", i);
    TEntry e{stream.GetValue(QByteArray(), "nam"),
             stream.GetValue(false, "vis"),
             stream.GetValue(false, "flo"),
             stream.GetValue(int(Qt::RightDockWidgetArea), "are"),
             QSize(stream.GetValue(-1, "siw"), stream.GetValue(-1, "sih")),
             stream.GetValue(QByteArray(), "pst")};
    if (!section.Exists() || e.name.isEmpty())
      return false;
    entries << e;
  }
  {
    TTaggedSectionScope section(stream, "spa");
    if (section.Exists() && !m_space->RestoreLayout(stream, blockTabSignals))
      return false;
  }
  const QScopedValueRollback<bool> restoring(m_restoringLayout, true);
  CloseAllPanels();
  for (const TEntry& e : entries) {
    TAbstractTabPanel* panel = g_windowManager ? g_windowManager->ToolPanel(e.name) : nullptr;
    if (!panel)
      continue;
    QDockWidget* dock =
        EnsureDock(panel, IsSide(e.area) ? Qt::DockWidgetArea(e.area) : Qt::RightDockWidgetArea);
    dock->setFloating(e.floating);
    dock->setVisible(e.visible);
    panel->setVisible(true);
    if (!e.state.isEmpty())
      panel->RestoreState(e.state);
  }
  restoreState(stream.GetValue(QByteArray(), "sta"));
  // The docks take their sizes again: the arrangement alone keeps them only
  // for a window of the size it was saved from.
  QList<QDockWidget*> docked;
  QList<int> widths, heights;
  for (const TEntry& e : entries)
    if (QDockWidget* dock = m_docks.value(e.name)) {
      dock->setVisible(e.visible);
      if (e.floating && e.size.isValid())
        dock->resize(e.size);
      else if (e.visible && e.size.isValid()) {
        docked << dock;
        widths << e.size.width();
        heights << e.size.height();
      }
    }
  if (!docked.isEmpty()) {
    resizeDocks(docked, widths, Qt::Horizontal);
    resizeDocks(docked, heights, Qt::Vertical);
  }
  return true;
}
