#include "foundation/base/filesystem/BufferedFileHandle.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace FS {

namespace {

std::uint64_t blockSizeOf(std::FILE* file)
{
  if (!file || std::ferror(file))
    return BufferedFileHandle::kClosedBlockSize;
  int descriptor = fileno(file);
  struct stat status;
  if (descriptor == 0 || fstat(descriptor, &status) != 0)
    return BufferedFileHandle::kDefaultBlockSize;
  return std::min<std::uint64_t>(8 * std::uint64_t(status.st_blksize), BufferedFileHandle::kMaxBlockSize);
}

std::uint64_t sizeOf(std::FILE* file)
{
  if (!file || std::ferror(file))
    return 0;
  off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0)
    return 0;
  off_t end = ftello(file);
  if (fseeko(file, here, SEEK_SET) != 0 || end < 0)
    return 0;
  return std::uint64_t(end);
}

} // namespace

BufferedFileHandle::BufferedFileHandle(const Zodu::Path& path, OpenMode mode) : m_file(path, mode)
{
  m_blockSize = blockSizeOf(m_file.file());
  // A failed allocation throws; the file handle closes on the way out.
  m_buffer = std::make_unique<std::uint8_t[]>(m_blockSize);
  m_growable = HasFlag(mode, OpenMode::write);
  m_readable = HasFlag(mode, OpenMode::read);
  m_appending = HasFlag(mode, OpenMode::append);
  m_size = sizeOf(m_file.file());
}

void BufferedFileHandle::loadBlock()
{
  if (m_loaded)
    return;
  m_loaded = true;
  m_fill = 0;
  std::uint64_t start = blockStart();
  if (m_readable && m_file.isOpen() && start < m_size) {
    std::uint64_t wanted = std::min(m_blockSize, m_size - start);
    if (fseeko(m_file.file(), off_t(start), SEEK_SET) == 0)
      m_fill = std::fread(m_buffer.get(), 1, wanted, m_file.file());
  }
  // Bytes past the loaded ones read as zero, as a hole in the file does.
  std::memset(m_buffer.get() + m_fill, 0, m_blockSize - m_fill);
}

bool BufferedFileHandle::writeOut()
{
  bool ok = true;
  if (m_dirtyTo > m_dirtyFrom && m_file.isOpen()) {
    std::uint64_t count = m_dirtyTo - m_dirtyFrom;
    std::FILE* file = m_file.file();
    ok = fseeko(file, off_t(blockStart() + m_dirtyFrom), SEEK_SET) == 0 &&
         std::fwrite(m_buffer.get() + m_dirtyFrom, 1, count, file) == count && !std::ferror(file);
    m_failed = m_failed || !ok;
  }
  m_dirtyFrom = m_dirtyTo = 0;
  return ok && m_file.isOpen() && !std::ferror(m_file.file());
}

void BufferedFileHandle::enterBlock(std::uint64_t index)
{
  m_blockIndex = index;
  m_loaded = false;
  m_fill = 0;
}

void BufferedFileHandle::moveOn(std::uint64_t count)
{
  m_cursor += count;
  m_position += count;
  if (m_cursor == m_blockSize) {
    writeOut();
    enterBlock(m_blockIndex + 1);
    m_cursor = 0;
  }
  if (m_growable)
    m_size = std::max(m_size, m_position);
}

bool BufferedFileHandle::seek(std::int64_t offset, std::int32_t origin)
{
  std::int64_t base = origin == 1 ? std::int64_t(m_position) : origin == 2 ? std::int64_t(m_size) : 0;
  std::int64_t target = base + offset;
  if (target < 0)
    return false;
  bool ok = true;
  std::uint64_t index = std::uint64_t(target) / m_blockSize;
  if (index != m_blockIndex) {
    ok = writeOut();
    enterBlock(index);
  }
  m_position = std::uint64_t(target);
  if (m_growable && m_position > m_size)
    m_size = m_position;
  m_cursor = m_position % m_blockSize;
  return ok;
}

std::uint64_t BufferedFileHandle::read(void* destination, std::uint64_t count)
{
  if (!m_readable || !m_file.isOpen())
    return 0;
  auto* out = static_cast<std::uint8_t*>(destination);
  std::uint64_t done = 0;
  while (done < count) {
    loadBlock();
    std::uint64_t available = m_fill > m_cursor ? std::min(m_fill - m_cursor, count - done) : 0;
    if (available == 0)
      break;
    std::memcpy(out + done, m_buffer.get() + m_cursor, available);
    done += available;
    moveOn(available);
  }
  return done;
}

std::uint64_t BufferedFileHandle::write(const void* source, std::uint64_t count)
{
  if (!m_growable || !m_file.isOpen() || count == 0)
    return 0;
  if (m_appending && m_position != m_size)
    seek(0, 2);
  const auto* in = static_cast<const std::uint8_t*>(source);
  std::uint64_t done = 0;
  while (done < count) {
    loadBlock();
    std::uint64_t portion = std::min(m_blockSize - m_cursor, count - done);
    std::memcpy(m_buffer.get() + m_cursor, in + done, portion);
    if (m_dirtyTo == m_dirtyFrom) {
      m_dirtyFrom = m_cursor;
      m_dirtyTo = m_cursor + portion;
    } else {
      m_dirtyFrom = std::min(m_dirtyFrom, m_cursor);
      m_dirtyTo = std::max(m_dirtyTo, m_cursor + portion);
    }
    done += portion;
    m_fill = std::max(m_fill, m_cursor + portion);
    moveOn(portion);
  }
  return done;
}

bool BufferedFileHandle::isEof() const
{
  if (m_file.isOpen() && std::feof(m_file.file()))
    return true;
  return m_growable ? false : m_position >= m_size;
}

bool BufferedFileHandle::isGood() const
{
  return m_file.isOpen() && !std::ferror(m_file.file()) && !m_failed;
}

bool BufferedFileHandle::flush()
{
  if (!m_file.isOpen())
    return false;
  bool ok = writeOut();
  return std::fflush(m_file.file()) == 0 && ok && !m_failed;
}

bool BufferedFileHandle::close()
{
  if (!m_file.isOpen())
    return m_closeResult;
  bool ok = writeOut() && !m_failed;
  m_closeResult = m_file.close() && ok;
  return m_closeResult;
}

} // namespace FS
