/*
 * Moves markers between a TMarkerSequence and three outside forms: a companion file, a chunk
 * payload and sampler loop records. The first two share one text form, so Write and BuildChunk
 * both go through WriteConfig, and ReadChunk goes through ReadConfig. BuildChunk calls Write with
 * a target configuration and an empty audio name, which fills the text without touching a file.
 * The sampler methods bypass the configuration and work on the list's loops and loop markers.
 */
#include "model/document/TMarkerCompanionFile.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"

namespace {

const QString kSection = QStringLiteral("Marker");
const QString kEmptyName = QStringLiteral("*");
// A transient flag that never goes to a file.
constexpr qint32 kUnsavedFlags = kMarkerAddedLast;

// The marker of that type at the position, or none.
const TMarker* MarkerAt(const TMarkerSequence& markers, frame_t position, qint32 type)
{
  return markers.At(markers.IndexAt(position, type));
}

// A scaled loop position as an integer; values beyond int64 (or not numbers)
// saturate instead of overflowing the conversion.
int64_t ScaledLoopPosition(float value)
{
  constexpr float kLimit = 9.2233715e18f; // the largest float below 2^63
  // A NaN fails this comparison too, so it lands here and becomes 0.
  if (!(value > -kLimit))
    return value != value ? 0 : -int64_t(kLimit);
  return value < kLimit ? int64_t(value) : int64_t(kLimit);
}

} // namespace

TFileName TMarkerCompanionFile::CompanionName(const TFileName& audioFile)
{
  if (audioFile.IsEmpty())
    return {};
  // Only the extension changes, so take.wav and take.aif in one folder share the companion
  // take.mrk.
  TFileName name = audioFile;
  name.SetExtension(QString::fromLatin1(kExtension));
  return name;
}

int TMarkerCompanionFile::ReadConfig(const TConfig& config, TMarkerSequence& markers)
{
  int added = 0;
  TConfig::TKeyFinder finder(config.Root());
  while (const TConfigKey* key = finder.Next()) {
    if (key->Name() != kSection || !key->HasSubKeys())
      continue;
    QString name = key->Find(QStringLiteral("Name8")) ? key->GetString(QStringLiteral("Name8"))
                                                      : key->GetString(QStringLiteral("Name"));
    if (name == kEmptyName)
      name.clear();
    const qint32 type = qint32(key->GetInt(QStringLiteral("Type")));
    if (IsCdMarkerType(type))
      continue;
    // Appended and sorted once: inserting each in order is quadratic in a
    // long file. The stable sort keeps the order InsertSorted would give.
    markers.Append(std::make_unique<TMarker>(name, key->GetString(QStringLiteral("Comment8")),
                                             ClampReadMarkerPosition(key->GetInt(QStringLiteral("Pos"))),
                                             type, qint32(key->GetInt(QStringLiteral("Flags"))),
                                             qint32(key->GetInt(QStringLiteral("Extra")))));
    ++added;
  }
  // Both steps cover the whole list, including markers it held before the call; sorting comes
  // first so that the ranges are rebuilt from markers in order.
  markers.Sort();
  markers.RebuildRanges();
  return added;
}

int TMarkerCompanionFile::WriteConfig(const TMarkerSequence& markers, TConfig& config)
{
  int written = 0;
  for (int i = 0; i < markers.Count(); ++i) {
    const TMarker& marker = *markers.At(i);
    if (!marker.IsPersistent())
      continue;
    // The index is the place in the list, not the number written: with the second of three markers
    // transient, the sections are Marker/0 and Marker/2.
    TConfigKey& section = config.Root().Get(kSection, i);
    section.SetString(QStringLiteral("Name8"), marker.GetName().isEmpty() ? kEmptyName : marker.GetName());
    section.SetString(QStringLiteral("Comment8"), marker.GetComment());
    section.SetInt(QStringLiteral("Pos"), marker.GetPosition());
    section.SetInt(QStringLiteral("Type"), marker.GetType());
    section.SetInt(QStringLiteral("Flags"), marker.GetFlags() & ~kUnsavedFlags);
    section.SetInt(QStringLiteral("Extra"), marker.GetExtra());
    ++written;
  }
  return written;
}

TStatus TMarkerCompanionFile::Write(TMarkerSequence* markers, const TFileName& audioFile, bool force,
                                    bool onlyIfNeeded, TConfig* target, bool enabled)
{
  if (!enabled)
    return {};
  const TFileName companion = CompanionName(audioFile);
  const bool emptyList = !markers || markers->IsEmpty();
  // An empty list needs no write unless a companion file exists, whose old markers would otherwise
  // outlive their removal from the list.
  const bool writeToRemove =
      force && onlyIfNeeded && emptyList && !companion.IsEmpty() && TFile::Exist(companion);
  // Goes on in three cases: a file to remove, a force not held back by an empty list, or a
  // modified list. An emptied list with its flag set therefore passes without force, while a null
  // list passes only by force.
  if (!writeToRemove && !(force && !(onlyIfNeeded && emptyList)) && (!markers || !markers->IsModified()))
    return {};

  // On failure the list stays modified: a later save tries again.
  TStatus saved = ResultOf(QString(), [&] {
    TConfig local(QString::fromLatin1(kConfigName), 1);
    TConfig& config = target ? *target : local;
    const int written = markers ? WriteConfig(*markers, config) : 0;
    // A list holding only transient markers counts as empty here, although emptyList is false for
    // it.
    if (written == 0) {
      if (!companion.IsEmpty())
        TFile::Delete(companion);
      if (target)
        target->Clear();
    }
    if (!companion.IsEmpty())
      config.Save(companion);
  });
  if (!saved)
    return saved;
  // A target only holds the text in memory, so the flag must stay set for a later call that saves
  // the file.
  if (markers && !target)
    markers->SetModified(false);
  return {};
}

