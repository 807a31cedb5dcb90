/*
 * Keeps a number and its text in step: the text is read, clamped and written back through
 * SetInitValue, which is also where the change signal is sent. Setters, stepping and the end of
 * editing all take this path, so typed text counts before it is committed. A definition of
 * sub-fields is compiled into one regular expression whose capture group i + 1 belongs to
 * sub-field i. Redefine rebuilds that definition when the sign or focus mode changes.
 */
#include "gui/appkit/TNumericEditControl.h"
#include "gui/appkit/ModalRunner.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWheelEvent>

#include <cmath>

namespace {

// Each mask character becomes one regular expression item: "09" gives \d?\d and matches "7" or
// "12". Other characters stand for themselves. No capture group is added, which keeps the group
// numbers equal to the sub-field order.
QString MaskExpression(const QString& mask)
{
  if (mask == QLatin1String("#"))
    return QStringLiteral("[-+]?");
  QString expression;
  for (const QChar c : mask) {
    switch (c.toLatin1()) {
    case '9':
      expression += QLatin1String("\\d");
      break;
    case '0':
      expression += QLatin1String("\\d?");
      break;
    case '#':
      expression += QLatin1String("[-+0-9]?");
      break;
    case 'A':
      expression += QLatin1String("[A-Za-z]");
      break;
    case 'X':
      expression += QLatin1String("[^\\s\\d]?");
      break;
    default:
      expression += QRegularExpression::escape(QString(c));
    }
  }
  return expression;
}

// A legend " : " becomes \s*:\s*, so "1:30" and "1 : 30" both fit.
QString LegendExpression(const QString& legend)
{
  QString expression;
  for (const QChar c : legend)
    expression += c.isSpace() ? QStringLiteral("\\s*") : QRegularExpression::escape(QString(c));
  return expression;
}

// Letters such as "C" and an empty optional sub-field give 0.
double SubFieldNumber(const QString& text)
{
  if (text == QLatin1String("-"))
    return -1;
  if (text == QLatin1String("+"))
    return 1;
  return text.toDouble();
}

} // namespace

TNumericEditControl::TNumericEditControl(QWidget* parent) : QLineEdit(parent)
{
  connect(this, &QLineEdit::editingFinished, this, &TNumericEditControl::_Normalise);
  // Virtual calls made here reach this class's versions, and no definition is built; a subclass
  // shows its own text only after a later SetInitValue or Redefine.
  SetInitValue(0);
}

void TNumericEditControl::SetMinMax(double minimum, double maximum)
{
  // qBound in Clamp needs the limits in order.
  if (minimum > maximum)
    std::swap(minimum, maximum);
  m_minimum = minimum;
  m_maximum = maximum;
  SetInitValue(GetSafeValue());
}

void TNumericEditControl::SetDecimals(int decimals)
{
  m_decimals = qBound(0, decimals, 12);
  SetInitValue(GetSafeValue());
}

void TNumericEditControl::SetSuffix(const QString& suffix)
{
  // Read while the old suffix is in force: once it changes, ParseText would no longer strip it
  // from "12 MB", and the typed number would be lost.
  const double value = GetSafeValue();
  m_suffix = suffix;
  SetInitValue(value);
}

void TNumericEditControl::SetSigned(bool isSigned)
{
  m_signed = isSigned;
  Redefine();
}

void TNumericEditControl::SetSubFieldsOnFocusOnly(bool focusOnly)
{
  m_focusOnly = focusOnly;
  Redefine();
}

double TNumericEditControl::Clamp(double value) const
{
  // NaN cannot be ordered against the limits, so the current value stands in for it.
  if (std::isnan(value))
    return m_value;
  return qBound(m_minimum, value, m_maximum);
}

// The value and the text are left alone, so the caller has to set the value in the new unit. The
// ratio has to be positive, or the limits would change order.
void TNumericEditControl::ScaleStoredValues(double ratio)
{
  m_minimum *= ratio;
  m_maximum *= ratio;
  m_default *= ratio;
}

void TNumericEditControl::SetInitValue(double value)
{
  const double clamped = Clamp(value);
  const bool changed = clamped != m_value;
  // Stored before setText, so that slots on textChanged already read the new value. The text is
  // rewritten even if the value is unchanged, which tidies input; the signal is sent only on a
  // change: with a maximum of 100, setting 150 twice signals once at most.
  m_value = clamped;
  const int cursor = cursorPosition();
  setText(TextFromValue(clamped));
  setCursorPosition(qMin(cursor, text().size()));
  if (changed)
    emit SignalValueChanged(clamped);
}

