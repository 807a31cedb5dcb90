#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

class QMenu;
class TAbstractTabPanel;
class TDockSpace;
class TFileTabGroup;

// The base of the main window's edit area, the centre in which the file tab
// groups live: what the dock system asks of it when it makes file tab groups
// and finds file tabs.
class TAbstractEditArea : public QWidget
{
  Q_OBJECT
public:
  using QWidget::QWidget;

  // The file tab of a file item key, null when the edit area has none.
  virtual TAbstractTabPanel* FindTabPanel(const QByteArray& name) const = 0;
  // The widget the main window puts in its centre.
  virtual QWidget* CenterPart() { return this; }
  // The dock space whose groups follow its number of groups (null when none).
  virtual TDockSpace* ActiveDockSpace() const { return nullptr; }
  // Menus the file tab group's buttons open; owned by the group's button.
  virtual QMenu* CreateFileTypePrecedenceMenu(TFileTabGroup* group) { return nullptr; }
  virtual QMenu* CreateTabGroupMenu(TFileTabGroup* group) { return nullptr; }
  // The group's precedence entries and centre-button icon follow its precedence.
  virtual void UpdatePrecedenceUi(TFileTabGroup* group) {}
  // A group's tabs were checked: the checks of every other group go.
  virtual void ResetCheckedFileItemsExcept(TFileTabGroup* group) {}

  // Widgets whose showing waits until an arrangement is complete: queued
  // while the edit area rebuilds its tab groups, shown together afterwards
  // (those deleted meanwhile are skipped).
  void ShowLate(QWidget* widget) { m_lateWidgets << widget; }
  void ShowLateWidgets();

public slots:
  // A file tab group's current tab changed.
  virtual void _SelectedFileTab(int index) {}

private:
  QList<QPointer<QWidget>> m_lateWidgets;
};
