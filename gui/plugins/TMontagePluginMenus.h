#pragma once

#include <QPoint>
#include <QPointer>

class QMenu;

// The plug-in menus of the three montage chains (clip, track, montage
// output): built at their first showing after a change of the plug-in
// organisation, with their "Recently Used" part refreshed at every showing.
// Main thread.
class TMontagePluginMenus
{
public:
  enum EMenu
  {
    kClipMenu = 0,
    kTrackMenu = 1,
    kOutputMenu = 2,
    kMenuCount = 3
  };

  TMontagePluginMenus() = default;
  ~TMontagePluginMenus();
  TMontagePluginMenus(const TMontagePluginMenus&) = delete;
  TMontagePluginMenus& operator=(const TMontagePluginMenus&) = delete;

  void EnsureCreated();
  void MarkDirty();
  // Prepares the menu for its showing at the position and answers it; null
  // when it does not exist.
  QMenu* ShowMenu(int index, const QPoint& position);
  QMenu* ShowClipMenu(const QPoint& position) { return ShowMenu(kClipMenu, position); }
  QMenu* ShowTrackMenu(const QPoint& position) { return ShowMenu(kTrackMenu, position); }
  QMenu* ShowOutputMenu(const QPoint& position) { return ShowMenu(kOutputMenu, position); }
  void DeleteMenus();

  // How often each menu was built and refreshed, for the montage windows'
  // tests.
  int BuildCount(int index) const { return m_builds[index]; }
  int RefreshCount(int index) const { return m_refreshes[index]; }

private:
  QPointer<QMenu> m_menus[kMenuCount];
  bool m_dirty[kMenuCount] = {false, false, false};
  int m_builds[kMenuCount] = {0, 0, 0};
  int m_refreshes[kMenuCount] = {0, 0, 0};
};

// The process-wide holder ("TPluginMenuRegistry").
TMontagePluginMenus& MontagePluginMenus();
