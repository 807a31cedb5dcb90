#pragma once

#include <QString>
#include <QStringList>

// Splits the text at every one of the separator characters.
QStringList ExplodeString(const QString& text, const QString& separators, bool skipEmpty);
// White space removed at both ends, or at the end only.
QString Trim(const QString& text);
QString TrimRight(const QString& text);
