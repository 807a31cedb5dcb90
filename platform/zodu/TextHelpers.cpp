/*
 * Splits, trims and length-limits Qt strings and checks raw bytes for valid UTF-8. The functions
 * share no state and call none of each other. Inputs are left unchanged, and results are returned
 * as new values.
 */
#include "platform/zodu/TextHelpers.h"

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
  // The last part has no separator after it, so it is added here. "a,,b" split at "," gives "a",
  // "", "b", or "a", "b" with skipEmpty.
  if (!skipEmpty || !current.isEmpty())
    parts.append(current);
  return parts;
}

QString Trim(const QString& text)
{
  return text.trimmed();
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
  // bytes[end] is the first byte to be dropped.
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
    // The last continuation byte sits at i + count and must lie inside the buffer.
    if (i + count >= length)
      return false;
    for (int k = 1; k <= count; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        return false;
      value = (value << 6) | (p[i + k] & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past the Unicode range: C0 80 decodes to 0,
    // below the minimum 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return false;
    i += count + 1;
  }
  return true;
}
