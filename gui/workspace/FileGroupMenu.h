#pragma once
// The context menu of a file group: save its changed files, close all or
// some of its files, close it or every other group, rename it, export its file names,
// and the recently used files. The project's tab bar shows it.
#include <functional>

class QMenu;
class QPoint;
class QString;
class QWidget;
class TSelectFilesToCloseDialog;
struct TFileGroup;

// The entries, as the data of their actions.
enum EFileGroupMenuEntry
{
  kFileGroupSaveModified = 1,
  kFileGroupCloseAll,
  kFileGroupSelectToClose,
  kFileGroupMakePermanent,
  kFileGroupCloseAndRemove,
  kFileGroupRemoveOthers,
  kFileGroupRename,
  kFileGroupExportNames,
};

// The menu of the group, each entry enabled as the group and the project
// allow; the caller owns it.
QMenu* BuildFileGroupMenu(QWidget* parent, const TFileGroup& group, bool withRecentFiles);
// Runs the menu at the position and carries out the choice.
void ShowFileGroupMenu(QWidget* parent, TFileGroup* group, const QPoint& position, bool withRecentFiles);
// Appends up to count recent files of every kind (all of them for a
// negative count), newest first, each opening its file again.
void UpdateFileMenu(QMenu& menu, int count);
// askName answers the new name for the group's present one (empty: keep it)
// and chooseFiles runs the dialog that picks the files to close (true when
// confirmed); by default the user is asked.
void CarryOutFileGroupEntry(int entry, TFileGroup& group, QWidget* parent,
                            const std::function<QString(const QString&)>& askName = {},
                            const std::function<bool(TSelectFilesToCloseDialog&)>& chooseFiles = {});