std::unique_ptr<Riff::Chunk> TMarkerCompanionFile::BuildChunk(const TMarkerSequence& markers, double ratio)
{
  if (markers.IsEmpty())
    return nullptr;
  TWaveMarkerSequence copy(markers);
  if (ratio != 1.0)
    copy.ScalePositions(ratio);
  TConfig config(QString::fromLatin1(kConfigName), 1);
  // Forced, so the copy's modified flag does not matter; a list with only transient markers leaves
  // the configuration cleared and gives no chunk.
  if (!Write(&copy, TFileName(), true, true, &config) || config.IsEmpty())
    return nullptr;

  const QByteArray text = config.GetAsBlock();
  // The size counts the closing zero byte but not the padding added below: 10 bytes of text give
  // size 11 and a payload of 12, as RIFF chunks are aligned to even offsets.
  const uint32_t size = uint32_t(text.size()) + 1;
  auto chunk = std::make_unique<Riff::Chunk>(kChunkId, size);
  chunk->payload = text;
  chunk->payload.append('\0');
  if (size % 2)
    chunk->payload.append('\0');
  return chunk;
}

bool TMarkerCompanionFile::ReadChunkConfig(const Riff::Chunk& chunk, TConfig& config)
{
  // Bounded by both the declared size and the bytes at hand, which drops a padding byte and copes
  // with a payload shorter than declared.
  QByteArray text = chunk.payload.left(int(qMin<qint64>(chunk.size, chunk.payload.size())));
  const int end = text.indexOf('\0');
  if (end >= 0)
    text.truncate(end);
  return config.BuildFromTextBlock(text);
}

bool TMarkerCompanionFile::ReadChunk(const Riff::Chunk& chunk, TMarkerSequence& markers)
{
  TConfig config(QString::fromLatin1(kConfigName), 1);
  if (!ReadChunkConfig(chunk, config))
    return false;
  ReadConfig(config, markers);
  return true;
}

std::shared_ptr<TSamplerInfo> TMarkerCompanionFile::BuildSamplerInfo(const TMarkerSequence& markers,
                                                                     const TSamplerInfo* attributes,
                                                                     frame_t first, frame_t last, float ratio)
{
  const bool withRange = last >= first;
  if (markers.Loops().empty() && !attributes)
    return nullptr;
  auto info = std::make_shared<TSamplerInfo>();
  const frame_t base = withRange ? first : 0;
  for (size_t slot = 0; slot < 2 && slot < markers.Loops().size(); ++slot) {
    const TFrameRange& loop = markers.Loops()[slot];
    const TMarker* start = MarkerAt(markers, loop.first, kMarkerLoopStart);
    // The end marker sits one frame behind the loop's last frame: a loop 100..199 has its markers
    // at 100 and 200.
    const TMarker* end = MarkerAt(markers, loop.last + 1, kMarkerLoopEnd);
    // A loop left out keeps its slot at the defaults, so the second loop stays in slot 1 instead
    // of moving up.
    if (!start || !end || !start->IsPersistent() || !end->IsPersistent())
      continue;
    if (withRange && (loop.first < first || loop.first > last || loop.last < first || loop.last > last))
      continue;
    TSamplerInfo::TLoop& record = info->loops[slot];
    // With first 1000 and ratio 1, a loop 1100..1199 becomes start 100 and end 200; the end is
    // exclusive.
    record.start = ScaledLoopPosition(float(loop.first - base) * ratio);
    record.end = ScaledLoopPosition(float(loop.last - base) * ratio + 1.0f);
    record.playMode = 1;
    record.extra = end->GetExtra();
    record.startName = start->GetName();
    record.endName = end->GetName();
  }
  if (attributes)
    CopyAttributes(*attributes, *info);
  return info;
}

bool TMarkerCompanionFile::AddSamplerLoopMarkers(const TSamplerInfo& info, TMarkerSequence& markers)
{
  if (markers.HasTypeInMask(kLoopMarkersMask))
    return false;
  bool added = false;
  for (const TSamplerInfo::TLoop& loop : info.loops) {
    // Skips empty or reversed loops and negative starts, so each start marker added gets an end
    // marker behind it.
    if (loop.start < 0 || loop.start >= loop.end)
      continue;
    markers.InsertSorted(std::make_unique<TMarker>(loop.startName, QString(), loop.start, kMarkerLoopStart));
    const qint32 playCount = loop.extra >= 0 ? loop.extra + 1 : loop.extra;
    markers.InsertSorted(
        std::make_unique<TMarker>(loop.endName, QString(), loop.end, kMarkerLoopEnd, 0, playCount));
    added = true;
  }
  if (added) {
    markers.RebuildRanges();
    markers.SetChanged(true);
  }
  return added;
}

void TMarkerCompanionFile::CopyAttributes(const TSamplerInfo& from, TSamplerInfo& to)
{
  // Leaves the loops of the receiving record alone, so BuildSamplerInfo can call this after
  // filling them.
  to.baseNote = from.baseNote;
  to.detune = from.detune;
  to.lowNote = from.lowNote;
  to.highNote = from.highNote;
  to.lowVelocity = from.lowVelocity;
  to.highVelocity = from.highVelocity;
  to.gain = from.gain;
  to.chunkFields = from.chunkFields;
}
