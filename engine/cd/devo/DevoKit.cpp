/*
 * Carries out the disc kit's C calls on one process-wide state that holds the drives, the opened
 * recorders and the caller's callbacks. InitDevoToolkitExSX comes first, then tk_setcfgdirW, as
 * tk_initgen reads that folder while it builds the drive list; tk_initcdr_ex then turns a host
 * adapter and target into a handle for the drive calls. A drive call checks its word, status block
 * and handle, passes the work to the drive, and turns the drive's TDevoFailure into a status block
 * and a 0 or 1. tk_exitgen drops drives and handles but lets tk_initgen run again, whereas after
 * ExitDevoToolkit the kit must be started anew.
 */
#include "engine/cd/devo/DevoKit.h"

#include "engine/cd/devo/DevoBurnDrives.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoDdpDrives.h"
#include "engine/cd/devo/DevoImageDrives.h"
#include "engine/cd/devo/DevoKitCalls.h"
#include "engine/cd/devo/DevoSimulatedDrives.h"
#include "engine/cd/devo/TDevoDrive.h"

#include <QString>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

// What a recorder handle points to. The kit owns it through a unique_ptr, so its address stays the
// same when the list of recorders grows.
struct TDevoCdr
{
  // Not owned: it points into the kit's list of drives, so a handle must not outlive that list.
  TDevoDrive* drive;
  TDevoRecorderParams params;
  TDevoImageOptions imageOptions = kDevoDefaultImageOptions;
};

