/*
 * Finishes a WAVE file whose audio is already written: it gathers the chunks to go behind the
 * audio in a map, appends them, corrects the size fields and patches the ReplayGain values into
 * the ID3v2 tag in the header. CollectRenderedFileChunks starts from the inherited chunks and lets
 * the Complete functions rework them in the map, so each finds there what the steps before it
 * left. CompleteRenderedFile then does the writing. A failure while writing throws; a part that
 * had to be left out comes back as a message.
 */
#include "model/metadata/riff/RenderedFileCompletion.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/file/WaveSizeFields.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/RiffWave.h"
#include "model/metadata/riff/IxmlBextCopy.h"
#include "model/metadata/riff/RiffMarkers.h"
#include "model/metadata/riff/Umid.h"
#include "model/metadata/riff/WaveMarkerPreferences.h"
#include "model/metadata/tags/ReplayGainTags.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

#include <unistd.h>

#include <cmath>
#include <cstring>

namespace {

// Positions in TMetaDataProcessOptions, so the order is fixed: kReplayGain is 1, the same index
// the chunk builder uses for its placeholders.
enum EOption
{
  kWriteLoudness,
  kReplayGain,
  kMd5,
  kIxmlCopy,
  kCartTimers,
  kUsid,
  kUmid
};

QString Tr(const char* text)
{
  return QCoreApplication::translate("RenderedFileCompletion", text);
}

QByteArray Id(const QByteArray& chunk)
{
  return chunk.left(4);
}

QByteArray Content(const QByteArray& chunk)
{
  if (chunk.size() < 8)
    return {};
  // The size field leaves out the pad byte, so 5 bytes come back from a chunk of 14. A size larger
  // than what is there is cut to the bytes held.
  const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
  return chunk.mid(8, int(std::min<qint64>(size, chunk.size() - 8)));
}

QByteArray WholeChunk(const char* id, const QByteArray& content)
{
  return RiffMetadata::BuildChunk(content, id);
}

void SetBextRecord(BextChunk& record, const std::array<float, 6>& loudness, bool measured)
{
  if (!measured) {
    record.version = 1;
    record.loudnessValue = record.loudnessRange = record.maxMomentaryLoudness = record.maxShortTermLoudness =
        record.maxTruePeakLevel = 0;
    return;
  }
  record.version = 2;
  record.loudnessValue = BextLoudnessHundredths(loudness[0]);
  record.loudnessRange = BextLoudnessHundredths(loudness[1]);
  record.maxMomentaryLoudness = BextLoudnessHundredths(loudness[3]);
  record.maxShortTermLoudness = BextLoudnessHundredths(loudness[4]);
  record.maxTruePeakLevel = BextLoudnessHundredths(loudness[5]);
}

void CompleteBext(Riff::TChunkMap& map, const TRenderedFileMetaData& data,
                  const TMetaDataProcessOptions& options)
{
  const bool loudnessDue = TRenderedFileMetaData::HasLoudness(data.loudness) && options[kWriteLoudness];
  const bool due = loudnessDue || options[kUsid] || options[kUmid];
  // A record that is already there is rebuilt even when no option asks for it, since SetBextRecord
  // has to clear loudness values it came in with.
  if (!due && !map.contains("bext"))
    return;
  const QByteArray previous = Content(map.value("bext"));
  BextChunk record;
  BextChunk::Read(previous, record);
  if (options[kUmid]) {
    // Cut or filled to the exact width of the field, so the copy below reads no further than the
    // array.
    const QByteArray umid = MakeUmid(QUuid()).leftJustified(sizeof record.umid, '\0', true);
    std::memcpy(record.umid, umid.constData(), sizeof record.umid);
  }
  if (options[kUsid]) {
    // One reading of the clock feeds both the USID and the origination time, so the two agree.
    const QTime now = QTime::currentTime();
    const QByteArray usid = MakeUsid(record.originatorReference, now);
    std::memcpy(record.originatorReference, usid.constData(), size_t(usid.size()));
    RiffMetadata::CopyText(now.toString(QStringLiteral("hh:mm:ss")).toLatin1(), record.originationTime,
                           sizeof record.originationTime);
  }
  SetBextRecord(record, data.loudness, due && loudnessDue);
  map.insert("bext", WholeChunk("bext", BextChunk::BuildPayload(record, BextChunk::CodingHistory(previous))));
}

void CompleteIxml(Riff::TChunkMap& map)
{
  // Reads the record from the map, so CompleteBext must have run.
  const QByteArray bext = Content(map.value("bext"));
  BextChunk record;
  BextChunk::Read(bext, record);
  const QByteArray ixml = Content(map.value("iXML"));
  const int end = ixml.indexOf('\0');
  QString text = QString::fromUtf8(end < 0 ? ixml : ixml.left(end));
  IxmlWriteBextCopy(text, record, BextChunk::CodingHistory(bext));
  map.insert("iXML", WholeChunk("iXML", text.toUtf8()));
}

// "SEG" + digit, "INTs", "EOD" and the like: the usage codes of cart timers.
bool IsTimerName(const QByteArray& name)
{
  static const char* const kPrefixes[] = {"SEG", "AUD", "INT", "OUT", "SEC", "TER", "MRK", "EOD"};
  if (name.size() != 3 && name.size() != 4)
    return false;
  if (name.size() == 4) {
    const char last = name[3];
    if (!(std::isdigit(static_cast<unsigned char>(last)) || last == 'e' || last == 's' || last == '\0'))
      return false;
  }
  // Three characters are compared with case: "SEG1" and "EOD" pass, "seg1" does not.
  for (const char* prefix : kPrefixes)
    if (std::memcmp(name.constData(), prefix, 3) == 0)
      return true;
  return false;
}

void CompleteCart(Riff::TChunkMap& map, const TRenderedFileMetaData& data, const TSamplePattern& pattern,
                  const TMetaDataProcessOptions& options)
{
  if (!map.contains("cart"))
    return;
  const QByteArray previous = Content(map.value("cart"));
  CartChunk record;
  RiffMetadata::ReadCart(previous, record);
  const int bits = pattern.Format().GetSignedBits();
  // Full scale for 16 bits is 32768, and 24 bits or a negative bit count get 8388608; any other
  // depth keeps the value already in the record.
  if (bits == 16)
    record.levelReference = 0x8000;
  else if (bits == 24 || bits < 0)
    record.levelReference = 0x800000;
  if (data.markers && options[kCartTimers] && data.markers->Count() > 0) {
    // k counts the timers filled, not the markers seen, so skipped markers leave no gap. Slots
    // beyond it keep what the record brought.
    int k = 0;
    for (int i = 0; i < data.markers->Count() && k < CartChunk::kTimerCount; ++i) {
      const TMarker& marker = *data.markers->At(i);
      const QByteArray name = marker.GetName().toUtf8();
      // A timer value has 32 bits, so a position from 4294967296 on cannot be stored and its
      // marker is skipped.
      if (marker.GetPosition() < 0 || marker.GetPosition() >= (qint64(1) << 32) || !IsTimerName(name))
        continue;
      CartChunk::TPostTimer& timer = record.postTimers[k++];
      std::memcpy(timer.usage, name.leftJustified(4, ' ').constData(), 4);
      timer.value = quint32(marker.GetPosition());
    }
  }
  map.insert("cart", WholeChunk("cart", CartChunk::MakePayload(record, CartChunk::TagText(previous))));
}

// The tag the writer placed in the header, with its file position; nothing
// when the file cannot be read again.
bool ReadId3Tag(const QString& fileName, const TSamplePattern& pattern, QByteArray& tag, qint64& position,
                QString& problem)
{
  std::unique_ptr<TAudioFile> probe(TAudioFile::CreateNew(nullptr, kFileTypeWave, kFileTypeWave, &pattern));
  int64_t id3Position = -1;
  if (!ResultOf(QString(), [&] {
        Riff::OpenWaveFile(*probe, TFileName(fileName), false, nullptr, true, false, &id3Position);
      })) {
    problem = Tr("The ReplayGain values could not be written: the file could not be read again.");
    return false;
  }
  QByteArray content;
  Riff::ExtractChunks(probe->GetChunks(), "id3 ", nullptr, &content);
  tag = content;
  position = id3Position;
  // A file without a tag gives false and sets no problem, so the caller has nothing to report.
  return !tag.isEmpty() && position > 0;
}

} // namespace

