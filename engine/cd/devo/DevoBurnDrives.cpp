/*
 * Opens, reads, erases and writes discs through libburn, for the machine's drives and for files
 * that stand in for one. A drive is grabbed by the first call that needs it and kept until Eject
 * or destruction. Long work follows one pattern: mark the drive busy under the lock, check the
 * job, let go of the lock while it runs, then lock again, clear the mark and judge the outcome.
 * Audio for a file goes to the BIN/CUE writer instead of libburn. The functions at the end build
 * the drive list, machine drives first, then the configured files.
 */
#include "engine/cd/devo/DevoBurnDrives.h"

#include "engine/cd/devo/DevoBinCueImage.h"
#include "engine/cd/devo/DevoBurnAudioSource.h"
#include "engine/cd/devo/DevoBurnBatchedSource.h"
#include "engine/cd/devo/DevoBurnCalls.h"
#include "engine/cd/devo/DevoBurnLibrary.h"
#include "engine/cd/devo/DevoDriveList.h"
#include "engine/cd/devo/DevoIsoVolume.h"

#include <libburn/libburn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace burn;

namespace {

// libburn's address of a file pseudo-drive: the prefix, then the path.
constexpr char kFileDrivePrefix[] = "stdio:";

QByteArray Field(const char* text, int size)
{
  return DevoFieldText(text, size);
}

// One drive, real or a file. Methods whose names end in Locked expect m_lock to be held already;
// the mutex is not recursive, so they must not call the public methods, which take it themselves.
class TDevoBurnDrive : public TDevoDrive
{
public:
  TDevoBurnDrive(const QByteArray& address, const TDevoDriveDescription& description, bool pseudo)
      : m_address(address), m_description(description), m_pseudo(pseudo)
  {
    // A machine's drive is read through libcdio at its device node; a file
    // pseudo-drive holds no audio disc to read.
    if (!pseudo && address.startsWith("/dev/") && address.size() < int(sizeof m_description.readSource))
      CopyDevoText(m_description.readSource, sizeof m_description.readSource, address);
  }

  ~TDevoBurnDrive() override
  {
    std::lock_guard guard(m_lock);
    ReleaseLocked();
  }

  TDevoDriveDescription Description() const override { return m_description; }

  TDevoFailure Open() override
  {
    std::lock_guard guard(m_lock);
    return GrabLocked();
  }

  // A drive that cannot be grabbed is told as having no disc, because this call has no way to
  // return a failure. A blank disc counts as ready.
  TDevoDriveState State() override
  {
    std::lock_guard guard(m_lock);
    if (GrabLocked().IsFailure())
      return {0, 1, uint32_t(EDevoDriveState::kNoDisc), 0};
    switch (Burn().burn_disc_get_status(m_drive)) {
    case BURN_DISC_UNREADY:
      return {0, 1, uint32_t(EDevoDriveState::kBecomingReady), 0};
    case BURN_DISC_EMPTY:
      return {0, 1, uint32_t(EDevoDriveState::kNoDisc), 0};
    default:
      return {0, 1, uint32_t(EDevoDriveState::kReady), 0};
    }
  }

  // Writes into `info` without clearing it first. FillTocLocked only ever raises leadOut, so the
  // caller has to pass a zeroed structure.
  TDevoFailure DiscInfo(TDevoDiscInfo& info, int requests) override
  {
    std::lock_guard guard(m_lock);
    if (TDevoFailure failure = DiscLocked(); failure.IsFailure())
      return failure;
    info.mediumFlags = MediumFlagsLocked();
    info.firstTrack = 1;
    FillTocLocked(info);
    return {};
  }

  TDevoFailure RecorderInfo(TDevoRecorderInfo& info, bool noDisc) override
  {
    std::lock_guard guard(m_lock);
    // Grabbing is enough here: unlike DiscInfo, this answers for a drive with an empty tray too.
    if (TDevoFailure failure = GrabLocked(); failure.IsFailure())
      return failure;
    CopyDevoText(info.vendor, sizeof info.vendor, Field(m_description.vendor, sizeof m_description.vendor));
    CopyDevoText(info.product, sizeof info.product,
                 Field(m_description.product, sizeof m_description.product));
    CopyDevoText(info.revision, sizeof info.revision,
                 Field(m_description.revision, sizeof m_description.revision));
    FillSpeedsLocked(info);
    return {};
  }

  TDevoFailure Eject() override
  {
    std::lock_guard guard(m_lock);
    if (m_pseudo || !m_drive)
      return {};
    // libburn opens the tray when it lets a drive go.
    Burn().burn_drive_release(m_drive, 1);
    Burn().burn_drive_info_free(m_info);
    // Both pointers are cleared so that the next GrabLocked scans and grabs afresh; it returns at
    // once while m_drive is set.
    m_info = nullptr;
    m_drive = nullptr;
    return {};
  }

