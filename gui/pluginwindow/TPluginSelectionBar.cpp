/*
 * Shows a window's plug-in slots as tabs and keeps them in step with the montage chain or the
 * master section. Montage tabs carry their slot id as tab data, with -1 for the add tab, so slots
 * are found by data and not by position. UpdateTabs refills the bar with its signals blocked,
 * while ReorderTabs only moves existing tabs into the chain's order. Clicks lead to a tab change
 * or to the window's slot menu, and the commands at the end step through the tabs of the window
 * that PluginWindows finds.
 */
#include "gui/pluginwindow/TPluginSelectionBar.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TopWindows.h"
#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowLook.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QStyleOptionTabBarBase>

#include <memory>

namespace {

// Negative on purpose of the lookup: TabOfSlot turns down slots below 0 and so never returns the
// add tab.
constexpr int kAddTabData = -1;

QRect PointRect(const QPoint& global)
{
  return QRect(global, QSize(1, 1));
}

} // namespace

// --- TPluginTabBar ---

TPluginTabBar::TPluginTabBar(TPluginWindow* window) : QTabBar(window), m_window(window)
{
  setObjectName(QStringLiteral("TPluginTabBar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setExpanding(false);
  auto* style = new TPluginTabBarStyle;
  // QWidget::setStyle does not take ownership; as a child of the tab bar the style is deleted with
  // it.
  style->setParent(this);
  setStyle(style);
  setBackgroundRole(QPalette::Window);
  m_currentTab = currentIndex();
  // Changes made while the bar's signals are blocked, as during a refill, do not reach this
  // handler, so the pair describes the last change that was signalled.
  connect(this, &QTabBar::currentChanged, this, [this](int index) {
    m_previousTab = m_currentTab;
    m_currentTab = index;
  });
}

QSize TPluginTabBar::minimumSizeHint() const
{
  // The small width lets the window become narrower than its tabs; the height stays the one
  // QTabBar needs.
  return QSize(20, QTabBar::minimumSizeHint().height());
}

void TPluginTabBar::SimulateHoverLeave()
{
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(this, &leave);
  update();
}

void TPluginTabBar::wheelEvent(QWheelEvent* event)
{
  // The wheel never switches tabs.
  event->ignore();
}

void TPluginTabBar::RecordSlots()
{
  // Keeps the slot order as it was before a press that may turn into a drag. Tabs with data 7, 9
  // and -1 give 0 to 7 and 1 to 9; the add tab is left out.
  m_tabToSlot.clear();
  for (int tab = 0; tab < count(); ++tab) {
    const int slot = tabData(tab).toInt();
    if (slot != kAddTabData)
      m_tabToSlot.insert(tab, slot);
  }
}

void TPluginTabBar::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton) {
    QTabBar::mousePressEvent(event);
    return;
  }
  const int tab = tabAt(event->pos());
  if (tab >= 0) {
    RecordSlots();
    // UpdateTabs gives the add tab no text and a slot without plug-in "...", so an empty text
    // identifies the add tab.
    if (tabText(tab).isEmpty()) {
      // The add tab opens the plug-in menu at once; in a montage window it
      // never becomes current.
      if (m_window->GetContext() == PluginUiContext::kMasterSection)
        setCurrentIndex(tab);
      m_window->ShowSlotMenu(PointRect(event->globalPos()), tab, true);
      return;
    }
  }
  m_pressedTab = tab;
  QTabBar::mousePressEvent(event);
}

void TPluginTabBar::contextMenuEvent(QContextMenuEvent* event)
{
  const int tab = tabAt(event->pos());
  if (tab < 0)
    return;
  if (m_window->GetContext() == PluginUiContext::kMasterSection) {
    setCurrentIndex(tab);
  } else {
    const auto chainSlots =
        MontageChainAnswers().MontageChainSlots(m_window->GetMontage(), m_window->GetChainId());
    // The add tab follows the slot tabs: with three slots, tabs 0 to 2 become current and tab 3
    // does not.
    if (tab < int(chainSlots.size()))
      setCurrentIndex(tab);
  }
  const bool addTab = tabData(tab).toInt() == kAddTabData;
  m_window->ShowSlotMenu(PointRect(event->globalPos()), addTab ? -1 : tab, addTab);
}

// --- TPluginTabBarStyle ---

TPluginTabBarStyle::TPluginTabBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TPluginTabBarStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const
{
  const auto* base = qstyleoption_cast<const QStyleOptionTabBarBase*>(option);
  // Only the strip behind the tabs is painted here; all other primitives go to Fusion.
  if (element != PE_FrameTabBarBase || !base || base->version < 2) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The strip spans the whole option width, not just the tabs. The three fills lie over each
  // other: the frame colour stays visible at the sides, the title colour above and below the dark
  // middle.
  const QRect outer(base->tabBarRect.topLeft(), QSize(option->rect.width(), base->tabBarRect.height() - 1));
  painter->fillRect(outer, PluginWindowLook::FrameColour());
  const QRect inner = outer.adjusted(kMargin, 0, -kMargin, 0);
  painter->fillRect(inner, PluginWindowLook::InactiveTitleColour());
  painter->fillRect(inner.adjusted(0, kTopInset, 0, -kBottomInset), option->palette.brush(QPalette::Dark));
}

int TPluginTabBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                    const QWidget* widget) const
{
  const int value = QProxyStyle::pixelMetric(metric, option, widget);
  // Adds exactly the height that drawControl takes away at the top, so a tab's visible part keeps
  // its size. Change both together.
  return metric == PM_TabBarTabVSpace ? value + kTopInset : value;
}

void TPluginTabBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
  const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
  if (element != CE_TabBarTab || !tab || tab->version < 3) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // The option is const, so a copy is shifted. Only the first of several tabs also gives up the
  // left margin.
  QStyleOptionTab moved(*tab);
  moved.rect.setTop(moved.rect.top() + kTopInset);
  if (tab->position == QStyleOptionTab::Beginning)
    moved.rect.setLeft(moved.rect.left() + kMargin);
  QProxyStyle::drawControl(element, &moved, painter, widget);
}

// --- TPluginSelectionBar ---

TPluginSelectionBar::TPluginSelectionBar(TPluginWindow* window, int context)
    : QToolBar(window), m_window(window), m_context(context), m_tabBar(new TPluginTabBar(window))
{
  setObjectName(QStringLiteral("TPluginSelectionBar"));
  setAllowedAreas(Qt::TopToolBarArea);
  setMovable(false);
  setIconSize(QSize(16, 16));
  m_tabBar->setProperty("_zid_SwitchTabOnRelease", true);
  m_tabBar->setDocumentMode(true);
  m_tabBar->setMinimumWidth(20);
  m_tabBar->setMovable(false);
  m_tabBar->setFocusPolicy(Qt::NoFocus);
  addWidget(m_tabBar);
}

void TPluginWindow::CreateSelectionBar(int context)
{
  m_selectionBar = new TPluginSelectionBar(this, context);
  TPluginTabBar* tabs = m_selectionBar->TabBar();
  connect(tabs, &QTabBar::currentChanged, this, &TPluginWindow::_SelectedTab);
  connect(tabs, &QTabBar::tabMoved, this, &TPluginWindow::_TabMoved);
  addToolBar(Qt::TopToolBarArea, m_selectionBar);
  // Tool bars added to the top area after this start on a new row below the tabs.
  addToolBarBreak(Qt::TopToolBarArea);
  // While the master section moves its slots the tabs wait, then follow
  // the new order at once.
  if (context == PluginUiContext::kMasterSection)
    if (QObject* master = PluginWindowNeighbours().MasterSection()) {
      // MasterSection() yields a plain QObject, so these connections go by signature text: a
      // renamed signal or slot shows up only at run time.
      connect(master, SIGNAL(SignalBeginReorderSlots()), this, SLOT(_BeginReorderSlots()));
      connect(master, SIGNAL(SignalEndReorderSlots(bool, int)), this, SLOT(_EndReorderSlots(bool, int)));
    }
}

void TPluginSelectionBar::UpdateTabs(int context, int slotToSelect)
{
  if (m_window->IsReorderingSlots())
    return;
  const int toSelect = TabOfSlot(slotToSelect);
  const IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  {
    // Adding and removing tabs would otherwise emit currentChanged and run _SelectedTab on a
    // half-filled bar.
    const QSignalBlocker blocker(m_tabBar);
    if (PluginUiContext::IsMontage(context)) {
      QObject* montage = m_window->GetMontage();
      const int chainId = m_window->GetChainId();
      const std::vector<TChainSlot> chainSlots =
          montage ? MontageChainAnswers().MontageChainSlots(montage, chainId) : std::vector<TChainSlot>();
      if (!montage) {
        while (m_tabBar->count() > 0)
          m_tabBar->removeTab(0);
      } else {
        // The former add tab is reused as a slot tab. With three slots before and now, four tabs
        // lose the first one, a new add tab is appended, and the loop below rewrites tabs 0 to 2
        // completely.
        const int n = int(chainSlots.size());
        // The slot tabs first, then the add tab.
        while (m_tabBar->count() > n)
          m_tabBar->removeTab(0);
        while (m_tabBar->count() < n)
          m_tabBar->addTab(QString());
        const int add = m_tabBar->addTab(QString());
        m_tabBar->setTabData(add, kAddTabData);
        m_tabBar->setTabIcon(add, Icon(QStringLiteral("plus 16")));
        m_tabBar->setTabWhatsThis(add, QString());
        for (int i = 0; i < n; ++i) {
          const TChainSlot& slot = chainSlots[size_t(i)];
          m_tabBar->setTabText(i, slot.holdsPlugin ? slot.displayName : QStringLiteral("..."));
          // Clears the plus icon that a former add tab still has.
          m_tabBar->setTabIcon(i, QIcon());
          m_tabBar->setTabData(i, slot.id);
          m_tabBar->setTabWhatsThis(
              i, QCoreApplication::translate(
                     "TPluginWindow", "Right click on a tab to open the plug-in menu.<p>If several tabs are "
                                      "displayed, you can click and drag to reorder them."));
        }
      }
      // A requested slot wins over the montage's current row; without either the index is -1,
      // which QTabBar ignores.
      const int current = toSelect >= 0
                              ? toSelect
                              : (montage ? MontageChainAnswers().MontageCurrentRow(montage, chainId) : -1);
      m_tabBar->setCurrentIndex(current);
    } else {
      neighbours.MasterSectionFillTabs(m_tabBar);
    }
  }
  // The blocked signals told the window nothing, so its command bar is updated explicitly.
  m_window->_UpdateCommandBarControls();
  if (!PluginUiContext::IsMontage(context)) {
    // Looked up again because the master section has just filled the tabs. The blocker is gone by
    // now, so a changed selection is signalled to the window.
    const int tab = TabOfSlot(slotToSelect);
    if (tab >= 0)
      m_tabBar->setCurrentIndex(tab);
  }
}

