/*
 * Imports a written volume through libisofs and compares it with the files it came from.
 * VerifyDevoDataSession wraps the caller's block reader in an IsoDataSource, whose callbacks find
 * the reader through TBlockSource, and imports the tree from it. It then looks up each entry by
 * its path, and compares a file's size first and its bytes after that, in step with the source.
 * The first difference ends the run.
 */
#include "engine/cd/devo/DevoIsoVerify.h"

#include "engine/cd/devo/DevoIsoVolume.h"
#include "engine/cd/devo/DevoIsofsCalls.h"

#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kBlockBytes = kDevoDataBlockBytes;
constexpr qint64 kChunkBytes = 1 << 20;

// The blocks handed to libisofs through its data source record.
struct TBlockSource
{
  FnDevoReadBlocks read;
  uint32_t startBlock = 0;
  // Set at the first block that cannot be read and not reset, so the comparison notices it
  // whatever the stream answered.
  bool failed = false;
};

// Nothing to do: the block reader is ready, or opens its file itself at the first read.
int OpenSource(IsoDataSource*)
{
  return 1;
}

int CloseSource(IsoDataSource*)
{
  return 1;
}

int ReadSourceBlock(IsoDataSource* source, uint32_t lba, uint8_t* buffer)
{
  auto* blocks = static_cast<TBlockSource*>(source->data);
  // The address is passed on as it is, so the reader must count blocks as the volume does.
  if (blocks->read(lba, 1, buffer))
    return 1;
  blocks->failed = true;
  return ISO_DATA_SOURCE_FAILURE;
}

// Empty because the TBlockSource is a local variable of VerifyDevoDataSession.
void FreeSource(IsoDataSource*) {}

// Releases what the import made on every way out; members still null were not made and are
// skipped.
struct TImportedImage
{
  IsoImage* image = nullptr;
  IsoReadOpts* opts = nullptr;
  IsoReadImageFeatures* features = nullptr;
  ~TImportedImage()
  {
    if (features)
      Isofs().iso_read_image_features_destroy(features);
    if (opts)
      Isofs().iso_read_opts_free(opts);
    if (image)
      Isofs().iso_image_unref(image);
  }
};

// Made only after the stream was opened, and closes it on each return from the comparison, before
// the image goes.
struct TOpenStream
{
  IsoStream* stream;
  ~TOpenStream() { Isofs().iso_stream_close(stream); }
};

TDevoFailure Differs(const TDevoVolumeEntry& entry, const QString& why)
{
  return {EDevoError::kReadFailed, QStringLiteral("The verification failed: “%1” on the disc %2 (“%3”).")
                                       .arg(entry.discPath, why, entry.sourceFile)};
}

// Reads up to `bytes` from the stream, in as many calls as it takes; the
// count read, negative on a failure.
qint64 ReadStream(IsoStream* stream, char* into, qint64 bytes)
{
  // A count below `bytes` means that the stream ended early. For 0 bytes the stream is not asked
  // at all.
  qint64 done = 0;
  while (done < bytes) {
    const int got = Isofs().iso_stream_read(stream, into + done, size_t(bytes - done));
    if (got < 0)
      return -1;
    if (got == 0)
      break;
    done += got;
  }
  return done;
}

} // namespace

FnDevoReadBlocks DevoImageFileBlocks(const QString& imagePath)
{
  // Shared because a std::function must be copyable and a QFile is not; the copies use one open
  // file, and with it one file position.
  auto file = std::make_shared<QFile>(imagePath);
  return [file](uint32_t block, uint32_t count, uint8_t* into) {
    if (!file->isOpen() && !file->open(QIODevice::ReadOnly))
      return false;
    // Widened before multiplying: block 3000000 lies at byte 6144000000, beyond 32 bits.
    const qint64 bytes = qint64(count) * kBlockBytes;
    return file->seek(qint64(block) * kBlockBytes) &&
           file->read(reinterpret_cast<char*>(into), bytes) == bytes;
  };
}

