#pragma once

// The records of the CDDB protocol client: the FreeDB entry of one disc with
// its tracks, the identity of a disc as its table of contents gives it, the
// outcomes of a look-up or a submission, and what the client asks of the
// window that uses it.

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>

namespace Cddb {

// The outcome of a query, read or submission. The numbers are the client's
// own codes; they are not the server's status codes.
enum class EResult
{
  kSuccess = 0,        // the chosen match was read
  kNoReply = 1,        // nothing usable arrived, or an unknown status
  kNoMatch = 2,        // status 202
  kInexactMatches = 3, // status 211
  kCorruptEntry = 4,   // status 403
  kNoHandshake = 5,    // status 409
  kSubmitted = 6,      // status 200 from the submission path
  kNotSubmitted = 7,   // any other answer to a submission, or none
  kCancelled = 8       // the user stopped the request; nothing is reported
};

constexpr int kMaxTracks = 99;
constexpr int kPregapFrames = 150;
constexpr int kFramesPerSecond = 75;

// Value 0 the disc id (0 without a disc), 1 the track count n, 2 to n+1 the
// frame offset of each track (its first sector plus the 150 frames of the
// first pause), n+2 the disc length in seconds.
using DiscIdentity = std::array<int32_t, 103>;

struct TrackInfo
{
  int32_t frameOffset = 0;
  QString title;
};

struct DiscInfo
{
  uint32_t discId = 0;
  int32_t revision = 0;
  int32_t categoryIndex = 0; // position in the submit dialog's categories
  int32_t year = 0;          // -1: the entry's year held no number
  int32_t discLength = 0;    // seconds
  int32_t trackCount = 0;
  QString artist;
  QString title;
  QString category;
  // May hold more records than the track count; only the first trackCount
  // are written and queried.
  QVector<TrackInfo> tracks;
  QString email;

  // Numbers and texts are emptied; the tracks and the e-mail stay.
  void Clear();
  // Takes the disc id, length, track count and offsets of a disc; titles and
  // what an earlier look-up or submission found stay. An identity without a
  // disc changes nothing.
  void SetFromDiscIdentity(const DiscIdentity& identity);
};

// What the client asks of the window: show an outcome, choose a match.
class CallbackInterface
{
public:
  virtual ~CallbackInterface() = default;
  virtual void ReportResult(EResult result) = 0;
  // The index of the chosen text, or a negative value when none was chosen.
  virtual int ChooseMatch(const QStringList& matches) = 0;
};

} // namespace Cddb
