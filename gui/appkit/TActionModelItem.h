#pragma once
// One row of the shortcut editor's command tree: the root, a category of
// commands (a name and an icon), or a command of a registry (its key).
#include <QByteArray>
#include <QIcon>
#include <QString>

#include <memory>
#include <vector>

class TActionRegistry;

class TActionModelItem
{
public:
  TActionModelItem() = default;
  TActionModelItem(const QString& name, const QIcon& icon) : m_name(name), m_icon(icon) {}
  TActionModelItem(const QByteArray& key, int menuOptions, TActionRegistry* registry, bool fixedMenu)
      : m_name(QString::fromUtf8(key)), m_key(key), m_menuOptions(menuOptions), m_registry(registry),
        m_fixedMenu(fixedMenu)
  {
  }

  TActionModelItem* Append(std::unique_ptr<TActionModelItem> child);
  // By name, ignoring case; every level below too when deep.
  void SortChildren(bool deep);

  const QString& Name() const { return m_name; }
  const QIcon& Icon() const { return m_icon; }
  const QByteArray& Key() const { return m_key; }
  bool IsCommand() const { return !m_key.isEmpty(); }
  // 1: the command may be placed in menus; 0: it may not.
  int MenuOptions() const { return m_menuOptions; }
  TActionRegistry* Registry() const { return m_registry; }
  bool IsFixedMenu() const { return m_fixedMenu; }
  TActionModelItem* Parent() const { return m_parent; }
  int ChildCount() const { return int(m_children.size()); }
  TActionModelItem* Child(int row) const { return m_children[size_t(row)].get(); }
  int Row() const;

private:
  QString m_name;
  QIcon m_icon;
  QByteArray m_key;
  int m_menuOptions = 0;
  TActionRegistry* m_registry = nullptr;
  bool m_fixedMenu = false;
  TActionModelItem* m_parent = nullptr;
  std::vector<std::unique_ptr<TActionModelItem>> m_children;
};
