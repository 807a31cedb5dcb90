#pragma once

#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QStringList>

class QTreeView;
class QWidget;
class TPluginTreeModel;

// Gives every selected, enabled cell of the column the text ("__delete__"
// empties it). The view's selection lives on the filter proxy; it is mapped
// to the tree model. Re-entry through the model's edit is kept out.
void ApplyCategoryToSelection(TPluginTreeModel& model, QTreeView* view, int column, const QString& text);

// A click on a tree cell: on the Custom Category cell of a plug-in that is
// in a menu, offers the categories in use, "Edit", "Remove" and "Rename
// Category..."; Ctrl-click edits, Alt-click empties the selection's cells.
// Refused with a message while the menus are sorted by vendor only.
void ClickOnCustomCategory(TPluginTreeModel& model, QTreeView* view, int sortMode,
                           const QModelIndex& viewIndex);

// The custom categories of the registered plug-ins, trimmed, each once,
// sorted without regard to case.
QStringList GetCategoryNamesInUse();

// Replaces every occurrence of find inside every custom category by
// replacement (trimmed); nothing for an empty replacement or one equal to
// find. Answers the keys of the changed plug-ins.
QList<QByteArray> RenameCustomCategories(const QString& find, const QString& replacement,
                                         Qt::CaseSensitivity sensitivity);

// Lets the user bind a shortcut to the command that places the plug-in of a
// tree row into the master section (titled with the plug-in's name); the
// binding is stored and applied to the master-section window's commands at
// once. False for a row that is not a plug-in.
bool EditPluginShortcut(TPluginTreeModel& model, QWidget* parent, const QModelIndex& sourceIndex);