namespace {

const char kVersion[] = "DEVO kit 3.1 (simulated, image and libburn drives)";

// The kit's process-wide state. The lock guards the lists; a drive's long
// operations run outside it, under the drive's own guard.
struct TKitState
{
  std::mutex lock;
  // Set by InitDevoToolkitExSX and required by tk_initgen; it survives tk_exitgen.
  bool started = false;
  // True while the drive list stands, from tk_initgen until either exit call; CallAllowed goes by
  // this one, not by started.
  bool generalInit = false;
  bool logging = false;
  TDevoUiCallbacks callbacks{};
  QString configFolder;
  QString workingFolder;
  std::vector<std::unique_ptr<TDevoDrive>> drives;
  // The storage behind the list that tk_scancdr hands out; its entries point at each other, so it
  // must not be changed without linking them again.
  std::vector<TDevoDriveDescription> scanList;
  std::vector<std::unique_ptr<TDevoCdr>> recorders;
  TDevoRecorderParams defaults{};
  FnDevoBeginTrack beginTrack = nullptr;
  FnDevoReadSectors readSectors = nullptr;
  FnDevoEndTrack endTrack = nullptr;
};

// The state is made on first use, which C++ guards against two threads arriving at once. The mutex
// in it is not recursive, so a function that locks it must not call another that does, such as
// IsOpenRecorder or WorkContext.
TKitState& Kit()
{
  static TKitState state;
  return state;
}

// Ending the message at its first byte is enough to empty it; the other 4095 bytes keep their old
// content.
void Clear(TDevoStatus* status)
{
  status->severity = 0;
  status->errorCode = 0;
  status->scsiError = 0;
  status->message[0] = 0;
}

// Returns 0 in every case, so that a call can fill the block and report failure in one return
// statement. Without a status block the 0 is all the caller learns.
uint16_t Fail(TDevoStatus* status, EDevoError code, const QString& message)
{
  if (!status)
    return 0;
  status->severity = uint32_t(EDevoSeverity::kFailure);
  status->errorCode = uint32_t(code);
  status->scsiError = 0;
  CopyDevoText(status->message, sizeof status->message, message.toUtf8());
  return 0;
}

uint16_t Succeed(TDevoStatus* status)
{
  if (status)
    Clear(status);
  return 1;
}

// Joins the two ways of reporting: a drive answers with a TDevoFailure, the C calls with a status
// block and a number.
uint16_t Answer(TDevoStatus* status, const TDevoFailure& failure)
{
  return failure.IsFailure() ? Fail(status, failure.code, failure.message) : Succeed(status);
}

bool IsAccessWord(uint16_t word)
{
  return word == kDevoAccessWord || word == kDevoDiagnosticsAccessWord;
}

// The checks of every call: a status block (cleared) and a known word.
bool WordAllowed(uint16_t word, TDevoStatus* status, bool driveStateWordToo = false)
{
  // Nothing can be reported without a block, so the bare false must do.
  if (!status)
    return false;
  Clear(status);
  // The drive-state word passes only where the caller opted in: 56 is accepted by tk_checkdrive
  // and refused by tk_eject, for example.
  if (!IsAccessWord(word) && !(driveStateWordToo && word == kDevoDriveStateWord)) {
    Fail(status, EDevoError::kBadAccessWord, QStringLiteral("The access word %1 is not known.").arg(word));
    return false;
  }
  return true;
}

// ... and of the calls that need a started kit.
bool CallAllowed(uint16_t word, TDevoStatus* status, bool driveStateWordToo = false)
{
  if (!WordAllowed(word, status, driveStateWordToo))
    return false;
  if (!Kit().generalInit) {
    Fail(status, EDevoError::kNotStarted, QStringLiteral("The kit has not been started."));
    return false;
  }
  return true;
}

// Only compares addresses and never looks into the handle, so a pointer that was already closed
// can be asked about. It takes the kit's lock, so callers must not hold it yet.
bool IsOpenRecorder(TDevoCdr* cdr)
{
  if (!cdr)
    return false;
  std::lock_guard guard(Kit().lock);
  for (const auto& open : Kit().recorders)
    if (open.get() == cdr)
      return true;
  return false;
}

// Checks a recorder handle as CallAllowed checks the rest.
bool RecorderAllowed(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, bool driveStateWordToo = false)
{
  if (!CallAllowed(word, status, driveStateWordToo))
    return false;
  if (!IsOpenRecorder(cdr)) {
    Fail(status, EDevoError::kNoSuchDrive, QStringLiteral("The recorder is not open."));
    return false;
  }
  return true;
}

// Counts the code points up to the zero, as the callers pass no length; a null pointer gives an
// empty string.
QString FromWide(const uint32_t* text)
{
  if (!text)
    return {};
  int length = 0;
  while (text[length])
    ++length;
  // uint32_t and char32_t have the same size but are distinct types, hence the cast.
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(text), length);
}

// The end of the kit's work with its drives (under the lock).
void ForgetDrivesLocked()
{
  Kit().recorders.clear();
  Kit().scanList.clear();
  Kit().drives.clear();
  Kit().generalInit = false;
}

// Gathers what a long operation needs while the lock is held, so that the operation can run
// without it. The three track callbacks are copied, so registering others later does not change an
// operation under way; ui points at the kit's own block instead. The image options are left for
// tk_writecd_descr to fill in, as they belong to a recorder.
TDevoWorkContext WorkContext()
{
  std::lock_guard guard(Kit().lock);
  TDevoWorkContext context;
  context.ui = &Kit().callbacks;
  context.beginTrack = Kit().beginTrack;
  context.readSectors = Kit().readSectors;
  context.endTrack = Kit().endTrack;
  return context;
}

} // namespace

uint16_t InitDevoToolkitExSX(const TDevoUiCallbacks* callbacks, int language, void* reserved,
                             uint32_t traceFlags, TDevoStatus* status)
{
  if (!status)
    return 0;
  Clear(status);
  if (!callbacks)
    return Fail(status, EDevoError::kBadArgument,
                QStringLiteral("The kit needs its user-interface callbacks."));
  std::lock_guard guard(Kit().lock);
  // Copied, so the caller's block need not outlive the call.
  Kit().callbacks = *callbacks;
  Kit().started = true;
  // Bit 16 alone decides: flags of 24 (16 + 8) turn logging on, 15 leaves it off.
  Kit().logging = (traceFlags & 16) != 0;
  return 1;
}

