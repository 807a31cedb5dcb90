#pragma once
// The "File Type Precedence" entries of a file tab group: "No Priority" and
// one entry per document kind, made once per group and shared by its centre
// button's menu and its options menu, and the centre button's icon that
// shows the precedence.
#include <QString>

class QAction;
class QMenu;
class QObject;
class TDocFactory;
class TFileTabGroup;

// Each entry runs the receiver's slot "_SetTabGroupAffinity()".
QAction* CreateNoPriorityAction(QObject* receiver, TFileTabGroup* group);
QAction* CreateFileTypeAction(QObject* receiver, TFileTabGroup* group, TDocFactory* factory);
// The section "File Type Precedence" with "No Priority" and the entries of
// the audio-file, montage and podcast kinds that exist, in this order.
void AddFileTypePrecedenceEntries(QMenu* menu, QObject* receiver, TFileTabGroup* group);
QMenu* CreateFileTypePrecedenceMenu(QObject* receiver, TFileTabGroup* group);
// Checks the entries that match the group's precedence and sets its icon.
void UpdatePrecedenceUi(TFileTabGroup* group);

// The precedence after the entry of the value was checked or unchecked:
// -1 ("No Priority") for the value -1, and whenever no kind or every
// editable kind would be left.
int ChangedPrecedence(int mask, int value, bool checked, int editableMask);
// The centre button's icon for a precedence; empty when it stays as it is.
QString PrecedenceIconName(int mask);
