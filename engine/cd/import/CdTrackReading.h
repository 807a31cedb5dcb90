#pragma once
// The reading of audio CD tracks: a list of sector ranges read in requests
// of at most 27 sectors, each failed request tried four times, silence cut
// at the ends of a track when asked, and in the Ultra-Safe mode every track
// read until the same CRC-32 came out the required number of times in a
// row and then once more to be written, whose CRC must match. What is read
// goes to a sink (the files of an extraction); progress and cancellation go
// through the reading's observer. Runs on the reading task's thread.
#include "engine/cd/import/ICdSectorReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Why a reading ended; the codes are those the import's messages know.
enum class ECdReadError : int
{
  kNone = 0,
  kCancelled = 1,
  kSinkFailed = 14,
  kReadFailed = 16,
  kUnexpected = 17,
  kUltraSafeFailed = 22,
  kCannotOpen = 25
};

constexpr int kCdSectorsPerRequest = 27;
constexpr int kCdReadAttempts = 4;
// An unreadable tail of the disc's last track shorter than this is dropped
// without an error: many drives cannot read the last sectors before the
// lead-out.
constexpr int kCdUnreadableTailSectors = 65;
// An Ultra-Safe track whose readings never agree fails after this many
// readings for each pass the mode requires, instead of reading for ever.
constexpr int kUltraSafeReadingsPerPass = 5;

struct TCdReadEntry
{
  int32_t firstSector = 0;
  int32_t count = 0;
  int32_t trackIndex = 0; // row of the disc record
  bool lastTrack = false; // the disc's last track
  int32_t preroll = 0;    // sectors before the track included at the start
  int32_t postroll = 0;   // sectors after the track included at the end
};

// What the reading did with an entry.
struct TCdEntryResult
{
  int64_t framesWritten = 0;
  int32_t leadingSilent = 0;  // sectors skipped at the start
  int32_t trailingSilent = 0; // sectors dropped at the end
};

struct TCdReadList
{
  std::vector<TCdReadEntry> entries;
  // Sectors at the start of the first entry read as a run of their own
  // (the pause before track one), 0 otherwise.
  int32_t extraLeading = 0;

  int64_t TotalSectors() const;
};

// The states a progress report gives.
enum class ECdReadState : int
{
  kNothingYet = 0,
  kReading = 1,
  kEntryStarts = 3,
  kEntryComplete = 4
};

struct TUltraSafeStatus
{
  bool enabled = false;
  bool checking = false; // a checking pass, else the writing pass
  int passCounter = 0;
  int rereadCounter = 0;
};

class ICdReadObserver
{
public:
  virtual ~ICdReadObserver() = default;
  virtual void Progress(int entry, int64_t doneInEntry, int64_t doneInAll, ECdReadState state,
                        const TUltraSafeStatus& ultraSafe) = 0;
  virtual bool CancelRequested() = 0;
};

// Receives the audio of each entry. In a checking pass of the Ultra-Safe
// mode nothing reaches it.
class ICdTrackSink
{
public:
  virtual ~ICdTrackSink() = default;
  // False fails the reading (code 14, or the sink's own code).
  virtual bool Open(int entry) = 0;
  virtual bool Write(const uint8_t* sectors, int count) = 0;
  // keep: the entry was read completely and, in the Ultra-Safe mode,
  // verified; otherwise whatever the sink began is discarded. False fails
  // the reading unless it already failed.
  virtual bool End(int entry, bool lastEntry, bool keep) = 0;
  // The code a failure of the sink stands for (kSinkFailed unless it says).
  virtual ECdReadError FailureCode() const { return ECdReadError::kSinkFailed; }
};

struct TCdReadOptions
{
  bool trimSilence = false;
  bool ultraSafe = false;
  int ultraPasses = 2; // identical readings the Ultra-Safe mode requires
};

struct TCdReadOutcome
{
  ECdReadError error = ECdReadError::kNone;
  QByteArray driverText; // the driver's words on a read failure
  std::vector<TCdEntryResult> entries;

  bool Succeeded() const { return error == ECdReadError::kNone; }
};

TCdReadOutcome ReadCdTracks(const TCdReadList& list, const TCdReadOptions& options, ICdSectorReader& reader,
                            ICdTrackSink& sink, ICdReadObserver& observer);
