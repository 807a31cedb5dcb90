#pragma once

#include <QLineEdit>
#include <QRegularExpression>
#include <QVector>

class QAction;
class QMenu;

// A line edit for a number between limits, with a number of decimals and a
// suffix shown after the number ("12.5 MB"). The value is kept apart from
// the text: a text that does not read as a number leaves the value as it
// was, and a number beyond the limits is clamped when the edit is finished.
// Up and Down step the value (Page Up and Page Down by ten steps), and so
// does the mouse wheel.
//
// Subclasses may show the value as a row of sub-fields (hours, minutes, a
// note name ...). BuildDefinition lists them, each with a mask, an
// identifier and the legend text that follows it; TextFromValue makes the
// text and ValueFromText reads it back, helped by SplitSubFields; StepBy
// steps the sub-field under the cursor. The mask language:
//   "9"  a digit that must be there      "0"  a digit that may be there
//   "#"  a sign or a digit that may be there; a mask of "#" alone is a sign
//        sub-field, read as -1 for "-" and 1 otherwise
//   "A"  a letter that must be there     "X"  a character that may be there
//        (neither blank nor digit: the sharp of "C#")
// Blanks in legends match any run of blanks, including none. A free
// sub-field takes the whole text and matches it against a pattern.
class TNumericEditControl : public QLineEdit
{
  Q_OBJECT
public:
  struct TSubField
  {
    QString mask;
    int id = 0;
    QString legend;
    QString pattern; // a free sub-field when set
  };
  struct TSubFieldValue
  {
    int id = 0;
    QString text;
    double number = 0;
  };

  explicit TNumericEditControl(QWidget* parent = nullptr);

  void SetMinMax(double minimum, double maximum);
  double Minimum() const { return m_minimum; }
  double Maximum() const { return m_maximum; }
  void SetDecimals(int decimals);
  int Decimals() const { return m_decimals; }
  void SetSuffix(const QString& suffix);
  const QString& Suffix() const { return m_suffix; }
  void SetDefaultValue(double value) { m_default = value; }
  double DefaultValue() const { return m_default; }

  // A sign is offered (and "+" shown before positive values).
  void SetSigned(bool isSigned);
  bool IsSigned() const { return m_signed; }
  // Sub-fields only while the control has the focus; plain text otherwise.
  void SetSubFieldsOnFocusOnly(bool focusOnly);
  bool SubFieldsOnFocusOnly() const { return m_focusOnly; }
  bool ShowsPlainText() const { return m_focusOnly && !hasFocus(); }

  // Shows the value (clamped to the limits).
  void SetInitValue(double value);
  void SetInitValueInt(int value) { SetInitValue(value); }
  void SetInitValueInt64(qint64 value) { SetInitValue(double(value)); }
  // The value last shown, without reading the text.
  double Value() const { return m_value; }

  // The value of the text, clamped to the limits; the last good value when
  // the text does not read.
  double GetSafeValue() const;
  int GetSafeValueInt() const { return int(qRound64(GetSafeValue())); }
  qint64 GetSafeValueInt64() const { return qRound64(GetSafeValue()); }
  float GetSafeValueFloat() const { return float(GetSafeValue()); }

  // Reads a text as a plain number ("12.5 MB", "12,5"); false when it is
  // not a number.
  bool ParseText(const QString& text, double* value) const;
  QString FormatValue(double value) const;

  // The definition in force, and the sub-field index at a text position
  // (-1 when none).
  const QVector<TSubField>& SubFields() const { return m_subFields; }
  int SubFieldAt(int position) const;
  // Splits a text by the definition; false when it does not fit.
  bool SplitSubFields(const QString& text, QVector<TSubFieldValue>* values) const;
  // Rebuilds the definition and shows the value again.
  void Redefine();

  // Steps the sub-field under the cursor, or the default one.
  void StepAtCursor(int steps);

  // Context-menu hooks: add items (true when something was added), and
  // act on a chosen item (true when it was one's own).
  virtual bool AddContextMenuItems(QMenu* menu);
  virtual bool HandleContextMenuAction(QAction* action);
  // Steps sub-field i by n steps (without sub-fields, i is -1 and a step is
  // one unit of the last decimal).
  virtual void StepBy(int subField, int steps);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  void SignalValueChanged(double value);

protected:
  virtual QString LongestString() const;
  virtual bool ValueFromText(const QString& text, double* value) const;
  virtual QString TextFromValue(double value) const;
  // Lists the sub-fields with the definition calls below; none by default.
  virtual void BuildDefinition() {}

  void ResetDefinition();
  void AddSubField(const QString& mask, int id, const QString& legend = QString());
  void AddFreeSubField(int id, const QString& pattern);
  void FinishDefinition();
  void SetDefaultStepSubField(int index) { m_defaultStep = index; }
  int DefaultStepSubField() const { return m_defaultStep; }

  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  double Clamp(double value) const;
  void _Normalise();

  // Scales the limits and the default (a change of unit).
  void ScaleStoredValues(double ratio);

private:
  double m_minimum = -1e300;
  double m_maximum = 1e300;
  double m_default = 0;
  int m_decimals = 0;
  QString m_suffix;
  double m_value = 0;
  bool m_signed = false;
  bool m_focusOnly = false;
  QVector<TSubField> m_subFields;
  QRegularExpression m_expression;
  int m_defaultStep = -1;
};