// Takes neither word nor status block and works before the kit is started. A new folder has no
// effect on drives already made; the next tk_initgen that builds the list reads it.
uint16_t tk_setcfgdirW(const uint32_t* folder)
{
  std::lock_guard guard(Kit().lock);
  Kit().configFolder = FromWide(folder);
  return 1;
}

uint16_t tk_initgen(uint16_t word, TDevoStatus* status, void* reserved)
{
  if (!WordAllowed(word, status))
    return 0;
  std::lock_guard guard(Kit().lock);
  if (!Kit().started)
    return Fail(status, EDevoError::kNotStarted, QStringLiteral("The kit has not been started."));
  // A repeated call succeeds without building again, as replacing the drives would leave open
  // handles pointing at destroyed ones.
  if (Kit().generalInit)
    return 1;
  // The order here is the order of the scan list, and also decides which drive tk_initcdr_ex finds
  // first should two share an address.
  Kit().drives = MakeSimulatedDrives();
  TDevoImageDriveList images = ReadImageDriveList(Kit().configFolder);
  for (auto& drive : images.drives)
    Kit().drives.push_back(std::move(drive));
  TDevoBurnDriveList burners = MakeBurnDrives(Kit().configFolder);
  for (auto& drive : burners.drives)
    Kit().drives.push_back(std::move(drive));
  TDevoDdpDriveList ddps = ReadDdpDriveList(Kit().configFolder);
  for (auto& drive : ddps.drives)
    Kit().drives.push_back(std::move(drive));
  // The problems of all three readers end up in one list, one line each in the message.
  images.problems << burners.problems << ddps.problems;
  Kit().generalInit = true;
  if (!images.problems.isEmpty()) {
    // The kit runs with the drives it could make; what it skipped is
    // information for the caller to pass on.
    status->severity = uint32_t(EDevoSeverity::kInformation);
    CopyDevoText(status->message, sizeof status->message, images.problems.join('\n').toUtf8());
  }
  return 1;
}

uint16_t tk_setworkingdirW(uint16_t word, TDevoStatus* status, const uint32_t* folder)
{
  if (!CallAllowed(word, status))
    return 0;
  std::lock_guard guard(Kit().lock);
  Kit().workingFolder = FromWide(folder);
  return 1;
}

const char* tk_getversion()
{
  return kVersion;
}

uint16_t tk_exitgen(uint16_t word, TDevoStatus* status)
{
  if (!CallAllowed(word, status))
    return 0;
  std::lock_guard guard(Kit().lock);
  // Only the drives' side is undone: the callbacks, folders and default parameters stay for a
  // later tk_initgen.
  ForgetDrivesLocked();
  return 1;
}

uint16_t tk_getloginfo(uint16_t word, TDevoStatus* status, int32_t* logging)
{
  if (!WordAllowed(word, status))
    return 0;
  if (!logging)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No answer field."));
  std::lock_guard guard(Kit().lock);
  *logging = Kit().logging ? 1 : 0;
  return 1;
}

uint16_t tk_stoplogging(uint16_t word, TDevoStatus* status)
{
  if (!status)
    return 0;
  Clear(status);
  std::lock_guard guard(Kit().lock);
  Kit().logging = false;
  return 1;
}

void ExitDevoToolkit()
{
  std::lock_guard guard(Kit().lock);
  ForgetDrivesLocked();
  // From here tk_initgen refuses until InitDevoToolkitExSX has run again. The folders and the
  // default parameters are kept.
  Kit().started = false;
  Kit().callbacks = {};
  Kit().beginTrack = nullptr;
  Kit().readSectors = nullptr;
  Kit().endTrack = nullptr;
}

