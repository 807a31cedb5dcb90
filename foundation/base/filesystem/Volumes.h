#pragma once

#include "foundation/base/filesystem/FileTypes.h"
#include "foundation/base/filesystem/Result.h"

#include <istream>
#include <string>
#include <vector>

namespace FS {

// One line of the process's mount table.
struct MountEntry
{
  Zodu::Path mountPoint;
  std::string fileSystemType;
  std::string source; // the device, or a share for network file systems
  bool readOnly = false;
};

// Parses a line of /proc/self/mountinfo; false for a line it cannot read.
bool ParseMountInfoLine(const std::string& line, MountEntry& entry);
// The mount table in /proc/self/mountinfo form. The root is always in it:
// in a chroot or a container whose root is not itself a mount point the
// table has no line for "/", and an unreadable table (no /proc) still has
// the root.
std::vector<MountEntry> ParseMountTable(std::istream& in);
Result<std::vector<MountEntry>> ReadMountTable();

// What a user sees as a volume: a mount of a block device or a network
// share, and the root.
bool IsUserVolume(const MountEntry& mount);
bool IsNetworkFileSystem(const std::string& type);
// Network file systems, loop devices (disk images), optical drives and other
// block devices; unknown for anything else.
VolumeKind VolumeKindOf(const MountEntry& mount);

// Capacities of the volume holding the path, with its kind and flags.
Result<VolumeInfo> DescribeVolume(const Zodu::Path& path);

} // namespace FS
