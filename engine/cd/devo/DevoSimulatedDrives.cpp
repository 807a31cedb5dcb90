/*
 * Keeps one simulated disc in state shared by the whole process and lets a simulated recorder
 * describe, erase, write and read it, beside virtual devices that are listed but refuse to open.
 * Erase, Write and WriteData claim the disc with BeginWork, give it back through TBusyScope, and
 * hold the lock only to check the disc and to store the result, not while callbacks run. A write
 * takes its sectors from the caller's audio source or from an ISO volume and changes the disc's
 * contents only once all of them have arrived. The free functions near the end put a disc in and
 * copy out what was recorded, under the same lock.
 */
#include "engine/cd/devo/DevoSimulatedDrives.h"

#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoIsoVolume.h"
#include "engine/cd/devo/DevoSimulation.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <mutex>

namespace {

constexpr int32_t kSimulatedBus = 0;
constexpr int kChunkSectors = 27;
// Write starts counting at minus this value, so a first track with a pause of 150 sectors gets
// start 0 in the table of contents.
constexpr int kLeadInPause = 150;

// The disc in "Sim-CD-R", with what was written to and erased from it.
struct TSimulatedDiscState
{
  // Not recursive: helpers whose names end in Locked expect the caller to hold it and must not
  // take it again.
  std::mutex lock;
  uint32_t mediumFlags = kSimulatedBlankCdRw;
  bool trayOpen = false;
  int becomingReadyPolls = 0;
  // Set by BeginWork and cleared by TBusyScope. It keeps a second long operation and Eject out
  // while the lock is released.
  bool busy = false;
  std::vector<TDevoTrackInfo> toc;
  // The block after the last track, from which the start of a following session is counted.
  int32_t leadOut = 0;
  // Replaced when a write begins and again when it ends. Erase leaves it alone, so it can describe
  // a write whose tracks are no longer on the disc.
  TSimulatedWrite lastWrite;
  TSimulatedErase erases;
  std::vector<TSimulatedDataSession> dataSessions;
};

// Built on first use and kept until the process ends, so the disc outlives the drive objects that
// work on it.
TSimulatedDiscState& Disc()
{
  static TSimulatedDiscState state;
  return state;
}

TDevoDriveDescription Describe(int32_t typeCode, const char* product, int32_t target)
{
  TDevoDriveDescription description{};
  description.typeCode = typeCode;
  CopyDevoText(description.vendor, sizeof description.vendor, "Sonmira");
  CopyDevoText(description.product, sizeof description.product, product);
  CopyDevoText(description.revision, sizeof description.revision, "1.0");
  description.hostAdapter = kSimulatedBus;
  description.target = target;
  return description;
}

// A virtual device: listed, never opened.
class TDevoVirtualDevice : public TDevoDrive
{
public:
  TDevoVirtualDevice(int32_t typeCode, const char* product, int32_t target)
      : m_description(Describe(typeCode, product, target))
  {
  }

  TDevoDriveDescription Description() const override { return m_description; }
  bool ListedForDiagnosticsOnly() const override { return true; }
  TDevoFailure Open() override
  {
    return {EDevoError::kNotARecorder, QStringLiteral("%1 is a virtual device: it is listed, not opened.")
                                           .arg(QString::fromLatin1(m_description.product))};
  }
  TDevoDriveState State() override { return {0, 1, uint32_t(EDevoDriveState::kNoDisc), 0}; }
  TDevoFailure DiscInfo(TDevoDiscInfo&, int) override { return Open(); }
  TDevoFailure RecorderInfo(TDevoRecorderInfo&, bool) override { return Open(); }
  TDevoFailure Eject() override { return Open(); }
  TDevoFailure Retract() override { return Open(); }

private:
  TDevoDriveDescription m_description;
};

// Copies the speeds to the front of the list, which must have room for them. Entries after them
// keep what the caller had there.
void FillSpeeds(uint16_t* list, std::initializer_list<uint16_t> speeds)
{
  int i = 0;
  for (uint16_t speed : speeds)
    list[i++] = speed;
}

// Frees the simulated disc's busy mark when a long operation ends.
struct TBusyScope
{
  // Takes the lock itself, so any guard in the same function must be declared after the
  // TBusyScope. Locals are destroyed in reverse order, which releases that guard first; the other
  // way round the thread would wait for itself.
  ~TBusyScope()
  {
    std::lock_guard guard(Disc().lock);
    Disc().busy = false;
  }
};

class TDevoSimulatedRecorder : public TDevoDrive
{
public:
  TDevoDriveDescription Description() const override { return Describe(kDevoTypeCdRecorder, "Sim-CD-R", 1); }
  bool ListedForDiagnosticsOnly() const override { return true; }

