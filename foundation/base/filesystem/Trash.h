#pragma once

#include "foundation/base/ZoduPath.h"
#include "foundation/base/filesystem/Result.h"

#include <chrono>

namespace FS {

// The user's trash folder of the freedesktop.org convention:
// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash.
Zodu::Path HomeTrashFolder();

// Moves an item (an absolute path) into the user's trash: the item goes to
// files/ under a free name, and info/<name>.trashinfo records where it came
// from and when. An item on another volume than the trash is refused.
Result<void> MoveToTrash(const Zodu::Path& path);

// The text of a .trashinfo record.
std::string TrashInfoText(const Zodu::Path& originalPath, std::chrono::system_clock::time_point deletion);

} // namespace FS
