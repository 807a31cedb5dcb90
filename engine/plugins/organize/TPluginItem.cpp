/*
 * Implements the nodes of the plug-in tree: each item owns its children and points back to its
 * parent without owning it. Items change place by being taken from one parent and added to
 * another, which keeps the back pointers right. Sorting gives every item a temporary text key,
 * orders the children at each level by it and clears the keys again. The searches walk the tree
 * depth first, and the test for new plug-ins asks the engine's registry each time.
 */
#include "engine/plugins/organize/TPluginItem.h"

#include "engine/plugins/organize/PluginSettings.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"

#include <algorithm>

// Only the six group kinds have an object name; any other kind gives an empty string.
QString GetPluginItemObjectName(EPluginItemKind kind)
{
  switch (kind) {
  case EPluginItemKind::kSpecialGroup:
    return QStringLiteral("pm_specialGroup");
  case EPluginItemKind::kVendor:
    return QStringLiteral("pm_vendor");
  case EPluginItemKind::kCategory:
    return QStringLiteral("pm_category");
  case EPluginItemKind::kPrefix:
    return QStringLiteral("pm_prefix");
  case EPluginItemKind::kFavourites:
    return QStringLiteral("pm_favourites");
  case EPluginItemKind::kRecents:
    return QStringLiteral("pm_recents");
  default:
    return QString();
  }
}

TPluginItem::TPluginItem(TPluginItem* parent, const QString& name, const TPluginRef& plugin,
                         const QIcon& icon, EPluginItemKind kind)
    : m_parent(parent), m_kind(kind), m_name(name), m_icon(icon), m_plugin(plugin)
{
}

// Tests the numeric values of the enumeration, so renumbering the kinds would change what counts
// as a group. The root kind is not in this range, and callers that accept a root test for it
// separately.
bool TPluginItem::IsGroup() const
{
  const int kind = static_cast<int>(m_kind);
  return kind >= 2 && kind <= 7;
}

TPluginItem* TPluginItem::Child(int row) const
{
  return row >= 0 && row < ChildCount() ? m_children[size_t(row)].get() : nullptr;
}

