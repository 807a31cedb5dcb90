/*
 * Arranges tab groups as a tree of splitters below one root widget, or shows a single centre
 * widget in their place; the two exclude each other. Groups come from MakeGroup and are then
 * placed in the tree, and a splitter left with one child is folded away by Collapse. TabGroups
 * walks the tree afresh for each query, so no separate list has to be kept in step. A restored
 * layout is read whole into TNode records before the old tree is cleared and BuildNode makes the
 * new widgets.
 */
#include "gui/appkit/TDockSpace.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/StoredDockLayout.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TTabGroup.h"
#include "gui/appkit/TWindowManager.h"

#include <QSplitter>
#include <QStringList>
#include <QVBoxLayout>

#include <vector>

namespace {

// CaptureLayout writes this header and RestoreLayout compares it; with another text here, layouts
// stored before would be refused.
const char* const kHeader = "DockSpace";

} // namespace

TDockSpace::TDockSpace(QWidget* parent) : QWidget(parent)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TDockSpace::~TDockSpace()
{
  // A dying space announces nothing: its owner may be half destroyed already.
  blockSignals(true);
  // Blocking the space does not cover its groups, which Clear is about to empty one panel at a
  // time.
  for (TTabGroup* group : TabGroups())
    group->blockSignals(true);
  Clear();
}

// The layout holds one item, the root. An earlier root is not taken out here, so callers come with
// an empty space.
void TDockSpace::SetRoot(QWidget* root)
{
  m_root = root;
  if (root)
    layout()->addWidget(root);
}

void TDockSpace::Clear()
{
  for (TTabGroup* group : TabGroups())
    while (group->count())
      group->RemovePanel(group->widget(0));
  // A centre is handed back, not deleted: it leaves without a parent, so from here on its owner
  // has to keep or delete it.
  if (m_center && m_center == m_root) {
    layout()->removeWidget(m_center);
    m_center->setParent(nullptr);
    m_center->hide();
  } else
    delete m_root;
  m_root = nullptr;
  m_center = nullptr;
}

void TDockSpace::AddCenter(QWidget* center)
{
  if (center == m_center)
    return;
  // Asked before Clear empties the tree; the count is announced only if groups gave way. A null
  // centre just empties the space.
  const bool hadGroups = !TabGroups().isEmpty();
  Clear();
  m_center = center;
  if (center) {
    center->setParent(this);
    SetRoot(center);
    center->show();
  }
  if (hadGroups)
    NotifyCount();
}

// The new group is not in the tree yet: TabGroups lists it only once the caller has placed it.
// Null from the factory is passed on.
TTabGroup* TDockSpace::MakeGroup(const QByteArray& key1, const QByteArray& key2)
{
  ITabGroupFactory* factory = g_windowManager ? g_windowManager->Factories().tabGroup.get() : nullptr;
  TTabGroupFactory plain;
  TTabGroup* group = (factory ? factory : &plain)->CreateTabGroup(this, key1, key2);
  if (group && m_blockTabSignals)
    group->blockSignals(true);
  return group;
}

TTabGroup* TDockSpace::AddTabGroup(const QByteArray& key1, const QByteArray& key2)
{
  if (m_center)
    Clear();
  TTabGroup* group = MakeGroup(key1, key2);
  if (!group)
    return nullptr;
  if (!m_root)
    SetRoot(group);
  else if (auto* splitter = qobject_cast<QSplitter*>(m_root))
    splitter->addWidget(group);
  else {
    // A lone group becomes the first child of a new row. The row takes over the layout place
    // first, since a widget moved into a splitter drops out of the layout.
    QWidget* old = m_root;
    auto* row = new QSplitter(Qt::Horizontal, this);
    layout()->replaceWidget(old, row);
    m_root = row;
    row->addWidget(old);
    row->addWidget(group);
  }
  group->show();
  NotifyCount();
  return group;
}

// The group spans the whole edge: with the row [A, B] as root, kBelow makes the column [[A, B],
// new], while kLeft reuses the row as [new, A, B].
TTabGroup* TDockSpace::AddTabGroupAtEdge(EDockPosition edge, const QByteArray& key1, const QByteArray& key2)
{
  if (!m_root || m_root == m_center)
    return AddTabGroup(key1, key2);
  const Qt::Orientation orientation = edge == kBelow ? Qt::Vertical : Qt::Horizontal;
  TTabGroup* group = MakeGroup(key1, key2);
  if (!group)
    return nullptr;
  auto* splitter = qobject_cast<QSplitter*>(m_root);
  if (!splitter || splitter->orientation() != orientation) {
    QWidget* old = m_root;
    splitter = new QSplitter(orientation, this);
    layout()->replaceWidget(old, splitter);
    m_root = splitter;
    splitter->addWidget(old);
    old->show();
  }
  if (edge == kLeft)
    splitter->insertWidget(0, group);
  else
    splitter->addWidget(group);
  group->show();
  NotifyCount();
  return group;
}

