#pragma once

#include <QMenu>

#include <functional>
#include <vector>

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
  // A checkable entry that shows the value and writes it when toggled. The
  // value must outlive the entry (the menu is rebuilt before it goes).
  QAction* AddAndConnectCheckableAction(const QString& text, bool& value, const QString& whatsThis = {});

  // Check functions re-evaluate the enabled or checked state of entries that
  // depend on others; a menu that stores them runs them all after every
  // chosen entry (_ExecuteCheckFunctions). A menu that does not store them
  // runs a function once, when it is added.
  void SetStoreCheckFunctions(bool store) { m_storeCheckFunctions = store; }
  bool StoresCheckFunctions() const { return m_storeCheckFunctions; }
  void AddCheckFunctions(std::function<void()> check);
  void ClearCheckFunctions() { m_checkFunctions.clear(); }

  void SetSticky(bool sticky) { m_sticky = sticky; }
  bool IsSticky() const { return m_sticky; }
  void SetEmbedded(bool embedded);
  bool IsEmbedded() const { return m_embedded; }

  // Looks an entry up by its object name (command key or menu name), also in sub-menus.
  QMenu* FindSubMenu(const QString& name) const;
  QAction* FindAction(const QString& key) const;

public slots:
  void _ExecuteCheckFunctions();

signals:
  void SignalAboutToShowModalMenu();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool m_sticky = false;
  bool m_embedded = false;
  bool m_storeCheckFunctions = false;
  std::vector<std::function<void()>> m_checkFunctions;
};
