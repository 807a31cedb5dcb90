/*
 * Edits a frequency as a plain number in hertz or as note, octave and cents sub-fields. The stored
 * value stays in hertz in both formats. In pitch format, texts are made from it and parsed back
 * through the note conversions, and StepBy takes it apart, changes one part and joins it again.
 * These conversions share g_A3Pitch, so they agree on the tuning.
 */
#include "gui/widgets/TFreqEditControl.h"

#include "foundation/core/Notes.h"

double g_A3Pitch = 440;

namespace {

enum : int
{
  kNoteField = 0,
  kOctaveField = 1,
  kCentsField = 2,
};

// Gives the index 0 to 11 of the note, ignoring case and spaces, so that padding in the sub-field
// does no harm.
int NoteFromName(QString name)
{
  name.remove(QLatin1Char(' '));
  for (int note = 0; note < 12; ++note)
    if (name.compare(PitchNoteName(note), Qt::CaseInsensitive) == 0)
      return note;
  return 0; // an unknown name counts as C
}

} // namespace

TFreqEditControl::TFreqEditControl(QWidget* parent) : TDecimalNumberEditControl(parent)
{
  SetFormat(k_hz);
}

void TFreqEditControl::SetFormat(EFormat format)
{
  // Read before m_format changes and set again afterwards, so that the frequency survives the
  // switch and its text is made in the new format.
  const double value = GetSafeValue();
  m_format = format;
  SetSuffix(format == k_hz ? tr("Hz") : QString());
  SetInitValue(value);
  Redefine();
}

void TFreqEditControl::BuildDefinition()
{
  if (m_format != k_pitch || ShowsPlainText())
    return; // the base's plain decimal number
  AddSubField(QStringLiteral("AX"), kNoteField, QStringLiteral(" "));
  AddSubField(QStringLiteral("#09"), kOctaveField, QStringLiteral(" / "));
  AddSubField(QStringLiteral("#09"), kCentsField, QStringLiteral(" cents"));
  FinishDefinition();
}

QString TFreqEditControl::TextFromValue(double value) const
{
  if (m_format == k_hz)
    return TDecimalNumberEditControl::TextFromValue(value);
  // Without sub-fields the text carries no pitch-field flags; ValueFromText makes the same
  // distinction when it reads the text back.
  const int flags = SubFields().isEmpty() ? 0 : kFrequencyPitchFields;
  return QStringFromFrequency(value, 32, nullptr, flags, g_A3Pitch);
}

bool TFreqEditControl::ValueFromText(const QString& text, double* value) const
{
  if (m_format == k_hz)
    return TDecimalNumberEditControl::ValueFromText(text, value);
  if (SubFields().isEmpty()) { // the plain text is in hertz
    QString hertz = text;
    hertz.remove(QStringLiteral("Hz"));
    return ParseText(hertz, value);
  }
  QVector<TSubFieldValue> fields;
  if (!SplitSubFields(text, &fields))
    return false;
  int note = 0, octave = 0, cents = 0;
  for (const TSubFieldValue& field : fields) {
    if (field.id == kNoteField)
      note = NoteFromName(field.text);
    else if (field.id == kOctaveField)
      octave = int(field.number);
    else if (field.id == kCentsField)
      cents = int(field.number);
  }
  *value = NoteToFrequency(note, octave, cents, g_A3Pitch);
  return true;
}

void TFreqEditControl::StepBy(int subField, int steps)
{
  if (m_format == k_hz) {
    TDecimalNumberEditControl::StepBy(subField, steps);
    return;
  }
  if (subField < 0 || subField >= SubFields().size())
    return;
  int note = 0, octave = 0, cents = 0;
  FrequencyToNote(GetSafeValue(), &note, &octave, &cents, g_A3Pitch);
  const int id = SubFields()[subField].id;
  if (id == kCentsField) {
    cents += steps;
    // Cents stay within -49 to 50. One step up from note 9 with 50 cents gives note 10 with -49
    // cents, the neighbouring pitch.
    if (cents > 50) {
      cents = -49;
      ++note;
    } else if (cents < -49) {
      cents = 50;
      --note;
    }
  } else if (id == kOctaveField) {
    octave += steps;
  } else {
    note += steps;
  }
  // A note or cents step can push the note past either end, and the octave then follows: note 11
  // in octave 4 goes up to note 0 in octave 5. An octave step leaves the note alone and needs no
  // wrap.
  if (id != kOctaveField) {
    if (note < 0) {
      note = 11;
      --octave;
    } else if (note > 11) {
      note = 0;
      ++octave;
    }
  }
  SetInitValue(NoteToFrequency(note, octave, cents, g_A3Pitch));
}
