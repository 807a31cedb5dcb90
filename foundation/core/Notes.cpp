/*
 * Converts between frequencies and equal-tempered notes and writes both as text. Notes are
 * numbered as in MIDI, with 69 at the reference pitch. The forms with note, octave and cents build
 * on the fractional ones, and the length-limited texts on the first text form.
 */
#include "foundation/core/Notes.h"

#include "foundation/core/TMidiNoteDisplay.h"

#include <cmath>

double NoteToFrequency(double note, double referencePitch)
{
  // Twelve notes double the frequency: with a reference of 440, note 81 gives 880.
  return referencePitch * std::pow(2.0, (note - 69.0) / 12.0);
}

double FrequencyToNote(double frequency, double referencePitch)
{
  // The logarithm needs positive values; the 0 answered here is also a valid note number.
  if (frequency <= 0 || referencePitch <= 0)
    return 0;
  return 69.0 + 12.0 * std::log2(frequency / referencePitch);
}

void FrequencyToNote(double frequency, int* note, int* octave, int* cents, double referencePitch)
{
  const double exact = FrequencyToNote(frequency, referencePitch);
  int closest = int(std::lround(exact));
  int deviation = int(std::lround((exact - closest) * 100));
  // 60.5 rounds to 61 with -50 cents, which becomes 60 with +50.
  if (deviation <= -50) { // cents run from -49 to 50
    --closest;
    deviation += 100;
  }
  // floor keeps the note within 0 to 11 below zero as well: -1 gives note 11, where integer
  // division would give -1. Note 69 gives note 9 in octave 5 - 2 = 3.
  const int octaveNumber = int(std::floor(closest / 12.0));
  *note = closest - octaveNumber * 12;
  *octave = octaveNumber - 2;
  *cents = deviation;
}

double NoteToFrequency(int note, int octave, int cents, double referencePitch)
{
  return NoteToFrequency((octave + 2) * 12 + note + cents / 100.0, referencePitch);
}

QString PitchNoteName(int note)
{
  static const char* const kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  // In C++ -1 % 12 is -1; adding 12 and reducing again gives 11, "B".
  return QString::fromLatin1(kNames[((note % 12) + 12) % 12]);
}

QString QStringFromFrequency(double frequency, int flags, double referencePitch)
{
  // The order of the tests sets the precedence: pitch fields win over whole hertz, and both return
  // before a note could be appended.
  if (flags & kFrequencyPitchFields) {
    int note = 0, octave = 0, cents = 0;
    FrequencyToNote(frequency, &note, &octave, &cents, referencePitch);
    return QStringLiteral("%1 %2 / %3 cents").arg(PitchNoteName(note)).arg(octave).arg(cents);
  }
  if (flags & kFrequencyWholeHertz)
    return QString::number(std::llround(frequency)) + QStringLiteral(" Hz");
  QString text = QString::number(frequency, 'f', std::fabs(frequency) < 1000 ? 2 : 1) + QStringLiteral(" Hz");
  if ((flags & kFrequencyWithNote) && frequency > 0) {
    const double note = FrequencyToNote(frequency, referencePitch);
    const int closest = int(std::lround(note));
    const int cents = int(std::lround((note - closest) * 100));
    // The sign is written apart from the number so that zero and positive cents show a plus, as in
    // "+0 ct".
    text += QStringLiteral(" (") + Midi::s_midiNoteDisplay.ToString(closest) +
            QStringLiteral(" %1%2 ct)")
                .arg(cents < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                .arg(std::abs(cents));
  }
  return text;
}

QString QStringFromFrequency(double frequency, int maxLength, const TTimeMetrics*, int flags,
                             double referencePitch)
{
  QString text = QStringFromFrequency(frequency, flags, referencePitch);
  // Zero or less means no limit. The cut is made at the end, so an appended note goes before the
  // frequency.
  if (maxLength > 0)
    text.truncate(maxLength);
  return text;
}

TString<char> AStringFromFrequency(double frequency, int maxLength, const TTimeMetrics* metrics, int flags,
                                   double referencePitch)
{
  // The limit is applied before the conversion, so it counts QString characters.
  return TString<char>(QStringFromFrequency(frequency, maxLength, metrics, flags, referencePitch));
}
