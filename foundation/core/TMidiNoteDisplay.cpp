#include "foundation/core/TMidiNoteDisplay.h"

QString TMidiNoteDisplay::ToString(int note) const
{
  if (note < 0 || note > 127)
    return QString();
  static const char* const kSharps[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  static const char* const kFlats[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  const int octave = note / 12 - 5 + m_middleCOctave;
  const char* const* names = m_useFlats ? kFlats : kSharps;
  return QString::fromLatin1(names[note % 12]) + QString::number(octave);
}
