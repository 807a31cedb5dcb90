#pragma once

// A tab bar that the main window's tab commands (previous, next, a numbered
// tab) can act on even when it is not the file tab group's: a plug-in chain
// window's slot tabs, for one. The previous tab is the one that was current
// before the last change.
class IPrevNextTabBar
{
public:
  virtual ~IPrevNextTabBar() = default;

  virtual int tabCount() const = 0;
  virtual int currentTab() const = 0;
  virtual int previousTab() const = 0;
  virtual void selectTab(int index) = 0;
};