  // The order of the tests decides the answer: an open tray hides everything else and uses up no
  // poll. With two polls set and a disc in, two calls answer "becoming ready" and the third
  // "ready".
  TDevoDriveState State() override
  {
    std::lock_guard guard(Disc().lock);
    if (Disc().trayOpen)
      return {0, 0, uint32_t(EDevoDriveState::kTrayOpen), 0};
    if (Disc().becomingReadyPolls > 0) {
      --Disc().becomingReadyPolls;
      return {0, 1, uint32_t(EDevoDriveState::kBecomingReady), 0};
    }
    if (!Disc().mediumFlags)
      return {0, 1, uint32_t(EDevoDriveState::kNoDisc), 0};
    return {0, 1, uint32_t(EDevoDriveState::kReady), 0};
  }

  TDevoFailure DiscInfo(TDevoDiscInfo& info, int requests) override
  {
    std::lock_guard guard(Disc().lock);
    if (TDevoFailure failure = NoDiscLocked(); failure.IsFailure())
      return failure;
    info.mediumFlags = Disc().mediumFlags;
    info.firstTrack = 1;
    info.trackCount = uint8_t(Disc().toc.size());
    info.leadOut = Disc().leadOut;
    for (size_t i = 0; i < Disc().toc.size(); ++i) {
      info.tracks[i] = Disc().toc[i];
      // The ISRC was copied with the rest of the entry, so it is blanked again unless the caller
      // asked for it.
      if (!(requests & kDevoRequestIsrc))
        info.tracks[i].isrc[0] = 0;
    }
    if (requests & kDevoRequestCatalog)
      CopyDevoText(info.catalog, sizeof info.catalog, Disc().lastWrite.upc);
    return {};
  }

  TDevoFailure RecorderInfo(TDevoRecorderInfo& info, bool noDisc) override
  {
    CopyDevoText(info.vendor, sizeof info.vendor, "Sonmira");
    CopyDevoText(info.product, sizeof info.product, "Sim-CD-R");
    CopyDevoText(info.revision, sizeof info.revision, "1.0");
    FillSpeeds(info.readSpeeds[int(EDevoFamily::kCdR)], {1, 4, 10, 24, 32});
    FillSpeeds(info.writeSpeeds[int(EDevoFamily::kCdR)], {1, 4, 8, 16, 24});
    FillSpeeds(info.readSpeeds[int(EDevoFamily::kCdRw)], {1, 4, 10, 24});
    FillSpeeds(info.writeSpeeds[int(EDevoFamily::kCdRw)], {1, 2, 4});
    return {};
  }

  // Only opens the tray. The medium flags and the contents stay, so Retract brings the same disc
  // back.
  TDevoFailure Eject() override
  {
    std::lock_guard guard(Disc().lock);
    if (Disc().busy)
      return Busy();
    Disc().trayOpen = true;
    return {};
  }

  TDevoFailure Retract() override
  {
    std::lock_guard guard(Disc().lock);
    Disc().trayOpen = false;
    return {};
  }

