/*
 * Reduces a colour-marked title to its plain words in two regular expression passes.
 */
#include "framework/appkit/StyledTitles.h"

#include <QRegularExpression>

QString PlainTitleText(const QString& styledTitle)
{
  // Two marked words that touch are two words.
  static const QRegularExpression kBetweenWords(QStringLiteral("</color\\d+>\\s*<color\\d+>"));
  static const QRegularExpression kMark(QStringLiteral("</?color\\d+>"));
  QString text = styledTitle;
  // Must come first: once the marks are gone, nothing shows where two words met.
  text.replace(kBetweenWords, QStringLiteral(" "));
  text.remove(kMark);
  return text;
}
