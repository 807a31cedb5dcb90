#pragma once

#include "framework/appkit/IPrevNextTabBar.h"

#include <QMap>
#include <QProxyStyle>
#include <QTabBar>
#include <QToolBar>
#include <QVariant>

class TPluginWindow;

// The tabs of a chain window: one per slot of the effect chain, whose data
// is the slot (a montage slot's id, a master-section slot's index), and in
// a montage window a last add tab with the data -1 and no text. It keeps
// the pressed tab and each tab's slot as they were at the last press, so
// that a drag can be told apart from where it started. The main window's
// tab commands reach it as the active plug-in window's tab bar.
class TPluginTabBar : public QTabBar, public IPrevNextTabBar
{
  Q_OBJECT

public:
  explicit TPluginTabBar(TPluginWindow* window);

  QSize minimumSizeHint() const override;

  int PressedTab() const { return m_pressedTab; }
  // The slot a tab stood for at the last press, or -1.
  int SlotAtPress(int tab) const { return m_tabToSlot.value(tab, -1); }
  int tabCount() const override { return count(); }
  // The bar's own index: it also moves while the window blocks the bar's
  // signals, which the recorded current tab does not see.
  int currentTab() const override { return currentIndex(); }
  int previousTab() const override { return m_previousTab; }
  void selectTab(int index) override { setCurrentIndex(index); }
  // Ends the hover look of a tab after a menu opened from it.
  void SimulateHoverLeave();

protected:
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void RecordSlots();

  TPluginWindow* m_window;
  int m_pressedTab = -1;
  QMap<int, int> m_tabToSlot;
  int m_currentTab = -1;
  int m_previousTab = -1;
};

// The look of a plug-in tab bar, which owns it: an outer and an inner frame band
// around a dark centre, and tabs set a little lower.
class TPluginTabBarStyle : public QProxyStyle
{
  Q_OBJECT

public:
  static constexpr int kTopInset = 2;
  static constexpr int kBottomInset = 2;
  static constexpr int kMargin = 1;

  TPluginTabBarStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

// The tool bar at the top of a chain window that holds its tab bar.
class TPluginSelectionBar : public QToolBar
{
  Q_OBJECT

public:
  // Made by TPluginWindow::CreateSelectionBar, which puts its tab bar in.
  TPluginSelectionBar(TPluginWindow* window, int context);

  TPluginTabBar* TabBar() const { return m_tabBar; }
  int Context() const { return m_context; }

  // Refills the tabs from the chain (or the master section) and selects
  // the tab of slotToSelect, or the chain's current row.
  void UpdateTabs(int context, int slotToSelect);
  int TabOfSlot(const QVariant& slot) const;
  void SelectSlot(const QVariant& slot);
  bool IsSlotCurrent(const QVariant& slot) const;
  // Puts the tabs in the chain's order after the chain was reordered.
  void ReorderTabs();

private:
  TPluginWindow* m_window;
  int m_context;
  TPluginTabBar* m_tabBar;
};

// The main window's tab commands on the active plug-in window.
// Moves by step tabs (wrapping), then raises the window; false without one.
bool SwitchPluginTab(int step);
// Selects a tab by index: past the end the first, below 0 the last.
void SelectPluginTab(int index);
