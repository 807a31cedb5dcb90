/*
 * Feeds files and folders from disk into a libisofs tree. The two entry points at the end check
 * each path with lstat and make a node for it; a regular file gets a stream whose callbacks
 * libisofs finds in s_largeReadFile. Adding a file opens nothing: libisofs later calls OpenFile,
 * ReadFile until it has the contents, and CloseFile, and FreeFile when the stream goes. A
 * TLargeReadFile carries the state between these calls.
 */
#include "engine/cd/devo/DevoIsoFileTree.h"

#include "engine/cd/devo/DevoIsofsCalls.h"

#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// libisofs's header leaves its stream record undefined for C++.
struct iso_stream
{
  // libisofs reaches into this record itself, so the order and the types of the fields must match
  // its own.
  IsoStreamIface* iface;
  int refcount;
  void* data;
};

namespace {

constexpr size_t kReadBytes = 1 << 20;
// The id of this kind of stream among the file systems libisofs knows.
constexpr unsigned int kStreamFsId = 0x536f6e6d;

// The state of one stream. The bytes of `buffer` from `read` up to `fill` are read but not yet
// handed out, and `offset` is already past them.
struct TLargeReadFile
{
  QByteArray path;
  struct stat info = {};
  int fd = -1;
  std::vector<char> buffer;
  size_t fill = 0;
  size_t read = 0;
  off_t offset = 0; // of the next byte to read from the file
  // The run of data or of a hole that `offset` lies in ends here.
  off_t runEnd = 0;
  bool inHole = false;
};

TLargeReadFile& FileOf(IsoStream* stream)
{
  return *static_cast<TLargeReadFile*>(stream->data);
}

int OpenFile(IsoStream* stream)
{
  TLargeReadFile& file = FileOf(stream);
  if (file.fd >= 0)
    return int(ISO_FILE_ALREADY_OPENED);
  file.fd = ::open(file.path.constData(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0)
    return errno == EACCES ? int(ISO_FILE_ACCESS_DENIED) : int(ISO_FILE_ERROR);
  file.buffer.resize(kReadBytes);
  // A reopened stream starts over: nothing buffered, and a run that ends at 0, so that the first
  // read looks for its run.
  file.fill = file.read = 0;
  file.offset = file.runEnd = 0;
  file.inHole = false;
  return ISO_SUCCESS;
}

int CloseFile(IsoStream* stream)
{
  TLargeReadFile& file = FileOf(stream);
  if (file.fd < 0)
    return int(ISO_FILE_NOT_OPENED);
  ::close(file.fd);
  file.fd = -1;
  // The swap gives the memory back, which clear() would not, so a closed stream of a large tree
  // holds no mebibyte.
  std::vector<char>().swap(file.buffer);
  return ISO_SUCCESS;
}

off_t FileSize(IsoStream* stream)
{
  // The size from when the file was added, so the answer stays the same even if the file changes
  // afterwards.
  return FileOf(stream).info.st_size;
}

// Finds the run that the file's offset lies in: a hole, handed out as the
// zeros it reads as without reading it (as cp does: reading a hole costs
// the system a page of zeros for every page of it), or data up to the next
// hole. A system that cannot tell makes it all one run of data.
void FindRun(TLargeReadFile& file)
{
  file.inHole = false;
  // Data without an end is the answer that stands when the system cannot tell or the offset is at
  // the end of the file; pread then finds the end.
  file.runEnd = std::numeric_limits<off_t>::max();
  // In data this answers the offset itself, in a hole the start of the next data: with 2 MiB of
  // hole before the first data, offset 0 gives 2097152, and the run is a hole up to there. The
  // moved file position does no harm, as pread takes its own offset.
  const off_t data = ::lseek(file.fd, file.offset, SEEK_DATA);
  if (data > file.offset) {
    file.inHole = true;
    file.runEnd = data;
    return;
  }
  if (data < 0) {
    // No data after the offset: a hole up to the end, if there is one.
    struct stat now = {};
    // ENXIO comes both for a hole at the end and for an offset at or past the end; the present
    // size tells them apart.
    if (errno == ENXIO && ::fstat(file.fd, &now) == 0 && now.st_size > file.offset) {
      file.inHole = true;
      file.runEnd = now.st_size;
    }
    return;
  }
  // The end of the file counts as a hole, so a file without holes gives its size here.
  if (const off_t hole = ::lseek(file.fd, file.offset, SEEK_HOLE); hole > file.offset)
    file.runEnd = hole;
}

// Fills `out` from the buffer first, then from a hole or a new pread, until `count` bytes are
// given or the file ends. With calls of 2048 bytes, one full buffer serves 512 of them.
int ReadFile(IsoStream* stream, void* out, size_t count)
{
  TLargeReadFile& file = FileOf(stream);
  if (file.fd < 0)
    return int(ISO_FILE_NOT_OPENED);
  auto* bytes = static_cast<char*>(out);
  size_t given = 0;
  while (given < count) {
    if (file.read < file.fill) {
      const size_t piece = std::min(count - given, file.fill - file.read);
      std::memcpy(bytes + given, file.buffer.data() + file.read, piece);
      file.read += piece;
      given += piece;
      continue;
    }
    // The buffer is used up here, so `offset` is also the position of the next byte to hand out.
    if (file.offset >= file.runEnd)
      FindRun(file);
    const off_t runLeft = file.runEnd - file.offset;
    if (file.inHole) {
      const size_t piece = size_t(std::min<off_t>(off_t(count - given), runLeft));
      std::memset(bytes + given, 0, piece);
      file.offset += off_t(piece);
      given += piece;
      continue;
    }
    // Stops at the end of the run, so that a hole is not read into the buffer.
    const size_t wanted = size_t(std::min<off_t>(off_t(file.buffer.size()), runLeft));
    ssize_t got;
    do
      got = ::pread(file.fd, file.buffer.data(), wanted, file.offset);
    while (got < 0 && errno == EINTR);
    // Bytes already given are answered as a short count; only a call that has none answers the
    // error.
    if (got < 0)
      return given > 0 ? int(given) : int(ISO_FILE_READ_ERROR);
    if (got == 0)
      break;
    file.fill = size_t(got);
    file.read = 0;
    file.offset += got;
  }
  return int(given);
}

// Yes, because OpenFile resets the whole reading state and the same bytes can be read again.
int IsRepeatable(IsoStream*)
{
  return 1;
}

// Device and inode name the file whatever its path, so two hard links to it give the same id.
void FileId(IsoStream* stream, unsigned int* fsId, dev_t* devId, ino_t* inoId)
{
  const TLargeReadFile& file = FileOf(stream);
  *fsId = kStreamFsId;
  *devId = file.info.st_dev;
  *inoId = file.info.st_ino;
}

// Frees only our part, and closes a file that is still open; the stream record is not freed here.
void FreeFile(IsoStream* stream)
{
  TLargeReadFile* file = &FileOf(stream);
  if (file->fd >= 0)
    ::close(file->fd);
  delete file;
}

// The order is that of libisofs's record. Version 0 tells it not to call the last four members,
// which belong to later versions of the interface.
IsoStreamIface s_largeReadFile = {0,
                                  {'s', 'o', 'n', 'f'},
                                  OpenFile,
                                  CloseFile,
                                  FileSize,
                                  ReadFile,
                                  IsRepeatable,
                                  FileId,
                                  FreeFile,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  nullptr};

IsoStream* NewLargeReadStream(const QByteArray& path, const struct stat& info)
{
  // libisofs frees the record itself with its last reference.
  auto* stream = static_cast<IsoStream*>(std::calloc(1, sizeof(IsoStream)));
  auto* file = new TLargeReadFile;
  file->path = path;
  file->info = info;
  stream->iface = &s_largeReadFile;
  stream->refcount = 1;
  stream->data = file;
  return stream;
}

void SetAttributes(IsoNode* node, const struct stat& info)
{
  // Drops the file type and keeps the permission bits with setuid, setgid and sticky: 0100644
  // becomes 0644.
  Isofs().iso_node_set_permissions(node, info.st_mode & 07777);
  Isofs().iso_node_set_uid(node, info.st_uid);
  Isofs().iso_node_set_gid(node, info.st_gid);
  Isofs().iso_node_set_mtime(node, info.st_mtime);
  Isofs().iso_node_set_atime(node, info.st_atime);
  Isofs().iso_node_set_ctime(node, info.st_ctime);
}

// A regular file's node, read through a stream of ours.
int AddFile(IsoImage* image, IsoDir* parent, const char* name, const QByteArray& path,
            const struct stat& info)
{
  IsoStream* stream = NewLargeReadStream(path, info);
  IsoFile* file = nullptr;
  const int code = Isofs().iso_image_add_new_file(image, parent, name, stream, &file);
  // A new file takes the stream's reference over.
  if (code < 0) {
    // Gives up the only reference, which also frees the TLargeReadFile through FreeFile.
    Isofs().iso_stream_unref(stream);
    return code;
  }
  SetAttributes(reinterpret_cast<IsoNode*>(file), info);
  return ISO_SUCCESS;
}

} // namespace

int AddDevoIsoFile(IsoImage* image, IsoDir* parent, const QByteArray& name, const QString& file)
{
  const QByteArray path = QFile::encodeName(file);
  struct stat info = {};
  // lstat does not follow a symbolic link, so a link is refused below instead of its target being
  // added.
  if (::lstat(path.constData(), &info) != 0)
    return int(ISO_FILE_DOESNT_EXIST);
  if (!S_ISREG(info.st_mode))
    return S_ISDIR(info.st_mode) ? int(ISO_FILE_IS_DIR) : int(ISO_FILE_ERROR);
  return AddFile(image, parent, name.constData(), path, info);
}

int AddDevoIsoFolder(IsoImage* image, IsoDir* parent, const QString& folder, QString& failedPath)
{
  const QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& entry : entries) {
    const QByteArray path = QFile::encodeName(entry.filePath());
    const QByteArray name = QFile::encodeName(entry.fileName());
    struct stat info = {};
    // Set before anything can fail. A failure in a subfolder returns at once and so leaves the
    // deeper path here.
    failedPath = entry.filePath();
    if (::lstat(path.constData(), &info) != 0)
      return int(ISO_FILE_DOESNT_EXIST);
    int code = ISO_SUCCESS;
    IsoNode* node = nullptr;
    if (S_ISDIR(info.st_mode)) {
      IsoDir* dir = nullptr;
      // Success may be a positive number other than ISO_SUCCESS, so only a negative code counts as
      // a failure.
      code = Isofs().iso_image_add_new_dir(image, parent, name.constData(), &dir);
      node = reinterpret_cast<IsoNode*>(dir);
      if (code >= 0) {
        SetAttributes(node, info);
        code = AddDevoIsoFolder(image, dir, entry.filePath(), failedPath);
        if (code < 0)
          return code;
        continue;
      }
    } else if (S_ISREG(info.st_mode)) {
      if (code = AddFile(image, parent, name.constData(), path, info); code < 0)
        return code;
      continue;
    } else if (S_ISLNK(info.st_mode)) {
      continue;
    } else {
      // What is left are devices, pipes and sockets: they become nodes without contents, with the
      // device number from st_rdev.
      IsoSpecial* special = nullptr;
      code = Isofs().iso_image_add_new_special(image, parent, name.constData(), info.st_mode, info.st_rdev,
                                               &special);
      node = reinterpret_cast<IsoNode*>(special);
    }
    if (code < 0)
      return code;
    SetAttributes(node, info);
  }
  // Clears the last entry's path, so that a path is left only with a failure.
  failedPath.clear();
  return ISO_SUCCESS;
}
