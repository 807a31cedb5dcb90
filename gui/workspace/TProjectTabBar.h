#pragma once

#include <QHash>
#include <QUuid>
#include <QWidget>

class QMenu;
class QTabBar;
class TActionRegistry;
struct TFileGroup;

// The file groups of the project as tabs, in a row of its own above the
// documents of the edit area; shown while the project has more than one
// group. Choosing a tab makes its group the active one; closing a tab closes
// the group; its context menu is the file-group menu, and over the empty
// part of the bar an Open menu. Each tab carries its group's key as data.
class TProjectTabBar : public QWidget
{
  Q_OBJECT
public:
  explicit TProjectTabBar(QWidget* parent = nullptr);

  QTabBar* TabBar() const { return m_tabBar; }
  int TabIndexOfGroup(const QUuid& key) const;
  TFileGroup* FileGroupOfTab(int index) const;
  // The group's file name when the user chose one, else empty.
  void UpdateTabToolTip(int index);
  // The colour code a tab is painted with: 0 plain, 1 a group with changed files.
  int TabColor(const QUuid& key) const { return m_colors.value(key, 0); }
  // The menu of the bar's empty part: "Open..." (the Open page on file
  // groups, through the registry's "ActOpen"), then the recent files. The
  // caller owns it.
  QMenu* BuildOpenMenu(TActionRegistry* registry);

public slots:
  void _RequestCloseTab(int iTab);
  void _UpdatedFileGroupTitle(QUuid key);
  void _UpdatedFileGroupChangeStatus(const TFileGroup* group);

private:
  void Rebuild();
  void AddGroupTab(const TFileGroup& group);
  void RemoveGroupTab(const QUuid& key);
  void SelectActiveGroup();
  void ShowContextMenu(const QPoint& position);

  QTabBar* m_tabBar;
  QHash<QUuid, int> m_colors;
};