bool TRenderedFileMetaData::HasLoudness(const std::array<float, 6>& loudness)
{
  for (float value : loudness)
    if (!(value == kNotMeasured))
      return true;
  return false;
}

qint16 BextLoudnessHundredths(float value)
{
  // Minus infinity falls under this test as well; beyond it -23.04 becomes -2304 and 400 is held
  // at 32766.
  if (std::isnan(value) || value <= -144.0f)
    return BextChunk::kLoudnessNotSet;
  return qint16(std::clamp<double>(std::round(double(value) * 100.0), -32767.0, 32766.0));
}

QByteArray MakeUsid(const char* originatorReference, const QTime& time)
{
  // Reads 17 bytes whatever they hold, so the array passed in must be at least that long.
  const QByteArray current(originatorReference, 17);
  auto part = [&current](int offset, int length, const char* standIn) {
    return current[offset] == '\0' ? QByteArray(standIn) : current.mid(offset, length);
  };
  // Widths 2, 3 and 12, then 6 for the time and 9 random digits, make 32 bytes. A reference of
  // "DEABC" followed by zeros at 14:05:09 gives "DEABC", twelve times N, "140509" and the digits.
  QByteArray usid = part(0, 2, "CC") + part(2, 3, "OOO") + part(5, 12, "NNNNNNNNNNNN");
  // A part cut short by a zero byte inside it keeps its width.
  usid.replace('\0', ' ');
  usid += time.toString(QStringLiteral("hhmmss")).toLatin1();
  for (int i = 0; i < 9; ++i)
    usid += char('0' + QRandomGenerator::global()->bounded(10));
  return usid;
}

