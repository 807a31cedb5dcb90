/*
 * Maps a document's frame count to the byte range of its main file that the block cache must put
 * on disk, and turns a failure there into a TException with the disk-full code.
 */
#include "model/document/TFileWriteBuffer2.h"

#include "foundation/core/TException.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>

namespace {
constexpr int kWriteThrough = 2;
constexpr int64_t kNoBlockCeiling = -0x40000000;
constexpr int kBudgetKiB = 2000;
} // namespace

TFileWriteBuffer2::TFileWriteBuffer2(const TWave& document)
    : TMultiFileBuffer(kWrite, document.GetChannelCount(), document.GetChannelCount(), kWriteThrough,
                       kNoBlockCeiling, kBudgetKiB),
      m_document(document)
{
}

void TFileWriteBuffer2::CompleteWriting(frame_t frames)
{
  // With data at 44 and 4 bytes per frame, 1000 frames make the range 44 to 4044; without a main
  // file it is 0 to 0.
  const TAudioFile* file = m_document.GetMainFile();
  const int64_t start = file ? file->GetDataOffset() : 0;
  const int64_t end = start + frames * (file ? file->GetBytesPerFrame() : 0);
  if (!ValidateWriting(start, end))
    ThrowWriteError();
}

void TFileWriteBuffer2::ThrowWriteError()
{
  throw TException(QCoreApplication::translate("QFile", "The temporary audio file could not be written."),
                   TException::kDiskFullCode);
}
