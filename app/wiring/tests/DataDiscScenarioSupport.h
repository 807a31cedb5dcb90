#pragma once
// What the data disc scenarios share: the Data CD/DVD window opened from
// the backstage's Tools page, and a drop from the file manager on its tree.
class QString;
class QTreeView;
class TDataCdUi;

namespace TRunningProgram {

// The window's panel; a window an earlier scenario closed is gone first.
TDataCdUi* OpenDataDiscWindow();
// The file or folder dropped on the empty part of the tree, as the window
// system delivers the drag.
void DropFromFileManager(QTreeView& tree, const QString& path);

} // namespace TRunningProgram