uint16_t tk_scancdr(uint16_t word, TDevoStatus* status, const TDevoDriveDescription** list)
{
  if (!CallAllowed(word, status))
    return 0;
  if (!list)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No answer field."));
  std::lock_guard guard(Kit().lock);
  auto& scan = Kit().scanList;
  scan.clear();
  // With the ordinary word the diagnostics-only drives are left out; tk_initcdr_ex applies the
  // same rule, so they cannot be opened with it either.
  for (const auto& drive : Kit().drives)
    if (!drive->ListedForDiagnosticsOnly() || word == kDevoDiagnosticsAccessWord)
      scan.push_back(drive->Description());
  // Linked only after the last push_back, since a growing vector moves its entries and would leave
  // earlier pointers dangling. With three drives, entry 0 points to 1, 1 to 2, and 2 holds null.
  // No drives at all gives a null list and still success.
  for (size_t i = 0; i < scan.size(); ++i)
    scan[i].next = i + 1 < scan.size() ? &scan[i + 1] : nullptr;
  *list = scan.empty() ? nullptr : &scan.front();
  return 1;
}

TDevoRecorderParams* tk_newcdrparms()
{
  // The braces zero every field; the kit's defaults are not filled in, for which there is
  // tk_getcdrdefaults_ex. The block must go back through tk_freecdrparms.
  return new TDevoRecorderParams{};
}

void tk_freecdrparms(TDevoRecorderParams* params)
{
  delete params;
}

uint16_t tk_getcdrdefaults_ex(uint16_t word, TDevoStatus* status, TDevoRecorderParams* params)
{
  if (!CallAllowed(word, status))
    return 0;
  if (!params)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No parameter block."));
  std::lock_guard guard(Kit().lock);
  *params = Kit().defaults;
  return 1;
}

uint16_t tk_setcdrdefaults_ex(uint16_t word, TDevoStatus* status, const TDevoRecorderParams* params)
{
  if (!CallAllowed(word, status))
    return 0;
  if (!params)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No parameter block."));
  std::lock_guard guard(Kit().lock);
  // Only stored for tk_getcdrdefaults_ex to hand out. Opening a recorder does not consult it:
  // tk_initcdr_ex uses the block its caller passes.
  Kit().defaults = *params;
  return 1;
}

// Finds the drive by host adapter and target, opens it and makes a handle with its own copy of the
// parameters. The lock is held throughout, the drive's Open included, so the drive cannot vanish
// meanwhile. Opening the same drive twice gives two handles with separate parameters.
TDevoCdr* tk_initcdr_ex(uint16_t word, TDevoStatus* status, const TDevoRecorderParams* params)
{
  if (!CallAllowed(word, status))
    return nullptr;
  if (!params) {
    Fail(status, EDevoError::kBadArgument, QStringLiteral("No parameter block."));
    return nullptr;
  }
  std::lock_guard guard(Kit().lock);
  for (const auto& drive : Kit().drives) {
    const TDevoDriveDescription description = drive->Description();
    if (description.hostAdapter != params->hostAdapter || description.target != params->target)
      continue;
    // Leaving the loop leads to the same answer as an address without a drive.
    if (drive->ListedForDiagnosticsOnly() && word != kDevoDiagnosticsAccessWord)
      break;
    if (TDevoFailure failure = drive->Open(); failure.IsFailure()) {
      Fail(status, failure.code, failure.message);
      return nullptr;
    }
    Kit().recorders.push_back(std::make_unique<TDevoCdr>(TDevoCdr{drive.get(), *params}));
    return Kit().recorders.back().get();
  }
  Fail(
      status, EDevoError::kNoSuchDrive,
      QStringLiteral("No drive at host adapter %1, target %2.").arg(params->hostAdapter).arg(params->target));
  return nullptr;
}

uint16_t tk_getcdrparms_ex(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoRecorderParams* params)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  if (!params)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No parameter block."));
  std::lock_guard guard(Kit().lock);
  *params = cdr->params;
  return 1;
}

