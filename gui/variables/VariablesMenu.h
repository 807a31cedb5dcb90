#pragma once
// The menu of the variables a text may hold: the user variables, the
// automatic variables by category with their current values, the text
// snippets, and the entry that opens the variables dialog. The chosen
// entry's code (or snippet) goes into the text at the cursor.
#include <QSharedPointer>

#include <functional>

class QLineEdit;
class QMenu;
class QPoint;
class QWidget;
class TContextualVariableSet;

// The entries insert their text into the edit (replacing its selection).
void FillVariablesMenu(QMenu& menu, const TContextualVariableSet& context, QLineEdit& edit);

// Runs the menu at the point.
void RunVariablesMenu(QLineEdit& edit, const TContextualVariableSet& context, const QPoint& at);

using TVariablesSource = std::function<QSharedPointer<TContextualVariableSet>()>;
// Every line edit below the root that may hold variables and has a hint
// button opens the menu from it, with the values the source gives then.
void InstallVariablesHintMenus(QWidget& root, const TVariablesSource& source);
