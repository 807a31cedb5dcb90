/*
 * Turns text such as "7/8" into a beat count and a beat unit and writes them back in one form. The
 * line edit's validator judges each keystroke by stricter rules than the parser, which always
 * delivers a usable pair and reports whether it had to change something. That report decides both
 * whether fixup() rewrites the field and whether the field announces a new signature.
 */
#include "gui/widgets/TTimeSignature.h"

#include <QRegularExpression>

namespace {

QStringList Pieces(const QString& text)
{
  // Characters outside Latin-1 become question marks here, so they fail as numbers later. Runs of
  // separators count as one because empty parts are skipped: "3 / 4" gives "3" and "4".
  static const QRegularExpression kSeparators(QStringLiteral("[ /:;,]"));
  return QString::fromLatin1(text.toLatin1()).split(kSeparators, Qt::SkipEmptyParts);
}

bool IsBeatUnit(int unit)
{
  return unit == 2 || unit == 4 || unit == 8 || unit == 16;
}

QString SignatureText(int beatsPerBar, int beatUnit)
{
  return QStringLiteral("%1/%2").arg(beatsPerBar).arg(beatUnit);
}

} // namespace

// The two result pointers must be valid; only corrected may be null. Empty text gives 4/4, and
// "20/3" gives 16/4, both reported as corrected.
void ParseTimeSignature(const QString& text, int* beatsPerBar, int* beatUnit, bool* corrected)
{
  const QStringList pieces = Pieces(text);
  bool fixed = false;
  int beats = 4;
  if (pieces.isEmpty()) {
    fixed = true;
  } else {
    // Text that is no number reads as 0 and is therefore raised to 1, not to the default of 4.
    beats = pieces[0].toInt();
    if (beats < 1 || beats > 16) {
      beats = qBound(1, beats, 16);
      fixed = true;
    }
  }
  int unit = pieces.size() > 1 ? pieces[1].toInt() : 0;
  if (!IsBeatUnit(unit)) {
    unit = 4;
    fixed = true;
  }
  *beatsPerBar = beats;
  *beatUnit = unit;
  if (corrected)
    *corrected = fixed;
}

void SetTimeSignature(QLineEdit* field, int beatsPerBar, int beatUnit)
{
  field->setText(SignatureText(beatsPerBar, beatUnit));
}

void GetTimeSignature(const QLineEdit* field, int* beatsPerBar, int* beatUnit)
{
  ParseTimeSignature(field->text(), beatsPerBar, beatUnit);
}

QValidator::State TTimeSignatureValidator::validate(QString& input, int& pos) const
{
  const QStringList pieces = Pieces(input);
  if (pieces.size() != 2)
    return Intermediate; // the user may still be typing
  bool beatsOk = false, unitOk = false;
  const int beats = pieces[0].toInt(&beatsOk);
  const int unit = pieces[1].toInt(&unitOk);
  const bool beatsValid = beatsOk && beats >= 1 && beats <= 16;
  if (beatsValid && unitOk && IsBeatUnit(unit)) {
    // Only a text without a slash is rewritten: "3 4" becomes "3/4" with the cursor at its end.
    if (!input.contains(QLatin1Char('/'))) {
      input = SignatureText(beats, unit);
      pos = input.size();
    }
    return Acceptable;
  }
  // Without this case the 1 of "3/16" would be refused as it is typed, as 1 is no beat unit.
  if (beatsValid && pieces[1] == QLatin1String("1"))
    return Intermediate; // the start of 16
  return Invalid;
}

void TTimeSignatureValidator::fixup(QString& input) const
{
  int beats = 0, unit = 0;
  bool corrected = false;
  ParseTimeSignature(input, &beats, &unit, &corrected);
  if (corrected)
    input = SignatureText(beats, unit);
}

TTimeSignature::TTimeSignature(QWidget* parent) : QLineEdit(parent)
{
  setValidator(&m_validator);
  // textEdited comes from the user's typing, not from setText(), so SetTimeSignature() causes no
  // announcement.
  connect(this, &QLineEdit::textEdited, this, &TTimeSignature::_TextEdited);
}

void TTimeSignature::_TextEdited(const QString& text)
{
  int beats = 0, unit = 0;
  bool corrected = false;
  ParseTimeSignature(text, &beats, &unit, &corrected);
  if (!corrected)
    emit SignalNewSignature(beats, unit);
}
