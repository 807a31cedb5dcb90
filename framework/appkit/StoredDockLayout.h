#pragma once
// The stored layout of a dock site and its dock space as data, without the
// windows: what the document project reads of a file group's arrangement
// (the windows' dock site writes and restores it, gui/appkit/TDockSite.h).

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <vector>

class TTaggedInputStream;

// The header text of a stored dock-site layout.
inline constexpr char kDockSiteLayoutHeader[] = "DockSite";

// A node of a stored dock-space layout as read, before anything is built:
// a splitter with its children, or a tab group with its tabs.
struct TStoredDockNode
{
  bool splitter = false;
  Qt::Orientation orientation = Qt::Horizontal;
  QList<int> sizes;
  std::vector<TStoredDockNode> children;
  QByteArray key1, key2;
  QStringList tabs, files;
  int current = -1;
};

// Reads the node at the stream's place with its children; false for a
// damaged or too deep one.
bool ReadStoredDockNode(TTaggedInputStream& stream, TStoredDockNode& node, int depth = 0);

// A stored dock-site layout with the same tab groups (new ids) and sizes but
// no tool windows and no file tabs; empty for empty or damaged bytes.
QByteArray DockSiteLayoutWithoutFileTabs(const QByteArray& bytes);
