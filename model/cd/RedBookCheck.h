#pragma once

// Whether a montage can be written as an audio CD (disc mode 0) or a DVD
// (mode 1): its CD tracks, the stereo setting, the rate, the track count,
// the UPC/EAN code, the CD-Text, the track lengths, the total length, the
// pauses between tracks of different flags and the ISRC codes, checked in
// that order up to the first failure. The outcome says what the user is to
// be told; the commands show it.

#include "model/cd/CdTexts.h"
#include "model/cd/CdTrackList.h"

#include <QString>
#include <QStringList>

#include <optional>

class TMontage;

struct TRedBookRequest
{
  bool checkRate = true; // disc mode 0: require 44100 Hz
  bool strict = true;    // the track-count, track-length and total-length rules
};

// How a failure is told: an exclamation box or a stop box.
enum class ERedBookReport
{
  kExclamation,
  kStop
};

struct TRedBookOutcome
{
  bool passed = false;
  // A failure: its message and how it is told; the finding when a rule of
  // the table of findings failed.
  QString message;
  ERedBookReport report = ERedBookReport::kExclamation;
  std::optional<TRedBookError> error;
  // A pass: "The CD track list is valid.\nCD length is ..." with the
  // warning about ISRC codes used more than once, which are listed.
  QString summary;
  QStringList duplicateIsrcs;
};

TRedBookOutcome EvaluateRedBook(const TMontage& montage, const TRedBookRequest& request);

// The CD-Text rule: with CD-Text written, either no titles at all or the
// album and every track titled, and no other text without its title.
bool CheckCdTextConsistency(const TMontage& montage, const TCdTrackSpans& tracks);
QString CdTextConsistencyMessage();

// The forms the check accepts: 13 digits; two letters, three letters or
// digits and seven digits (only the first 13 / 12 characters count).
bool IsValidUpcEan(const QByteArray& code);
bool IsValidIsrc(const QByteArray& code);
