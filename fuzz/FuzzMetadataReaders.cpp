// Fuzz entries of the metadata inside audio files: the RIFF metadata chunks
// of WAVE files (INFO, bext, cart, iXML, cue/adtl, r64m) with the template
// merge over them, ID3v1 and ID3v2 tags, and MP4 tag atoms.
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"
#include "fuzz/FuzzSeeds.h"

#include "model/audio/TMarkerSequence.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/IxmlPrivateBlock.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/libraries/flac/FlacPictures.h"
#include "model/metadata/riff/MetaDataChunkBuilder.h"
#include "model/metadata/riff/RiffMarkers.h"
#include "model/metadata/riff/RiffTemplateMerge.h"
#include "model/metadata/tags/Id3v2Reading.h"
#include "model/metadata/tags/Id3v2TemplateMerge.h"
#include "model/metadata/tags/Mp4Tags.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/TId3v1Tag.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// The chunks of a blob as a WAVE file's reader keeps them: the payload as
// far as the bytes hold it, the list type of a "LIST" inside its payload.
TMetaDataChunkList ChunksOfBlob(const QByteArray& blob)
{
  TMetaDataChunkList chunks;
  chunks.SetFileType(3);
  for (qint64 at = 0; at + 8 <= blob.size();) {
    const quint32 size = qFromLittleEndian<quint32>(blob.constData() + at + 4);
    auto chunk = std::make_unique<Riff::Chunk>(blob.constData() + at, size);
    const qint64 available = std::min<qint64>(size, blob.size() - at - 8);
    chunk->payload = blob.mid(int(at + 8), int(available));
    if (chunk->HasId("LIST") && chunk->payload.size() >= 4)
      std::memcpy(chunk->listType, chunk->payload.constData(), 4);
    chunks.Append(std::move(chunk));
    at += 8 + qint64(size) + (size & 1);
  }
  return chunks;
}

void ReadRecords(const QByteArray& blob)
{
  RiffMetadata::IsSearchable(blob);
  RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(blob, "LIST", "INFO"));
  const QByteArray bextPayload = RiffMetadata::FindChunk(blob, "bext");
  BextChunk bext;
  BextChunk::Read(bextPayload, bext);
  BextChunk::CodingHistory(bextPayload);
  BextChunk::TimeReference(blob);
  const QByteArray cartPayload = RiffMetadata::FindChunk(blob, "cart");
  CartChunk cart;
  RiffMetadata::ReadCart(cartPayload, cart);
  CartChunk::TagText(cartPayload);
  TIxmlAttributes attributes;
  ParseIxmlPrivateBlock(attributes, RiffMetadata::FindChunk(blob, "iXML"));
  FindIxmlProjectPath(attributes);
  IxmlAssetLength(attributes);
  IxmlAssetStartTime(attributes);
  TId3v1Tag v1;
  v1.FromBytes(RiffMetadata::GetId3v1Chunk(blob));
  const TId3Tag v2(RiffMetadata::GetId3v2Chunk(blob));
  static_cast<void>(v2.ToBytes());
}

// A blob of the program's own: the template that the input merges with.
const QByteArray& OwnBlob()
{
  static const QByteArray blob = OwnMetadataBlob(false);
  return blob;
}

} // namespace

void FuzzRiffMetadata(const uint8_t* data, size_t size)
{
  const QByteArray blob = FuzzBytes(data, size);
  ReadRecords(blob);
  {
    TMetaDataChunkList chunks = ChunksOfBlob(blob);
    TMarkerSequence markers;
    RiffMarkers::ReadMarkerChunks(chunks, markers);
    // What was read writes chunks that read the same markers again.
    TMetaDataChunkList written;
    for (const QByteArray& chunk :
         RiffMarkers::BuildCueChunks(markers) + RiffMarkers::BuildR64mChunk(markers)) {
      TMetaDataChunkList part = ChunksOfBlob(chunk);
      written.TakeChunks(part);
    }
    TMarkerSequence again;
    RiffMarkers::ReadMarkerChunks(written, again);
  }
  // The template merge, with the input on either side.
  ReadRecords(RiffMetadata::MergeTemplate(blob, OwnBlob()));
  ReadRecords(RiffMetadata::MergeTemplate(OwnBlob(), blob));
  // The chunks a written file gets when the document brought the blob in.
  TAudioFileFormatConfig preset;
  TMetaDataChunkList header;
  TMetaDataChunkList trailing;
  Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true, blob);
}

void FuzzId3Tags(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  TId3v1Tag v1;
  if (v1.FromBytes(bytes.right(128)))
    v1.ToBytes();
  for (const QByteArray& tag : FindId3v2Tags(bytes))
    RemoveUnsynchronisation(tag);
  const QByteArray collected = CollectId3v2Tags(bytes);
  TId3FrameMap known;
  TId3FrameMap special;
  TId3FrameMap other;
  SplitId3v2Frames(ReadId3v2Frames(bytes), known, special, other);
  // What was read writes a tag that reads again.
  const TId3Tag tag(bytes);
  const QByteArray written = tag.ToBytes();
  const TId3Tag again(written);
  static_cast<void>(again.ToBytes());
  GetId3v2Isrc(bytes);
  QByteArray merged = written;
  MergeId3v2Template(merged, bytes);
  QByteArray mergedInto = bytes;
  MergeId3v2Template(mergedInto, written);
  Id3v2ToMp4Atoms(collected.isEmpty() ? bytes : collected);
}

TMp4Atoms Mp4AtomsOfBytes(const QByteArray& bytes)
{
  TMp4Atoms atoms;
  for (qint64 at = 0; at + 8 <= bytes.size();) {
    const quint32 size = qFromBigEndian<quint32>(bytes.constData() + at);
    if (size < 8)
      break;
    const qint64 end = std::min<qint64>(at + qint64(size), bytes.size());
    atoms.insert(bytes.mid(int(at + 4), 4), bytes.mid(int(at + 8), int(end - at - 8)));
    at = end;
  }
  return atoms;
}

QByteArray Mp4AtomBytes(const TMp4Atoms& atoms)
{
  QByteArray bytes;
  for (auto it = atoms.cbegin(); it != atoms.cend(); ++it) {
    char size[4];
    qToBigEndian<quint32>(quint32(8 + it.value().size()), size);
    bytes += QByteArray(size, 4) + it.key().leftJustified(4, ' ', true) + it.value();
  }
  return bytes;
}

// A picture block as the picture comment of an Ogg Vorbis file carries it
// into a FLAC save, and the bytes as the comment's text itself.
void FuzzFlacPictureComment(const uint8_t* data, size_t size)
{
  const QByteArray bytes = FuzzBytes(data, size);
  for (const QByteArray& value : {bytes.toBase64(), bytes}) {
    const QByteArray text = QByteArray(kPictureCommentName) + '=' + value;
    if (FLAC__StreamMetadata* block = PictureBlockOfComment(text.constData())) {
      PictureCommentOf(block->data.picture);
      FLAC__metadata_object_delete(block);
    }
  }
}

void FuzzMp4Tags(const uint8_t* data, size_t size)
{
  InitMp4AtomTables();
  const TMp4Atoms atoms = Mp4AtomsOfBytes(FuzzBytes(data, size));
  // The atoms become an ID3v2 tag, which reads as atoms again.
  const QByteArray tag = Mp4AtomsToId3Chunk(atoms);
  Id3v2ToMp4Atoms(tag);
  Id3TagToMp4Atoms(TId3Tag(tag));
}
