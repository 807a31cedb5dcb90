#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTabBar>
#include <QUuid>
#include <QWidget>

class QHBoxLayout;
class QStackedWidget;
class QTabBar;
class TAbstractTabPanel;
class TDockSpace;
class TTaggedInputStream;
class TTaggedOutputStream;

// A group of tab panels: a tab bar over a stack of panels. Its two keys are
// given by whoever creates it (the edit area keys its file tab groups) and
// are stored with its layout.
class TTabGroup : public QWidget
{
  Q_OBJECT
public:
  TTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2);
  ~TTabGroup() override;

  const QByteArray& Key() const { return m_key1; }
  const QByteArray& SecondKey() const { return m_key2; }
  TDockSpace* DockSpace() const { return m_space; }

  // Adds the panel as a tab (at the end for a negative index); a panel of
  // another group leaves that group first.
  int AddPanel(TAbstractTabPanel* panel, int index = -1);
  // Takes the panel out; it is hidden and parentless afterwards (not deleted).
  void RemovePanel(TAbstractTabPanel* panel);
  int count() const;
  TAbstractTabPanel* widget(int index) const;
  int IndexOf(const TAbstractTabPanel* panel) const;
  int currentIndex() const;
  void setCurrentIndex(int index);
  TAbstractTabPanel* CurrentPanel() const { return widget(currentIndex()); }
  // Shows and selects the tab of the panel.
  void ForceShowTab(TAbstractTabPanel* panel);
  // The file item key of a file tab (its panel name), null for a tool window.
  QUuid TabUuid(int index) const;
  int TabIndexFromUuid(const QUuid& key) const;
  // Takes the tab's title and icon from its panel again.
  void RefreshTab(int index);
  // Shows or removes the turning busy mark at the start of the tab, while
  // a long operation runs on what the tab shows.
  void SetBusySpin(int index, bool on);
  bool IsBusySpinning(int index) const;
  // The tab that was current before the current one, or -1.
  int IndexLastActivatedTab() const { return m_lastIndex; }
  QTabBar* TabBar() const { return m_tabBar; }
  // A widget placed at the right end of the tab bar (owned by the group).
  void SetCornerWidget(QWidget* widget);
  QWidget* CornerWidget() const { return m_corner; }
  // The platform's own control widget for the corner; plain groups have none.
  virtual QWidget* ControlWidget() const { return nullptr; }
  // Which tab becomes current when the current one is removed.
  virtual QTabBar::SelectionBehavior SelectionOnRemove() const { return QTabBar::SelectRightTab; }

  // The group's layout: keys, tabs (name and whether a file) and the current tab.
  void CaptureLayout(TTaggedOutputStream& stream) const;

signals:
  void currentChanged(int index);
  void SignalTabCountChanged(int count);

protected:
  // A group whose options change keeps them in its second key, so that its layout stores them.
  void SetSecondKey(const QByteArray& key) { m_key2 = key; }
  // Called whenever a tab came or went, before the signal: a group's own
  // state follows its tabs even while others block its signals.
  virtual void TabCountChanged() {}

private:
  void OnCurrentChanged(int index);

  TDockSpace* m_space;
  QByteArray m_key1;
  QByteArray m_key2;
  QTabBar* m_tabBar;
  QStackedWidget* m_stack;
  QHBoxLayout* m_header;
  QPointer<QWidget> m_corner;
  int m_lastIndex = -1;
  int m_current = -1;
};
