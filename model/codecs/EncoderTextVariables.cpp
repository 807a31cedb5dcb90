/*
 * Replaces texts in ID3 tags with what the host's resolveText callback makes of them. The two tag
 * functions feed their texts to ResolveTextThroughHost, and a false result leaves a text as it
 * was.
 */
#include "model/codecs/EncoderTextVariables.h"

#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/Id3TextVariables.h"

#include <QString>

bool ResolveTextThroughHost(const FIO_THostInfo& host, void* writer, QByteArray& bytes)
{
  if (!host.resolveText)
    return false;
  // Borrows the buffer of bytes, which must therefore stay unchanged until the call returns.
  const FIO_TBytes text{bytes.data(), int32_t(bytes.size())};
  FIO_TBytes resolved{};
  if (host.resolveText(writer, &text, &resolved) == 0)
    return false;
  // Copied before the host's buffer is released; a successful answer with null data empties bytes.
  bytes = QByteArray(static_cast<const char*>(resolved.data), resolved.data ? resolved.size : 0);
  if (resolved.data && host.release)
    host.release(resolved.data);
  return true;
}

QByteArray ResolveId3v2TagThroughHost(const FIO_THostInfo& host, void* writer, const QByteArray& tags)
{
  return ResolveId3v2TextVariables(tags, [&host, writer](QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!ResolveTextThroughHost(host, writer, bytes))
      return false;
    text = QString::fromUtf8(bytes);
    return true;
  });
}

void ResolveId3v1TagThroughHost(const FIO_THostInfo& host, void* writer, QByteArray& tag)
{
  if (!host.resolveText || tag.size() != 128)
    return;
  // The 30-byte ID3v1 fields: title, artist, album and comment. The jump from 63 to 97 passes over
  // the four-byte year at 93.
  for (const int offset : {3, 33, 63, 97}) {
    QByteArray field = tag.mid(offset, 30);
    const int zero = field.indexOf('\0');
    if (zero >= 0)
      field.truncate(zero);
    if (!ResolveTextThroughHost(host, writer, field))
      continue;
    // An empty value empties the field, which is what it then holds.
    (void)RiffMetadata::CopyText(field, tag.data() + offset, 30);
  }
}
