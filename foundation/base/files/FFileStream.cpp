/*
 * Reads, writes and positions one file through either a raw descriptor or a C FILE, whichever was
 * attached last. For a FILE, m_lastOperation remembers the direction of the last transfer, because
 * the C library requires a reposition between writing and reading. An observer, if set, is asked
 * before each transfer, and the first error stays in m_error. What is attached belongs to the
 * stream, which closes it on the next attach or at its end.
 */
#include "foundation/base/files/FFileStream.h"

#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/ITransferObserver.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

MetaClass FFileStream::metaClassRecord(
    "FFileStream", [] { return static_cast<FObject*>(new FFileStream(0)); }, nullptr,
    &FStream::metaClassRecord);

namespace {

constexpr std::int32_t kChangeWritten = 1;

int originOf(std::int32_t mode)
{
  return mode == FStreamer::kFromCurrent ? SEEK_CUR : mode == FStreamer::kFromEnd ? SEEK_END : SEEK_SET;
}

// The fdopen mode that matches an open descriptor.
const char* streamModeOf(int descriptor)
{
  int flags = fcntl(descriptor, F_GETFL);
  bool append = flags & O_APPEND;
  // Unlike fopen, fdopen does not truncate for "wb", so the file's content survives the
  // duplication.
  switch (flags & O_ACCMODE) {
  case O_WRONLY:
    return append ? "ab" : "wb";
  case O_RDWR:
    return append ? "a+b" : "r+b";
  default:
    return "rb";
  }
}

} // namespace

FFileStream::FFileStream(std::int32_t flags) : m_flags(flags) {}

FFileStream::FFileStream(const FFileStream& other)
    : FStream(other), ISizeableStream(), m_path(other.m_path), m_flags(other.m_flags),
      m_blockSize(other.m_blockSize), m_lastOperation(other.m_lastOperation), m_position(other.m_position),
      m_preallocated(other.m_preallocated)
{
  if (other.m_descriptor >= 0) {
    // The duplicate shares its file offset with the original, so moving one stream moves the
    // other.
    m_descriptor = fcntl(other.m_descriptor, F_DUPFD_CLOEXEC, 0);
  } else if (other.m_file) {
    // Buffered output has to reach the descriptor before it is duplicated, or the copy would start
    // from an offset that lacks it.
    std::fflush(other.m_file);
    int duplicate = fcntl(fileno(other.m_file), F_DUPFD_CLOEXEC, 0);
    if (duplicate >= 0) {
      m_file = fdopen(duplicate, streamModeOf(duplicate));
      if (!m_file)
        ::close(duplicate);
    }
    m_lastOperation = kNoOperation;
  }
  if (!isOpen() && other.isOpen())
    m_error = errno ? errno : EBADF;
}

FFileStream::~FFileStream()
{
  close();
}

void FFileStream::attachFile(std::FILE* file, FPath* path)
{
  close();
  m_file = file;
  m_path = path;
  m_lastOperation = kNoOperation;
}

void FFileStream::attachDescriptor(int descriptor, FPath* path)
{
  close();
  m_descriptor = descriptor;
  m_path = path;
  m_position = 0;
  // A mark left from the previous file would make reserveAhead believe space was already reserved
  // in this one.
  m_preallocated = 0;
  m_lastOperation = kNoOperation;
}

bool FFileStream::close()
{
  if (!isOpen())
    return true;
  // The handle is forgotten even if closing fails, since it must not be used or closed a second
  // time.
  int result = 0;
  if (m_descriptor >= 0) {
    result = ::close(m_descriptor);
    m_descriptor = -1;
  } else {
    result = std::fclose(m_file);
    m_file = nullptr;
  }
  if (result != 0)
    keepError(errno ? errno : EIO);
  // A stream that was open for writing is announced as a change of its
  // file (created or written) by the native file system.
  if (isWritable())
    FNFileSystem::instance().notifyChange(kChangeWritten, m_path.get(), nullptr);
  return result == 0;
}

void FFileStream::keepError(int error)
{
  // Later errors are often consequences of the first, so the first one is kept.
  if (m_error == 0)
    m_error = error;
}

bool FFileStream::observe(std::int32_t count)
{
  if (!m_observer)
    return true;
  // A refusal makes readRaw and writeRaw return -1, which sets it apart from the 0 they return for
  // an error.
  if (!m_observer->mayTransfer(count))
    return false;
  m_observer->setPosition(m_observer->position() + count);
  return true;
}

std::int32_t FFileStream::readRaw(void* buffer, std::int32_t count)
{
  if (!isOpen() || count <= 0)
    return 0;
  if (!observe(count))
    return -1;
  if (m_descriptor >= 0) {
    ssize_t done;
    // A signal can interrupt the call before any byte has moved; that is no error, so it is tried
    // again.
    do
      done = ::read(m_descriptor, buffer, static_cast<std::size_t>(count));
    while (done < 0 && errno == EINTR);
    if (done < 0) {
      keepError(errno);
      return 0;
    }
    m_position += done;
    return static_cast<std::int32_t>(done);
  }
  if (m_lastOperation == kWrite)
    fseeko(m_file, 0, SEEK_CUR);
  std::size_t done = std::fread(buffer, 1, static_cast<std::size_t>(count), m_file);
  if (std::ferror(m_file))
    keepError(errno ? errno : EIO);
  m_lastOperation = kRead;
  return static_cast<std::int32_t>(done);
}

