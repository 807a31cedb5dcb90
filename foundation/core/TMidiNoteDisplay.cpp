/*
 * Turns MIDI note numbers into text, as a key name with octave, a number or both, following four
 * settings. DisplayText picks the form and builds it from ToString and NumberText. RestoreState
 * and WriteState carry the settings through a tagged section under the same tags.
 */
#include "foundation/core/TMidiNoteDisplay.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

namespace Midi {
TMidiNoteDisplay s_midiNoteDisplay;
} // namespace Midi

// An offset out of range is ignored and the former one stays. The octave shown for note 60 is one
// higher than the offset.
void TMidiNoteDisplay::SetKeyOffset(int offset)
{
  if (offset >= kLowestKeyOffset && offset <= kHighestKeyOffset)
    m_middleCOctave = offset + 1;
}

QString TMidiNoteDisplay::ToString(int note) const
{
  if (note < 0 || note > 127)
    return QString();
  static const char* const kSharps[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  static const char* const kFlats[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  // Note 60 gives 60 / 12 - 5 = 0, so it shows m_middleCOctave itself. If that is 3, note 0 is C-2
  // and note 127 is G8 (10 - 5 + 3, name 127 % 12 = 7).
  const int octave = note / 12 - 5 + m_middleCOctave;
  const char* const* names = m_useFlats ? kFlats : kSharps;
  return QString::fromLatin1(names[note % 12]) + QString::number(octave);
}

QString TMidiNoteDisplay::NumberText(int note) const
{
  if (note < 0 || note > 127)
    return QString();
  // Three digits pad with zeros, so note 7 reads 007; the plain style gives 7.
  return m_numericStyle == kThreeDigits ? QStringLiteral("%1").arg(note, 3, 10, QLatin1Char('0'))
                                        : QString::number(note);
}

QString TMidiNoteDisplay::DisplayText(int note) const
{
  // Checked here as well, since the combined forms would otherwise show empty brackets for a note
  // outside 0 to 127.
  if (note < 0 || note > 127)
    return QString();
  switch (m_displayMode) {
  case kNumber:
    return NumberText(note);
  case kKeyAndNumber:
    // Note 60 reads "C3 (60)" when m_middleCOctave is 3.
    return ToString(note) + QStringLiteral(" (") + NumberText(note) + QLatin1Char(')');
  case kNumberAndKey:
    return NumberText(note) + QStringLiteral(" (") + ToString(note) + QLatin1Char(')');
  default:
    return ToString(note);
  }
}

bool TMidiNoteDisplay::operator==(const TMidiNoteDisplay& other) const
{
  return m_middleCOctave == other.m_middleCOctave && m_useFlats == other.m_useFlats &&
         m_numericStyle == other.m_numericStyle && m_displayMode == other.m_displayMode;
}

// Without the section nothing changes. Values read are checked before they are taken over, so an
// unknown style or mode in the stream leaves the current one in force.
void TMidiNoteDisplay::RestoreState(TTaggedInputStream& input, const char* tag)
{
  TTaggedSectionScope section(input, tag);
  if (!section.Exists())
    return;
  // SetKeyOffset does the range check for this value.
  SetKeyOffset(input.GetValue(KeyOffset(), "KeyOffset"));
  m_useFlats = input.GetValue(m_useFlats, "Flats");
  const int style = input.GetValue(m_numericStyle, "NumStyle");
  if (style == kPlainNumber || style == kThreeDigits)
    m_numericStyle = style;
  const int mode = input.GetValue(m_displayMode, "Display");
  if (mode >= kKey && mode <= kNumberAndKey)
    m_displayMode = mode;
}

void TMidiNoteDisplay::WriteState(TTaggedOutputStream& stream, const char* tag) const
{
  TTaggedSectionScope section(stream, tag);
  // Stored as the offset, not the octave, because RestoreState hands the value to SetKeyOffset,
  // which adds the 1.
  stream.SetValue(KeyOffset(), "KeyOffset");
  stream.SetValue(m_useFlats, "Flats");
  stream.SetValue(m_numericStyle, "NumStyle");
  stream.SetValue(m_displayMode, "Display");
}
