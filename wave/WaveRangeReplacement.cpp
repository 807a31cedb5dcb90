#include "wave/WaveRangeReplacement.h"

#include "wave/TWave.h"

#include <QMutexLocker>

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
  if (cut > 0 && cut < sourceLength) {
    for (TVirtualWave& channel : from)
      channel.RemoveRange(cut, channel.GetLength() - 1);
    source.MatchChannelLengths(true, true);
  }
  const bool left = (channels & 1) && !to.empty();
  if (left) {
    to[0].RemoveRange(first, last);
    to[0].InsertCopy(&from[0], first);
  }
  if ((channels & 2) && to.size() > 1) {
    to[1].RemoveRange(first, last);
    const bool stereoSource = left && source.GetChannelMask() == 3 && from.size() > 1;
    to[1].InsertCopy(&from[stereoSource ? 1 : 0], first);
  }
  for (size_t c = 0; c < from.size() && c < 2; ++c)
    from[c].Clear();
}