void FFileStream::reserveAhead(std::int32_t count)
{
  if (m_preallocated >= m_position + count)
    return;
  // Reserved past the end without changing the file's length; a refusal only
  // costs speed, so the write goes ahead either way.
  std::int64_t from = std::max(m_preallocated, m_position);
  if (fallocate(m_descriptor, FALLOC_FL_KEEP_SIZE, from, kPreallocationStep) == 0)
    m_preallocated = from + kPreallocationStep;
}

std::int32_t FFileStream::writeRaw(const void* buffer, std::int32_t count)
{
  if (!isOpen() || count <= 0 || !buffer)
    return 0;
  if (!observe(count))
    return -1;
  if (m_descriptor >= 0) {
    if (isUncached())
      reserveAhead(count);
    ssize_t done;
    do
      done = ::write(m_descriptor, buffer, static_cast<std::size_t>(count));
    while (done < 0 && errno == EINTR);
    if (done < 0) {
      keepError(errno);
      return 0;
    }
    m_position += done;
    // Uncached streams push each write to the device before returning. A failed sync is recorded,
    // but the bytes still count as written.
    if (isUncached() && fdatasync(m_descriptor) != 0)
      keepError(errno);
    return static_cast<std::int32_t>(done);
  }
  if (m_lastOperation == kRead)
    fseeko(m_file, 0, SEEK_CUR);
  std::size_t done = std::fwrite(buffer, 1, static_cast<std::size_t>(count), m_file);
  if (std::ferror(m_file))
    keepError(errno ? errno : EIO);
  m_lastOperation = kWrite;
  return static_cast<std::int32_t>(done);
}

std::int64_t FFileStream::seek(std::int64_t position, std::int32_t mode)
{
  if (!isOpen())
    return -1;
  if (m_observer) {
    if (mode == kFromStart)
      m_observer->setPosition(position);
    else if (mode == kFromCurrent)
      m_observer->setPosition(m_observer->position() + position);
  }
  if (m_descriptor >= 0) {
    off_t result = lseek(m_descriptor, position, originOf(mode));
    m_position = result;
    return result;
  }
  // A reposition allows either direction next, so the following transfer needs no extra fseeko.
  m_lastOperation = kNoOperation;
  if (fseeko(m_file, position, originOf(mode)) != 0)
    return -1;
  return tell();
}

std::int64_t FFileStream::tell()
{
  // The system is asked instead of m_position, since a duplicated stream can move the shared
  // offset.
  if (m_descriptor >= 0)
    return lseek(m_descriptor, 0, SEEK_CUR);
  return m_file ? ftello(m_file) : -1;
}

void FFileStream::rewind()
{
  if (m_observer)
    m_observer->setPosition(0);
  if (m_descriptor >= 0) {
    lseek(m_descriptor, 0, SEEK_SET);
    m_position = 0;
  } else if (m_file) {
    std::rewind(m_file);
  }
  m_lastOperation = kNoOperation;
}

void FFileStream::flush()
{
  if (!m_file || !isWritable())
    return;
  // fflush hands the C buffer to the system and fsync sends it on to the device, so the order
  // matters. Descriptors have no such buffer and return above.
  if (std::fflush(m_file) != 0)
    keepError(errno ? errno : EIO);
  m_lastOperation = kNoOperation;
  if (fsync(fileno(m_file)) != 0)
    keepError(errno ? errno : EIO);
}

ResultCode FFileStream::getStreamSize(std::int64_t& size)
{
  size = 0;
  if (m_descriptor >= 0) {
    // The size is found by going to the end and back, so the position is unchanged afterwards. A
    // closed stream reports 0 with resultOk.
    off_t here = lseek(m_descriptor, 0, SEEK_CUR);
    size = lseek(m_descriptor, 0, SEEK_END);
    lseek(m_descriptor, here, SEEK_SET);
  } else if (m_file) {
    off_t here = ftello(m_file);
    fseeko(m_file, 0, SEEK_END);
    size = ftello(m_file);
    fseeko(m_file, here, SEEK_SET);
    m_lastOperation = kNoOperation;
  }
  return resultOk;
}

ResultCode FFileStream::setStreamSize(std::int64_t size)
{
  if (!isOpen())
    return resultRefused;
  int descriptor = m_descriptor;
  if (m_file) {
    // Output still in the buffer would otherwise be written after the cut and could lengthen the
    // file again.
    std::fflush(m_file);
    descriptor = fileno(m_file);
  }
  m_position = size;
  return ftruncate(descriptor, size) == 0 ? resultOk : resultRefused;
}
