#pragma once

#include <QLineEdit>
#include <QValidator>

// Beats per bar (1 to 16) and the beat unit (2, 4, 8 or 16) read from a
// text such as "7/8"; blanks, colons, semicolons and commas separate as
// well as the slash. What had to be corrected (a count out of range, a
// missing or odd unit) is reported.
void ParseTimeSignature(const QString& text, int* beatsPerBar, int* beatUnit, bool* corrected = nullptr);
void SetTimeSignature(QLineEdit* field, int beatsPerBar, int beatUnit);
void GetTimeSignature(const QLineEdit* field, int* beatsPerBar, int* beatUnit);

// Accepts only texts that are or may become time signatures.
class TTimeSignatureValidator : public QValidator
{
  Q_OBJECT
public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
};

// A field for a time signature; announces every signature typed that
// needed no correction.
class TTimeSignature : public QLineEdit
{
  Q_OBJECT
public:
  explicit TTimeSignature(QWidget* parent = nullptr);

signals:
  void SignalNewSignature(int nBeatsPerBar, int nBeatsPerWholeNote);

public slots:
  void _TextEdited(const QString& text);

private:
  TTimeSignatureValidator m_validator;
};
