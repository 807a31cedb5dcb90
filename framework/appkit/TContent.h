#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

// What a tool window is and for which document kinds it is meant: its name
// and the set of categories ("Common", "Wave", "File", ...). A file tab's
// content holds the category "File" and the file item's key as its name.
struct TContent
{
  TContent() = default;
  TContent(const QByteArray& category, const QByteArray& name) : categories({category}), name(name) {}
  TContent(const QSet<QByteArray>& categories, const QByteArray& name) : categories(categories), name(name) {}

  bool IsEmpty() const { return name.isEmpty(); }
  bool IsFile() const { return categories.contains("File"); }

  QSet<QByteArray> categories;
  QByteArray name;
};

// Tool-window name -> content, filled once by the main window at start-up.
extern QHash<QByteArray, TContent> g_tabPanelRegistry;
// Category sort key (TagSortKey) -> priority; higher sorts first.
extern QHash<QByteArray, int> g_tabPanelSortPriority;

// One key for a list of categories, independent of their order.
QByteArray TagSortKey(QList<QByteArray> categories);
// The registered content of a name, or an empty content.
TContent FindTabPanelContent(const QByteArray& name);
// The sort priority of a content's categories; 0 when none is registered.
int TabPanelSortPriority(const TContent& content);
