/*
 * Saves and restores two integers as one tagged value, with the layout chosen by the stream's
 * mode. The two functions mirror each other, so a change of key, index or width in one needs the
 * same change in the other.
 */
#include "model/audio/NumberPairState.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QStringList>

namespace {

constexpr const char* kValue = "v";

} // namespace

void WriteNumberPairState(qint64 first, qint64 second, bool wide, TTaggedOutputStream& stream,
                          const char* tag)
{
  if (stream.GetMode() == TTaggedStream::kXmlMode) {
    stream.SetValue(QStringLiteral("%1,%2").arg(first).arg(second), tag);
    return;
  }
  TTaggedSectionScope section(stream, tag);
  if (wide) {
    stream.SetValue(static_cast<long long>(first), kValue, 0);
    stream.SetValue(static_cast<long long>(second), kValue, 1);
  } else {
    stream.SetValue(static_cast<int>(first), kValue, 0);
    stream.SetValue(static_cast<int>(second), kValue, 1);
  }
}

void RestoreNumberPairState(qint64& first, qint64& second, bool wide, TTaggedInputStream& stream,
                            const char* tag)
{
  if (stream.GetMode() == TTaggedStream::kXmlMode) {
    // Tested first because the empty default text would otherwise set both numbers to 0.
    if (!stream.ExistKey(tag))
      return;
    const QStringList parts = stream.GetValue(QString(), tag).split(QLatin1Char(','));
    // Text that is not a number becomes 0; "7, 3" gives 7 and 3, since the parts are trimmed.
    first = parts.value(0).trimmed().toLongLong();
    second = parts.size() >= 2 ? parts.at(1).trimmed().toLongLong() : 0;
    return;
  }
  TTaggedSectionScope section(stream, tag);
  if (!section.Exists())
    return;
  if (wide) {
    // The current values are passed as defaults, to stand where the section lacks a number.
    first = stream.GetValue(static_cast<long long>(first), kValue, 0);
    second = stream.GetValue(static_cast<long long>(second), kValue, 1);
  } else {
    first = stream.GetValue(static_cast<int>(first), kValue, 0);
    second = stream.GetValue(static_cast<int>(second), kValue, 1);
  }
}