TDevoFailure VerifyDevoDataSession(const TDevoDataSession& session, uint32_t startBlock,
                                   const FnDevoReadBlocks& read, const TDevoWorkContext& context)
{
  if (!DevoIsoStarted())
    return {EDevoError::kNotStarted,
            DiscLibraryStartFailure(QStringLiteral("The ISO 9660 library could not be started."))};
  const std::vector<TDevoVolumeEntry>& entries = session.entries;
  qint64 total = 0;
  // Entries without a source file are folders and add nothing to the progress.
  for (const TDevoVolumeEntry& entry : entries)
    if (!entry.sourceFile.isEmpty())
      total += QFileInfo(entry.sourceFile).size();
  context.Status(QStringLiteral("Verifying"), 0, kDevoStatusCurrentAction);

  TBlockSource blocks{read, startBlock};
  IsoDataSource source{};
  source.version = 0;
  // This one reference is never given up, so libisofs does not bring the count to zero and free a
  // record that lies on the stack.
  source.refcount = 1;
  source.open = OpenSource;
  source.close = CloseSource;
  source.read_block = ReadSourceBlock;
  source.free_data = FreeSource;
  source.data = &blocks;
  // Declared after `source` and `blocks` so that it is destroyed before them, as the image may
  // still refer to both.
  TImportedImage imported;
  if (Isofs().iso_image_new(nullptr, &imported.image) < 0 || Isofs().iso_read_opts_new(&imported.opts, 0) < 0)
    return {EDevoError::kReadFailed, QStringLiteral("The verification could not start.")};
  // The volume descriptors are looked for from this block on, which finds a session that does not
  // start at block 0.
  Isofs().iso_read_opts_set_start_block(imported.opts, startBlock);
  if (const int code = Isofs().iso_image_import(imported.image, &source, imported.opts, &imported.features);
      code < 0)
    return {EDevoError::kReadFailed,
            QStringLiteral("The verification failed: the written volume cannot be read (%1).")
                .arg(QString::fromLocal8Bit(Isofs().iso_error_to_msg(code)))};

  std::vector<char> onDisc(static_cast<size_t>(kChunkBytes));
  std::vector<char> original(static_cast<size_t>(kChunkBytes));
  qint64 done = 0;
  for (const TDevoVolumeEntry& entry : entries) {
    if (context.AbortRequested())
      return {EDevoError::kAborted, QStringLiteral("The verification was cancelled.")};
    IsoNode* node = nullptr;
    const QByteArray path = (QStringLiteral("/") + entry.discPath).toUtf8();
    // 1 means found, 0 not found and a negative number an error; the last two are both told as
    // missing.
    if (Isofs().iso_tree_path_to_node(imported.image, path.constData(), &node) != 1 || !node)
      return Differs(entry, QStringLiteral("is missing"));
    if (entry.sourceFile.isEmpty()) {
      if (Isofs().iso_node_get_type(node) != LIBISO_DIR)
        return Differs(entry, QStringLiteral("is no folder"));
      continue;
    }
    if (Isofs().iso_node_get_type(node) != LIBISO_FILE)
      return Differs(entry, QStringLiteral("is no file"));
    QFile file(entry.sourceFile);
    if (!file.open(QIODevice::ReadOnly))
      return Differs(entry, QStringLiteral("cannot be compared: its source cannot be read"));
    // Compared first, so that a file of another length is told without reading its contents.
    if (Isofs().iso_file_get_size(reinterpret_cast<IsoFile*>(node)) != file.size())
      return Differs(entry, QStringLiteral("has another size than its source"));
    IsoStream* stream = Isofs().iso_file_get_stream(reinterpret_cast<IsoFile*>(node));
    if (!stream || Isofs().iso_stream_open(stream) < 0)
      return Differs(entry, QStringLiteral("cannot be read"));
    const TOpenStream open{stream};
    for (;;) {
      // The source sets the pace: 2.5 MiB come as 1048576, 1048576 and 524288 bytes, then 0. That
      // last round compares nothing and ends the loop.
      const qint64 wanted = file.read(original.data(), kChunkBytes);
      if (wanted < 0)
        return Differs(entry, QStringLiteral("cannot be compared: its source cannot be read"));
      const qint64 got = ReadStream(stream, onDisc.data(), wanted);
      // Asked before the bytes are compared, so that a block that cannot be read is not told as a
      // difference.
      if (got < 0 || blocks.failed)
        return Differs(entry, QStringLiteral("cannot be read"));
      if (got != wanted || std::memcmp(onDisc.data(), original.data(), size_t(wanted)) != 0)
        return Differs(entry, QStringLiteral("differs from its source"));
      if (wanted == 0)
        break;
      done += wanted;
      // The total is 0 when all the sources were empty, and must not be divided by.
      if (total > 0)
        context.Progress(int(done * 100 / total), kDevoProgressVerify);
      if (context.AbortRequested())
        return {EDevoError::kAborted, QStringLiteral("The verification was cancelled.")};
    }
  }
  // Brings the progress to its end also for a session of folders and empty files, which reported
  // none so far.
  context.Progress(100, kDevoProgressVerify);
  return {};
}
