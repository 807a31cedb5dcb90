#pragma once

#include <QString>

// How MIDI note numbers are named: note 60 is C in the octave given as
// middle-C octave (3 by default, so 69 is A3), with sharps or flats.
class TMidiNoteDisplay
{
public:
  int m_middleCOctave = 3;
  bool m_useFlats = false;

  // "C3", "C#3" (or "Db3"), "A-2" for note 9 with the default octave; notes
  // outside 0..127 give an empty text.
  QString ToString(int note) const;
};