uint16_t tk_setcdrparms_ex(uint16_t word, TDevoStatus* status, TDevoCdr* cdr,
                           const TDevoRecorderParams* params)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  if (!params)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No parameter block."));
  std::lock_guard guard(Kit().lock);
  cdr->params = *params;
  // The address always comes from the drive, whatever the caller's block says, so a handle cannot
  // seem to move to another drive.
  cdr->params.hostAdapter = cdr->drive->Description().hostAdapter;
  cdr->params.target = cdr->drive->Description().target;
  return 1;
}

// Removes the handle and its parameters; the drive stays in the kit's list and can be opened
// again.
uint16_t tk_exitcdr(uint16_t word, TDevoStatus* status, TDevoCdr* cdr)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  std::lock_guard guard(Kit().lock);
  auto& open = Kit().recorders;
  for (auto it = open.begin(); it != open.end(); ++it)
    if (it->get() == cdr) {
      open.erase(it);
      // erase has invalidated the iterator, so the loop must not go on.
      break;
    }
  return 1;
}

uint16_t tk_checkdrive(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoDriveState* answer)
{
  // The final true also admits the drive-state word.
  if (!RecorderAllowed(word, status, cdr, true))
    return 0;
  if (!answer)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No answer field."));
  *answer = cdr->drive->State();
  return 1;
}

uint16_t tk_discinfo(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoDiscInfo* info, int requests)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  if (!info)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No answer field."));
  // Zeroed first, so that fields the drive does not fill read as 0 and not as leftovers of the
  // caller's memory.
  std::memset(info, 0, sizeof *info);
  return Answer(status, cdr->drive->DiscInfo(*info, requests));
}

uint16_t tk_recorderinfo_ex(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoRecorderInfo* info,
                            int noDisc)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  if (!info)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No answer field."));
  std::memset(info, 0, sizeof *info);
  return Answer(status, cdr->drive->RecorderInfo(*info, noDisc != 0));
}

uint16_t tk_eject(uint16_t word, TDevoStatus* status, TDevoCdr* cdr)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  return Answer(status, cdr->drive->Eject());
}

uint16_t tk_retract(uint16_t word, TDevoStatus* status, TDevoCdr* cdr)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  return Answer(status, cdr->drive->Retract());
}

uint16_t tk_erasecd(uint16_t word, TDevoStatus* status, int quick, int force, int reserved, TDevoCdr* cdr)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  // WorkContext takes and releases the lock before Erase begins, so other calls can use the kit
  // during a long erase.
  return Answer(status, cdr->drive->Erase(quick != 0, force != 0, WorkContext()));
}

uint16_t tk_registerimgapi(uint16_t word, TDevoStatus* status, FnDevoBeginTrack begin, FnDevoReadSectors read,
                           FnDevoEndTrack end)
{
  if (!CallAllowed(word, status))
    return 0;
  if (!begin || !read || !end)
    return Fail(status, EDevoError::kBadArgument,
                QStringLiteral("The image source needs all three callbacks."));
  std::lock_guard guard(Kit().lock);
  // All three change under one lock, so WorkContext never picks up a mix of old and new callbacks.
  Kit().beginTrack = begin;
  Kit().readSectors = read;
  Kit().endTrack = end;
  return 1;
}

