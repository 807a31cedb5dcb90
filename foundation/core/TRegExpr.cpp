/*
 * Rewrites a pattern character by character into the engine's syntax, compiles it and keeps the
 * last match for the accessors. Parse comes before Search, which finds nothing while no valid
 * pattern is held.
 */
#include "foundation/core/TRegExpr.h"

QString TRegExprBase::Translate(const QString& pattern)
{
  QString out;
  bool inClass = false;
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('/')) {
      if (++i >= pattern.size())
        return QString();
      // Tested ahead of the class state, so "/]" inside a class becomes an escaped bracket and
      // does not close it.
      out += QRegularExpression::escape(QString(pattern.at(i)));
    } else if (c == QLatin1Char('\\')) {
      // An engine escape stays as it is, with the character it escapes.
      out += c;
      if (++i < pattern.size())
        out += pattern.at(i);
    } else if (inClass) {
      if (c == QLatin1Char(']'))
        inClass = false;
      out += c;
    } else if (c == QLatin1Char('[')) {
      inClass = true;
      out += c;
      // A "]" right after "[" or "[^" belongs to the class.
      if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('^'))
        out += pattern.at(++i);
      if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char(']'))
        out += pattern.at(++i);
    } else if (c == QLatin1Char('{')) {
      out += QLatin1Char('(');
    } else if (c == QLatin1Char('}')) {
      out += QLatin1Char(')');
    } else if (c == QLatin1Char('(') && !(i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('?'))) {
      // Keeps plain groups out of the numbering: "(a){b}" becomes "(?:a)(b)", with b as capture 1.
      // A "(?" already carries its own meaning and passes unchanged.
      out += QStringLiteral("(?:");
    } else {
      out += c;
    }
  }
  // A null text means failure to Parse, so an empty pattern must answer an empty but non-null one.
  return out.isNull() ? QStringLiteral("") : out;
}

int TRegExprBase::Parse(const QString& pattern, bool caseSensitive)
{
  m_valid = false;
  // Drops the previous match, so the accessors cannot answer from an older pattern.
  m_match = QRegularExpressionMatch();
  const QString translated = Translate(pattern);
  if (translated.isNull()) {
    m_expression = QRegularExpression();
    return 1;
  }
  m_expression = QRegularExpression(translated, caseSensitive ? QRegularExpression::NoPatternOption
                                                              : QRegularExpression::CaseInsensitiveOption);
  m_valid = m_expression.isValid();
  return m_valid ? 0 : 2;
}

bool TRegExprBase::Search(const QString& text, int from)
{
  if (!m_valid) {
    m_match = QRegularExpressionMatch();
    return false;
  }
  m_match = m_expression.match(text, from);
  return m_match.hasMatch();
}
