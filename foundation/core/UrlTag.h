#pragma once

#include <QString>

// A rich-text link: <a href="anchor">text</a>, the text escaped.
QString UrlTag(const QString& text, const QString& anchor);
