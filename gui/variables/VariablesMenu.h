#pragma once
// The menu of the variables a text may hold: the user variables, the
// automatic variables by category with their current values, the text
// snippets, and the entry that opens the variables dialog. The chosen
// entry's code (or snippet) goes into the text at the cursor.
#include <QList>
#include <QSharedPointer>

#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QWidget;
class TContextualVariableSet;

// The entries insert their text into the edit (replacing its selection).
void FillVariablesMenu(QMenu& menu, const TContextualVariableSet& context, QLineEdit& edit);
void FillVariablesMenu(QMenu& menu, const TContextualVariableSet& context, QPlainTextEdit& edit);

// Runs the menu at the point.
void RunVariablesMenu(QLineEdit& edit, const TContextualVariableSet& context, const QPoint& at);

using TVariablesSource = std::function<QSharedPointer<TContextualVariableSet>()>;
// Every line edit below the root that may hold variables and has a hint
// button opens the menu from it, with the values the source gives then.
void InstallVariablesHintMenus(QWidget& root, const TVariablesSource& source);
// Multi-line fields have no hint button: their context menu offers the same
// menu as "Variables", below the edit entries.
void InstallVariablesContextMenus(const QList<QPlainTextEdit*>& edits, const TVariablesSource& source);