  TDevoFailure Erase(bool quick, bool force, const TDevoWorkContext& context) override
  {
    if (TDevoFailure failure = BeginWork(); failure.IsFailure())
      return failure;
    // Created only after BeginWork has succeeded. Made earlier, it would clear the mark of the
    // operation that caused the refusal.
    TBusyScope busy;
    {
      std::lock_guard guard(Disc().lock);
      if (!(Disc().mediumFlags & kDevoMediumRewritable))
        return {EDevoError::kDiscNotErasable, QStringLiteral("The disc in Sim-CD-R is not rewritable.")};
      // `force` lifts only this refusal; a medium that is not rewritable has already been turned
      // away above.
      if ((Disc().mediumFlags & kDevoDiscStatusMask) == kDevoDiscStatusBlank && !force)
        return {EDevoError::kDiscNotErasable, QStringLiteral("The disc in Sim-CD-R is already blank.")};
    }
    // The lock is free from here to the end of the loop, because a callback may ask for the
    // drive's state, which takes the lock.
    context.Status(quick ? QStringLiteral("Quick erase") : QStringLiteral("Full erase"), 0,
                   kDevoStatusCurrentAction);
    const int steps = quick ? 2 : 10;
    // Both ends are included: a quick erase reports 0, 50 and 100 percent, a full one 0 to 100 in
    // tens. The disc is changed only after the loop, so a cancelled erase leaves it as it was.
    for (int step = 0; step <= steps; ++step) {
      if (context.AbortRequested())
        return {EDevoError::kAborted, QStringLiteral("The erasing was cancelled.")};
      context.Progress(step * 100 / steps, kDevoProgressErase);
    }
    std::lock_guard guard(Disc().lock);
    // Only the status bits are replaced; the bits for a present and rewritable medium must survive
    // for the next erase.
    Disc().mediumFlags = (Disc().mediumFlags & ~kDevoDiscStatusMask) | kDevoDiscStatusBlank;
    Disc().toc.clear();
    Disc().leadOut = 0;
    Disc().dataSessions.clear();
    Disc().erases.count++;
    Disc().erases.quick = quick;
    Disc().erases.force = force;
    return {};
  }

  TDevoFailure Write(const TDevoDiscDescription& disc, bool test, const TDevoRecorderParams& params,
                     const TDevoWorkContext& context) override;

  TDevoFailure ReadSectors(const TDevoReadRequest& request) override
  {
    return {EDevoError::kReadFailed, QStringLiteral("Sim-CD-R keeps no audio to read back.")};
  }

  TDevoFailure NextSessionStart(uint32_t& block) override
  {
    std::lock_guard guard(Disc().lock);
    if (TDevoFailure failure = NoDiscLocked(); failure.IsFailure())
      return failure;
    return NextSessionStartLocked(block);
  }

  TDevoFailure WriteData(const TDevoDataSession& session, bool test,
                         const TDevoWorkContext& context) override;

  // Copies the blocks from the first session that holds the whole range; a range reaching past a
  // session's end fails even if its first blocks are written.
  TDevoFailure ReadData(uint32_t block, uint32_t count, uint8_t* into) override
  {
    std::lock_guard guard(Disc().lock);
    for (const TSimulatedDataSession& written : Disc().dataSessions) {
      // Signed 64-bit arithmetic makes a block before the session negative instead of wrapping.
      // For a session at block 100, a request for 2 blocks at 102 starts 2 blocks into its bytes
      // and needs at least 4 blocks there.
      const qint64 from = (qint64(block) - written.startBlock) * kDevoDataBlockBytes;
      const qint64 bytes = qint64(count) * kDevoDataBlockBytes;
      if (from >= 0 && from + bytes <= written.bytes.size()) {
        std::memcpy(into, written.bytes.constData() + from, size_t(bytes));
        return {};
      }
    }
    return {EDevoError::kReadFailed,
            QStringLiteral("Blocks %1 to %2 are not written on the disc in Sim-CD-R.")
                .arg(block)
                .arg(qint64(block) + count - 1)};
  }

  // Gives 0 both when there is no data session and when the last one starts at block 0.
  uint32_t LastDataSessionStart() const override
  {
    std::lock_guard guard(Disc().lock);
    return Disc().dataSessions.empty() ? 0 : Disc().dataSessions.back().startBlock;
  }

  TDevoFailure CdText(TDevoCdText& text) override
  {
    std::lock_guard guard(Disc().lock);
    if (TDevoFailure failure = NoDiscLocked(); failure.IsFailure())
      return failure;
    // A test write stores its CD-Text in the record but no tracks, and an erase removes the tracks
    // but not the record. The empty table of contents keeps such text from being reported as the
    // disc's.
    const QByteArray raw = Disc().toc.empty() ? QByteArray() : Disc().lastWrite.rawCdText;
    DecodeCdTextPacks(reinterpret_cast<const uint8_t*>(raw.constData()), size_t(raw.size()), text);
    return {};
  }

private:
  static TDevoFailure Busy()
  {
    return {EDevoError::kDriveBusy, QStringLiteral("Sim-CD-R is busy with another operation.")};
  }

  static TDevoFailure NoDiscLocked()
  {
    if (Disc().trayOpen || !Disc().mediumFlags)
      return {EDevoError::kNoDisc, QStringLiteral("There is no disc in Sim-CD-R.")};
    return {};
  }

