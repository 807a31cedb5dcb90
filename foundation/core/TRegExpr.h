#pragma once

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>

// The program's pattern language, translated onto QRegularExpression:
//   "/x"    the character x itself ("/." is a point, "//" a slash);
//   "{...}" a capture group, numbered from 1 in order of the opening braces;
//   "(...)" a group that captures nothing;
//   anything else, and everything inside "[...]" except "/x", means what it
//   means to QRegularExpression.
// So "[/./-/_]{.}$" is one of ".", "-" or "_" followed by one captured
// character at the end of the text.
class TRegExprBase
{
public:
  // Compiles the pattern; answers 0 when it is valid, otherwise a non-zero
  // error code (1: the pattern ends in an escape, 2: the engine refused the
  // translated pattern). An invalid pattern matches nothing.
  int Parse(const QString& pattern, bool caseSensitive = true);
  bool IsValid() const { return m_valid; }

  // Looks for the first match at or after from.
  bool Search(const QString& text, int from = 0);
  int MatchStart() const { return m_match.capturedStart(0); }
  int MatchLength() const { return m_match.capturedLength(0); }
  // Capture i of the last match (0: the whole match), empty when none.
  QString Captured(int i) const { return m_match.captured(i); }

  // The QRegularExpression form of a pattern, or a null text when the
  // pattern cannot be translated.
  static QString Translate(const QString& pattern);

private:
  QRegularExpression m_expression;
  QRegularExpressionMatch m_match;
  bool m_valid = false;
};

// The character type names the text width the callers work in; both widths
// use the same engine on QString.
template <typename C> class TRegExpr : public TRegExprBase
{
};
