/*
 * Converts between MIDI notes and frequencies on a scale of twelve equal steps per octave, and
 * formats frequencies as text.
 */
#include "platform/zodu/Notes.h"

#include "platform/zodu/TMidiNoteDisplay.h"

#include <cmath>

double NoteToFrequency(double note, double referencePitch)
{
  return referencePitch * std::pow(2.0, (note - 69.0) / 12.0);
}

double FrequencyToNote(double frequency, double referencePitch)
{
  // The logarithm needs a positive ratio; other input gives note 0.
  if (frequency <= 0 || referencePitch <= 0)
    return 0;
  return 69.0 + 12.0 * std::log2(frequency / referencePitch);
}

QString QStringFromFrequency(double frequency, int flags, double referencePitch)
{
  QString text = QString::number(frequency, 'f', std::fabs(frequency) < 1000 ? 2 : 1) + QStringLiteral(" Hz");
  if ((flags & kFrequencyWithNote) && frequency > 0) {
    // For 445 Hz at pitch 440 the note is about 69.196: the closest is 69 and the rest rounds to
    // +20 cents.
    const double note = FrequencyToNote(frequency, referencePitch);
    const int closest = int(std::lround(note));
    const int cents = int(std::lround((note - closest) * 100));
    text += QStringLiteral(" (") + TMidiNoteDisplay().ToString(closest) +
            QStringLiteral(" %1%2 ct)")
                .arg(cents < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                .arg(std::abs(cents));
  }
  return text;
}

TString<char> AStringFromFrequency(double frequency, int maxLength, const TTimeMetrics*, int flags,
                                   double referencePitch)
{
  QString text = QStringFromFrequency(frequency, flags, referencePitch);
  // Cuts the finished text, so a small limit can drop the unit or the note.
  if (maxLength > 0)
    text.truncate(maxLength);
  return TString<char>(text);
}