  // Only after an audio session left open (CD-Extra).
  static TDevoFailure NextSessionStartLocked(uint32_t& block)
  {
    const bool audio = std::any_of(Disc().toc.begin(), Disc().toc.end(),
                                   [](const TDevoTrackInfo& track) { return track.kind == kDevoTrackAudio; });
    if ((Disc().mediumFlags & kDevoDiscStatusMask) != kDevoDiscStatusAppendable || !audio)
      return {EDevoError::kDiscNotWritable,
              QStringLiteral("The disc in Sim-CD-R has no open audio session to add a session to.")};
    // With a lead-out at 10000 the next session starts at 10000 + 11400 = 21400.
    block = uint32_t(Disc().leadOut) + kDevoSessionGapBlocks;
    return {};
  }

  // Tests and sets the mark under one lock, so two threads cannot both begin. Each success must be
  // followed by a TBusyScope in the caller, or the disc stays busy.
  static TDevoFailure BeginWork()
  {
    std::lock_guard guard(Disc().lock);
    if (Disc().busy)
      return Busy();
    if (TDevoFailure failure = NoDiscLocked(); failure.IsFailure())
      return failure;
    Disc().busy = true;
    return {};
  }
};

// Pulls the audio track by track from the registered source, keeping counts and a digest instead
// of the samples. The description and the source are checked before the disc is claimed, so those
// failures do not count as a write.
TDevoFailure TDevoSimulatedRecorder::Write(const TDevoDiscDescription& disc, bool test,
                                           const TDevoRecorderParams& params, const TDevoWorkContext& context)
{
  uint64_t total = 0;
  if (TDevoFailure failure = CheckDevoDiscDescription(disc, total); failure.IsFailure())
    return failure;
  if (!context.beginTrack || !context.readSectors || !context.endTrack)
    return {EDevoError::kImageSourceFailed, QStringLiteral("No audio source is registered.")};
  if (TDevoFailure failure = BeginWork(); failure.IsFailure())
    return failure;
  TBusyScope busy;
  TSimulatedWrite record;
  {
    std::lock_guard guard(Disc().lock);
    if ((Disc().mediumFlags & kDevoDiscStatusMask) != kDevoDiscStatusBlank)
      return {EDevoError::kDiscNotWritable, QStringLiteral("The disc in Sim-CD-R is not blank.")};
    // The count is carried over into an otherwise empty record. It includes test writes and writes
    // that fail later, and until the write ends LastSimulatedWrite shows little more than this
    // count.
    Disc().lastWrite.count++;
    record.count = Disc().lastWrite.count;
    Disc().lastWrite = record;
  }
  record.test = test;
  record.params = params;
  // Reading stops at the field's size, so a code that fills the field without a closing zero is
  // taken whole.
  record.upc = QByteArray(disc.upc, int(strnlen(disc.upc, sizeof disc.upc)));
  record.rawCdText = QByteArray(reinterpret_cast<const char*>(disc.rawCdText), int(disc.rawCdTextSize));
  context.Status(QString::number(params.writeSpeeds[0]), params.writeSpeeds[0], kDevoStatusSpeed);

  std::vector<uint8_t> buffer(size_t(kChunkSectors) * kDevoSectorBytes);
  std::vector<TDevoTrackInfo> toc;
  int64_t position = -kLeadInPause;
  // Stores the record as it stands when called, so a failed or cancelled write still shows what
  // was handed over, with `completed` false. It takes the lock and must be called without it.
  auto keep = [&record] {
    std::lock_guard guard(Disc().lock);
    Disc().lastWrite = record;
  };
  for (const TDevoTrackRecord* track = disc.firstTrack; track; track = track->next) {
    TSimulatedTrackWrite written;
    written.number = track->trackNumber;
    written.pauseSectors = DevoPauseSectors(*track);
    written.digest = kDevoDigestSeed;
    context.Status(QString::number(track->trackNumber), track->trackNumber, kDevoStatusCurrentTrack);
    // A refused track does not appear in the record; one that breaks off later is added with the
    // sectors it got.
    if (!context.beginTrack(track->trackNumber)) {
      keep();
      return {EDevoError::kImageSourceFailed,
              QStringLiteral("The audio source refused track %1.").arg(track->trackNumber)};
    }
    while (written.sectors < track->sectorCount) {
      // The last request of a track is cut to what is left: 100 sectors are asked for as 27, 27,
      // 27 and 19.
      const int count = int(std::min<uint64_t>(kChunkSectors, track->sectorCount - written.sectors));
      // Whatever the source leaves unfilled counts as zeros in the digest, not as remains of the
      // previous chunk.
      std::memset(buffer.data(), 0, buffer.size());
      if (!context.readSectors(buffer.data(), count)) {
        record.tracks.push_back(written);
        keep();
        return {EDevoError::kImageSourceFailed,
                QStringLiteral("The audio source could not deliver sector %1 of track %2.")
                    .arg(written.sectors)
                    .arg(track->trackNumber)};
      }
      // The digest continues from the previous chunk, so its value does not depend on the chunk
      // size.
      written.digest = DevoAudioDigest(buffer.data(), size_t(count) * kDevoSectorBytes, written.digest);
      written.sectors += uint64_t(count);
      record.sectors += uint64_t(count);
      // The total cannot be zero here, since this loop runs only for a track that has sectors.
      context.Progress(int(record.sectors * 100 / total), kDevoProgressWrite);
      if (context.AbortRequested()) {
        record.tracks.push_back(written);
        keep();
        return {EDevoError::kAborted, QStringLiteral("The writing was cancelled.")};
      }
    }
    // Reached only by a track delivered in full; after a failed read or a cancel endTrack is not
    // called.
    context.endTrack();
    record.tracks.push_back(written);
    TDevoTrackInfo entry{};
    entry.kind = kDevoTrackAudio;
    entry.control = track->control;
    // The entry starts after the pause. If track 1 has 1150 sectors with a pause of 150, it starts
    // at 0 with length 1000 and leaves the position at 1000; a pause of 100 then puts track 2 at
    // 1100.
    entry.start = int32_t(position + int64_t(written.pauseSectors));
    entry.length = int32_t(track->sectorCount - written.pauseSectors);
    std::memcpy(entry.isrc, track->isrc, sizeof entry.isrc);
    entry.isrc[sizeof entry.isrc - 1] = 0;
    toc.push_back(entry);
    position += int64_t(track->sectorCount);
  }
  record.completed = true;
  // Held to the end, so other threads see the finished record and the new disc contents together.
  std::lock_guard guard(Disc().lock);
  Disc().lastWrite = record;
  if (!test) {
    // Only the low 32 bits of writeExtra decide; higher bits alone still give a complete disc.
    const bool appendable = (params.writeExtra & 0xffffffffu) != 0; // a CD-Extra disc stays open
    Disc().mediumFlags = (Disc().mediumFlags & ~kDevoDiscStatusMask) |
                         (appendable ? kDevoDiscStatusAppendable : kDevoDiscStatusComplete);
    Disc().toc = toc;
    Disc().leadOut = int32_t(position);
  }
  return {};
}

// Writes an ISO volume as one data track, either on a blank disc at block 0 or behind an open
// audio session. The bytes are gathered in memory and join the disc at the end, so a failure or a
// cancel leaves nothing of them there.
TDevoFailure TDevoSimulatedRecorder::WriteData(const TDevoDataSession& session, bool test,
                                               const TDevoWorkContext& context)
{
  if (TDevoFailure failure = BeginWork(); failure.IsFailure())
    return failure;
  TBusyScope busy;
  {
    std::lock_guard guard(Disc().lock);
    if (session.startBlock == 0) {
      if ((Disc().mediumFlags & kDevoDiscStatusMask) != kDevoDiscStatusBlank)
        return {EDevoError::kDiscNotWritable, QStringLiteral("The disc in Sim-CD-R is not blank.")};
    } else {
      uint32_t next = 0;
      if (TDevoFailure failure = NextSessionStartLocked(next); failure.IsFailure())
        return failure;
      // The volume's addresses must be where it lands.
      if (next != session.startBlock)
        return {
            EDevoError::kDiscNotWritable,
            QStringLiteral("The session for block %1 cannot be written at block %2 of the disc in Sim-CD-R.")
                .arg(session.startBlock)
                .arg(next)};
    }
  }
  TResult<TDevoIsoVolume> volume = TDevoIsoVolume::Make(session);
  if (!volume)
    return {EDevoError::kBadArgument, volume.Error().text};
  // At least 1, because the progress below divides by it.
  const qint64 total = std::max<qint64>(1, volume.Value().Bytes());
  TSimulatedDataSession written{session.startBlock, {}};
  std::vector<uint8_t> buffer(size_t(kChunkSectors) * kDevoDataBlockBytes);
  for (;;) {
    // A negative result is a failure and 0 is the end; a read may also bring less than a full
    // buffer, so only `got` bytes are appended.
    const int got = volume.Value().Read(buffer.data(), int(buffer.size()));
    if (got < 0)
      return {EDevoError::kImageSourceFailed, QStringLiteral("The volume could not be read.")};
    if (got == 0)
      break;
    written.bytes.append(reinterpret_cast<const char*>(buffer.data()), got);
    context.Progress(int(written.bytes.size() * 100 / total), kDevoProgressWrite);
    if (context.AbortRequested())
      return {EDevoError::kAborted, QStringLiteral("The writing was cancelled.")};
  }
  // A test has read the whole volume by now, so missing sources have shown up, but the disc stays
  // unchanged.
  if (test)
    return {};
  std::lock_guard guard(Disc().lock);
  TDevoTrackInfo track{};
  track.kind = kDevoTrackData;
  track.control = 0x40;
  track.start = int32_t(session.startBlock);
  track.length = int32_t(written.bytes.size() / kDevoDataBlockBytes);
  Disc().toc.push_back(track);
  Disc().leadOut = track.start + track.length;
  // Completing the disc makes NextSessionStartLocked refuse any further session.
  Disc().mediumFlags = (Disc().mediumFlags & ~kDevoDiscStatusMask) | kDevoDiscStatusComplete;
  // Moved last, because the track's length is taken from these bytes above.
  Disc().dataSessions.push_back(std::move(written));
  return {};
}

} // namespace