TTabGroup* TDockSpace::Split(TTabGroup* group, Qt::Orientation orientation, const QByteArray& key1,
                             const QByteArray& key2)
{
  return SplitBeside(group, orientation, false, key1, key2);
}

TTabGroup* TDockSpace::DockTabGroup(const TDockLocation& location, const QByteArray& key1,
                                    const QByteArray& key2)
{
  if (!location.area)
    return AddTabGroupAtEdge(location.position, key1, key2);
  return SplitBeside(location.area, location.position == kBelow ? Qt::Vertical : Qt::Horizontal,
                     location.position == kLeft, key1, key2);
}

// A parent splitter that runs the same way takes the new group directly, which avoids a needless
// level; otherwise a new splitter takes the group's place and holds both. For a group at index 1,
// before inserts at 1 and pushes it to 2, else the new one goes to 2.
TTabGroup* TDockSpace::SplitBeside(TTabGroup* group, Qt::Orientation orientation, bool before,
                                   const QByteArray& key1, const QByteArray& key2)
{
  if (!group || group->DockSpace() != this || !TabGroups().contains(group))
    return nullptr;
  TTabGroup* added = MakeGroup(key1, key2);
  if (!added)
    return nullptr;
  auto* parent = qobject_cast<QSplitter*>(group->parentWidget());
  if (parent && parent->orientation() == orientation)
    parent->insertWidget(parent->indexOf(group) + (before ? 0 : 1), added);
  else {
    auto* splitter = new QSplitter(orientation);
    if (parent)
      parent->replaceWidget(parent->indexOf(group), splitter);
    else {
      layout()->replaceWidget(group, splitter);
      m_root = splitter;
      splitter->setParent(this);
    }
    splitter->addWidget(group);
    splitter->insertWidget(before ? 0 : 1, added);
  }
  group->show();
  added->show();
  NotifyCount();
  return added;
}

void TDockSpace::RemoveTabGroup(TTabGroup* group)
{
  if (!group || !TabGroups().contains(group))
    return;
  // The other groups are hidden while this one is maximized; toggling first brings them back
  // before it goes.
  if (m_maximized == group)
    ToggleMaximizedState(group);
  while (group->count())
    group->RemovePanel(group->widget(0));
  // Read before the delete, which also takes the group out of the splitter, so that Collapse sees
  // the new count.
  auto* parent = qobject_cast<QSplitter*>(group->parentWidget());
  if (group == m_root)
    m_root = nullptr;
  delete group;
  if (parent)
    Collapse(parent);
  NotifyCount();
}

// A splitter left with one child gives its place to that child.
void TDockSpace::Collapse(QSplitter* splitter)
{
  if (splitter->count() > 1)
    return;
  QWidget* only = splitter->count() ? splitter->widget(0) : nullptr;
  auto* outer = qobject_cast<QSplitter*>(splitter->parentWidget());
  if (only) {
    if (outer)
      outer->replaceWidget(outer->indexOf(splitter), only);
    else {
      layout()->replaceWidget(splitter, only);
      only->setParent(this);
      m_root = only;
    }
    only->show();
  } else if (splitter == m_root)
    m_root = nullptr;
  delete splitter;
  // Only an emptied splitter leaves its outer one shorter; a child that moved up fills the same
  // place.
  if (!only && outer)
    Collapse(outer);
}

QList<TTabGroup*> TDockSpace::TabGroups() const
{
  QList<TTabGroup*> groups;
  // Children are pushed last to first, so [A, [B, C], D] gives A, B, C, D. Without a root the one
  // entry is null, which both casts refuse, and the list stays empty.
  std::vector<QWidget*> todo{m_root};
  while (!todo.empty()) {
    QWidget* w = todo.back();
    todo.pop_back();
    if (auto* group = qobject_cast<TTabGroup*>(w))
      groups << group;
    else if (auto* splitter = qobject_cast<QSplitter*>(w))
      for (int i = splitter->count() - 1; i >= 0; --i)
        todo.push_back(splitter->widget(i));
  }
  return groups;
}

