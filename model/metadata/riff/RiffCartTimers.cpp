// Markers from the post timers of a cart record. A timer's usage code
// becomes the marker's name: codes ending in "s" open a region and codes
// ending in "e" close one ("SEGs", "SEGe"), except the generic "MRK" and
// "EOD" codes; a timer whose code is four zero bytes is unused.
#include "model/audio/EMarkerType.h"
#include "model/formats/CartChunk.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/RiffMarkerChunks.h"

namespace RiffMarkers {

namespace {

qint32 TimerMarkerType(const QByteArray& code)
{
  if (code.startsWith("MRK") || code.startsWith("EOD"))
    return kMarkerGeneric;
  if (code.endsWith('s'))
    return kMarkerRegionStart;
  if (code.endsWith('e'))
    return kMarkerRegionEnd;
  return kMarkerGeneric;
}

} // namespace

TMarkerList ReadCartTimers(const QByteArray& content)
{
  CartChunk record;
  RiffMetadata::ReadCart(content, record);
  TMarkerList markers;
  for (const CartChunk::TPostTimer& timer : record.postTimers) {
    const QByteArray usage(timer.usage, 4);
    if (usage == QByteArray(4, '\0'))
      continue;
    QByteArray code = usage.trimmed();
    const int zero = code.indexOf('\0');
    if (zero >= 0)
      code.truncate(zero);
    markers.push_back(std::make_unique<TMarker>(QString::fromUtf8(code), QString(), frame_t(timer.value),
                                                TimerMarkerType(code)));
  }
  return markers;
}

} // namespace RiffMarkers
