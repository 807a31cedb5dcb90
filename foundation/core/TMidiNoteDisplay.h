#pragma once

#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// How MIDI note numbers are named: note 60 is C in the octave given as
// middle-C octave (3 by default, so 69 is A3), with sharps or flats; and how
// a note is shown where the user reads notes (key, number or both).
class TMidiNoteDisplay
{
public:
  // Numbers as "60" or padded to three digits ("060").
  enum ENumericStyle
  {
    kPlainNumber = 0,
    kThreeDigits = 1
  };
  // What a note shows.
  enum EDisplayMode
  {
    kKey = 0,
    kNumber = 1,
    kKeyAndNumber = 2,
    kNumberAndKey = 3
  };
  // The middle-C conventions the user chooses from: the key offset names
  // the octave of note 60 less one (2: C3, 3: C4, 4: C5).
  static constexpr int kLowestKeyOffset = 2;
  static constexpr int kHighestKeyOffset = 4;

  int m_middleCOctave = 3;
  bool m_useFlats = false;
  int m_numericStyle = kPlainNumber;
  int m_displayMode = kKey;

  int KeyOffset() const { return m_middleCOctave - 1; }
  // Offsets outside the choices are ignored.
  void SetKeyOffset(int offset);

  // "C3", "C#3" (or "Db3"), "A-2" for note 9 with the default octave; notes
  // outside 0..127 give an empty text.
  QString ToString(int note) const;
  // "60" or "060".
  QString NumberText(int note) const;
  // The note as the display mode shows it: "C3", "60", "C3 (60)", "60 (C3)".
  QString DisplayText(int note) const;

  bool operator==(const TMidiNoteDisplay& other) const;
  bool operator!=(const TMidiNoteDisplay& other) const { return !(*this == other); }

  // The record's own stored form: a section of the tag with its fields. A
  // missing section or field keeps the value held.
  void RestoreState(TTaggedInputStream& stream, const char* tag);
  void WriteState(TTaggedOutputStream& stream, const char* tag) const;
};

namespace Midi {
// The process-wide note display that every display of MIDI notes reads. Main thread.
extern TMidiNoteDisplay s_midiNoteDisplay;
} // namespace Midi