TTabGroup* TDockSpace::FindTabGroup(const QByteArray& key1) const
{
  for (TTabGroup* group : TabGroups())
    if (group->Key() == key1)
      return group;
  return nullptr;
}

// The panel may land in another group than the one asked for: one that is not in this tree gives
// way to the current group, or to a new one, which also clears a centre away.
TTabGroup* TDockSpace::Dock(TAbstractTabPanel* panel, TTabGroup* group)
{
  if (!panel)
    return nullptr;
  if (!group || !TabGroups().contains(group))
    group = CurrentTabGroup();
  if (!group)
    group = AddTabGroup();
  if (!group)
    return nullptr;
  group->AddPanel(panel);
  return group;
}

void TDockSpace::UnDock(TAbstractTabPanel* panel)
{
  for (TTabGroup* group : TabGroups())
    group->RemovePanel(panel);
}

TAbstractTabPanel* TDockSpace::FindTabPanel(const QByteArray& name) const
{
  for (TTabGroup* group : TabGroups())
    for (int i = 0; i < group->count(); ++i)
      if (group->widget(i)->PanelName() == name)
        return group->widget(i);
  return nullptr;
}

// The stamp counts only while its group is in the tree; otherwise the first group stands in, or
// null if there is none.
TTabGroup* TDockSpace::CurrentTabGroup() const
{
  const QList<TTabGroup*> groups = TabGroups();
  if (m_stamped && groups.contains(m_stamped))
    return m_stamped;
  return groups.value(0);
}

void TDockSpace::StampActiveTabGroup(TTabGroup* group)
{
  m_stamped = group;
}

TTabGroup* TDockSpace::FindStampedActiveTabGroup() const
{
  return m_stamped;
}

bool TDockSpace::IsAreaMaximized(const TTabGroup* group) const
{
  return group && m_maximized == group;
}

// Restores every group if this one is already maximized, is null or is not in the tree.
void TDockSpace::ToggleMaximizedState(TTabGroup* group)
{
  const QList<TTabGroup*> groups = TabGroups();
  const bool maximize = group && m_maximized != group && groups.contains(group);
  m_maximized = maximize ? group : nullptr;
  for (TTabGroup* g : groups) {
    const bool shown = !maximize || g == group;
    g->setVisible(shown);
    // Splitters whose groups are all hidden hide too, so the group fills the area.
    for (QWidget* p = g->parentWidget(); p && p != this; p = p->parentWidget())
      if (shown)
        p->show();
  }
  // With the row [[A, B], [C, D]] and A maximized, B, C and D are hidden already; this pass climbs
  // from A and hides the column [C, D], which would otherwise keep its share of the row.
  if (maximize)
    for (QWidget* p = group->parentWidget(); p && p != this; p = p->parentWidget())
      if (auto* splitter = qobject_cast<QSplitter*>(p))
        for (int i = 0; i < splitter->count(); ++i)
          if (!splitter->widget(i)->isAncestorOf(group) && splitter->widget(i) != group)
            splitter->widget(i)->hide();
}

// Sent once the tree is complete, so a receiver that calls TabGroups sees the new state.
void TDockSpace::NotifyCount()
{
  emit SignalNewNumberOfTabGroups(TabGroups().size());
}

namespace {

// Section "nod" of a node: "spl" splitter or group; a splitter has "ori" and
// its children as "nod" 0..n-1 with their sizes "siz" 0..n-1; a group has
// the tags of TTabGroup::CaptureLayout.
void WriteNode(TTaggedOutputStream& stream, QWidget* w)
{
  if (auto* splitter = qobject_cast<QSplitter*>(w)) {
    stream.SetValue(true, "spl");
    stream.SetValue(int(splitter->orientation()), "ori");
    const QList<int> sizes = splitter->sizes();
    stream.SetValue(splitter->count(), "cnt");
    for (int i = 0; i < splitter->count(); ++i) {
      // Written before the child's section opens, so the size stays among the splitter's own tags.
      stream.SetValue(sizes.value(i), "siz", i);
      TTaggedSectionScope child(stream, "nod", i);
      WriteNode(stream, splitter->widget(i));
    }
  } else if (auto* group = qobject_cast<TTabGroup*>(w)) {
    stream.SetValue(false, "spl");
    group->CaptureLayout(stream);
  }
}

} // namespace