  // The grab itself closes the tray, since GrabLocked asks libburn to load the drive. If the drive
  // is still held, nothing happens.
  TDevoFailure Retract() override
  {
    std::lock_guard guard(m_lock);
    return GrabLocked();
  }

  TDevoFailure Erase(bool quick, bool force, const TDevoWorkContext& context) override
  {
    std::unique_lock guard(m_lock);
    if (TDevoFailure failure = BeginWorkLocked(); failure.IsFailure())
      return failure;
    const burn_disc_status status = Burn().burn_disc_get_status(m_drive);
    // A disc that is blank already is refused unless `force` is given, which saves a needless
    // erase.
    if (!Burn().burn_disc_erasable(m_drive) || (status == BURN_DISC_BLANK && !force)) {
      m_busy = false;
      return BurnFailure(EDevoError::kDiscNotErasable,
                         QStringLiteral("The disc in %1 cannot be erased.").arg(Name()));
    }
    burn_drive* drive = m_drive;
    // The mutex is free during the erase, which can take many minutes; m_busy turns away other
    // erases and writes meanwhile. The pointer was copied before, as m_drive may be read only
    // under the lock.
    guard.unlock();
    const TBurnRun run = RunBurnOperation(
        drive, [drive, quick] { Burn().burn_disc_erase(drive, quick ? 1 : 0); }, context, kDevoProgressErase);
    guard.lock();
    m_busy = false;
    if (run.aborted)
      return {EDevoError::kAborted, QStringLiteral("The erasing was cancelled.")};
    // No complaint is not proof enough: the disc must also read as blank afterwards. The cancelled
    // case is answered first, because a broken-off erase fails this test as well.
    if (!run.complaint.isEmpty() || Burn().burn_disc_get_status(m_drive) != BURN_DISC_BLANK)
      return BurnFailure(EDevoError::kDiscNotErasable,
                         QStringLiteral("The disc in %1 could not be erased.").arg(Name()), run.complaint);
    return {};
  }

