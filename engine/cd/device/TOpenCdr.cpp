/*
 * Keeps one kit handle per drive in a process-wide list that threads share. Open looks the drive
 * up under the lock: a hit is at most given new parameters, a miss goes through defaults,
 * initialisation and a read-back before it joins the list. Both ways apply the new values to a
 * block first read from the kit, so fields not set here keep what was read. The user count governs
 * the other end, as its fall from one to zero closes the handles.
 */
#include "engine/cd/device/TOpenCdr.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "model/cd/CdBurningSettings.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// The open recorders and the count of CD users, under one lock.
struct TOpenRecorders
{
  // Not recursive: a function that holds it must not call another that takes it.
  std::mutex lock;
  std::vector<std::unique_ptr<TOpenCdr>> list;
  int users = 0;
};

TOpenRecorders& Recorders()
{
  static TOpenRecorders recorders;
  return recorders;
}

// The caller holds the lock and keeps it while using the result, since CloseAllOpenRecorders
// destroys the entries under it.
TOpenCdr* FindLocked(int32_t hostAdapterId, int32_t targetId)
{
  for (const auto& open : Recorders().list)
    if (open->hostAdapterId == hostAdapterId && open->targetId == targetId)
      return open.get();
  return nullptr;
}

// A speed of zero or less changes nothing, so the block keeps the speeds read from the kit.
void SetSpeed(uint16_t* speeds, int32_t mediumFlags, int32_t speed)
{
  const int family = CdMediumFamily(mediumFlags);
  if (speed <= 0 || family < 0)
    return;
  speeds[family] = uint16_t(speed);
  if (family == int(EDevoFamily::kFifth))
    speeds[kDevoSpeedSlots - 1] = uint16_t(speed);
}

// Adapter and target are left out, as both blocks belong to the same drive.
bool SameParams(const TDevoRecorderParams& a, const TDevoRecorderParams& b)
{
  return a.writeMode == b.writeMode && a.writeExtra == b.writeExtra && a.writeForReal == b.writeForReal &&
         std::memcmp(a.writeSpeeds, b.writeSpeeds, sizeof a.writeSpeeds) == 0 &&
         std::memcmp(a.readSpeeds, b.readSpeeds, sizeof a.readSpeeds) == 0 && a.burnProof == b.burnProof &&
         a.allowOverflow == b.allowOverflow && a.traceLevel == b.traceLevel &&
         a.reservedZero == b.reservedZero && a.reservedThree == b.reservedThree &&
         a.ejectAfterWrite == b.ejectAfterWrite && a.ejectBeforeVerify == b.ejectBeforeVerify &&
         a.verifyAfterWrite == b.verifyAfterWrite;
}

// Reads the recorder's parameters, applies the new ones and sets them when
// they changed; the set block replaces the one in effect.
bool AdjustOpenRecorder(TOpenCdr& open, const TCdrWriteParams* writeParams, const TCdrReadParams* readParams,
                        bool withoutSpeeds, TCdCommandResult& result)
{
  const uint16_t word = CdKitAccessWord();
  TDevoRecorderParams* block = tk_newcdrparms();
  tk_getcdrparms_ex(word, &result, open.handle, block);
  result.Report("tk_getcdrparms_ex", true);
  if (!ApplyRecorderParams(*block, writeParams, readParams, withoutSpeeds, open.params)) {
    tk_freecdrparms(block);
    return true;
  }
  const bool set = tk_setcdrparms_ex(word, &result, open.handle, block) != 0;
  result.Report("tk_setcdrparms_ex", true);
  // On refusal the new block is freed and open.params stays, so the next comparison still runs
  // against the last accepted block.
  if (!set) {
    tk_freecdrparms(block);
    return false;
  }
  tk_freecdrparms(open.params);
  open.params = block;
  return true;
}

} // namespace

TOpenCdr::TOpenCdr(int32_t hostAdapterId, int32_t targetId, TDevoCdr* handle, TDevoRecorderParams* params)
    : hostAdapterId(hostAdapterId), targetId(targetId), handle(handle), params(params)
{
}

// Frees only the block; closing the handle with tk_exitcdr is left to CloseAllOpenRecorders.
TOpenCdr::~TOpenCdr()
{
  tk_freecdrparms(params);
}

// The order of the tests matters: the first two take every value without 0x10000000, so the later
// ones see only flags that have it. For example 0x2 gives kCdRw and 0 gives kCdR, while 0x10000002
// falls through to the 0x50000002 test and gives kDvdRw.
int CdMediumFamily(int32_t mediumFlags)
{
  const uint32_t f = uint32_t(mediumFlags);
  if ((f & 0x10000002u) == 0x2u)
    return int(EDevoFamily::kCdRw);
  if ((f & 0x10000002u) == 0)
    return int(EDevoFamily::kCdR);
  if (f & 0x80000000u)
    return int(EDevoFamily::kDvdR);
  if (f & 0x40000000u)
    return int(EDevoFamily::kDvdRw);
  if ((f & 0x12000002u) == 0x10000000u)
    return int(EDevoFamily::kDvdR);
  if ((f & 0x50000002u) == 0x10000002u)
    return int(EDevoFamily::kDvdRw);
  if (f & 0x20000000u)
    return int(EDevoFamily::kDvdRw);
  if (f & 0x2000000u)
    return int(EDevoFamily::kDvdR);
  if (f & 0x800000u)
    return int(EDevoFamily::kFifth);
  return -1;
}

