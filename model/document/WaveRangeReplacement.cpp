/*
 * Swaps a range of a document's channels for the audio of a temporary one, under both mutexes.
 */
#include "model/document/WaveRangeReplacement.h"

#include "model/document/ChannelFeeds.h"
#include "model/document/TWave.h"

#include <QMutexLocker>

#include <algorithm>

void ReplaceWaveRange(TWave& destination, frame_t first, frame_t last, quint64 channels, TWave& source,
                      frame_t cut)
{
  QMutexLocker destinationLock(destination.GetMutex());
  QMutexLocker sourceLock(source.GetMutex());
  std::vector<TVirtualWave>& from = source.GetChannels();
  std::vector<TVirtualWave>& to = destination.GetChannels();
  if (from.empty())
    return;
  const frame_t sourceLength = source.GetLength();
  // A cut of 300 in a source of 1000 frames removes 300 to 999.
  if (cut > 0 && cut < sourceLength) {
    for (TVirtualWave& channel : from)
      channel.RemoveRange(cut, channel.GetLength() - 1);
    source.MatchChannelLengths(true, true);
  }
  // A mono document keeps a second, empty channel: its count is what counts.
  const size_t available = std::min(from.size(), size_t(std::max(1, source.GetChannelCount())));
  for (const TChannelFeed& feed : FeedsInOrder(channels, to.size(), available)) {
    TVirtualWave& target = to[feed.target];
    // Removal comes first, so the copy lands where the old range began.
    target.RemoveRange(first, last);
    target.InsertCopy(&from[feed.source], first);
  }
  // Emptied only after the loop, because one source channel may feed several targets.
  for (TVirtualWave& channel : from)
    channel.Clear();
}