  // Checks the description and the callbacks, builds the session in memory, and only then claims
  // the drive. Once BeginWorkLocked has succeeded, every way out has to clear m_busy, or later
  // work on the drive would be refused as busy.
  TDevoFailure Write(const TDevoDiscDescription& description, bool test, const TDevoRecorderParams& params,
                     const TDevoWorkContext& context) override
  {
    uint64_t total = 0;
    if (TDevoFailure failure = CheckDevoDiscDescription(description, total); failure.IsFailure())
      return failure;
    // TImageTrackSource::Read calls all three without looking, so they are checked before libburn
    // starts reading.
    if (!context.beginTrack || !context.readSectors || !context.endTrack)
      return {EDevoError::kImageSourceFailed, QStringLiteral("No audio source is registered.")};
    if (m_pseudo)
      return WriteImageFile(description, test, context);
    // The libburn records made below keep raw pointers to these objects, so they must live until
    // the run is over. Their `failed` and `delivered` are read again afterwards to tell what went
    // wrong.
    std::vector<std::unique_ptr<TImageTrackSource>> sources;
    for (const TDevoTrackRecord* record = description.firstTrack; record; record = record->next) {
      auto source = std::make_unique<TImageTrackSource>();
      source->context = &context;
      source->trackNumber = record->trackNumber;
      source->sectors = record->sectorCount;
      sources.push_back(std::move(source));
    }
    TBurnDisc disc(Burn().burn_disc_create());
    burn_session* session = nullptr;
    size_t i = 0;
    for (const TDevoTrackRecord* record = description.firstTrack; record; record = record->next, ++i) {
      burn::burn_source* source = NewImageTrackBurnSource(*sources[i]);
      burn_track* track = AddBurnTrack(disc.get(), session, source, BURN_AUDIO | AudioFlags(record->control));
      // Gives up the reference the record was created with; the track holds its own from here on.
      Burn().burn_source_free(source);
      DescribeAudioTrack(track, *record);
    }
    std::unique_lock guard(m_lock);
    if (TDevoFailure failure = BeginWorkLocked(); failure.IsFailure())
      return failure;
    TBurnOpts opts(Burn().burn_write_opts_new(m_drive));
    // Session-at-once writes the lead-in from a cue sheet along with the tracks, which is what
    // lets the catalogue number and the CD-Text packs set below reach the disc.
    Burn().burn_write_opts_set_write_type(opts.get(), BURN_WRITE_SAO, BURN_BLOCK_SAO);
    Burn().burn_write_opts_set_simulate(opts.get(), test ? 1 : 0);
    Burn().burn_write_opts_set_underrun_proof(opts.get(), params.burnProof ? 1 : 0);
    // The catalogue number is exactly 13 characters and is passed without a closing zero. Text of
    // another length is left out and the disc is written without one.
    if (const QByteArray upc = Field(description.upc, sizeof description.upc); upc.size() == 13) {
      unsigned char catalog[13];
      std::memcpy(catalog, upc.constData(), sizeof catalog);
      Burn().burn_write_opts_set_mediacatalog(opts.get(), catalog);
      Burn().burn_write_opts_set_has_mediacatalog(opts.get(), 1);
    }
    std::vector<unsigned char> packs(description.rawCdText,
                                     description.rawCdText + description.rawCdTextSize);
    // libburn wants the number of packs, not bytes, and a pack is 18 bytes: 72 bytes make 4 packs.
    if (!packs.empty())
      Burn().burn_write_opts_set_leadin_text(opts.get(), packs.data(), int(packs.size() / 18), 0);
    // The speed comes as a multiple of CD speed and goes to libburn in kB/s, so 4 becomes 704.
    // With 0 no speed is set.
    if (params.writeSpeeds[0])
      Burn().burn_drive_set_speed(m_drive, 0, int(params.writeSpeeds[0]) * 176);
    if (TDevoFailure failure = PrecheckLocked(opts.get(), disc.get()); failure.IsFailure()) {
      m_busy = false;
      return failure;
    }
    burn_drive* drive = m_drive;
    // Unlocked before Status as well as before the run, so that a callback which asks this drive
    // for its state does not wait for a lock its own caller holds.
    guard.unlock();
    context.Status(QString::number(params.writeSpeeds[0]), params.writeSpeeds[0], kDevoStatusSpeed);
    const TBurnRun run = RunBurnOperation(
        drive, [&opts, &disc] { Burn().burn_disc_write(opts.get(), disc.get()); }, context,
        kDevoProgressWrite);
    guard.lock();
    m_busy = false;
    // The source is asked before libburn's verdict, because a failed read makes the write fail too
    // and would hide the cause. `delivered` counts the sectors handed over, so it is also the
    // number, from 0, of the next one: after two full chunks of 27 the message names sector 54.
    for (const auto& source : sources)
      if (source->failed)
        return {EDevoError::kImageSourceFailed,
                QStringLiteral("The audio source could not deliver sector %1 of track %2.")
                    .arg(source->delivered)
                    .arg(source->trackNumber)};
    if (run.aborted)
      return {EDevoError::kAborted, QStringLiteral("The writing was cancelled.")};
    // Catches a write that ended before libburn had fetched every sector. It must come after the
    // cancelled case, which leaves the counts short as well.
    for (const auto& source : sources)
      if (source->delivered != source->sectors)
        return BurnFailure(
            EDevoError::kDiscNotWritable,
            QStringLiteral("Writing to %1 stopped in track %2.").arg(Name()).arg(source->trackNumber),
            run.complaint);
    if (!run.complaint.isEmpty() || !Burn().burn_drive_wrote_well(m_drive))
      return BurnFailure(EDevoError::kDiscNotWritable, QStringLiteral("Writing to %1 failed.").arg(Name()),
                         run.complaint);
    return {};
  }