uint16_t tk_cdtexttorawbufferW(uint16_t word, TDevoStatus* status, const TDevoCdText* text, uint8_t* raw,
                               uint32_t* rawSize)
{
  if (!CallAllowed(word, status))
    return 0;
  if (!text || !raw || !rawSize)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No CD-Text or no raw buffer."));
  TDevoCdTextEncoding encoded = EncodeCdTextPacks(*text);
  if (encoded.tooLong)
    return Fail(
        status, EDevoError::kCdTextTooLong,
        QStringLiteral("The CD-Text does not fit into the %1 packs of a block.").arg(kCdTextPacksPerBlock));
  // The limit is the size of rawCdText in a disc description, 50000 bytes, so raw must have that
  // much room. Both checks come before the copy, and a refused text leaves raw and rawSize
  // untouched.
  if (encoded.packs.size() > kDevoRawCdTextCapacity)
    return Fail(status, EDevoError::kCdTextTooLong,
                QStringLiteral("The CD-Text does not fit into the buffer."));
  std::memcpy(raw, encoded.packs.constData(), size_t(encoded.packs.size()));
  *rawSize = uint32_t(encoded.packs.size());
  return 1;
}

uint16_t tk_writecd_descr(uint16_t word, TDevoStatus* status, int reserved, const TDevoDiscDescription* disc,
                          int test, TDevoCdr* cdr, int reserved2, int reserved3)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  if (!disc)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No disc description."));
  TDevoRecorderParams params;
  // Must come before the block below, as WorkContext locks the same mutex.
  TDevoWorkContext context = WorkContext();
  {
    std::lock_guard guard(Kit().lock);
    // Copies, so that tk_setcdrparms_ex or tk_setimageoptions on another thread affects the next
    // write and not this one.
    params = cdr->params;
    context.imageOptions = cdr->imageOptions;
  }
  // The lock is free by now, so a callback made during the write can call the kit without blocking
  // itself.
  return Answer(status, cdr->drive->Write(*disc, test != 0, params, context));
}

uint16_t tk_setimageoptions(uint16_t word, TDevoStatus* status, TDevoCdr* cdr,
                            const TDevoImageOptions* options)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  // Only the levels 1 and 2 exist; 0 or 3 is refused and the recorder keeps the options it had.
  if (!options || (options->ddpLevel != 1 && options->ddpLevel != 2))
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No valid image options."));
  std::lock_guard guard(Kit().lock);
  cdr->imageOptions = *options;
  return 1;
}

uint16_t tk_imagefilecount(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, uint32_t* count)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  if (!count)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No answer field."));
  *count = cdr->drive->ImageFileCount();
  return 1;
}

uint16_t tk_readsector(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoReadRequest* request)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  // The sector size must be exactly 2352; a request for 2048-byte data blocks is turned away
  // before it reaches the drive.
  if (!request || !request->buffer || request->sectorSize != kDevoSectorBytes)
    return Fail(status, EDevoError::kBadArgument,
                QStringLiteral("Only audio sectors of 2352 bytes are read."));
  return Answer(status, cdr->drive->ReadSectors(*request));
}

uint16_t tk_cdtextdiscinfo(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoCdText* text)
{
  if (!RecorderAllowed(word, status, cdr))
    return 0;
  if (!text)
    return Fail(status, EDevoError::kBadArgument, QStringLiteral("No answer field."));
  std::memset(text, 0, sizeof *text);
  // Set after the zeroing and before the drive is asked, so it stands unless the drive writes
  // another code.
  text->languageCode = 9;
  return Answer(status, cdr->drive->CdText(*text));
}

// This and the functions below lend the file's private helpers to other sources of the kit, so
// that calls defined there check and answer in the same way.
bool DevoCallAllowed(uint16_t word, TDevoStatus* status)
{
  return CallAllowed(word, status);
}

// Null means refused, with the reason already in the status block. The drive still belongs to the
// kit and must not be deleted.
TDevoDrive* DevoRecorderDrive(uint16_t word, TDevoStatus* status, TDevoCdr* cdr)
{
  return RecorderAllowed(word, status, cdr) ? cdr->drive : nullptr;
}

uint16_t DevoAnswer(TDevoStatus* status, const TDevoFailure& failure)
{
  return Answer(status, failure);
}

TDevoWorkContext DevoKitWorkContext()
{
  return WorkContext();
}

QString DevoFromWide(const uint32_t* text)
{
  return FromWide(text);
}
