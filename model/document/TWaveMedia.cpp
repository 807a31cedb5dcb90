/*
 * Presents one audio document as a medium by passing its questions on to the document, so no
 * second copy of title, length or names can go stale. Users are counted on the document, and
 * RemoveMediaUser has to balance AddMediaUser. Samples can be read in two ways: through a
 * collector built for a single call, or through iterators kept per reader id until they are
 * released. The time reference lives in the metadata blob of the file type and is written back as
 * a whole.
 */
#include "model/document/TWaveMedia.h"

#include "framework/appkit/TDocManager.h"
#include "model/audio/ClipMediaDiscard.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/BextChunk.h"
#include "model/formats/FormatRegistry.h"

#include <QDateTime>
#include <QMutexLocker>

TWaveMedia::TWaveMedia(TWave& document) : TAbstractMedia(&document), m_document(document) {}

bool TWaveMedia::GetMediaSamplePattern(TSamplePattern& pattern) const
{
  pattern = m_document.GetSamplePattern();
  return true;
}

frame_t TWaveMedia::GetMediaLength() const
{
  return m_document.GetLength();
}

void TWaveMedia::AddMediaUser()
{
  m_document.AddUserOfMe();
  // A clip that takes up a document whose last clip just left (a montage
  // read again before the event loop ran) keeps it from its waiting
  // deletion.
  TDocManager::Instance().KeepDocument(&m_document);
}

// The count is read before the user is removed, so 1 means that the caller is the last one. With
// two clips on the file, the first removal sees 2 and leaves m_discardsFile alone; the second sees
// 1 and may set it. The return value is the count after the removal.
int TWaveMedia::RemoveMediaUser()
{
  // The document goes later, from the event loop, when the discard is over:
  // whether the file goes with it is decided now.
  if (IsCreatedForMontage() && ClipMediaDiscardDepth() > 0 && m_document.GetUserCount() <= 1)
    m_discardsFile = true;
  m_document.RemoveUserOfMe(2, true);
  return m_document.GetUserCount();
}

// Either name pointer may be null. The compact text needs both the flag and its pointer, and is
// built from the document's own names, so it works without first and second.
void TWaveMedia::GetFileNames(TFileName* first, TFileName* second, bool compact, QString* compactText) const
{
  if (first)
    *first = m_document.GetFileName(0);
  if (second)
    *second = m_document.GetFileName(1);
  if (compact && compactText)
    *compactText = TFileName::GetCompactFileName(m_document.GetFileName(0), m_document.GetFileName(1));
}

bool TWaveMedia::IsUntitled() const
{
  return !m_document.HasUserFileName();
}

QString TWaveMedia::GetMediaTitle() const
{
  return m_document.GetTitle();
}

TFileName TWaveMedia::GetMediaFileName() const
{
  // Two cases fall through to the document's name: no main file, and a main file whose name is
  // empty.
  if (const TAudioFile* file = m_document.GetMainFile()) {
    const TFileName source = file->GetFileName();
    if (!source.IsEmpty())
      return source;
  }
  return m_document.GetFileName(0);
}

qint64 TWaveMedia::GetFileSize() const
{
  TAudioFile* file = m_document.GetMainFile();
  return file ? qint64(file->GetFileSize()) : 0;
}

QDateTime TWaveMedia::GetFileDate() const
{
  TAudioFile* file = m_document.GetMainFile();
  // Without a main file the result is a null QDateTime, so test isValid() before using it.
  return file ? file->GetModificationTime() : QDateTime();
}

bool TWaveMedia::HasChanges() const
{
  return m_document.HasUnsavedChanges();
}

QByteArray TWaveMedia::GetUniqueId() const
{
  return m_document.GetIdBytes();
}

QObject* TWaveMedia::GetMediaObject() const
{
  return &m_document;
}

TMarkerSequence* TWaveMedia::GetMediaMarkerSequence() const
{
  return m_document.GetMarkerSequence();
}

bool TWaveMedia::HasSequencerProject() const
{
  TAudioFile* file = m_document.GetMainFile();
  return file && file->HasSequencerProjectPath();
}

TRecordedSequencerProject TWaveMedia::ReadSequencerProject() const
{
  // The first call may parse the metadata and look for the file on disk; later ones get the answer
  // kept in the document's memo.
  return TWaveMetadataServices::ReadSequencerProjectInfo(m_document);
}

int TWaveMedia::ReadThroughCollector(float** buffers, frame_t start, int count, int flag)
{
  TSampleCollector collector(flag != 0, m_document.SampleSource(), TSampleCollector::kFloatFormat,
                             m_document.GetChannelMask(), TFileAccessOptions());
  {
    // The range is added, sought and checked under one lock of the list's mutex. The block ends
    // that lock before Read runs.
    TSampleRangeList& ranges = collector.GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    ranges.AddRange(start, start + count);
    ranges.Seek(start, true, true);
    ranges.CheckConsistency();
  }
  return collector.Read(buffers, 0, count, nullptr, {});
}

int TWaveMedia::ReadBlockCached(TMultiFileBuffer* buffer, int readerId, frame_t start, int count,
                                quint64 channelMask, float** buffers, int column,
                                const TFileAccessOptions* options, bool prefetch, int transform, bool invert)
{
  // Held for the whole read, so that code replacing the channels under the same mutex cannot pull
  // them from under the iterators.
  QMutexLocker lock(m_document.GetMutex());
  return m_cachedIterators.ReadBlock(m_document.Channels(), buffer, readerId, start, count, channelMask,
                                     buffers, column, options, prefetch, transform, invert);
}

void TWaveMedia::ReleaseCachedIterators(int readerId)
{
  QMutexLocker lock(m_document.GetMutex());
  m_cachedIterators.Release(readerId);
}

qint64 TWaveMedia::GetBwfTimeReference() const
{
  const TFileTypeInfo& type = m_document.GetFileType();
  if (!FormatTraitsOf(type.type).storesBroadcastInfo)
    return -1;
  return BextChunk::TimeReference(type.properties.GetMetadata());
}

bool TWaveMedia::SetBwfTimeReference(qint64 reference)
{
  TFileTypeInfo& type = m_document.GetFileType();
  if (!FormatTraitsOf(type.type).storesBroadcastInfo)
    return false;
  // The edit is made on a copy: if SetTimeReference fails, the document's metadata and its changed
  // status stay as they were.
  QByteArray blob = type.properties.GetMetadata();
  if (!BextChunk::SetTimeReference(blob, uint64_t(reference)))
    return false;
  type.properties.SetMetadata(blob);
  m_document.SetChangedStatus(true);
  return true;
}
