/*
 * Decides which metadata a new file gets and sorts its chunks into those before and those after
 * the audio. BuildMetaDataChunks first fills in a missing blob, then joins the options, which may
 * come from that blob, then merges the texts and fills the lists; the results go back into the
 * preset and the two lists. PutChunksOnLists moves the chunks, and AddReplayGainPlaceholders then
 * works on the header list it filled. The two smaller functions in Riff work on a blob without any
 * lists.
 */
#include "model/metadata/riff/MetaDataChunkBuilder.h"

#include "model/file/TMetaDataChunkList.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/DefaultMetaData.h"
#include "model/metadata/riff/RiffTemplateMerge.h"
#include "model/metadata/tags/ReplayGainTags.h"
#include "model/metadata/tags/TId3Tag.h"

#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int kWaveType = 3;
constexpr int kReplayGainOption = 1;
const char* const kProjectAttributes[] = {"GACProjectPath", "GACAssetLength", "GACAssetStartTime"};

bool ReadOptions(const QByteArray& blob, TMetaDataProcessOptions& options)
{
  const QByteArray bytes = RiffMetadata::FindChunk(blob, "$mp$");
  return !bytes.isEmpty() && MetaDataProcess::FromByteArray(options, bytes);
}

void RemoveProjectAttributes(QByteArray& blob)
{
  const QByteArray ixml = RiffMetadata::FindChunk(blob, "iXML");
  if (ixml.isEmpty())
    return;
  const int end = ixml.indexOf('\0');
  const QString original = QString::fromUtf8(end < 0 ? ixml : ixml.left(end));
  QString text = original;
  for (const char* name : kProjectAttributes)
    IxmlRemoveUserAttribute(ixml, text, QString::fromLatin1(name));
  // An iXML chunk that holds none of the names is left byte for byte as it was, its zero bytes
  // included.
  if (text != original)
    RiffMetadata::SetChunk(text.toUtf8(), blob, "iXML");
}

// A "LIST" replaces only the lists of its own type: a blob's INFO list must
// not take the place of another list the file carries.
void RemoveEveryChunk(TMetaDataChunkList& list, const Riff::Chunk& like)
{
  const bool isList = like.HasId("LIST");
  list.Entries().remove_if([&like, isList](const std::unique_ptr<Riff::Chunk>& entry) {
    return entry->HasId(like.id) && (!isList || std::memcmp(entry->listType, like.listType, 4) == 0);
  });
}

// The blob's chunks onto the lists, each replacing the chunks of its id. A
// chunk beyond the size limit, or one that runs past the blob, ends the walk.
void PutChunksOnLists(const QByteArray& blob, TMetaDataChunkList& header, TMetaDataChunkList& trailing)
{
  qint64 position = 0;
  while (position + 8 <= blob.size()) {
    const quint32 size = qFromLittleEndian<quint32>(blob.constData() + position + 4);
    // Chunks start at even offsets: one of 5 bytes takes 8 + 6, so the next starts 14 bytes on.
    // The 64-bit sums keep a huge size field from wrapping past the bounds check.
    const qint64 padded = qint64(size) + (size & 1);
    if (size > Riff::kMaxBlobChunkSize || position + 8 + qint64(size) > blob.size())
      return;
    auto chunk = std::make_unique<Riff::Chunk>(blob.constData() + position, size, 1);
    // The pad byte is kept in the payload when the blob has it; the last chunk of a blob may end
    // without one.
    chunk->payload = blob.mid(int(position + 8), int(std::min<qint64>(padded, blob.size() - position - 8)));
    if (chunk->HasId("LIST") && size >= 4)
      std::memcpy(chunk->listType, chunk->payload.constData(), 4);
    // Both lists are searched, and a chunk put there earlier in this walk goes too: of two chunks
    // in the blob with the same id (and list type), the later one stays.
    RemoveEveryChunk(header, *chunk);
    RemoveEveryChunk(trailing, *chunk);
    char id[5] = {0};
    std::memcpy(id, chunk->id, 4);
    (RiffMetadata::IsId3v2Id(id) ? header : trailing).Append(std::move(chunk));
    position += 8 + padded;
  }
}

// Outputs whose ReplayGain values are patched in at the end carry the two
// placeholders in their ID3v2 tag from the start.
void AddReplayGainPlaceholders(TMetaDataChunkList& header)
{
  Riff::Chunk* existing = nullptr;
  for (const auto& entry : header.Entries())
    if (entry->HasId("id3 ") || entry->HasId("ID3 ") || entry->HasId("ID32"))
      existing = entry.get();
  TId3Tag tag(existing ? existing->payload.left(int(existing->size)) : QByteArray());
  AddReplayGainPlaceholders(tag);
  const QByteArray bytes = tag.ToBytes();
  if (bytes.isEmpty())
    return;
  header.RemoveChunks("ID3 ");
  header.RemoveChunks("ID32");
  header.RemoveChunks("id3 ");
  auto chunk = std::make_unique<Riff::Chunk>("id3 ", quint32(bytes.size()), 1);
  chunk->payload = bytes;
  // The size field counts the tag alone: 11 bytes give size 11 and a payload of 12.
  if (bytes.size() & 1)
    chunk->payload += '\0';
  header.Append(std::move(chunk));
}