// A centre gives "cen" true and no node, groups give "cen" false and "nod", an empty space "cen"
// false alone. The centre widget itself is not stored.
void TDockSpace::CaptureLayout(TTaggedOutputStream& stream) const
{
  stream.SetValue(m_center && m_center == m_root, "cen");
  if (m_root && m_root != m_center) {
    TTaggedSectionScope root(stream, "nod");
    WriteNode(stream, m_root);
  }
}

QByteArray TDockSpace::CaptureLayout() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, kHeader);
  CaptureLayout(stream);
  return stream.GetAsByteArray();
}

QWidget* TDockSpace::BuildNode(const TNode& node)
{
  if (node.splitter) {
    auto* splitter = new QSplitter(node.orientation);
    for (const TNode& child : node.children)
      if (QWidget* w = BuildNode(child))
        splitter->addWidget(w);
    // Comes after the children, since setSizes reaches only widgets the splitter already has.
    splitter->setSizes(node.sizes);
    return splitter;
  }
  TTabGroup* group = MakeGroup(node.key1, node.key2);
  if (!group)
    return nullptr;
  ITabPanelFactory* factory = g_windowManager ? g_windowManager->Factories().tabPanel.get() : nullptr;
  for (int i = 0; i < node.tabs.size(); ++i) {
    const QByteArray name = node.tabs[i].toUtf8();
    const TContent content =
        node.files[i] == QLatin1String("1") ? TContent("File", name) : FindTabPanelContent(name);
    // Tool windows come through the manager, which reuses the registered ones.
    bool notFound = false;
    TAbstractTabPanel* panel = nullptr;
    if (content.IsFile())
      panel = factory ? factory->CreateTabPanel(content, &notFound) : nullptr;
    else if (g_windowManager)
      panel = g_windowManager->ToolPanel(name);
    if (panel)
      group->AddPanel(panel);
  }
  // Checked against the tabs really made: with three stored, current 2 and one dropped, count() is
  // 2 and the index is not applied.
  if (node.current >= 0 && node.current < group->count())
    group->setCurrentIndex(node.current);
  return group;
}

bool TDockSpace::RestoreLayout(TTaggedInputStream& stream, BBlockTabSignals blockTabSignals)
{
  TNode root;
  const bool center = stream.GetValue(false, "cen");
  bool hasRoot = false;
  {
    TTaggedSectionScope scope(stream, "nod");
    hasRoot = scope.Exists();
    // Read whole before Clear, so a damaged node returns false with the present tree untouched.
    if (hasRoot && !ReadStoredDockNode(stream, root))
      return false;
  }
  if (center)
    return true; // the centre is the owner's own; it stays
  Clear();
  if (hasRoot) {
    m_blockTabSignals = blockTabSignals;
    QWidget* built = BuildNode(root);
    m_blockTabSignals = false;
    if (built) {
      built->setParent(this);
      SetRoot(built);
      built->show();
    }
    // Splitters emptied by dropped tabs keep their groups; empty groups are the owner's to remove.
    if (auto* splitter = qobject_cast<QSplitter*>(m_root))
      Collapse(splitter);
    // Lifted once the panels are in and the tree has settled, so the groups do not announce their
    // own filling; the space's count signal below still goes out.
    if (blockTabSignals)
      for (TTabGroup* group : TabGroups())
        group->blockSignals(false);
  }
  NotifyCount();
  return true;
}

// Reads the keys without making a widget. A layout without a node succeeds and adds none; on
// failure the list is left as it was.
bool TDockSpace::TabGroupKeysInLayout(TTaggedInputStream& stream, QList<TTabGroupKeys>* keys)
{
  TNode root;
  TTaggedSectionScope scope(stream, "nod");
  if (!scope.Exists())
    return true;
  if (!ReadStoredDockNode(stream, root))
    return false;
  CollectKeys(root, keys);
  return true;
}

// Goes through the children in order, as TabGroups does, so the keys follow the order of the
// groups.
void TDockSpace::CollectKeys(const TNode& node, QList<TTabGroupKeys>* keys)
{
  if (!node.splitter) {
    keys->append({node.key1, node.key2});
    return;
  }
  for (const TNode& child : node.children)
    CollectKeys(child, keys);
}

bool TDockSpace::RestoreLayout(const QByteArray& bytes)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kHeader))
    return false;
  return RestoreLayout(stream);
}