  TDevoFailure WriteData(const TDevoDataSession& session, bool test, const TDevoWorkContext& context) override
  {
    // The volume is made before the drive is touched, so a session that cannot be built costs no
    // grab and leaves m_busy alone.
    TResult<TDevoIsoVolume> volume = TDevoIsoVolume::Make(session);
    if (!volume)
      return {EDevoError::kBadArgument, volume.Error().text};
    TBurnDisc disc(Burn().burn_disc_create());
    burn_session* burnSession = nullptr;
    // The volume's record is libisofs's form of libburn's, field for field.
    burn::burn_source* batched =
        NewBatchedBurnSource(reinterpret_cast<burn::burn_source*>(volume.Value().Source()));
    AddBurnTrack(disc.get(), burnSession, batched, BURN_MODE1);
    // The track now holds the batched source, which in turn holds a reference to the volume's
    // source, so this call's own reference can go.
    Burn().burn_source_free(batched);
    std::unique_lock guard(m_lock);
    if (TDevoFailure failure = BeginWorkLocked(); failure.IsFailure())
      return failure;
    TBurnOpts opts(Burn().burn_write_opts_new(m_drive));
    Burn().burn_write_opts_set_simulate(opts.get(), test ? 1 : 0);
    // A file drive's image is done when it is whole, as a copy of the bytes
    // is: never forced to the disk on the way (by default every 16 MB) nor
    // at its end. A recorder's disc is unaffected: this rules files only.
    Burn().burn_write_opts_set_stdio_fsync(opts.get(), -1);
    // A file is written in pieces of 64 KiB, that is 32 blocks of 2048 bytes.
    if (m_pseudo)
      Burn().burn_write_opts_set_dvd_obs(opts.get(), 64 * 1024);
    // Only a blank disc in a real drive is written session-at-once. A file, or a disc that already
    // holds something, is written track-at-once.
    if (Burn().burn_disc_get_status(m_drive) == BURN_DISC_BLANK && !m_pseudo)
      Burn().burn_write_opts_set_write_type(opts.get(), BURN_WRITE_SAO, BURN_BLOCK_SAO);
    else
      Burn().burn_write_opts_set_write_type(opts.get(), BURN_WRITE_TAO, BURN_BLOCK_MODE1);
    // A start of 0 means the volume was not made to follow another session, so no open audio
    // session is looked for.
    if (session.startBlock != 0) {
      // The volume's addresses count from the block it was made for.
      uint32_t next = 0;
      if (TDevoFailure failure = NextSessionStartLocked(opts.get(), next); failure.IsFailure()) {
        m_busy = false;
        return failure;
      }
      // The addresses inside the volume are fixed by now. Made for block 250000 and written at
      // 250152, its directories would point 152 blocks too low, so any difference is refused.
      if (next != session.startBlock) {
        m_busy = false;
        return {EDevoError::kDiscNotWritable,
                QStringLiteral("The session made for block %1 cannot be written at block %2 of %3.")
                    .arg(session.startBlock)
                    .arg(next)
                    .arg(Name())};
      }
    }
    // A space of 0 or less is taken as not known and does not refuse the write here;
    // PrecheckLocked still has its say.
    if (const off_t space = Burn().burn_disc_available_space(m_drive, opts.get());
        space > 0 && volume.Value().Bytes() > space) {
      m_busy = false;
      return {EDevoError::kDiscNotWritable,
              QStringLiteral("The data (%1 bytes) does not fit on the disc in %2 (%3 bytes free).")
                  .arg(volume.Value().Bytes())
                  .arg(Name())
                  .arg(qint64(space))};
    }
    if (TDevoFailure failure = PrecheckLocked(opts.get(), disc.get()); failure.IsFailure()) {
      m_busy = false;
      return failure;
    }
    burn_drive* drive = m_drive;
    guard.unlock();
    const TBurnRun run = RunBurnOperation(
        drive, [&opts, &disc] { Burn().burn_disc_write(opts.get(), disc.get()); }, context,
        kDevoProgressWrite);
    guard.lock();
    m_busy = false;
    if (run.aborted)
      return {EDevoError::kAborted, QStringLiteral("The writing was cancelled.")};
    if (!run.complaint.isEmpty() || !Burn().burn_drive_wrote_well(m_drive))
      return BurnFailure(EDevoError::kDiscNotWritable, QStringLiteral("Writing to %1 failed.").arg(Name()),
                         run.complaint);
    // Reached only when the write ended well, so a failed or cancelled one leaves the earlier
    // value in place.
    m_lastDataStart = session.startBlock;
    return {};
  }

  TDevoFailure NextSessionStart(uint32_t& block) override
  {
    std::lock_guard guard(m_lock);
    if (TDevoFailure failure = DiscLocked(); failure.IsFailure())
      return failure;
    TBurnOpts opts(Burn().burn_write_opts_new(m_drive));
    // The write type is the one WriteData picks for a disc that is not blank, so the address told
    // here is found under the same terms as the one compared there.
    Burn().burn_write_opts_set_write_type(opts.get(), BURN_WRITE_TAO, BURN_BLOCK_MODE1);
    return NextSessionStartLocked(opts.get(), block);
  }

  // Takes no lock, which is why the field is atomic.
  uint32_t LastDataSessionStart() const override { return m_lastDataStart; }

  TDevoFailure ReadSectors(const TDevoReadRequest& request) override
  {
    std::lock_guard guard(m_lock);
    if (TDevoFailure failure = DiscLocked(); failure.IsFailure())
      return failure;
    const off_t bytes = off_t(request.count) * kDevoSectorBytes;
    off_t read = 0;
    // A short read counts as a failure even if libburn reports success, so the caller never takes
    // a half-filled buffer for a whole one. The message names the last sector inclusively: address
    // 100 and count 27 give 100 to 126.
    if (Burn().burn_read_audio(m_drive, int(request.address), reinterpret_cast<char*>(request.buffer), bytes,
                               &read, 1) <= 0 ||
        read != bytes)
      return BurnFailure(EDevoError::kReadFailed,
                         QStringLiteral("Sectors %1 to %2 could not be read from %3.")
                             .arg(request.address)
                             .arg(request.address + request.count - 1)
                             .arg(Name()));
    return {};
  }