namespace Riff {

void AddChunkToMap(TChunkMap& map, const QByteArray& chunk, const QByteArray& prefix)
{
  // List types are part of the key, so "LISTINFO" and "LISTadtl" live side by side; another chunk
  // with the same key takes the place of the first.
  QByteArray key = prefix + Id(chunk);
  if (Id(chunk) == "LIST")
    key += chunk.mid(8, 4);
  map.insert(key, chunk);
}

void AddChunksToMap(TChunkMap& map, const QList<QByteArray>& chunks, const QByteArray& listName)
{
  // The number keeps built chunks of one id apart and clear of inherited ones: the first of
  // "Markers", if its id is "cue ", gets the key "Markers0cue ".
  for (int i = 0; i < chunks.size(); ++i)
    AddChunkToMap(map, chunks[i], listName.isEmpty() ? QByteArray() : listName + QByteArray::number(i));
}

TChunkMap CollectRenderedFileChunks(const TRenderedFileMetaData& data, const TSamplePattern& pattern,
                                    TMetaDataProcessOptions& options)
{
  TChunkMap map;
  if (data.chunks)
    for (const auto& entry : data.chunks->Entries()) {
      // Stored options replace the ones passed in, for the caller as well, and the chunk itself is
      // not written. CompleteBext and the steps after it depend on them, so this loop comes first.
      if (entry->HasId("$mp$")) {
        options = MetaDataProcess::Defaults();
        MetaDataProcess::FromByteArray(options, entry->payload.left(int(entry->size)));
        continue;
      }
      // An inherited checksum is of other audio: only this file's own is written.
      if (entry->HasId("MD5 ") || entry->HasId("id3 ") || entry->HasId("id31"))
        continue;
      AddChunkToMap(map, ChunkBytes(entry.get()), {});
    }
  CompleteBext(map, data, options);
  if (options[kIxmlCopy] && map.contains("bext"))
    CompleteIxml(map);
  if (data.sampler)
    AddChunksToMap(map, BuildSamplerChunks(data.sampler.get(), pattern.GetSampleRate()), "SampleLoop");
  if (data.markers) {
    if (WaveMarkerPreferences().writeRiffMarkers)
      AddChunksToMap(map, RiffMarkers::BuildCueChunks(*data.markers), "Markers");
    if (WaveMarkerPreferences().writeBwfMarkers)
      AddChunksToMap(map, RiffMarkers::BuildR64mChunk(*data.markers), "BwfMarkers");
  }
  CompleteCart(map, data, pattern, options);
  if (!data.digest.isEmpty()) {
    // Stored back to front: 01 02 03 becomes 03 02 01.
    QByteArray reversed(data.digest.size(), '\0');
    std::reverse_copy(data.digest.cbegin(), data.digest.cend(), reversed.begin());
    map.insert("MD5 ", WholeChunk("MD5 ", reversed));
  }
  return map;
}

QString CompleteRenderedFile(const QString& fileName, const TRenderedFileMetaData& data,
                             const TSamplePattern& pattern, const TMetaDataProcessOptions& given)
{
  TMetaDataProcessOptions options = given;
  const TChunkMap map = CollectRenderedFileChunks(data, pattern, options);
  QString problem;
  QByteArray tag;
  qint64 tagPosition = -1;
  if (options[kReplayGain] && ReadId3Tag(fileName, pattern, tag, tagPosition, problem))
    PatchReplayGainTags(tag, std::span<const float, 6>(data.loudness));
  if (map.isEmpty() && tag.isEmpty())
    return problem;

  QFile file(fileName);
  const auto failed = [&fileName]() {
    return TException(Tr("The metadata could not be written into \"%1\".").arg(fileName));
  };
  if (!file.open(QIODevice::ReadWrite) || file.read(48).size() < 12)
    throw failed();
  if (!map.isEmpty()) {
    TSizeFields fields;
    TSizes sizes;
    if (!ReadSizeFields(file, fields, sizes))
      throw failed();
    TSizes grown = sizes;
    for (const QByteArray& chunk : map)
      grown.fileSize += chunk.size();
    // The chunks are appended only when the header can say the new size:
    // past 4 GiB that takes RF64, and so a file with a size slot. Otherwise
    // the header says the size of what the file holds, when it can.
    std::optional<std::vector<TBytePatch>> patches = SizePatches(fields, grown);
    if (!patches) {
      problem =
          Tr("The metadata was not written into \"%1\": the file would pass the size limit of WAVE files.")
              .arg(fileName);
      patches = SizePatches(fields, sizes);
    } else {
      // The chunks go in before the size fields change, so when a write fails here the header
      // still gives the earlier size.
      if (!file.seek(file.size()))
        throw failed();
      for (const QByteArray& chunk : map)
        if (file.write(chunk) != chunk.size())
          throw failed();
    }
    // Without patches even for the present sizes, no size field is touched.
    for (const TBytePatch& patch : patches.value_or(std::vector<TBytePatch>()))
      if (!file.seek(patch.position) || file.write(patch.bytes) != patch.bytes.size())
        throw failed();
  }
  // Written over the old tag in place, so patching must not have changed its length. This also
  // happens when the chunks were left out for size.
  if (!tag.isEmpty() && tagPosition > 0)
    if (!file.seek(tagPosition) || file.write(tag) != tag.size())
      throw failed();
  // On the disk before the file can be put in the place of another.
  if (!file.flush() || ::fsync(file.handle()) != 0)
    throw failed();
  file.close();
  return problem;
}

} // namespace Riff
