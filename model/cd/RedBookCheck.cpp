/*
 * Decides whether a montage meets the rules for its disc and words the answer for the user.
 * EvaluateRedBook collects the CD tracks, runs its tests in turn and returns at the first that
 * fails: Finding wraps a failure that has an error type, Failure one that has only a message. A
 * run through all the tests sets passed and gets a summary. The order counts, since later steps
 * divide by the rate and read the first and the last track, which earlier tests have secured.
 */
#include "model/cd/RedBookCheck.h"

#include "foundation/core/TimeTexts.h"
#include "model/cd/CdBurningSettings.h"
#include "model/cd/CdTrackList.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

#include <map>

namespace {

constexpr int kMaxCdTracks = 99;
constexpr int kMaxDvdIndexes = 255;
constexpr int kMinTrackSecondsCd = 3; // a track of 3 whole seconds or less fails
constexpr int kMinTrackSecondsDvd = 0;
const ETimeFormat kCdLengthFormat = ETimeFormat(385); // minutes and seconds

QString Tr(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

bool IsDvdRate(qint32 rate)
{
  return rate == 44100 || rate == 48000 || rate == 88200 || rate == 96000 || rate == 176400 || rate == 192000;
}

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

bool IsUpper(char c)
{
  return c >= 'A' && c <= 'Z';
}

TRedBookOutcome Failure(const QString& message, ERedBookReport report = ERedBookReport::kExclamation)
{
  TRedBookOutcome outcome;
  outcome.message = message;
  outcome.report = report;
  return outcome;
}

// The track is an index from 0, or -1 when the finding concerns the disc as a whole.
TRedBookOutcome Finding(ERedBookError type, int track, bool dvd)
{
  TRedBookError error;
  error.type = type;
  error.trackIndex = track;
  TRedBookOutcome outcome = Failure(RedBookErrorText(error, dvd));
  outcome.error = error;
  return outcome;
}

bool DifferentFlags(const TClip& a, const TClip& b)
{
  const TCdTrackInfo& x = a.GetCdTrackInfo();
  const TCdTrackInfo& y = b.GetCdTrackInfo();
  return x.copyProtected != y.copyProtected || x.emphasis != y.emphasis;
}

bool AnyTextBeyondTitle(const TCdTextInfo& text)
{
  // Starts after the title's slot. CheckCdTextConsistency asks only when the title is empty, so
  // true means a text that lacks its title.
  for (int i = 1; i < TCdTextInfo::kTextCount; ++i)
    if (!text.texts[size_t(i)].isEmpty())
      return true;
  return false;
}

QString Summary(const TMontage& montage, const TCdTrackSpans& tracks, bool dvd)
{
  // At 44100 Hz, a first track at 88,200 and a last end at 13,318,200 give 13,230,000 frames, five
  // minutes; with the setting off the count starts at 0 and gives two seconds more.
  const frame_t first = MontageSettings().displayFromCdTrack1 ? tracks.front().start : 0;
  const frame_t length = tracks.back().end - first;
  const QString text =
      QStringFromTime(double(length), kCdLengthFormat, TTimeMetrics(montage.GetSampleRate()));
  return AdaptCdText(Tr("The CD track list is valid.\nCD length is %1").arg(text), dvd);
}

} // namespace

bool IsValidUpcEan(const QByteArray& code)
{
  // Keeps the loop below inside the array. An empty code fails as well, so a caller for whom the
  // code is optional must test for that first, as EvaluateRedBook does.
  if (code.size() < 13)
    return false;
  for (int i = 0; i < 13; ++i)
    if (!IsDigit(code[i]))
      return false;
  return true;
}

bool IsValidIsrc(const QByteArray& code)
{
  if (code.size() < 12)
    return false;
  for (int i = 0; i < 12; ++i) {
    const char c = code[i];
    // In "DEA120000001", "DE" must be capitals, "A12" capitals or digits and the rest digits.
    // Hyphens and small letters fail here, as nothing is normalized first.
    const bool ok = i < 2 ? IsUpper(c) : i < 5 ? IsUpper(c) || IsDigit(c) : IsDigit(c);
    if (!ok)
      return false;
  }
  return true;
}

QString CdTextConsistencyMessage()
{
  return Tr("Error with CD-Text: the album and track title information is mandatory and may not be omitted.");
}

bool CheckCdTextConsistency(const TMontage& montage, const TCdTrackSpans& tracks)
{
  if (!montage.GetCdData().cdTextEnabled)
    return true;
  const TCdTextInfo& album = montage.GetCdData().album;
  int titles = 0;
  if (!album.texts[kCdTextTitle].isEmpty())
    titles = 1;
  else if (AnyTextBeyondTitle(album))
    return false;
  for (const TCdTrackSpan& track : tracks) {
    const TCdTextInfo& text = track.clip->GetCdTrackInfo().cdText;
    if (!text.texts[kCdTextTitle].isEmpty())
      ++titles;
    else if (AnyTextBeyondTitle(text))
      return false;
  }
  // The album counts as one title: with 10 tracks, 0 or 11 titles pass, while 10 mean that the
  // album or one track has none.
  return titles == 0 || titles == int(tracks.size()) + 1;
}

TRedBookOutcome EvaluateRedBook(const TMontage& montage, const TRedBookRequest& request)
{
  const int mode = montage.GetOptions().montageMode;
  // Mode 1 alone means DVD; the rules for a CD apply to every other value.
  const bool dvd = mode == 1;
  const qint32 rate = montage.GetSampleRate();
  TCdTrackSpans tracks;
  CollectCdTracks(montage, tracks, GetCdFrameGranularity(montage, mode));

  if (montage.GetSamplePattern().GetChannelCount() != 2)
    return Failure(Tr("The Audio Montage should be set in stereo mode!"));
  if (tracks.isEmpty())
    return Failure(AdaptCdText(Tr("The Audio Montage does not contain any CD track."), dvd));
  // A rate of 0 or less is refused even when checkRate is off, because the track lengths below are
  // divided by it. For a DVD the list of rates holds whatever checkRate says.
  if (rate <= 0 || (dvd && !IsDvdRate(rate)) || (!dvd && request.checkRate && rate != 44100))
    return Failure(
        AdaptCdText(Tr("The Audio Montage does not have a sample rate of %1 Hz. This value is "
                       "required to burn a CD.")
                        .arg(dvd ? QStringLiteral("44100 / 48000 / 88200 / 96000 / 176400 / 192000")
                                 : QStringLiteral("44100")),
                    dvd));
  if (request.strict && tracks.size() > kMaxCdTracks)
    return Finding(ERedBookError::kTooManyTracks, -1, dvd);
  const QByteArray& ean = montage.GetCdData().wizardSettings.ean;
  if (!ean.isEmpty() && !IsValidUpcEan(ean))
    return Finding(ERedBookError::kBadUpcEan, -1, dvd);
  if (!dvd && !CheckCdTextConsistency(montage, tracks))
    return Failure(CdTextConsistencyMessage());

  // The limit in frames: a setting of 80 minutes at 44100 Hz gives 211,680,000.
  const frame_t longest = frame_t(rate) * CdBurningSettings().maxAudioCdMinutes * 60;
  std::map<QByteArray, int> isrcUses;
  int count = 0;
  for (int i = 0; i < tracks.size(); ++i) {
    const TCdTrackSpan& track = tracks[i];
    // A track with a pause counts twice, so 128 such tracks make 256 and break the DVD limit of
    // 255. With strict on, 99 tracks make 198 at most, so that limit can only be passed with
    // strict off.
    count += track.pause != 0 ? 2 : 1;
    if (request.strict) {
      // Whole seconds, rounded down: at 44100 Hz, 176,399 frames give 3 and fail for a CD, 176,400
      // give 4 and pass. A DVD track needs one full second.
      const frame_t seconds = (track.end - track.start) / rate;
      if (seconds <= (dvd ? kMinTrackSecondsDvd : kMinTrackSecondsCd))
        return Finding(ERedBookError::kTrackTooShort, i, dvd);
      // Compares the position where the last track ends, not the sum of the lengths, so pauses and
      // whatever precedes the first track count too.
      if (!dvd && i == tracks.size() - 1 && track.end > longest)
        return Finding(ERedBookError::kTooLong, -1, dvd);
    }
    // Where the flags change, the pause must last two seconds, 88,200 frames at 44100 Hz. The
    // first track has no track before it to compare with.
    if (i >= 1 && DifferentFlags(*track.clip, *tracks[i - 1].clip) && track.pause < 2 * rate)
      return Finding(ERedBookError::kPauseTooShort, i, dvd);
    const QByteArray isrc = track.clip->GetCdTrackInfo().isrc.toLatin1();
    if (!isrc.isEmpty()) {
      if (!IsValidIsrc(isrc))
        return Finding(ERedBookError::kBadIsrc, i, dvd);
      ++isrcUses[isrc];
    }
  }
  if (dvd && count > kMaxDvdIndexes)
    return Failure(Tr("There are too many indexes in this Audio Montage (the sum: \"number of tracks\" + "
                      "\"number of pauses\" + \"number of indexes\" should not exceed 255)."),
                   ERedBookReport::kStop);
  // A loop of its own after the other track tests, so a finding on any track is reported before a
  // negative pause.
  for (int i = 0; i < tracks.size(); ++i)
    if (tracks[i].pause < 0)
      return Failure(AdaptCdText(Tr("The pause of track %1 is not correct.").arg(i + 1), dvd));

  TRedBookOutcome outcome;
  outcome.passed = true;
  // The map is sorted and holds each code once, so a code used three times is listed once.
  // Repeated codes only add a warning; the check still passes.
  for (const auto& [code, uses] : isrcUses)
    if (uses >= 2)
      outcome.duplicateIsrcs << QString::fromLatin1(code);
  outcome.summary = Summary(montage, tracks, dvd);
  if (!outcome.duplicateIsrcs.isEmpty())
    outcome.summary += QStringLiteral("\n\n") +
                       Tr("$WARNING$ The following ISRC codes were found more than once!") +
                       QStringLiteral("\n\n") + outcome.duplicateIsrcs.join(QStringLiteral(", "));
  return outcome;
}