bool ApplyRecorderParams(TDevoRecorderParams& block, const TCdrWriteParams* writeParams,
                         const TCdrReadParams* readParams, bool withoutSpeeds,
                         const TDevoRecorderParams* current)
{
  if (writeParams) {
    block.writeMode = writeParams->firstValue;
    // The low half takes thirdValue and the high half mediumFlags: 1 and 2 give
    // 0x0000000200000001. The casts through uint32_t keep a negative thirdValue from spreading its
    // sign into the high half.
    block.writeExtra =
        uint64_t(uint32_t(writeParams->thirdValue)) | (uint64_t(uint32_t(writeParams->mediumFlags)) << 32);
    block.writeForReal = writeParams->test ? 0 : 1;
    if (!withoutSpeeds)
      SetSpeed(block.writeSpeeds, writeParams->mediumFlags, writeParams->writeSpeed);
  }
  if (readParams && !withoutSpeeds)
    SetSpeed(block.readSpeeds, readParams->MediumFlags(), readParams->Speed());
  const TCdBurningSettings& settings = CdBurningSettings();
  block.burnProof = settings.burnProof;
  block.allowOverflow = settings.allowDiscOverflow;
  block.traceLevel = IsCdDiagnosticsOn() ? 1 : 0;
  block.reservedZero = 0;
  block.reservedThree = 3;
  block.ejectAfterWrite = settings.ejectAfterWrite;
  block.ejectBeforeVerify = settings.ejectBeforeVerify;
  block.verifyAfterWrite = settings.verifyAfterWrite;
  return !current || !SameParams(block, *current);
}

TDevoCdr* TOpenCdr::Open(const TCdrEntry& entry, const TCdrWriteParams* writeParams,
                         const TCdrReadParams* readParams, TCdCommandResult& result)
{
  const uint16_t word = CdKitAccessWord();
  // Held across the kit calls too, so two threads cannot both miss the same drive and open it
  // twice.
  std::lock_guard guard(Recorders().lock);
  if (TOpenCdr* open = FindLocked(entry.hostAdapterId, entry.targetId)) {
    // Without parameters the recorder stays as it is. Otherwise a refusal leads to a second try
    // that leaves the speeds alone.
    if (writeParams || readParams)
      if (!AdjustOpenRecorder(*open, writeParams, readParams, false, result))
        AdjustOpenRecorder(*open, writeParams, readParams, true, result);
    return open->handle;
  }
  TDevoRecorderParams* block = tk_newcdrparms();
  // The second pass starts again from the defaults and omits the speeds; tk_initcdr_ex is tried
  // even when both were refused.
  for (int attempt = 0; attempt < 2; ++attempt) {
    tk_getcdrdefaults_ex(word, &result, block);
    result.Report("tk_getcdrdefaults_ex", true);
    block->hostAdapter = entry.hostAdapterId;
    block->target = entry.targetId;
    ApplyRecorderParams(*block, writeParams, readParams, attempt == 1, nullptr);
    const bool set = tk_setcdrdefaults_ex(word, &result, block) != 0;
    result.Report("tk_setcdrdefaults_ex", true);
    if (set)
      break;
  }
  TDevoCdr* handle = tk_initcdr_ex(word, &result, block);
  result.Report("tk_initcdr_ex", true);
  if (!handle) {
    tk_freecdrparms(block);
    return nullptr;
  }
  // Reads the block back from the open recorder, since later adjustments compare against it.
  tk_getcdrparms_ex(word, &result, handle, block);
  result.Report("tk_getcdrparms_ex", true);
  Recorders().list.push_back(std::make_unique<TOpenCdr>(entry.hostAdapterId, entry.targetId, handle, block));
  return handle;
}

void AcquireCdKitUser()
{
  std::lock_guard guard(Recorders().lock);
  Recorders().users++;
}

void ReleaseCdKitUser()
{
  bool last = false;
  {
    std::lock_guard guard(Recorders().lock);
    // True only for the fall from one to zero; a surplus release at zero neither counts below it
    // nor closes anything.
    last = Recorders().users == 1;
    if (Recorders().users > 0)
      Recorders().users--;
  }
  // Runs after the guard's scope because CloseAllOpenRecorders takes the same mutex.
  if (last)
    CloseAllOpenRecorders();
}

int CdKitUserCount()
{
  std::lock_guard guard(Recorders().lock);
  return Recorders().users;
}

int OpenRecorderCount()
{
  std::lock_guard guard(Recorders().lock);
  return int(Recorders().list.size());
}

// Handles that Open returned earlier must not be used after this.
void CloseAllOpenRecorders()
{
  std::lock_guard guard(Recorders().lock);
  for (const auto& open : Recorders().list) {
    TCdCommandResult result;
    tk_exitcdr(CdKitAccessWord(), &result, open->handle);
    result.Report("tk_exitcdr", true);
  }
  Recorders().list.clear();
}