// Takes ownership and sets the parent, replacing whatever the item was constructed with. The child
// must not be null. The returned pointer stays valid while siblings are added or sorted, as only
// the owning pointers move.
TPluginItem* TPluginItem::AddChild(std::unique_ptr<TPluginItem> child)
{
  child->m_parent = this;
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

TPluginItem* TPluginItem::AddChild(const QString& name, const TPluginRef& plugin, const QIcon& icon,
                                   EPluginItemKind kind)
{
  return AddChild(std::make_unique<TPluginItem>(this, name, plugin, icon, kind));
}

// Hands ownership to the caller and clears the parent; dropping the result deletes the whole
// subtree. Later rows move down by one. A row out of range gives null.
std::unique_ptr<TPluginItem> TPluginItem::TakeChild(int row)
{
  if (row < 0 || row >= ChildCount())
    return nullptr;
  std::unique_ptr<TPluginItem> child = std::move(m_children[size_t(row)]);
  m_children.erase(m_children.begin() + row);
  child->m_parent = nullptr;
  return child;
}

// Appends deep copies behind the children already here. The other item must not be this one,
// because the loop runs over the vector that AddChild would make grow.
void TPluginItem::CopyChildrenOf(const TPluginItem& other)
{
  for (const auto& child : other.m_children) {
    TPluginItem* copy = AddChild(child->m_name, child->m_plugin, child->m_icon, child->m_kind);
    copy->m_compressed = child->m_compressed;
    copy->m_merged = child->m_merged;
    copy->m_prefixed = child->m_prefixed;
    copy->CopyChildrenOf(*child);
  }
}

// The leading digit ranks the kinds: Recently Used, Favorites, vendors, categories, special
// groups, then prefix groups and plug-ins mixed by name under "80". The last digit settles equal
// names: a prefix group "Comp" gets "80Comp0" and stands before the QBX 3 plug-in "Comp" with
// "80Comp1" and the QBX 2 one with "80Comp2".
void TPluginItem::BuildSortKeys()
{
  switch (m_kind) {
  case EPluginItemKind::kRecents:
    m_sortKey = "0" + m_name;
    break;
  case EPluginItemKind::kFavourites:
    m_sortKey = "1" + m_name;
    break;
  case EPluginItemKind::kVendor:
    m_sortKey = "2" + m_name;
    break;
  case EPluginItemKind::kCategory:
    m_sortKey = "3" + m_name;
    break;
  case EPluginItemKind::kSpecialGroup:
    m_sortKey = "4" + m_name;
    break;
  case EPluginItemKind::kPrefix:
    m_sortKey = "80" + m_name + "0";
    break;
  default: {
    // Of two plug-ins of one name the QBX 3 one comes first.
    const int type = m_plugin.GetType();
    const char* rank = type == kPluginTypeQbx3 ? "1" : type == kPluginTypeQbx2 ? "2" : "3";
    m_sortKey = "80" + m_name + rank;
    break;
  }
  }
  for (const auto& child : m_children)
    child->BuildSortKeys();
}

void TPluginItem::ClearSortKeys()
{
  m_sortKey.clear();
  for (const auto& child : m_children)
    child->ClearSortKeys();
}

// Needs the keys from BuildSortKeys. The sort is stable, so items with equal keys stay in the
// order in which they were added.
void TPluginItem::SortChildren()
{
  std::stable_sort(m_children.begin(), m_children.end(), [](const auto& a, const auto& b) {
    return a->m_sortKey.compare(b->m_sortKey, Qt::CaseInsensitive) < 0;
  });
  for (const auto& child : m_children)
    child->SortChildren();
}

void TPluginItem::SortTree()
{
  BuildSortKeys();
  SortChildren();
  ClearSortKeys();
}

bool TPluginItem::MatchesFilter(const QRegularExpression& expression) const
{
  // Tests the plug-in's own name, not the item's, which shaping may have shortened or given a
  // group's name in front. Group names are not tested, so a group matches only through a plug-in
  // below it.
  if (!IsGroup())
    return expression.match(m_plugin.GetName()).hasMatch();
  for (const auto& child : m_children)
    if (child->MatchesFilter(expression))
      return true;
  return false;
}

TPluginItem* TPluginItem::FindByPlugin(const TPluginRef& plugin)
{
  // The test for an empty reference keeps groups, which carry none, from matching. A plug-in can
  // be listed more than once; in a sorted tree the copies under Recently Used and Favorites are
  // met first.
  if (!m_plugin.IsEmpty() && m_plugin.GetKey() == plugin.GetKey())
    return this;
  for (const auto& child : m_children)
    if (TPluginItem* found = child->FindByPlugin(plugin))
      return found;
  return nullptr;
}

TPluginItem* TPluginItem::FindGroupOfKind(EPluginItemKind kind)
{
  const int own = static_cast<int>(m_kind);
  // Accepts one value more than IsGroup does, so a search can start at an item that is not itself
  // a group.
  if (own < 1 || own > 7)
    return nullptr;
  if (m_kind == kind)
    return this;
  for (const auto& child : m_children)
    if (child->IsGroup())
      if (TPluginItem* found = child->FindGroupOfKind(kind))
        return found;
  return nullptr;
}

// Looks at direct children only and requires the same kind, unlike GroupOnPath, which matches the
// name alone.
TPluginItem* TPluginItem::FindChildGroup(EPluginItemKind kind, const QString& name) const
{
  for (const auto& child : m_children)
    if (child->m_kind == kind && child->m_name.compare(name, Qt::CaseInsensitive) == 0)
      return child.get();
  return nullptr;
}

int TPluginItem::IndexInParent() const
{
  if (!m_parent)
    return -1;
  for (int i = 0; i < m_parent->ChildCount(); ++i)
    if (m_parent->m_children[size_t(i)].get() == this)
      return i;
  // Reached when an item was constructed with a parent but has not been added to its children.
  return -1;
}

bool IsNewPluginItem(const TPluginItem& item)
{
  if (ClearNewPluginsFlag())
    return false;
  if (!item.IsGroup()) {
    TAudioEngine* engine = GetAudioEngine();
    TPluginInfo entry;
    // Without an engine, or when the key is not registered, the plug-in does not count as new.
    return engine && engine->GetRegistry().Lookup(item.GetPlugin().GetKey(), entry) && entry.IsNew;
  }
  // A group is new as soon as one plug-in at any depth below it is; an empty group is not.
  for (int i = 0; i < item.ChildCount(); ++i)
    if (IsNewPluginItem(*item.Child(i)))
      return true;
  return false;
}