bool TNumericEditControl::ParseText(const QString& text, double* value) const
{
  QString number = text.trimmed();
  if (!m_suffix.isEmpty() && number.endsWith(m_suffix))
    number.chop(m_suffix.size());
  number = number.trimmed();
  // A comma is a decimal point, not a group separator: "12,5" reads as 12.5, while "1,234.5"
  // fails.
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double read = number.toDouble(&ok);
  if (!ok || !std::isfinite(read))
    return false;
  *value = read;
  return true;
}

QString TNumericEditControl::FormatValue(double value) const
{
  // 12.5 with one decimal, signed and with suffix "MB" gives "+12.5 MB"; zero gets no plus.
  QString number = QString::number(value, 'f', m_decimals);
  if (m_signed && value > 0)
    number.prepend(QLatin1Char('+'));
  return m_suffix.isEmpty() ? number : number + QLatin1Char(' ') + m_suffix;
}

bool TNumericEditControl::ValueFromText(const QString& text, double* value) const
{
  return ParseText(text, value);
}

QString TNumericEditControl::TextFromValue(double value) const
{
  return FormatValue(value);
}

QString TNumericEditControl::LongestString() const
{
  // Without real limits the line edit's own width is as good as any.
  if (m_minimum < -1e12 || m_maximum > 1e12)
    return QString();
  const QString low = TextFromValue(m_minimum);
  const QString high = TextFromValue(m_maximum);
  // Compares character counts, not pixel widths.
  return low.size() > high.size() ? low : high;
}

double TNumericEditControl::GetSafeValue() const
{
  double value = 0;
  return ValueFromText(text(), &value) ? Clamp(value) : m_value;
}

void TNumericEditControl::_Normalise()
{
  SetInitValue(GetSafeValue());
}

// --- definition -------------------------------------------------------------

void TNumericEditControl::ResetDefinition()
{
  m_subFields.clear();
  m_expression = QRegularExpression();
  m_defaultStep = -1;
}

void TNumericEditControl::AddSubField(const QString& mask, int id, const QString& legend)
{
  m_subFields.push_back({mask, id, legend, QString()});
}

void TNumericEditControl::AddFreeSubField(int id, const QString& pattern)
{
  m_subFields.push_back({QString(), id, QString(), pattern});
}

// Has to run after the sub-fields are added, since matching uses the expression compiled here. A
// free pattern counts only when it is the sole sub-field; its anchors are removed so that blanks
// around the text still fit.
void TNumericEditControl::FinishDefinition()
{
  if (m_subFields.size() == 1 && !m_subFields[0].pattern.isEmpty()) {
    QString pattern = m_subFields[0].pattern;
    if (pattern.startsWith(QLatin1Char('^')))
      pattern.remove(0, 1);
    if (pattern.endsWith(QLatin1Char('$')))
      pattern.chop(1);
    m_expression = QRegularExpression(QStringLiteral("^\\s*(") + pattern + QStringLiteral(")\\s*$"));
    return;
  }
  // The legend after the last sub-field (its unit) may be left out.
  QString expression = QStringLiteral("^\\s*");
  // Masks "09" and "99" with legends ":" and " s" accept "1:30 s" as well as "1:30", capturing "1"
  // and "30".
  for (int i = 0; i < m_subFields.size(); ++i) {
    const QString legend = LegendExpression(m_subFields[i].legend);
    expression += QStringLiteral("\\s*(") + MaskExpression(m_subFields[i].mask) + QLatin1Char(')');
    const bool last = i + 1 == m_subFields.size();
    expression += last && !legend.isEmpty() ? QStringLiteral("(?:") + legend + QStringLiteral(")?") : legend;
  }
  expression += QStringLiteral("\\s*$");
  m_expression = QRegularExpression(expression);
}

void TNumericEditControl::Redefine()
{
  // The text was written under the old definition, so it has to be read before that is cleared.
  const double value = GetSafeValue();
  ResetDefinition();
  BuildDefinition();
  SetInitValue(value);
  updateGeometry();
}

