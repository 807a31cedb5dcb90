/*
 * Turns a disc conformity error into a message for the user, worded for CD or DVD. RuleText picks
 * the translated sentence for the error type and fills in track number and limits;
 * RedBookErrorText puts an introduction before it and passes the whole to AdaptCdText, which swaps
 * the medium's name. Adapting comes after translation, so one set of source texts serves both
 * media.
 */
#include "model/cd/CdTexts.h"

#include <QCoreApplication>

namespace {

// The English text is itself the lookup key in the context "Cd". Changing a sentence, even a line
// break in it, detaches it from its existing translations.
QString Tr(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

const char* const kDvdRates = "44100 / 48000 / 88200 / 96000 / 176400 / 192000";

QString RuleText(const TRedBookError& error, bool dvd)
{
  // The index counts from 0 and the user from 1: trackIndex 0 is shown as track 1.
  const QString track = QString::number(error.trackIndex + 1);
  // There is no default case: a type not handled here reaches the empty result at the end.
  switch (error.type) {
  case ERedBookError::kTooLong:
    return Tr("The CD is too long (according to what is set in the CD Settings dialog).");
  case ERedBookError::kTrackTooShort:
    // Both places are filled in one call. A DVD track shows a minimum of 1 second, a CD track 4.
    return Tr("Track %1 is too short.\nRule: A track must be at least %2 seconds long.")
        .arg(track, dvd ? QStringLiteral("1") : QStringLiteral("4"));
  case ERedBookError::kFirstPauseTooShort:
    return Tr(
        "The pause for the first track is too short.\nRule: the pause for the first track should always be "
        "at least 2 seconds long.");
  case ERedBookError::kPauseTooShort:
    return Tr("The pause of track %1 is too short.\nRule: The pause between two tracks with different "
              "pre-emphasis or copy-protection settings must be at least 2 seconds.")
        .arg(track);
  case ERedBookError::kIndexAtStart:
    return Tr("Track %1 has a sub-index right at the start.\nRule: A track subindex cannot be placed at "
              "position 0.")
        .arg(track);
  case ERedBookError::kIndexTooClose:
    return Tr("The distance between a CD track sub-index marker and any other CD track marker should be at "
              "least 1 second (track %1).")
        .arg(track);
  case ERedBookError::kIndexTooCloseToEnd:
    return Tr("The distance between the last track sub-index marker and the end of the track should be at "
              "least 4 seconds (track %1).")
        .arg(track);
  case ERedBookError::kTooManyTracks:
    return Tr("The CD contains too many tracks.\nRule: A CD cannot contain more than 99 tracks.");
  case ERedBookError::kTooManyIndexes:
    return Tr("Track %1 contains too many sub-indexes.\nRule: A track cannot contain more than 98 "
              "subindexes.")
        .arg(track);
  case ERedBookError::kNoTrack:
    return Tr("The CD contains no track.\nRule: A CD must contain at least one track.");
  case ERedBookError::kBadUpcEan:
    return Tr(
        "The UPC/EAN code is not formatted correctly.\nRule: an UPC/EAN code is composed of 13 digits.");
  case ERedBookError::kBadIsrc:
    return Tr("The ISRC code for track %1 is not formatted correctly.\nRule: an ISRC code starts with 5 "
              "ASCII "
              "uppercase characters and ends with 7 digits.")
        .arg(track);
  case ERedBookError::kWrongFileRate:
    return Tr("The track %1 comes from an Audio File that does not have the correct sample rate.\nRule: A CD "
              "must be made from Audio Files with a sample rate of %2 Hz.")
        .arg(track, dvd ? QString::fromLatin1(kDvdRates) : QStringLiteral("44100"));
  case ERedBookError::kEndNotAligned:
    return Tr("The end marker of track %1 is not aligned to a CD frame boundary. This is not allowed because "
              "the track is followed by another track without pause. To solve this problem, move the marker "
              "slightly. $APP_NAME$ then quantizes the position.")
        .arg(track);
  }
  // An empty text tells RedBookErrorText that there is nothing to report.
  return {};
}

} // namespace

QString AdaptCdText(const QString& text, bool dvd)
{
  const QString medium = dvd ? QStringLiteral("DVD") : QStringLiteral("CD");
  QString adapted = text;
  // The longer patterns go before the bare "CD". For a DVD, replacing "CD" first would turn "$CD$"
  // into "$DVD$" and leave the dollar signs in the text.
  adapted.replace(QStringLiteral("$CD$"), medium);
  // Likewise "CD/DVD" would end up as "DVD/DVD" if the bare "CD" were replaced first.
  adapted.replace(QStringLiteral("CD/DVD"), medium);
  // Matches upper case anywhere in the text, also inside longer words, so "CDs" becomes "DVDs"
  // here for a DVD.
  adapted.replace(QStringLiteral("CD"), medium);
  adapted.replace(QStringLiteral("CDs"), dvd ? QStringLiteral("DVDs") : QStringLiteral("CDs"));
  return adapted;
}

QString RedBookErrorText(const TRedBookError& error, bool dvd)
{
  const QString rule = RuleText(error, dvd);
  // Returns before the introduction is added, so an unhandled type gives an empty string and not a
  // heading without a reason.
  if (rule.isEmpty())
    return {};
  return AdaptCdText(Tr("The CD cannot be created because of the following error:\n") + rule, dvd);
}