void RemovePositionChunks(TMetaDataChunkList& trailing)
{
  trailing.Entries().remove_if([](const std::unique_ptr<Riff::Chunk>& entry) {
    return (entry->HasId("LIST") && entry->HasListType("adtl")) || entry->HasId("cue ") ||
           entry->HasId("r64m") || entry->HasId("smpl") || entry->HasId("inst");
  });
}

} // namespace

namespace Riff {

void BuildMetaDataChunks(TAudioFileFormatConfig& preset, TMetaDataChunkList& header,
                         TMetaDataChunkList& trailing, const TContextualVariableSet* context, bool isWave,
                         const QByteArray& documentBlob)
{
  if (trailing.GetFileType() != preset.FileType()) {
    header.Clear();
    trailing.Clear();
  }
  trailing.SetFileType(preset.FileType());
  if (preset.FileType() != kWaveType) {
    header.Clear();
    trailing.Clear();
  }
  // Both lists are marked as WAVE from here on, whatever the preset's type; for another type they
  // have just been emptied.
  header.SetFileType(kWaveType);
  trailing.SetFileType(kWaveType);

  // The stored default steps in only when nothing was inherited: one chunk in either list, or a
  // blob of the preset's own, keeps it out.
  if (isWave && preset.MetadataMode() != 1 && header.IsEmpty() && trailing.IsEmpty() &&
      preset.Metadata().isEmpty())
    preset.SetMetadata(GetDefaultMetaData(preset));

  // Read after the default blob is in place, as that blob may bring its own option chunk. Options
  // of the document are merged last.
  TMetaDataProcessOptions options = preset.ProcessOptions();
  ReadOptions(preset.Metadata(), options);
  TMetaDataProcessOptions documentOptions = MetaDataProcess::Defaults();
  if (!documentBlob.isEmpty() && ReadOptions(documentBlob, documentOptions))
    MetaDataProcess::Merge(options, documentOptions);
  preset.SetProcessOptions(options);

  if (preset.MetadataMode() != 2 && preset.MetadataMode() != 3) {
    header.Clear();
    trailing.Clear();
  } else {
    // A cart left on the list from before is dropped, so one found there later came from the blob.
    trailing.RemoveChunks("cart");
    QByteArray blob = preset.Metadata();
    if (RiffMetadata::IsSearchable(blob))
      RemoveProjectAttributes(blob);
    if (context && !documentBlob.isEmpty()) {
      const QByteArray resolved = RiffMetadata::ResolveMetadataVariables(context, documentBlob);
      if (!resolved.isEmpty())
        blob = RiffMetadata::MergeTemplate(blob, resolved);
    }
    if (TAudioFileFormatConfig::IsMetadataTaggedFileType(preset.FileType()) &&
        RiffMetadata::IsSearchable(blob)) {
      if (context)
        blob = RiffMetadata::ResolveMetadataVariables(context, blob);
      PutChunksOnLists(blob, header, trailing);
    }
    preset.SetMetadata(blob);
    if (isWave && options[kReplayGainOption])
      AddReplayGainPlaceholders(header);
  }
  RemovePositionChunks(trailing);
}

QByteArray WithReplayGainPlaceholders(const QByteArray& blob)
{
  // A blob that is not searchable is replaced by an empty one before the tag goes in; with no tag
  // to write, the caller gets the given blob back.
  QByteArray result = blob.isEmpty() || RiffMetadata::IsSearchable(blob) ? blob : QByteArray();
  TId3Tag tag(RiffMetadata::GetId3v2Chunk(result));
  AddReplayGainPlaceholders(tag);
  const QByteArray bytes = tag.ToBytes();
  if (bytes.isEmpty())
    return blob;
  RiffMetadata::SetChunk(bytes, result, "id3 ");
  return result;
}

TMetaDataProcessOptions JoinedProcessOptions(const TMetaDataProcessOptions& preset, const QByteArray& blob)
{
  TMetaDataProcessOptions options = preset;
  TMetaDataProcessOptions stored = preset;
  if (ReadOptions(blob, stored))
    MetaDataProcess::Merge(options, stored);
  return options;
}

} // namespace Riff

void IxmlRemoveUserAttribute(const QByteArray& ixml, QString& text, const QString& name)
{
  if (!ixml.contains("<NAME>" + name.toUtf8() + "</NAME>"))
    return;
  // The name has to be the first element of the block, with at most one other character after the
  // white space. The match ends at the nearest closing tag, so a following attribute with another
  // name stays.
  const QRegularExpression block(QStringLiteral("<ATTR>[\\r\\n \\t]*.?<NAME>%1</NAME>.*?</ATTR>[\\r\\n\\s]*")
                                     .arg(QRegularExpression::escape(name)),
                                 QRegularExpression::DotMatchesEverythingOption);
  text.remove(block);
}
