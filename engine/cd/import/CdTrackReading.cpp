/*
 * Drives one reading from the sector reader to the sink, entry by entry. Each chunk is read with
 * retries, trimmed of silence if asked, added to the CRC in the Ultra-Safe mode and, except in a
 * checking pass, written to the sink. The verdict at the end of an entry decides whether the run
 * moves on, reads the same entry again or fails. Results are gathered in one outcome, so entries
 * finished before a failure keep theirs.
 */
#include "engine/cd/import/CdTrackReading.h"

#include "foundation/core/Identifiers.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// Digital silence only: a single nonzero byte makes the sector count as sound. This is why held
// back sectors can later be written from a buffer of zeros without changing the audio.
bool IsSilent(const uint8_t* sector)
{
  return std::all_of(sector, sector + kCdSectorBytes, [](uint8_t byte) { return byte == 0; });
}

// One run over the read list: the drive's read mode, the buffers, and the
// Ultra-Safe state that carries from one reading of an entry to the next.
class TTrackReadRun
{
public:
  TTrackReadRun(const TCdReadList& list, const TCdReadOptions& options, ICdSectorReader& reader,
                ICdTrackSink& sink, ICdReadObserver& observer)
      : m_list(list), m_options(options), m_reader(reader), m_sink(sink), m_observer(observer),
        m_buffer(size_t(kCdSectorsPerRequest) * kCdSectorBytes), m_zeros(m_buffer.size(), 0)
  {
    m_outcome.entries.resize(list.entries.size());
    m_ultra.enabled = options.ultraSafe && options.ultraPasses > 0;
  }

  TCdReadOutcome Run()
  {
    if (!m_reader.Open())
      return Failed(ECdReadError::kCannotOpen);
    const int count = int(m_list.entries.size());
    for (int i = 0; i < count;) {
      const EEntryEnd end = ReadEntry(i);
      if (end == EEntryEnd::kFailed)
        return m_outcome;
      // The index and m_before stay as they are, so a repeated entry reports its progress from the
      // same starting point.
      if (end == EEntryEnd::kReadAgain)
        continue;
      m_before += m_list.entries[size_t(i)].count;
      if (end == EEntryEnd::kLastReadable)
        break;
      ++i;
    }
    return m_outcome;
  }

private:
  enum class EEntryEnd
  {
    kNext,
    kReadAgain,
    kLastReadable, // the unreadable tail of the disc's last track: the reading ends here
    kFailed
  };

  // The driver's text is taken only for failures that come from the reader; for a cancel or a sink
  // failure it would be unrelated.
  TCdReadOutcome Failed(ECdReadError error)
  {
    m_outcome.error = error;
    if (error == ECdReadError::kReadFailed || error == ECdReadError::kCannotOpen)
      m_outcome.driverText = m_reader.DriverText();
    return m_outcome;
  }

  EEntryEnd Fail(ECdReadError error)
  {
    Failed(error);
    return EEntryEnd::kFailed;
  }

  EEntryEnd ReadEntry(int i)
  {
    const TCdReadEntry& entry = m_list.entries[size_t(i)];
    TCdEntryResult& result = m_outcome.entries[size_t(i)];
    // Each reading starts its result afresh, otherwise the silent sectors counted in checking
    // passes would add up.
    result = {};
    // A reread counter of 0 marks the first reading of an entry. Later readings must keep the
    // reference CRC and the verified flag, since they are judged against them.
    if (m_ultra.enabled && m_ultra.rereadCounter == 0) {
      m_ultra.passCounter = 0;
      m_reference = 0;
      m_verified = false;
      m_readings = 0;
    }
    m_ultra.checking = m_ultra.enabled && !m_verified;
    m_crc = 0;
    m_heldBack = 0;
    m_wroteAny = false;
    // In a checking pass the sink is never opened, so the failure path below must not end it
    // either.
    if (!m_ultra.checking && !m_sink.Open(i))
      return Fail(m_sink.FailureCode());
    bool lastReadable = false;
    ECdReadError failure = ECdReadError::kNone;
    // An exception from the observer, the reader or the sink's writing becomes an error code here,
    // so the opened sink is still ended and its file discarded.
    try {
      m_observer.Progress(i, 0, m_before, ECdReadState::kEntryStarts, m_ultra);
      failure = ReadChunks(i, entry, result, lastReadable);
    } catch (...) {
      failure = ECdReadError::kUnexpected;
    }
    if (failure != ECdReadError::kNone) {
      if (!m_ultra.checking)
        m_sink.End(i, false, false);
      return Fail(failure);
    }
    return FinishEntry(i, lastReadable ? EEntryEnd::kLastReadable : EEntryEnd::kNext);
  }

