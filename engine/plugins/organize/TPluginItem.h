#pragma once

#include "model/audio/TPluginRef.h"

#include <QIcon>
#include <QRegularExpression>
#include <QString>

#include <memory>
#include <vector>

// The kinds of the nodes of a plug-in tree.
enum class EPluginItemKind : int
{
  kRoot = 1,
  kSpecialGroup = 2,
  kVendor = 3,
  kCategory = 4,
  kPrefix = 5,
  kFavourites = 6,
  kRecents = 7,
  kPlugin = 8
};

// The object name of a submenu made of a group of the kind ("pm_vendor" ...);
// empty for the root, plug-ins and unknown kinds.
QString GetPluginItemObjectName(EPluginItemKind kind);

// A node of the plug-in trees from which the plug-in menus and the tree of
// the plug-in settings are made: a group (recently used, favourites,
// vendor, category, prefix, special) or a plug-in. An item owns its
// children.
class TPluginItem
{
public:
  // The item is not added to the parent's children here (AddChild does).
  TPluginItem(TPluginItem* parent, const QString& name, const TPluginRef& plugin, const QIcon& icon,
              EPluginItemKind kind);
  TPluginItem(const TPluginItem&) = delete;
  TPluginItem& operator=(const TPluginItem&) = delete;

  TPluginItem* GetParent() const { return m_parent; }
  EPluginItemKind GetKind() const { return m_kind; }
  bool IsGroup() const;
  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  const QIcon& GetIcon() const { return m_icon; }
  const TPluginRef& GetPlugin() const { return m_plugin; }
  const QString& GetSortKey() const { return m_sortKey; }

  int ChildCount() const { return int(m_children.size()); }
  TPluginItem* Child(int row) const;
  // Appends an item made with this item as parent; answers it.
  TPluginItem* AddChild(std::unique_ptr<TPluginItem> child);
  // Makes and appends a child.
  TPluginItem* AddChild(const QString& name, const TPluginRef& plugin, const QIcon& icon,
                        EPluginItemKind kind);
  void DeleteChildren() { m_children.clear(); }
  // Takes the child out of the children (the caller owns it then).
  std::unique_ptr<TPluginItem> TakeChild(int row);

  // How the menu builder moved the item (its name tells from where).
  bool IsCompressed() const { return m_compressed; }
  bool IsMerged() const { return m_merged; }
  bool IsPrefixed() const { return m_prefixed; }
  void SetCompressed() { m_compressed = true; }
  void SetMerged() { m_merged = true; }
  void SetPrefixed() { m_prefixed = true; }
  // A deep copy of every child of other, appended here.
  void CopyChildrenOf(const TPluginItem& other);

  void BuildSortKeys();
  void ClearSortKeys();
  // Orders the children of every group of the subtree by their sort keys
  // (without regard to case); builds and clears the keys itself.
  void SortTree();

  // A plug-in: whether the expression matches inside its plug-in name; a
  // group: whether an item below it matches.
  bool MatchesFilter(const QRegularExpression& expression) const;
  TPluginItem* FindByPlugin(const TPluginRef& plugin);
  TPluginItem* FindGroupOfKind(EPluginItemKind kind);
  TPluginItem* FindChildGroup(EPluginItemKind kind, const QString& name) const;
  int IndexInParent() const;

private:
  void SortChildren();

  TPluginItem* m_parent;
  std::vector<std::unique_ptr<TPluginItem>> m_children;
  EPluginItemKind m_kind;
  QString m_name;
  QString m_sortKey;
  QIcon m_icon;
  bool m_compressed = false;
  bool m_merged = false;
  bool m_prefixed = false;
  TPluginRef m_plugin;
};

// Whether the plug-in (or, for a group, one below it) was found new by the
// last scan; never while "clearNewPlugins" is set.
bool IsNewPluginItem(const TPluginItem& item);