  TDevoFailure ReadData(uint32_t block, uint32_t count, uint8_t* into) override
  {
    std::lock_guard guard(m_lock);
    if (TDevoFailure failure = DiscLocked(); failure.IsFailure())
      return failure;
    const off_t bytes = off_t(count) * kDevoDataBlockBytes;
    off_t read = 0;
    // libburn takes a byte offset here. The block number is widened before the multiplication,
    // since offsets on a DVD go beyond what 32 bits hold.
    if (Burn().burn_read_data(m_drive, off_t(block) * kDevoDataBlockBytes, reinterpret_cast<char*>(into),
                              bytes, &read, 0) <= 0 ||
        read != bytes)
      return BurnFailure(EDevoError::kReadFailed, QStringLiteral("Blocks %1 to %2 could not be read from %3.")
                                                      .arg(block)
                                                      .arg(qint64(block) + count - 1)
                                                      .arg(Name()));
    return {};
  }

private:
  // A file takes an audio CD as a BIN/CUE image; libburn writes only data
  // sessions into one.
  TDevoFailure WriteImageFile(const TDevoDiscDescription& description, bool test,
                              const TDevoWorkContext& context)
  {
    {
      // Held just long enough to claim the drive; the image is then written with the mutex free.
      std::lock_guard guard(m_lock);
      if (TDevoFailure failure = BeginWorkLocked(); failure.IsFailure())
        return failure;
    }
    // Cuts the prefix off the address again: "stdio:/tmp/a.bin" gives "/tmp/a.bin". decodeName
    // undoes the encodeName of MakeBurnPseudoDrive.
    const TDevoFailure failure = WriteDevoBinCueImage(
        QFile::decodeName(m_address.mid(int(std::strlen(kFileDrivePrefix)))), description, test, context);
    std::lock_guard guard(m_lock);
    m_busy = false;
    return failure;
  }

  QString Name() const
  {
    return QString::fromUtf8(Field(m_description.product, sizeof m_description.product));
  }

  // Does nothing when the drive is held already, so each method can call it first. m_lock is taken
  // before BurnLock here, and that order has to be kept wherever both are needed.
  TDevoFailure GrabLocked()
  {
    if (m_drive)
      return {};
    if (!BurnStarted())
      return {EDevoError::kNoSuchDrive,
              DiscLibraryStartFailure(QStringLiteral("The drive library could not be started."))};
    std::lock_guard burn(BurnLock());
    if (Burn().burn_drive_scan_and_grab(&m_info, m_address.data(), 1) <= 0 || !m_info) {
      // Leaves both pointers null after a failure, so a later call tries the grab again.
      m_info = nullptr;
      return BurnFailure(EDevoError::kNoSuchDrive,
                         QStringLiteral("%1 could not be opened.").arg(QString::fromUtf8(m_address)));
    }
    m_drive = m_info[0].drive;
    return {};
  }

  void ReleaseLocked()
  {
    if (!m_drive)
      return;
    // The 0 leaves the tray closed, where Eject passes 1.
    Burn().burn_drive_release(m_drive, 0);
    Burn().burn_drive_info_free(m_info);
    m_info = nullptr;
    m_drive = nullptr;
  }

  // A blank disc passes; only an empty, unready or ungrabbed drive is answered with kNoDisc.
  TDevoFailure DiscLocked()
  {
    if (TDevoFailure failure = GrabLocked(); failure.IsFailure())
      return failure;
    const burn_disc_status status = Burn().burn_disc_get_status(m_drive);
    if (status == BURN_DISC_EMPTY || status == BURN_DISC_UNREADY || status == BURN_DISC_UNGRABBED)
      return {EDevoError::kNoDisc, QStringLiteral("There is no disc in %1.").arg(Name())};
    return {};
  }

