/*
 * Wraps text in HTML font markup for widgets that show rich text.
 */
#include "gui/appkit/ColoredText.h"

QString ColoredText(const QString& text, const QColor& color)
{
  // Escaping keeps a "<" or "&" in the text from being read as markup. Both values go into one arg
  // call, so a "%1" within the text is not replaced.
  return QStringLiteral("<font color=\"%1\">%2</font>").arg(color.name(), text.toHtmlEscaped());
}

QColor WarningTextColor()
{
  return QColor(0xC0, 0x00, 0x00);
}