  ECdReadError ReadChunks(int i, const TCdReadEntry& entry, TCdEntryResult& result, bool& lastReadable)
  {
    int64_t done = 0;
    while (done < entry.count) {
      int64_t remaining = entry.count - done;
      // The pause before track one ends its run where the track begins, so
      // that no request spans both.
      if (i == 0 && done < m_list.extraLeading)
        remaining = std::min<int64_t>(remaining, m_list.extraLeading - done);
      // With 150 leading sectors the requests are five of 27 and one of 15, and the track then
      // begins with a request of its own.
      const int chunk = int(std::min<int64_t>(remaining, kCdSectorsPerRequest));
      if (!ReadWithRetries(entry.firstSector + done, chunk)) {
        // For a last track of 1000 sectors, a failure at 945 leaves 55 and ends the reading
        // normally; one at 918 leaves 82 and is an error. The whole failed chunk is dropped, even
        // if some of its sectors could be read.
        if (entry.lastTrack && entry.count - done < kCdUnreadableTailSectors) {
          lastReadable = true;
          return ECdReadError::kNone;
        }
        return ECdReadError::kReadFailed;
      }
      if (!Deliver(m_buffer.data(), chunk, result))
        return m_sink.FailureCode();
      done += chunk;
      m_observer.Progress(i, done, m_before + done,
                          done == entry.count ? ECdReadState::kEntryComplete : ECdReadState::kReading,
                          m_ultra);
      // Asked after the last chunk too, so a cancel at that point still discards the entry.
      if (m_observer.CancelRequested())
        return ECdReadError::kCancelled;
    }
    return ECdReadError::kNone;
  }

  bool ReadWithRetries(int64_t address, int count)
  {
    for (int attempt = 0; attempt < kCdReadAttempts; ++attempt) {
      // Cleared before the attempt, so only the very first request of the whole run carries the
      // flag, not its retries or later entries.
      const bool first = m_firstRequest;
      m_firstRequest = false;
      if (m_reader.ReadSectors(address, count, first, m_buffer.data()))
        return true;
    }
    return false;
  }

  // The chunk's sectors to the sink, with the silence at the ends of the
  // track cut when asked: leading silence is skipped until the first sound,
  // trailing silence is held back and written only when sound follows.
  bool Deliver(const uint8_t* sectors, int count, TCdEntryResult& result)
  {
    if (!m_options.trimSilence)
      return Pass(sectors, count, result);
    int start = 0;
    if (!m_wroteAny) {
      while (start < count && IsSilent(sectors + size_t(start) * kCdSectorBytes))
        ++start;
      result.leadingSilent += start;
    }
    int end = count;
    while (end > start && IsSilent(sectors + size_t(end - 1) * kCdSectorBytes))
      --end;
    if (end > start) {
      // Sound has followed, so the held back silence belongs inside the track and must go out
      // before the new sectors. It may span many chunks, hence the pieces no larger than the zero
      // buffer.
      while (m_heldBack > 0) {
        const int piece = std::min(m_heldBack, kCdSectorsPerRequest);
        if (!Pass(m_zeros.data(), piece, result))
          return false;
        m_heldBack -= piece;
      }
      result.trailingSilent = 0;
      if (!Pass(sectors + size_t(start) * kCdSectorBytes, end - start, result))
        return false;
      m_wroteAny = true;
    }
    if (m_wroteAny) {
      // If sectors 3 to 20 of a first chunk of 27 hold sound, 3 are skipped, 18 passed on and 6
      // held back. What is still held back when the entry ends is never written.
      m_heldBack += count - std::max(end, start);
      result.trailingSilent += count - std::max(end, start);
    }
    return true;
  }

