#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Splits the text at every one of the separator characters.
QStringList ExplodeString(const QString& text, const QString& separators, bool skipEmpty);
// Compares two texts as people read them: runs of digits by their value
// ("track 9" before "track 10"), the rest by its characters. Negative, 0 or
// positive.
int NaturalCompare(const QString& a, const QString& b, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The text between typographic double quotes, as messages name a file or a
// document.
QString NicelyQuoted(const QString& text);

// White space removed at both ends, or at the end only.
QString Trim(const QString& text);
QString TrimRight(const QString& text);

// The text without its control characters (NUL, tabs, line breaks and the
// rest of Unicode's Cc class): what a one-line name keeps when it is read.
QString WithoutControlCharacters(const QString& text);

// The UTF-8 bytes of the text, cut to at most maxBytes without splitting a
// character.
QByteArray GetLimitedUtf8(const QString& text, int maxBytes);
// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF. Plain ASCII is UTF-8.
bool IsUtf8(const char* bytes, int length);
inline bool IsUtf8(const QByteArray& bytes)
{
  return IsUtf8(bytes.constData(), bytes.size());
}
