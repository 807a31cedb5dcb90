#pragma once

#include "foundation/base/ZoduPath.h"

#include "foundation/base/filesystem/FlagSet.h"

#include <cstdint>

namespace FS {

// The kind of a file-system object; the numbers are fixed.
enum class FileType : std::int32_t
{
  none = 0, // also the type of the end marker of a walk
  regular = 1,
  directory = 2,
  symlink = 3,
  block = 4,
  character = 5,
  socket = 6,
  unknown = 8
};

// Maps an st_mode file type; a named pipe counts as unknown.
FileType FileTypeOfMode(std::uint32_t mode);

// One object met during a directory walk.
struct DirectoryEntry
{
  Zodu::Path path;
  FileType type = FileType::none;

  bool operator==(const DirectoryEntry& other) const { return type == other.type && path == other.path; }
};

// Flags of a walk; none lists the immediate children only.
enum class IterationOption : std::uint32_t
{
  none = 0,
  recursive = 1,
  // A symbolic link to a directory is walked into as well.
  followSymlinks = 2
};

template <> struct IsFlagSet<IterationOption> : std::true_type
{
};

enum class VolumeKind : std::int32_t
{
  unknown = 0,
  disk = 1,
  diskImage = 2,
  opticalDisc = 3,
  network = 4
};

struct VolumeInfo
{
  VolumeKind kind = VolumeKind::unknown;
  std::uint64_t totalCapacity = 0;
  std::uint64_t availableCapacity = 0;
  bool ejectable = false;
  bool removable = false;
  bool external = false;
  bool readOnly = true;
};

} // namespace FS
