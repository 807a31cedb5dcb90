/*
 * Saves and restores a frame range under one tag: XML streams hold it as a single "first,last"
 * text, other streams as a section with two values told apart by index.
 */
#include "gui/waveview/FrameRangeState.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <QStringList>

namespace {

constexpr const char* kValue = "v";

} // namespace

void WriteFrameRangeState(const TFrameRange& range, TTaggedOutputStream& stream, const char* tag)
{
  if (stream.GetMode() == TTaggedStream::kXmlMode) {
    stream.SetValue(QStringLiteral("%1,%2").arg(range.first).arg(range.last), tag);
    return;
  }
  TTaggedSectionScope section(stream, tag);
  stream.SetValue(static_cast<long long>(range.first), kValue, 0);
  stream.SetValue(static_cast<long long>(range.last), kValue, 1);
}

// A missing tag leaves the range as it was.
void RestoreFrameRangeState(TFrameRange& range, TTaggedInputStream& stream, const char* tag)
{
  if (stream.GetMode() == TTaggedStream::kXmlMode) {
    if (!stream.ExistKey(tag))
      return;
    const QStringList parts = stream.GetValue(QString(), tag).split(QLatin1Char(','));
    range.first = parts.value(0).trimmed().toLongLong();
    // Text without a comma, such as "480", gives a last of 0, and a part that is no number reads
    // as 0.
    range.last = parts.size() >= 2 ? parts.at(1).trimmed().toLongLong() : 0;
    return;
  }
  TTaggedSectionScope section(stream, tag);
  if (!section.Exists())
    return;
  range.first = stream.GetValue(static_cast<long long>(range.first), kValue, 0);
  range.last = stream.GetValue(static_cast<long long>(range.last), kValue, 1);
}