  // A disc left open after its audio (CD-Extra) takes a data session at
  // the next writable address libburn reports.
  TDevoFailure NextSessionStartLocked(burn_write_opts* opts, uint32_t& block)
  {
    // Cleared first, so a failure does not leave an old address with the caller.
    block = 0;
    bool audio = false;
    if (burn_disc* disc = Burn().burn_drive_get_disc(m_drive)) {
      int sessionCount = 0;
      burn_session** sessions = Burn().burn_disc_get_sessions(disc, &sessionCount);
      for (int s = 0; s < sessionCount && !audio; ++s) {
        int trackCount = 0;
        burn_track** tracks = Burn().burn_session_get_tracks(sessions[s], &trackCount);
        for (int t = 0; t < trackCount && !audio; ++t) {
          burn_toc_entry entry{};
          Burn().burn_track_get_entry(tracks[t], &entry);
          // Bit 4 of the control nibble marks a data track. The first track without it settles the
          // question and ends both loops.
          audio = (entry.control & 4) == 0;
        }
      }
      Burn().burn_disc_free(disc);
    }
    // If libburn gives no table of contents, `audio` is still false and the disc is refused here.
    if (Burn().burn_disc_get_status(m_drive) != BURN_DISC_APPENDABLE || !audio)
      return {EDevoError::kDiscNotWritable,
              QStringLiteral("The disc in %1 has no open audio session to add a session to.").arg(Name())};
    int lba = 0;
    int nwa = 0;
    if (Burn().burn_disc_track_lba_nwa(m_drive, opts, 0, &lba, &nwa) <= 0 || nwa < 0)
      return BurnFailure(EDevoError::kDiscNotWritable,
                         QStringLiteral("%1 reports no address to write a session at.").arg(Name()));
    block = uint32_t(nwa);
    return {};
  }

  // Claims the drive for an erase or a write. On success the caller must clear m_busy when done;
  // on failure it must not, since the mark may belong to another operation.
  TDevoFailure BeginWorkLocked()
  {
    if (m_busy)
      return {EDevoError::kDriveBusy, QStringLiteral("%1 is busy with another operation.").arg(Name())};
    if (TDevoFailure failure = DiscLocked(); failure.IsFailure())
      return failure;
    // The messages are thrown away, so that complaints from before this work are not blamed on it.
    TakeBurnMessages();
    m_busy = true;
    return {};
  }

  // Asks libburn whether these options fit this disc and drive before anything is written. m_busy
  // is left to the caller.
  TDevoFailure PrecheckLocked(burn_write_opts* opts, burn_disc* disc)
  {
    char reasons[BURN_REASONS_LEN] = {};
    if (Burn().burn_precheck_write(opts, disc, reasons, 1) > 0)
      return {};
    TakeBurnMessages();
    return {EDevoError::kDiscNotWritable, QStringLiteral("%1 cannot write this disc: %2")
                                              .arg(Name(), QString::fromLocal8Bit(reasons).trimmed())};
  }

  uint32_t MediumFlagsLocked() const
  {
    uint32_t flags = kDevoMediumPresent;
    switch (Burn().burn_disc_get_status(m_drive)) {
    case BURN_DISC_BLANK:
      flags |= kDevoDiscStatusBlank;
      break;
    case BURN_DISC_APPENDABLE:
      flags |= kDevoDiscStatusAppendable;
      break;
    default:
      flags |= kDevoDiscStatusComplete;
      break;
    }
    if (Burn().burn_disc_erasable(m_drive))
      flags |= kDevoMediumRewritable;
    int profile = 0;
    // 80 bytes is the size burn_disc_get_profile requires of the name buffer.
    char profileName[80];
    // Profiles from 0x10 up to 0x3F count as DVD: 0x1B (DVD+R) is inside, 0x09 (CD-R) and 0x41
    // (BD-R) are outside.
    if (Burn().burn_disc_get_profile(m_drive, &profile, profileName) > 0 && profile >= 0x10 && profile < 0x40)
      flags |= kDevoMediumDvd;
    return flags;
  }

  void FillTocLocked(TDevoDiscInfo& info) const
  {
    burn_disc* disc = Burn().burn_drive_get_disc(m_drive);
    if (!disc)
      return;
    int sessionCount = 0;
    burn_session** sessions = Burn().burn_disc_get_sessions(disc, &sessionCount);
    int count = 0;
    for (int s = 0; s < sessionCount; ++s) {
      int trackCount = 0;
      burn_track** tracks = Burn().burn_session_get_tracks(sessions[s], &trackCount);
      // `count` runs on through all sessions, so the tracks land in one row, and it stops at
      // kDevoMaxTracks to stay inside info.tracks.
      for (int t = 0; t < trackCount && count < kDevoMaxTracks; ++t, ++count) {
        burn_toc_entry entry{};
        Burn().burn_track_get_entry(tracks[t], &entry);
        TDevoTrackInfo& track = info.tracks[count];
        // The kit keeps the control bits in the upper half of the byte, so a data track's 4
        // becomes 0x40. AudioFlags reads the same layout.
        track.control = entry.control << 4;
        track.kind = (entry.control & 4) ? kDevoTrackData : kDevoTrackAudio;
        // start_lba and track_blocks hold values only when this bit is set; otherwise start and
        // length stay as they were passed in.
        if (entry.extensions_valid & 1) {
          track.start = entry.start_lba;
          track.length = entry.track_blocks;
          // The largest track end wins: a track at 200000 with 50000 blocks moves leadOut to
          // 250000.
          info.leadOut = std::max(info.leadOut, entry.start_lba + entry.track_blocks);
        }
      }
    }
    info.trackCount = uint8_t(count);
    Burn().burn_disc_free(disc);
  }