bool TNumericEditControl::SplitSubFields(const QString& text, QVector<TSubFieldValue>* values) const
{
  // Cleared first, so a failed split leaves an empty list.
  values->clear();
  if (m_subFields.isEmpty())
    return false;
  const QRegularExpressionMatch match = m_expression.match(text);
  if (!match.hasMatch())
    return false;
  for (int i = 0; i < m_subFields.size(); ++i) {
    const QString captured = match.captured(i + 1);
    values->push_back({m_subFields[i].id, captured, SubFieldNumber(captured)});
  }
  return true;
}

int TNumericEditControl::SubFieldAt(int position) const
{
  if (m_subFields.isEmpty())
    return -1;
  const QRegularExpressionMatch match = m_expression.match(text());
  if (!match.hasMatch())
    return -1;
  // The nearest sub-field that starts at or before the position.
  int found = -1;
  for (int i = 0; i < m_subFields.size(); ++i) {
    const int start = match.capturedStart(i + 1);
    // In "1:30" the groups start at 0 and 2, so position 1 gives sub-field 0 and position 3 gives
    // 1. Optional sub-fields that matched nothing are passed over.
    if (match.capturedLength(i + 1) > 0 && start <= position)
      found = i;
  }
  return found;
}

// --- stepping ---------------------------------------------------------------

void TNumericEditControl::StepBy(int /*subField*/, int steps)
{
  // With two decimals, 3 steps add 0.03. Stepping starts from the typed text and stops at the
  // limits.
  SetInitValue(GetSafeValue() + steps * std::pow(10.0, -m_decimals));
}

void TNumericEditControl::StepAtCursor(int steps)
{
  int field = SubFieldAt(cursorPosition());
  if (field < 0)
    field = m_defaultStep;
  StepBy(m_subFields.isEmpty() ? -1 : field, steps);
}

void TNumericEditControl::keyPressEvent(QKeyEvent* event)
{
  switch (event->key()) {
  case Qt::Key_Up:
    StepAtCursor(1);
    return;
  case Qt::Key_Down:
    StepAtCursor(-1);
    return;
  case Qt::Key_PageUp:
    StepAtCursor(10);
    return;
  case Qt::Key_PageDown:
    StepAtCursor(-10);
    return;
  default:
    QLineEdit::keyPressEvent(event);
  }
}

void TNumericEditControl::wheelEvent(QWheelEvent* event)
{
  // One wheel notch is 120, so 240 gives two steps; a delta below a full notch gives 0 and goes to
  // the base class.
  const int steps = event->angleDelta().y() / 120;
  if (steps == 0 || isReadOnly()) {
    QLineEdit::wheelEvent(event);
    return;
  }
  StepAtCursor(steps);
  event->accept();
}

void TNumericEditControl::focusInEvent(QFocusEvent* event)
{
  // By the time this event arrives hasFocus() is true, so a definition that depends on
  // ShowsPlainText comes out with its sub-fields.
  QLineEdit::focusInEvent(event);
  if (m_focusOnly)
    Redefine();
}

void TNumericEditControl::focusOutEvent(QFocusEvent* event)
{
  QLineEdit::focusOutEvent(event);
  // Commits the text under the definition it was typed in, before Redefine switches to plain text.
  _Normalise();
  if (m_focusOnly)
    Redefine();
}

void TNumericEditControl::contextMenuEvent(QContextMenuEvent* event)
{
  QMenu* menu = createStandardContextMenu();
  // Taken before the hook adds its items, so the standard ones, which act by themselves, can be
  // told apart from those passed to HandleContextMenuAction.
  const QList<QAction*> standard = menu->actions();
  menu->addSeparator();
  AddContextMenuItems(menu);
  QAction* chosen = RunPopupMenu(*menu, event->globalPos());
  if (chosen && !standard.contains(chosen))
    HandleContextMenuAction(chosen);
  // Deleted last, because the chosen action may belong to the menu.
  delete menu;
}

bool TNumericEditControl::AddContextMenuItems(QMenu* /*menu*/)
{
  return false;
}

bool TNumericEditControl::HandleContextMenuAction(QAction* /*action*/)
{
  return false;
}

QSize TNumericEditControl::sizeHint() const
{
  const QSize base = QLineEdit::sizeHint();
  const QString longest = LongestString();
  if (longest.isEmpty())
    return base;
  // Two blanks and 12 pixels leave room around the longest text.
  const int width = fontMetrics().horizontalAdvance(longest + QLatin1String("  ")) + textMargins().left() +
                    textMargins().right() + 12;
  return QSize(qMax(width, 40), base.height());
}
