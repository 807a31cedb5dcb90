#include "wave/WaveRangeReplacement.h"

#include "wave/TWave.h"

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
  if (cut > 0 && cut < sourceLength) {
    for (TVirtualWave& channel : from)
      channel.RemoveRange(cut, channel.GetLength() - 1);
    source.MatchChannelLengths(true, true);
  }
  // The k-th chosen channel takes the k-th channel of the source; a source
  // with fewer channels than were chosen (a mono result) feeds them all.
  std::vector<size_t> chosen;
  for (size_t c = 0; c < to.size() && c < 64; ++c)
    if (channels & (quint64(1) << c))
      chosen.push_back(c);
  // A mono document keeps a second, empty channel: its count is what counts.
  const size_t available = std::min(from.size(), size_t(std::max(1, source.GetChannelCount())));
  const bool oneForAll = available < chosen.size();
  for (size_t k = 0; k < chosen.size(); ++k) {
    TVirtualWave& target = to[chosen[k]];
    target.RemoveRange(first, last);
    target.InsertCopy(&from[oneForAll ? 0 : k], first);
  }
  for (TVirtualWave& channel : from)
    channel.Clear();
}
