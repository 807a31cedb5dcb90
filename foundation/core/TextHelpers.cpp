/*
 * Splits, trims, filters, cuts, checks and compares texts in free functions that keep no state and
 * leave their input unchanged. The QString loops step through UTF-16 units, so a character beyond
 * U+FFFF is met as two surrogates, while the UTF-8 functions count bytes.
 */
#include "foundation/core/TextHelpers.h"

// Without skipEmpty, n separators give n + 1 parts: "a,,b" split at "," gives "a", "" and "b", and
// an empty text gives one empty part. With skipEmpty the same texts give "a" and "b", and an empty
// list.
QStringList ExplodeString(const QString& text, const QString& separators, bool skipEmpty)
{
  QStringList parts;
  QString current;
  for (QChar c : text) {
    if (separators.contains(c)) {
      if (!skipEmpty || !current.isEmpty())
        parts.append(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!skipEmpty || !current.isEmpty())
    parts.append(current);
  return parts;
}

QString NicelyQuoted(const QString& text)
{
  return QChar(0x201C) + text + QChar(0x201D);
}

QString Trim(const QString& text)
{
  return text.trimmed();
}

QString WithoutControlCharacters(const QString& text)
{
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text)
    if (c.category() != QChar::Other_Control)
      kept += c;
  return kept;
}

QString TrimRight(const QString& text)
{
  int end = text.size();
  while (end > 0 && text.at(end - 1).isSpace())
    --end;
  return text.left(end);
}

QByteArray GetLimitedUtf8(const QString& text, int maxBytes)
{
  QByteArray bytes = text.toUtf8();
  if (maxBytes <= 0)
    return {};
  if (bytes.size() <= maxBytes)
    return bytes;
  // Back up over the continuation bytes of a character the cut would split.
  int end = maxBytes;
  // bytes[end] is the first byte to be dropped, and it exists because the text is longer than the
  // limit. "aé" is 61 C3 A9: with a limit of 2, A9 is a continuation byte, so end moves to 1 and
  // only "a" is kept.
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
    --end;
  bytes.truncate(end);
  return bytes;
}

bool IsUtf8(const char* bytes, int length)
{
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  int i = 0;
  while (i < length) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int count;
    char32_t value;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
      count = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      count = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      count = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    if (i + count >= length)
      return false;
    for (int k = 1; k <= count; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        return false;
      value = (value << 6) | (p[i + k] & 0x3F);
    }
    // Catches what the bit patterns let through: C0 80 decodes to 0, below the two-byte minimum of
    // 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return false;
    i += count + 1;
  }
  return true;
}

int NaturalCompare(const QString& a, const QString& b, Qt::CaseSensitivity cs)
{
  int i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      // Compare the digit runs by value: leading zeros skipped, then the
      // longer run is larger, then digit by digit.
      int si = i, sj = j;
      while (si < a.size() && a[si] == QLatin1Char('0'))
        ++si;
      while (sj < b.size() && b[sj] == QLatin1Char('0'))
        ++sj;
      int ei = si, ej = sj;
      while (ei < a.size() && a[ei].isDigit())
        ++ei;
      while (ej < b.size() && b[ej].isDigit())
        ++ej;
      if (ei - si != ej - sj)
        return (ei - si) - (ej - sj);
      for (int k = 0; k < ei - si; ++k)
        if (a[si + k] != b[sj + k])
          return a[si + k].unicode() - b[sj + k].unicode();
      // Runs of equal value may differ in length, so "007" and "7" compare as equal and a result
      // of 0 does not prove identical texts.
      i = ei, j = ej;
      continue;
    }
    const QChar ca = cs == Qt::CaseInsensitive ? a[i].toCaseFolded() : a[i];
    const QChar cb = cs == Qt::CaseInsensitive ? b[j].toCaseFolded() : b[j];
    if (ca != cb)
      return ca.unicode() - cb.unicode();
    ++i, ++j;
  }
  return (a.size() - i) - (b.size() - j);
}
