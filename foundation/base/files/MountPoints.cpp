/*
 * Turns the mountinfo table into a list of mount points and finds the one that holds a path. A
 * table that cannot be opened is passed on as null and yields the root alone.
 */
#include "foundation/base/files/MountPoints.h"

#include <cstring>

std::vector<MountPoint> ParseMountPoints(std::FILE* table)
{
  std::vector<MountPoint> result;
  bool hasRoot = false;
  char line[8192];
  while (table && std::fgets(line, sizeof line, table)) {
    char point[4096];
    // From "36 35 98:0 / /mnt rw - ext4 /dev/sda1" the fifth field gives "/mnt"; the separator
    // leads to "ext4" and "/dev/sda1".
    if (std::sscanf(line, "%*s %*s %*s %*s %4095s", point) != 1)
      continue;
    // The type and source follow the " - " separator.
    const char* separator = std::strstr(line, " - ");
    char type[256] = "", source[4096] = "";
    if (separator)
      std::sscanf(separator + 3, "%255s %4095s", type, source);
    hasRoot = hasRoot || std::strcmp(point, "/") == 0;
    result.push_back({point, type, source});
  }
  if (!hasRoot)
    result.insert(result.begin(), MountPoint{"/", "", ""});
  return result;
}

std::vector<MountPoint> ReadMountPoints()
{
  std::FILE* table = std::fopen("/proc/self/mountinfo", "re");
  std::vector<MountPoint> result = ParseMountPoints(table);
  if (table)
    std::fclose(table);
  return result;
}

MountPoint MountPointOf(const std::vector<MountPoint>& mounts, const std::string& text)
{
  MountPoint best;
  for (const MountPoint& mount : mounts) {
    // The added slash keeps "/mnt2/x" out of "/mnt".
    const bool inside = mount.point == "/" || text == mount.point || text.rfind(mount.point + "/", 0) == 0;
    // On equal length the later mount wins, as it covers the earlier one.
    if (inside && mount.point.size() >= best.point.size())
      best = mount;
  }
  return best;
}