  // A drive that gives no speed list leaves the fields untouched, and RecorderInfo still succeeds.
  void FillSpeedsLocked(TDevoRecorderInfo& info) const
  {
    burn_speed_descriptor* list = nullptr;
    if (Burn().burn_drive_get_speedlist(m_drive, &list) <= 0 || !list)
      return;
    const int family =
        (MediumFlagsLocked() & kDevoMediumDvd) ? int(EDevoFamily::kDvdR) : int(EDevoFamily::kCdR);
    // Speeds in kB/s, as multiples of the base speed of the medium.
    const int base = family == int(EDevoFamily::kDvdR) ? 1385 : 176;
    std::vector<uint16_t> reads;
    std::vector<uint16_t> writes;
    for (burn_speed_descriptor* speed = list; speed; speed = speed->next) {
      if (speed->read_speed > 0)
        reads.push_back(uint16_t(std::max(1, speed->read_speed / base)));
      // The division rounds down, so 7056 kB/s on a CD gives 40. Anything slower than the base
      // speed is told as 1, not 0.
      if (speed->write_speed > 0)
        writes.push_back(uint16_t(std::max(1, speed->write_speed / base)));
    }
    Burn().burn_drive_free_speedlist(&list);
    // Sorting comes first because std::unique drops only neighbouring repeats. At most 63 speeds
    // are stored, so the last of 64 places is never written.
    auto fill = [](uint16_t* field, std::vector<uint16_t> speeds) {
      std::sort(speeds.begin(), speeds.end());
      speeds.erase(std::unique(speeds.begin(), speeds.end()), speeds.end());
      for (size_t i = 0; i < speeds.size() && i + 1 < 64; ++i)
        field[i] = speeds[i];
    };
    fill(info.readSpeeds[family], reads);
    fill(info.writeSpeeds[family], writes);
  }

  // Only pre-emphasis (0x10) and copying permitted (0x20) are passed on; a control of 0x30 sets
  // both flags, and other bits are ignored.
  static int AudioFlags(uint8_t control)
  {
    int flags = 0;
    if (control & 0x10)
      flags |= BURN_PREEMPHASIS;
    if (control & 0x20)
      flags |= BURN_COPY;
    return flags;
  }

  // The indexes of the description as libburn's, relative to the track's
  // first sector (its pause, index 0, lies before the track's start).
  static void DescribeAudioTrack(burn_track* track, const TDevoTrackRecord& record)
  {
    uint64_t start = 0;
    for (const TDevoIndex* index = record.indexes; index; index = index->next) {
      // Each index starts where the one before it ends: lengths of 150, 3000 and 500 sectors give
      // starts of 0, 150 and 3150.
      Burn().burn_track_set_index(track, index->number, unsigned(start), 0);
      start += index->length;
    }
    if (const QByteArray isrc = Field(record.isrc, sizeof record.isrc); isrc.size() == 12) {
      char code[13];
      // Copies 13 bytes for 12 characters, since libburn expects a C string and the last byte is
      // its closing zero.
      std::memcpy(code, isrc.constData(), sizeof code);
      Burn().burn_track_set_isrc_string(track, code, 0);
    }
  }

