#include "engine/processing/PlayRangeServices.h"

#include "engine/processing/PlaybackTransportHook.h"
#include "foundation/core/TextConstants.h"
#include "model/audio/TAudioObject.h"

#include <QStringList>

namespace {

bool TransportSwitchesOf(const TAudioObject* document, TTransportSwitches& switches)
{
  return document && g_playbackTransportHook->GetTransportSwitches(*document, switches);
}

} // namespace

TPlayRange DefaultPlayRange(const TAudioObject& document, const TPlayRange* given)
{
  TPlayRange range = given ? *given : document.GetPlaybackRequest();
  TPlayRange fromTransport = range;
  if (g_playbackTransportHook->FillPlayRange(document, fromTransport)) {
    range = fromTransport;
    range.startMode = kPlayStartCursor;
  }
  return range;
}

bool IsLoopPlayback(const TAudioObject* document, qint32* loopCount)
{
  TTransportSwitches switches;
  if (!TransportSwitchesOf(document, switches))
    return false;
  if (loopCount)
    *loopCount = switches.loopCount;
  return switches.loop;
}

bool IsReturnToStartAfterStop(const TAudioObject* document)
{
  TTransportSwitches switches;
  if (!TransportSwitchesOf(document, switches))
    return false;
  return document->GetPlaybackRequest().anchorKind == 0 ? switches.returnToStart
                                                        : switches.returnToStartWithAnchor;
}

bool IsReturnToStartAfterThisStop(const TAudioObject& document)
{
  TTransportSwitches switches;
  if (!TransportSwitchesOf(&document, switches))
    return false;
  return document.HasSelection() ? switches.returnToStartWithAnchor : switches.returnToStart;
}

namespace {

QString DocumentKey(const TAudioObject& document, const QStringList& numbers)
{
  QStringList parts{document.GetFileName().qString(), document.GetId().toString()};
  parts += numbers;
  return parts.join(g_dashEx);
}

} // namespace

QString MakePlayRangeKey(const TAudioObject& document, frame_t start, frame_t end, EPlayRangeOptions options)
{
  return DocumentKey(document, {QString::number(start), QString::number(end), QString::number(int(options))});
}

QString MakePlayPositionKey(const TAudioObject& document, frame_t position, EPlayRangeOptions options)
{
  return DocumentKey(document, {QString::number(position), QString::number(int(options))});
}

QString MakeFilePositionKey(const TFileName& fileName, frame_t position)
{
  return fileName.qString() + g_dashEx + QString::number(position);
}
