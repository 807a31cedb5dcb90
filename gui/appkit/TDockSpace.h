#pragma once

#include "framework/appkit/StoredDockLayout.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

class QSplitter;
class TAbstractTabPanel;
class TTabGroup;
class TTaggedInputStream;
class TTaggedOutputStream;

using BBlockTabSignals = bool;

// An area of tab groups arranged by splitters (nested, each horizontal or
// vertical), or one centre widget. Groups are made by the window manager's
// tab-group factory, so the edit area gets file tab groups and tool docks
// plain ones. The layout is a tagged section: it is read whole and checked
// before anything changes, so a damaged layout leaves the area as it was.
class TDockSpace : public QWidget
{
  Q_OBJECT
public:
  explicit TDockSpace(QWidget* parent = nullptr);
  ~TDockSpace() override;

  // The widget alone fills the area; the tab groups go (their panels stay alive, parentless).
  void AddCenter(QWidget* center);
  QWidget* Center() const { return m_center; }

  // A new group after the last one (the first one fills the area).
  TTabGroup* AddTabGroup(const QByteArray& key1 = {}, const QByteArray& key2 = {});
  // Where a group docks relative to the whole area.
  enum EDockPosition
  {
    kLeft = 0,
    kRight = 1,
    kBelow = 3,
    kFill = 4 // the first group of an empty area; elsewhere, the same as kRight
  };
  TTabGroup* AddTabGroupAtEdge(EDockPosition edge, const QByteArray& key1 = {}, const QByteArray& key2 = {});
  // A new group beside the group, split in the orientation.
  TTabGroup* Split(TTabGroup* group, Qt::Orientation orientation, const QByteArray& key1 = {},
                   const QByteArray& key2 = {});
  // Where a new group docks: at the position beside a group of this area,
  // or beside the whole area when none is named.
  struct TDockLocation
  {
    TTabGroup* area = nullptr;
    EDockPosition position = kFill;
  };
  TTabGroup* DockTabGroup(const TDockLocation& location, const QByteArray& key1 = {},
                          const QByteArray& key2 = {});
  // Removes the group; its panels stay alive, parentless.
  void RemoveTabGroup(TTabGroup* group);
  // Every group, in layout order.
  QList<TTabGroup*> TabGroups() const;
  TTabGroup* FindTabGroup(const QByteArray& key1) const;

  // Docks the panel into the group, else the current group; with no group
  // at all, the first group is built first.
  TTabGroup* Dock(TAbstractTabPanel* panel, TTabGroup* group = nullptr);
  void UnDock(TAbstractTabPanel* panel);
  TAbstractTabPanel* FindTabPanel(const QByteArray& name) const;

  // The stamped group while it exists, else the first one; null without groups.
  TTabGroup* CurrentTabGroup() const;
  void StampActiveTabGroup(TTabGroup* group);
  TTabGroup* FindStampedActiveTabGroup() const;

  // One group shown alone, and back.
  void ToggleMaximizedState(TTabGroup* group);
  bool IsAreaMaximized(const TTabGroup* group) const;

  QByteArray CaptureLayout() const;
  void CaptureLayout(TTaggedOutputStream& stream) const;
  // False (and nothing changed) for a damaged or foreign layout. Tabs whose
  // panel cannot be made any more are dropped. With the tab signals blocked
  // the groups say nothing while they are built (the tabs of a site not in
  // view must not activate their files).
  bool RestoreLayout(const QByteArray& bytes);
  bool RestoreLayout(TTaggedInputStream& stream, BBlockTabSignals blockTabSignals = false);

  // The keys of the tab groups a stored layout holds, in layout order; false for a damaged layout.
  struct TTabGroupKeys
  {
    QByteArray key1, key2;
  };
  static bool TabGroupKeysInLayout(TTaggedInputStream& stream, QList<TTabGroupKeys>* keys);

signals:
  void SignalNewNumberOfTabGroups(int count);

private:
  using TNode = TStoredDockNode;
  TTabGroup* MakeGroup(const QByteArray& key1, const QByteArray& key2);
  TTabGroup* SplitBeside(TTabGroup* group, Qt::Orientation orientation, bool before, const QByteArray& key1,
                         const QByteArray& key2);
  void SetRoot(QWidget* root);
  void Clear();
  void Collapse(QSplitter* splitter);
  void NotifyCount();
  static void CollectKeys(const TNode& node, QList<TTabGroupKeys>* keys);
  QWidget* BuildNode(const TNode& node);

  QPointer<QWidget> m_root;
  QPointer<QWidget> m_center;
  QPointer<TTabGroup> m_stamped;
  QPointer<TTabGroup> m_maximized;
  bool m_blockTabSignals = false;
};
