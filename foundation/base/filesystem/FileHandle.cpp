/*
 * Opens a C stdio stream from a set of flags and closes it, folding flush, stream and close errors
 * into one answer.
 */
#include "foundation/base/filesystem/FileHandle.h"

#include <map>

namespace FS {

namespace {

// The mode texts of the C library's open call. "w" truncates with or
// without the truncate flag.
const std::map<OpenMode, const char*>& modeStrings()
{
  static const std::map<OpenMode, const char*> table{
      {OpenMode::read, "rb"},
      {OpenMode::read | OpenMode::write, "r+b"},
      {OpenMode::read | OpenMode::write | OpenMode::truncate, "w+b"},
      {OpenMode::read | OpenMode::write | OpenMode::append, "a+b"},
      {OpenMode::write, "wb"},
      {OpenMode::write | OpenMode::truncate, "wb"},
      {OpenMode::write | OpenMode::append, "ab"},
  };
  return table;
}

constexpr std::size_t kStdioBufferSize = 16384;

} // namespace

const char* ModeString(OpenMode mode)
{
  // write | append is 16 | 1 = 17 and gives "ab"; append alone is 1, has no entry and gives null.
  auto found = modeStrings().find(mode);
  return found == modeStrings().end() ? nullptr : found->second;
}

FileHandle::FileHandle(const Zodu::Path& path, OpenMode mode)
{
  const char* modeText = ModeString(mode);
  if (!modeText)
    return;
  m_file = std::fopen(path.c_str(), modeText);
  // The buffer must be set before any other operation on the stream.
  if (m_file && !std::ferror(m_file))
    std::setvbuf(m_file, nullptr, _IOFBF, kStdioBufferSize);
}

bool FileHandle::close()
{
  if (!m_file)
    return true;
  bool ok = std::fflush(m_file) == 0 && !std::ferror(m_file);
  // fclose stands left of && so that it runs even after a failed flush.
  ok = std::fclose(m_file) == 0 && ok;
  m_file = nullptr;
  return ok;
}

} // namespace FS
