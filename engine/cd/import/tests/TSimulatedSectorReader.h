/*
 * Stands in for the drive, the track sink and the observer, so that the reading rules run without
 * hardware. The reader logs each request, fails it if a sector in it is planned to fail, and
 * otherwise fills the buffer from a formula on the address. SectorsOf uses the same formula to
 * build the expected bytes, which a test compares with what the sink recorded. The observer counts
 * progress reports and turns that count into a cancel request.
 */
#pragma once
// A drive for the reading rules: a disc of known sectors whose reads fail
// as planned, recording every request, and a sink that keeps what reaches
// it.
#include "engine/cd/import/CdTrackReading.h"

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace CdReadTest {

// Sector n of the simulated disc: its bytes say its number (never silent),
// unless the disc says it is silent.
inline void FillSector(uint8_t* sector, int64_t address)
{
  // The values run from 1 to 251, so no byte is zero and a sector cannot pass for silence. Sector
  // 36 starts with 252 % 251 + 1 = 2. Sectors whose addresses differ by a multiple of 251 are
  // identical, so a mix-up between those would go unseen.
  for (int i = 0; i < kCdSectorBytes; ++i)
    sector[i] = uint8_t((address * 7 + i) % 251 + 1);
}

struct TRequest
{
  int64_t address;
  int count;
  bool firstOfRun;
};

class TSimulatedSectorReader : public ICdSectorReader
{
public:
  bool Open() override { return opens; }
  bool ReadSectors(int64_t address, int count, bool firstOfRun, uint8_t* buffer) override
  {
    // Logged before the failure check, so failed attempts appear in the list as well.
    requests.push_back({address, count, firstOfRun});
    // The call ends at the first failing sector, before the buffer is touched. One attempt
    // therefore uses up one planned failure of one sector, and later sectors in the request keep
    // theirs.
    for (int64_t s = address; s < address + count; ++s)
      if (unreadable.count(s) || (failuresLeft.count(s) && failuresLeft[s]-- > 0))
        return false;
    for (int i = 0; i < count; ++i) {
      uint8_t* sector = buffer + size_t(i) * kCdSectorBytes;
      if (silent && silent(address + i))
        std::memset(sector, 0, kCdSectorBytes);
      else
        FillSector(sector, address + i);
      // Runs after the sector is filled or silenced, so it can alter both kinds.
      if (vary)
        vary(address + i, sector);
    }
    return true;
  }
  QByteArray DriverText() const override { return "simulated read error"; }

  bool opens = true;
  std::map<int64_t, int> failuresLeft; // sector: how many reads of it fail
  std::map<int64_t, bool> unreadable;
  std::function<bool(int64_t)> silent;
  std::function<void(int64_t, uint8_t*)> vary; // changes what a reading gives
  std::vector<TRequest> requests;
};

struct TEntryRecord
{
  std::vector<uint8_t> bytes;
  bool ended = false;
  bool kept = false;
  bool last = false;
};

class TRecordingSink : public ICdTrackSink
{
public:
  bool Open(int entry) override
  {
    ++opens;
    if (failOpen)
      return false;
    current = entry;
    // Opening an entry again discards what an earlier pass wrote to it.
    records[entry] = {};
    return true;
  }
  bool Write(const uint8_t* sectors, int count) override
  {
    // The bytes are recorded even when the write is then reported as failed.
    records[current].bytes.insert(records[current].bytes.end(), sectors,
                                  sectors + size_t(count) * kCdSectorBytes);
    return !failWrite;
  }
  bool End(int entry, bool lastEntry, bool keep) override
  {
    ++ends;
    records[entry].ended = true;
    records[entry].kept = keep;
    records[entry].last = lastEntry;
    if (keep)
      ++kept;
    return true;
  }

  bool failOpen = false;
  bool failWrite = false;
  int current = -1;
  int opens = 0;
  int ends = 0;
  int kept = 0;
  std::map<int, TEntryRecord> records;
};

class TCountingObserver : public ICdReadObserver
{
public:
  void Progress(int entry, int64_t, int64_t doneInAll, ECdReadState state,
                const TUltraSafeStatus& ultra) override
  {
    lastDone = doneInAll;
    if (state == ECdReadState::kEntryStarts)
      starts.push_back({entry, ultra.checking});
    if (state == ECdReadState::kReading || state == ECdReadState::kEntryComplete)
      ++chunks;
  }
  // A negative limit means that no cancel is asked for; zero asks for it from the first call on.
  bool CancelRequested() override { return cancelAfterChunks >= 0 && chunks >= cancelAfterChunks; }

  int cancelAfterChunks = -1;
  int chunks = 0;
  int64_t lastDone = 0;
  std::vector<std::pair<int, bool>> starts; // entry, checking pass
};

// The true audio of the range: neither the reader's silence nor its variations are applied, so a
// test that uses them must allow for that.
inline std::vector<uint8_t> SectorsOf(int64_t first, int count)
{
  std::vector<uint8_t> bytes(size_t(count) * kCdSectorBytes);
  for (int i = 0; i < count; ++i)
    FillSector(bytes.data() + size_t(i) * kCdSectorBytes, first + i);
  return bytes;
}

} // namespace CdReadTest