// Each call makes new drive objects, but every recorder among them works on the same disc.
std::vector<std::unique_ptr<TDevoDrive>> MakeSimulatedDrives()
{
  std::vector<std::unique_ptr<TDevoDrive>> drives;
  drives.push_back(std::make_unique<TDevoSimulatedRecorder>());
  drives.push_back(std::make_unique<TDevoVirtualDevice>(kDevoTypeCdRecorder, "Fake-CD-R", 2));
  drives.push_back(std::make_unique<TDevoVirtualDevice>(kDevoTypeDvdRecorder, "Fake-DVD-ROM", 3));
  drives.push_back(std::make_unique<TDevoVirtualDevice>(kDevoTypeDvdRecorder, "Fake-DDP", 4));
  return drives;
}

// Starts the write and erase counts again at zero. Pending "becoming ready" polls are kept, so
// they may be set before or after the disc is put in.
void InsertSimulatedDisc(uint32_t mediumFlags)
{
  std::lock_guard guard(Disc().lock);
  Disc().mediumFlags = mediumFlags;
  Disc().trayOpen = false;
  Disc().toc.clear();
  Disc().leadOut = 0;
  Disc().lastWrite = {};
  Disc().erases = {};
  Disc().dataSessions.clear();
}

void SetSimulatedBecomingReady(int polls)
{
  std::lock_guard guard(Disc().lock);
  Disc().becomingReadyPolls = polls;
}

bool IsSimulatedTrayOpen()
{
  std::lock_guard guard(Disc().lock);
  return Disc().trayOpen;
}

uint32_t SimulatedMediumFlags()
{
  std::lock_guard guard(Disc().lock);
  return Disc().mediumFlags;
}

// Returns a copy made under the lock, which later writes do not change.
TSimulatedWrite LastSimulatedWrite()
{
  std::lock_guard guard(Disc().lock);
  return Disc().lastWrite;
}

// Counts finished erases only; a refused or cancelled one leaves the record as it was.
TSimulatedErase SimulatedErases()
{
  std::lock_guard guard(Disc().lock);
  return Disc().erases;
}

std::vector<TSimulatedDataSession> SimulatedDataSessions()
{
  std::lock_guard guard(Disc().lock);
  return Disc().dataSessions;
}

// Digesting a buffer in pieces, each call given the previous result, equals digesting it at once.
// The multiplication wraps at 64 bits by design of the hash, and a size of 0 returns `digest`
// unchanged.
uint64_t DevoAudioDigest(const uint8_t* bytes, size_t size, uint64_t digest)
{
  for (size_t i = 0; i < size; ++i) {
    digest ^= bytes[i];
    digest *= 1099511628211ull;
  }
  return digest;
}