  bool Pass(const uint8_t* sectors, int count, TCdEntryResult& result)
  {
    if (count <= 0)
      return true;
    // Computed before the checking test, so that checking and writing passes cover the same
    // trimmed data and their CRCs can be compared.
    if (m_ultra.enabled)
      m_crc = ComputeCrc32(sectors, qint64(count) * kCdSectorBytes, m_crc);
    if (m_ultra.checking)
      return true;
    if (!m_sink.Write(sectors, count))
      return false;
    result.framesWritten += int64_t(count) * kCdFramesPerSector;
    return true;
  }

  // The Ultra-Safe verdict on one reading of an entry, then the sink's end.
  EEntryEnd FinishEntry(int i, EEntryEnd next)
  {
    const bool lastEntry = i == int(m_list.entries.size()) - 1;
    if (!m_ultra.enabled)
      return m_sink.End(i, lastEntry, true) ? next : Fail(m_sink.FailureCode());
    ++m_readings;
    bool readAgain = true;
    bool failed = false;
    // With two passes required, readings A, A verify the entry and a third writes it. After a
    // mismatch the counter is 0 and the next reading sets it to 1 without a comparison, so A, B,
    // B, B takes four checking readings.
    if (m_ultra.checking) {
      if (m_ultra.passCounter == 0)
        m_ultra.passCounter = 1;
      else if (m_crc == m_reference)
        ++m_ultra.passCounter;
      else
        m_ultra.passCounter = 0;
      m_reference = m_crc;
      if (m_ultra.passCounter >= m_options.ultraPasses) {
        m_verified = true;
        m_ultra.passCounter = 0;
      }
    } else {
      // The reference stays fixed here, and a mismatch discards the file and writes the entry
      // anew. The counter starts at 0 after verification, so with two passes required the third
      // mismatch fails.
      const bool matches = m_crc == m_reference;
      readAgain = !matches;
      if (!matches) {
        failed = m_ultra.passCounter >= m_options.ultraPasses;
        ++m_ultra.passCounter;
      }
      // Once the entry has failed, the Ultra-Safe error takes precedence over a sink error.
      if (!m_sink.End(i, lastEntry, matches) && !failed)
        return Fail(m_sink.FailureCode());
    }
    // The limit counts checking and writing readings together: with two passes, an entry that
    // still needs another reading after its tenth fails.
    if (readAgain && m_readings >= m_options.ultraPasses * kUltraSafeReadingsPerPass)
      failed = true;
    if (failed)
      return Fail(ECdReadError::kUltraSafeFailed);
    if (readAgain) {
      ++m_ultra.rereadCounter;
      return EEntryEnd::kReadAgain;
    }
    m_ultra.rereadCounter = 0;
    return next;
  }

  const TCdReadList& m_list;
  const TCdReadOptions& m_options;
  ICdSectorReader& m_reader;
  ICdTrackSink& m_sink;
  ICdReadObserver& m_observer;
  std::vector<uint8_t> m_buffer;
  const std::vector<uint8_t> m_zeros;
  TCdReadOutcome m_outcome;
  bool m_firstRequest = true;
  int64_t m_before = 0; // sectors of the entries before this one
  // The entry being read.
  uint32_t m_crc = 0;
  int m_heldBack = 0;
  bool m_wroteAny = false;
  // Ultra-Safe state of the entry across its readings.
  TUltraSafeStatus m_ultra;
  uint32_t m_reference = 0;
  bool m_verified = false;
  int m_readings = 0;
};

} // namespace

int64_t TCdReadList::TotalSectors() const
{
  int64_t total = 0;
  for (const TCdReadEntry& entry : entries)
    total += entry.count;
  return total;
}

TCdReadOutcome ReadCdTracks(const TCdReadList& list, const TCdReadOptions& options, ICdSectorReader& reader,
                            ICdTrackSink& sink, ICdReadObserver& observer)
{
  return TTrackReadRun(list, options, reader, sink, observer).Run();
}
