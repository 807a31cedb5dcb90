#pragma once

#include "gui/appkit/TTabGroup.h"

#include <QAction>
#include <QHash>
#include <QPointer>
#include <QSet>

class QToolButton;
class TView;

// A tab group of the edit area: its tabs are files. It has a centre button
// (the edit area hangs its file-type menu on it), shown in the middle of the
// group while the group is empty, where it covers no tab; a group with
// tabs offers the same entries in its options menu. It follows the number
// of groups of its dock space. Ctrl+click on tabs checks several files at once;
// commands on "the selected tabs" act on the checked ones.
class TFileTabGroup : public TTabGroup
{
  Q_OBJECT
public:
  TFileTabGroup(TDockSpace* space, const QByteArray& key1, const QByteArray& key2);
  ~TFileTabGroup() override;

  QToolButton* CenterButton() const { return m_centerButton; }
  // As the user chose (g_behaviorAfterClosingTab).
  QTabBar::SelectionBehavior SelectionOnRemove() const override;
  // The key of the file item in the current tab (null when none).
  QUuid CurrentTabKey() const { return TabUuid(currentIndex()); }
  // The view of the file in the tab; null when the tab is none or its file has no view.
  TView* TabView(int index) const;
  // The selected tabs: the checked ones, else the current one alone; empty without tabs.
  QSet<QUuid> CurrentTabSelection() const;
  // Checked file items, shown as highlighted tabs; a removed tab is unchecked.
  void SetFileItemChecked(const QUuid& key, bool checked);
  bool IsFileItemChecked(const QUuid& key) const { return m_checked.contains(key); }
  const QSet<QUuid>& CheckedFileItems() const { return m_checked; }
  void ResetCheckedFileItems();
  int NumberOfTabGroups() const { return m_groupCount; }
  // The file group the tab group belongs to.
  void SetFileGroupKey(const QUuid& key) { m_fileGroupKey = key; }
  const QUuid& FileGroupKey() const { return m_fileGroupKey; }
  // The document types (bits) opened first in this group; -1: no precedence.
  int Precedence() const { return m_precedence; }
  void SetPrecedence(int mask);
  // Commands made once for the group and shared by its menus, by an int key.
  QAction* CachedAction(int key) const { return m_actionCache.value(key); }
  void CacheAction(int key, QAction* action) { m_actionCache.insert(key, action); }

signals:
  // The user checked or unchecked a tab.
  void SignalCheckedFileItemsChanged();

public slots:
  void _NewNumberOfTabGroups(int count);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The context menu of a tab: the file commands for the tab's file.
  void ShowTabMenu(int index, const QPoint& at);
  void resizeEvent(QResizeEvent* event) override;
  void TabCountChanged() override;

private:
  void PlaceCenterButton();
  // "Show Tab If There Is a Single File Window".
  void ShowTabsAsChosen();
  void ShowCheckState(int index);
  void ForgetRemovedTabs();

  QSet<QUuid> m_checked;
  QToolButton* m_centerButton;
  int m_groupCount = 1;
  QUuid m_fileGroupKey;
  int m_precedence;
  QHash<int, QPointer<QAction>> m_actionCache;
};
