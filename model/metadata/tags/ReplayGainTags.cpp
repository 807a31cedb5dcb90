/*
 * Reserves room for two ReplayGain values in a tag and fills it in once the loudness is known.
 * AddReplayGainPlaceholders works on the tag model before it is turned into bytes;
 * PatchReplayGainTags later searches those bytes for the same names and placeholder texts, so both
 * must keep using the same constants. Once patched with a value, a frame no longer holds its
 * placeholder and is not found again.
 */
#include "model/metadata/tags/ReplayGainTags.h"

#include "foundation/core/NumberTexts.h"
#include "model/audio/LevelMath.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"

namespace {

constexpr int kValueLength = 10;
const char kGainName[] = "REPLAYGAIN_TRACK_GAIN";
const char kPeakName[] = "REPLAYGAIN_TRACK_PEAK";
const char kGainPlaceholder[] = "+000.00 dB";
const char kPeakPlaceholder[] = "000.000000";

QByteArray Sequence(const char* name, const QByteArray& value)
{
  // The zero ends the description of a TXXX frame. Searching for name, zero and placeholder
  // together leaves the same digits elsewhere in the tag alone.
  return QByteArray(name) + '\0' + value;
}

// The value in exactly 10 bytes: cut, or padded with zeros (not blanks) so
// that a reader stopping at the first zero sees exactly the text.
QByteArray FixedValue(const QString& text)
{
  // For example "+6.59 dB" has 8 characters and gets two zeros.
  QByteArray value = text.toLatin1().left(kValueLength);
  value.append(kValueLength - value.size(), '\0');
  return value;
}

void ReplaceAll(QByteArray& bytes, const QByteArray& placeholder, const QByteArray& replacement)
{
  // A different length would make the sizes in the frame and tag headers wrong.
  Q_ASSERT(placeholder.size() == replacement.size());
  for (int at = bytes.indexOf(placeholder); at >= 0; at = bytes.indexOf(placeholder, at + placeholder.size()))
    bytes.replace(at, placeholder.size(), replacement);
}

} // namespace

void PatchReplayGainTags(QByteArray& tagBytes, std::span<const float, 6> loudness)
{
  // A text left empty here becomes ten zero bytes in the tag.
  QString gainText, peakText;
  if (loudness[2] != kLoudnessNotMeasured) {
    // A loudness of -23.0 gives -16.41 + 23.0 = 6.59, written as "+6.59 dB".
    const float gain = float(-16.41 - double(loudness[2]));
    gainText = QStringFromAudioLevel(gain, kLevelFromDb, 0x1202, QStringLiteral("-"));
  }
  if (loudness[5] != kLoudnessNotMeasured)
    peakText = QStringFromFloat(DbToGain(loudness[5]), 0x1006);
  ReplaceAll(tagBytes, Sequence(kGainName, kGainPlaceholder), Sequence(kGainName, FixedValue(gainText)));
  ReplaceAll(tagBytes, Sequence(kPeakName, kPeakPlaceholder), Sequence(kPeakName, FixedValue(peakText)));
}

void AddReplayGainPlaceholders(TId3Tag& tag)
{
  for (auto it = tag.knownFrames.begin(); it != tag.knownFrames.end();) {
    QString description;
    // Empty TXXX entries stay: the tag model keeps one for the listed id.
    if (it.key() == "TXXX" && !it.value().isEmpty()) {
      DecodeId3FrameText("TXXX", it.value(), &description);
      if (description.compare(kGainName, Qt::CaseInsensitive) == 0 ||
          description.compare(kPeakName, Qt::CaseInsensitive) == 0) {
        // erase() returns the following entry, so the loop must not advance again.
        it = tag.knownFrames.erase(it);
        continue;
      }
    }
    ++it;
  }
  // Plain ASCII texts, so the payloads come out in encoding 0, 32 bytes
  // behind the encoding byte.
  tag.knownFrames.insert("TXXX", BuildId3FramePayload("TXXX", kPeakName, kPeakPlaceholder));
  // Inserted last, the gain comes before the peak among the TXXX entries.
  tag.knownFrames.insert("TXXX", BuildId3FramePayload("TXXX", kGainName, kGainPlaceholder));
}
