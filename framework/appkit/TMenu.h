#pragma once

#include <QMenu>

class TAction;

// A menu of commands. In sticky mode a checkable entry toggles without
// closing the menu, so several options can be set in one visit. An embedded
// menu is a plain child widget of a page: it stays shown, and every entry
// runs in place.
class TMenu : public QMenu
{
  Q_OBJECT
public:
  using QMenu::QMenu;

  void AddAction(QAction* action);
  void AddMenu(QMenu* menu);
  QAction* AddSeparator();
  QAction* AddSection(const QString& text);

  void SetSticky(bool sticky) { m_sticky = sticky; }
  bool IsSticky() const { return m_sticky; }
  void SetEmbedded(bool embedded);
  bool IsEmbedded() const { return m_embedded; }

  // Looks an entry up by its object name (command key or menu name), also in sub-menus.
  QMenu* FindSubMenu(const QString& name) const;
  QAction* FindAction(const QString& key) const;

signals:
  void SignalAboutToShowModalMenu();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool m_sticky = false;
  bool m_embedded = false;
};