int TPluginSelectionBar::TabOfSlot(const QVariant& slot) const
{
  if (slot.toInt() < 0)
    return -1;
  for (int tab = 0; tab < m_tabBar->count(); ++tab)
    if (m_tabBar->tabData(tab) == slot)
      return tab;
  return -1;
}

void TPluginSelectionBar::SelectSlot(const QVariant& slot)
{
  for (int tab = 0; tab < m_tabBar->count(); ++tab)
    if (m_tabBar->tabData(tab) == slot) {
      m_tabBar->setCurrentIndex(tab);
      return;
    }
}

bool TPluginSelectionBar::IsSlotCurrent(const QVariant& slot) const
{
  for (int tab = 0; tab < m_tabBar->count(); ++tab)
    if (m_tabBar->tabData(tab) == slot)
      return tab == m_tabBar->currentIndex();
  return false;
}

void TPluginSelectionBar::ReorderTabs()
{
  QObject* montage = m_window->GetMontage();
  if (!montage)
    return;
  const std::vector<TChainSlot> chainSlots =
      MontageChainAnswers().MontageChainSlots(montage, m_window->GetChainId());
  int slotTabs = 0;
  for (int tab = 0; tab < m_tabBar->count(); ++tab)
    slotTabs += m_tabBar->tabData(tab).toInt() != kAddTabData;
  // With unequal counts, moving tabs cannot produce the chain's order, so the bar is left alone.
  if (int(chainSlots.size()) != slotTabs)
    return;
  // Keeps tabMoved from reaching _TabMoved, which would otherwise hear of these moves as well as
  // the user's.
  const QSignalBlocker blocker(m_tabBar);
  // Tabs before p are already final, so the search starts at p. Tabs 5, 7, 9 and a chain 9, 5, 7:
  // the first pass moves tab 2 to 0, and the other passes find their tabs in place.
  for (int p = 0; p < slotTabs; ++p)
    for (int tab = p; tab < slotTabs; ++tab)
      if (m_tabBar->tabData(tab).toInt() == chainSlots[size_t(p)].id) {
        if (tab != p)
          m_tabBar->moveTab(tab, p);
        break;
      }
}

// --- tab commands ---

namespace {

// The tab bar of the plug-in window the tab commands act on, when it has tabs.
IPrevNextTabBar* TabsOf(TPluginWindow* window)
{
  TPluginSelectionBar* bar = window ? window->GetSelectionBar() : nullptr;
  return bar && bar->TabBar()->tabCount() > 0 ? bar->TabBar() : nullptr;
}

// Past the end is the first tab, below 0 the last.
int Wrapped(int index, int count)
{
  // Goes to an end, not by remainder: with five tabs, 5 and 7 both give 0, and -1 gives 4.
  return index >= count ? 0 : index < 0 ? count - 1 : index;
}

} // namespace

bool SwitchPluginTab(int step)
{
  TPluginWindow* window = PluginWindows::FindPluginWindow();
  if (!window)
    return false;
  // A window without tabs is still raised and counts as success; only a missing window returns
  // false.
  if (IPrevNextTabBar* tabs = TabsOf(window))
    tabs->selectTab(Wrapped(tabs->currentTab() + step, tabs->tabCount()));
  RaiseTopWindow(window, true);
  return true;
}

void SelectPluginTab(int index)
{
  // Unlike SwitchPluginTab this takes an absolute index and does not raise the window.
  if (IPrevNextTabBar* tabs = TabsOf(PluginWindows::FindPluginWindow()))
    tabs->selectTab(Wrapped(index, tabs->tabCount()));
}
