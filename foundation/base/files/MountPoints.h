#pragma once

// The process's mount points as the native file system reports volumes: the
// point, its file-system type and its source, in mount order.

#include <cstdio>
#include <string>
#include <vector>

struct MountPoint
{
  std::string point;
  std::string type;
  std::string source;
};

// Reads a table in /proc/self/mountinfo form. The root is always a mount
// point: in a chroot or a container whose root is not itself mounted there
// is no line for "/", and without a table (no /proc) the root stands alone.
std::vector<MountPoint> ParseMountPoints(std::FILE* table);
std::vector<MountPoint> ReadMountPoints();

// The mount that holds the native text: the longest mount point above it.
MountPoint MountPointOf(const std::vector<MountPoint>& mounts, const std::string& text);
