/*
 * Builds the markup in one line, escaping the anchor as well as the text.
 */
#include "foundation/core/UrlTag.h"

QString UrlTag(const QString& text, const QString& anchor)
{
  // Both values go into one arg call, so a "%2" inside the anchor is not taken for a place marker.
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(anchor.toHtmlEscaped(), text.toHtmlEscaped());
}
