/*
 * Reads the kernel's mount table and describes the volume that holds a path. Each line becomes a
 * MountEntry; the entry with the longest matching mount point is chosen, and its source and file
 * system type give the kind of volume. For block devices, /sys adds whether the disk is removable,
 * external or read-only. Whatever cannot be found out keeps the default values of VolumeInfo.
 */
#include "foundation/base/filesystem/Volumes.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace FS {

namespace {

// Mount points escape blanks, tabs, newlines and backslashes as octal.
std::string unescape(const std::string& text)
{
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      // Three octal digits make one byte: \040 is 32, a blank. The loop's own step then passes the
      // last digit.
      result += char(std::stoi(text.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      result += text[i];
    }
  }
  return result;
}

bool startsWith(const std::string& text, const char* prefix)
{
  return text.rfind(prefix, 0) == 0;
}

// A file that cannot be read gives an empty line, so callers comparing with "1" take it as no.
std::string readFirstLine(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The block device's own folder in /sys, or its disk's for a partition.
std::string sysBlockFolderOf(const std::string& device)
{
  struct stat status;
  if (::stat(device.c_str(), &status) != 0 || !S_ISBLK(status.st_mode))
    return {};
  std::ostringstream link;
  link << "/sys/dev/block/" << major(status.st_rdev) << ":" << minor(status.st_rdev);
  std::error_code code;
  // The link, such as /sys/dev/block/8:1, resolves to the device's real folder, whose path also
  // names the bus it hangs on. For a partition the parent is the disk, where the removable flag is
  // kept.
  std::filesystem::path folder = std::filesystem::canonical(link.str(), code);
  if (code)
    return {};
  if (std::filesystem::exists(folder / "partition", code))
    folder = folder.parent_path();
  return folder.string();
}

// The mount that holds the path: the longest mount point above it.
bool mountOf(const std::string& path, const std::vector<MountEntry>& mounts, MountEntry& found)
{
  std::size_t best = 0;
  bool any = false;
  for (const MountEntry& mount : mounts) {
    const std::string& point = mount.mountPoint.string().stdString();
    // The added slash keeps /mnt/usb from claiming /mnt/usb2/x.
    bool above = point == "/" || path == point || startsWith(path, (point + "/").c_str());
    // For /mnt/usb/x, the point /mnt/usb (8 characters) beats / (1). With equal lengths the later
    // entry wins, since a later mount on the same point hides the earlier one.
    if (above && point.size() >= best) {
      best = point.size();
      found = mount;
      any = true;
    }
  }
  return any;
}

} // namespace

bool ParseMountInfoLine(const std::string& line, MountEntry& entry)
{
  // id parent major:minor root mount-point options [optional...] - type source super-options
  std::istringstream fields(line);
  std::string id, parent, device, root, point, options, field;
  if (!(fields >> id >> parent >> device >> root >> point >> options))
    return false;
  // The number of optional fields varies, so they are skipped up to the lone dash.
  while (fields >> field && field != "-") {
  }
  if (field != "-")
    return false;
  std::string type, source;
  if (!(fields >> type >> source))
    return false;
  // The entry is written after every field has been read; a malformed line leaves it untouched.
  // The text "36 35 8:1 / /mnt/my\040disk ro,noatime - ext4 /dev/sda1 rw" gives the mount point
  // "/mnt/my disk", type ext4, source /dev/sda1, read-only.
  entry.mountPoint = Zodu::Path(unescape(point));
  entry.fileSystemType = type;
  entry.source = unescape(source);
  entry.readOnly = options == "ro" || startsWith(options, "ro,");
  return true;
}

std::vector<MountEntry> ParseMountTable(std::istream& in)
{
  std::vector<MountEntry> mounts;
  std::string line;
  bool hasRoot = false;
  while (std::getline(in, line)) {
    MountEntry entry;
    if (ParseMountInfoLine(line, entry)) {
      hasRoot = hasRoot || entry.mountPoint == Zodu::Path("/");
      mounts.push_back(std::move(entry));
    }
  }
  // The result thus always holds an entry for /, even for an empty table; malformed lines are
  // skipped.
  if (!hasRoot) {
    MountEntry root;
    root.mountPoint = Zodu::Path("/");
    mounts.insert(mounts.begin(), std::move(root));
  }
  return mounts;
}

Result<std::vector<MountEntry>> ReadMountTable()
{
  // If the table cannot be opened, the stream yields no lines and the answer is the single entry
  // for /.
  std::ifstream in("/proc/self/mountinfo");
  return ParseMountTable(in);
}

bool IsNetworkFileSystem(const std::string& type)
{
  static const char* const kNetworkTypes[] = {"nfs",   "nfs4",      "cifs",       "smb3",       "smbfs",
                                              "afs",   "ncpfs",     "9p",         "ceph",       "coda",
                                              "davfs", "glusterfs", "fuse.sshfs", "fuse.rclone"};
  for (const char* network : kNetworkTypes)
    if (type == network)
      return true;
  return false;
}

// Leaves out kernel file systems such as proc, whose source is no device path.
bool IsUserVolume(const MountEntry& mount)
{
  return mount.mountPoint == Zodu::Path("/") || startsWith(mount.source, "/dev/") ||
         IsNetworkFileSystem(mount.fileSystemType);
}

// The order matters: loop and optical devices also begin with /dev/, so the general test comes
// last. An ISO image mounted through a loop device is a diskImage, not an opticalDisc.
VolumeKind VolumeKindOf(const MountEntry& mount)
{
  if (IsNetworkFileSystem(mount.fileSystemType))
    return VolumeKind::network;
  if (startsWith(mount.source, "/dev/loop"))
    return VolumeKind::diskImage;
  if (startsWith(mount.source, "/dev/sr") || mount.fileSystemType == "iso9660" ||
      mount.fileSystemType == "udf")
    return VolumeKind::opticalDisc;
  if (startsWith(mount.source, "/dev/"))
    return VolumeKind::disk;
  return VolumeKind::unknown;
}

Result<VolumeInfo> DescribeVolume(const Zodu::Path& path)
{
  struct statvfs capacity;
  if (::statvfs(path.c_str(), &capacity) != 0)
    return Error::fromSystem(errno);
  VolumeInfo info;
  // Blocks are counted in units of f_frsize: 1000 blocks of 4096 bytes are 4,096,000 bytes.
  // Widening first keeps the product in 64 bits.
  info.totalCapacity = std::uint64_t(capacity.f_blocks) * capacity.f_frsize;
  // f_bavail leaves out the blocks reserved for the superuser.
  info.availableCapacity = std::uint64_t(capacity.f_bavail) * capacity.f_frsize;

  std::error_code code;
  std::string canonical = std::filesystem::canonical(path.c_str(), code).string();
  Result<std::vector<MountEntry>> mounts = ReadMountTable();
  MountEntry mount;
  if (code || !mounts || !mountOf(canonical, mounts.value(), mount))
    return info; // no device to describe: unknown and read-only
  info.kind = VolumeKindOf(mount);
  // Either the mount or the file system as a whole can be read-only, so both are asked.
  bool writableMount = !mount.readOnly && (capacity.f_flag & ST_RDONLY) == 0;
  // A network volume has no block device to look up in /sys.
  if (info.kind == VolumeKind::network) {
    info.readOnly = !writableMount;
    return info;
  }
  std::string device = sysBlockFolderOf(mount.source);
  if (device.empty()) {
    info.kind = VolumeKind::unknown;
    return info;
  }
  info.removable = readFirstLine(device + "/removable") == "1";
  info.ejectable = info.removable || info.kind == VolumeKind::opticalDisc;
  // A disk on USB or FireWire is outside the machine.
  info.external = device.find("/usb") != std::string::npos || device.find("/firewire") != std::string::npos;
  // The device itself may refuse writes, such as a card with its lock set, even on a writable
  // mount.
  info.readOnly = !writableMount || readFirstLine(device + "/ro") == "1";
  return info;
}

} // namespace FS