  // Guards m_info, m_drive and m_busy. The address, the description and m_pseudo are set in the
  // constructor and not changed later.
  std::mutex m_lock;
  QByteArray m_address;
  TDevoDriveDescription m_description;
  bool m_pseudo;
  burn_drive_info* m_info = nullptr;
  burn_drive* m_drive = nullptr;
  // Stands in for the lock while an erase or a write runs without it.
  bool m_busy = false;
  std::atomic<uint32_t> m_lastDataStart{0};
};

TDevoDriveDescription Describe(int32_t typeCode, const QByteArray& vendor, const QByteArray& product,
                               const QByteArray& revision, int32_t bus, int32_t target)
{
  // Starts out all zero, so the fields not set here, readSource among them, are empty.
  TDevoDriveDescription description{};
  description.typeCode = typeCode;
  CopyDevoText(description.vendor, sizeof description.vendor, vendor);
  CopyDevoText(description.product, sizeof description.product, product);
  CopyDevoText(description.revision, sizeof description.revision, revision);
  description.hostAdapter = bus;
  description.target = target;
  return description;
}

// Tests the most capable kind first, because a DVD recorder usually writes CDs too and would
// otherwise be listed as a CD recorder.
int32_t TypeCode(const burn_drive_info& info)
{
  if (info.write_dvdr || info.write_dvdram)
    return kDevoTypeDvdRecorder;
  if (info.write_cdr || info.write_cdrw)
    return kDevoTypeCdRecorder;
  return info.read_dvdrom ? kDevoTypeDvdRom : kDevoTypeCdRom;
}

// The machine's drives as libburn finds them; they are grabbed only when
// opened.
void ScanMachineDrives(TDevoBurnDriveList& list)
{
  if (!BurnStarted()) {
    list.problems << DiscLibraryStartFailure(
        QStringLiteral("The drive library could not be started; no drive is listed."));
    return;
  }
  std::lock_guard burn(BurnLock());
  burn_drive_info* infos = nullptr;
  unsigned int count = 0;
  // The scan runs in the background: burn_drive_scan is called again until it no longer answers 0,
  // with a short sleep so that the wait does not spin.
  while (!Burn().burn_drive_scan(&infos, &count))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  for (unsigned int i = 0; i < count; ++i) {
    char address[BURN_DRIVE_ADR_LEN] = {};
    if (Burn().burn_drive_get_adr(&infos[i], address) <= 0)
      continue;
    // The target is the number of drives listed so far, so a skipped one leaves no gap: if the
    // second of three has no address, the third gets target 1.
    const TDevoDriveDescription description =
        Describe(TypeCode(infos[i]), infos[i].vendor, infos[i].product, infos[i].revision, kBurnDriveBus,
                 int32_t(list.drives.size()));
    list.drives.push_back(std::make_unique<TDevoBurnDrive>(QByteArray(address), description, false));
  }
  // The addresses have been copied into the drive objects, which scan again by address when
  // opened, so the array is not needed any more.
  if (infos)
    Burn().burn_drive_info_free(infos);
}

} // namespace

std::unique_ptr<TDevoDrive> MakeBurnPseudoDrive(const QString& path, int32_t target)
{
  const QString name = QFileInfo(path).fileName();
  const TDevoDriveDescription description =
      Describe(kDevoTypeCdRecorder, "Sonmira", QByteArrayLiteral("File (") + name.toUtf8() + ')', "1.0",
               kBurnPseudoDriveBus, target);
  return std::make_unique<TDevoBurnDrive>(QByteArray(kFileDrivePrefix) + QFile::encodeName(path), description,
                                          true);
}

namespace {

// An empty answer means the path will do. A file that does not exist yet is accepted as long as
// its folder does, while an existing folder or device node is refused.
QString PseudoDriveProblem(const QString& path)
{
  if (const QFileInfo file(path); file.exists() && !file.isFile())
    return QStringLiteral("“%1” is not a regular file.").arg(path);
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
    return QStringLiteral("the folder of “%1” does not exist.").arg(path);
  return {};
}

// Targets count from 0 again here; the separate bus number keeps file drives apart from the
// machine's. Problems are added to those already in the list.
void AddPseudoDrives(TDevoBurnDriveList& list, const TDevoDriveList& listed)
{
  for (int i = 0; i < listed.paths.size(); ++i)
    list.drives.push_back(MakeBurnPseudoDrive(listed.paths[i], int32_t(i)));
  list.problems << listed.problems;
}

} // namespace

// Builds file drives from the given text alone, without scanning the machine.
TDevoBurnDriveList ParseBurnDriveList(const QByteArray& text, const QString& folder)
{
  TDevoBurnDriveList list;
  AddPseudoDrives(list, ParseDevoDriveList(text, folder, kBurnDriveListName, kMaxBurnPseudoDrives,
                                           QStringLiteral("file drives"), &PseudoDriveProblem));
  return list;
}

// A failed scan of the machine adds a problem to the list but does not keep the file drives out of
// it.
TDevoBurnDriveList MakeBurnDrives(const QString& configFolder)
{
  TDevoBurnDriveList list;
  ScanMachineDrives(list);
  AddPseudoDrives(list, ReadDevoDriveList(configFolder, kBurnDriveListName, kMaxBurnPseudoDrives,
                                          QStringLiteral("file drives"), &PseudoDriveProblem));
  return list;
}
