#pragma once

#include <cstdint>

class FNPath;

// Folders found once and kept for the process: the company name that
// application code uses below them, and the application-support folders of
// the user ($XDG_DATA_HOME), of the machine (/usr/local/share) and of the
// network (none on this platform), plus a copy of the host's second
// standard folder. These sit beside the host context they read.
namespace CompanyFolders {

constexpr std::int32_t kUserDomain = 0;
constexpr std::int32_t kLocalDomain = 1;
constexpr std::int32_t kNetworkDomain = 2;
constexpr std::int32_t kHostFolder = 3;

// The host's company name, "Vantorell" without one; fixed once not empty.
const char16_t* companyName();
// The kept folder (no reference added), or null when the platform has none
// or the index is unknown. A missing domain folder is looked up again on
// the next request.
FNPath* folder(std::int32_t index);

} // namespace CompanyFolders

namespace SpecialFolders {

// A new copy of the user's temporary-items folder ($TMPDIR or /tmp), or of
// an empty folder path when there is none.
FNPath* temporaryItems();
// A new copy of the empty folder path that stands for a missing folder.
FNPath* emptyFolder();

} // namespace SpecialFolders
