#pragma once

#include "foundation/base/ZoduNonCopyable.h"
#include "foundation/base/ZoduPath.h"

#include "foundation/base/filesystem/FlagSet.h"

#include <cstdint>
#include <cstdio>

namespace FS {

// How a file is opened: a set of flags of which only the combinations of
// ModeString are valid. The numbers are fixed; 2 and 4 are not used.
enum class OpenMode : std::uint32_t
{
  append = 1,
  read = 8,
  write = 16,
  truncate = 32
};

template <> struct IsFlagSet<OpenMode> : std::true_type
{
};

// The C library's mode text of a valid combination, or null.
const char* ModeString(OpenMode mode);

// The C library's buffered stream of one file, or none. Closes it once.
class FileHandle : Zodu::NonCopyable
{
public:
  // Opens the file; the handle stays closed for an invalid mode or a
  // refused open.
  FileHandle(const Zodu::Path& path, OpenMode mode);
  ~FileHandle() { close(); }

  std::FILE* file() const { return m_file; }
  bool isOpen() const { return m_file != nullptr; }
  // Flushes and closes; false when either failed or the stream had an
  // error. Closing a closed handle answers true.
  bool close();

private:
  std::FILE* m_file = nullptr;
};

} // namespace FS
