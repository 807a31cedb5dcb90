#pragma once
// What the data disc scenarios share: the Data CD/DVD window opened from
// the backstage's Tools page, a drop from the file manager on its tree,
// and its Burn button with the Write Data CD/DVD dialog answered.
#include <QStringList>

#include <functional>

class QString;
class QTreeView;
class TDataCdUi;
class TWriteDataCdDialog;

namespace TRunningProgram {

// The window's panel; a window an earlier scenario closed is gone first.
TDataCdUi* OpenDataDiscWindow();
// The file or folder dropped on the empty part of the tree, as the window
// system delivers the drag.
void DropFromFileManager(QTreeView& tree, const QString& path);

// Clicks Burn and answers the Write Data CD/DVD dialog once, as a user
// does: the device whose name holds `device`, the check boxes named in
// `checks` ticked and test mode off where the page shows them, `fill` for
// the rest, a picture, then OK; the dialog shown again is cancelled. False
// when the dialog did not come or did not offer the device.
bool BurnWithDialog(TDataCdUi& panel, const QString& device, const QStringList& checks,
                    const QString& picture, const std::function<void(TWriteDataCdDialog&)>& fill = {});

} // namespace TRunningProgram
