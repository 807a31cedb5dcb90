/*
 * Builds audio-file documents and moves audio between them. The makers return a raw pointer to a
 * new document; those that still work on it hold it in a unique_ptr until release, so an early
 * exit frees it. OpenWave in copy mode chains the pieces: an empty target, a short-lived source
 * over the file, CopyChannelsFrom between them, then the markers.
 */
#include "model/document/WaveCreation.h"

#include "model/audio/TMarkerSequence.h"
#include "model/document/ChannelFeeds.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"

#include <QMutexLocker>

#include <algorithm>

namespace {
constexpr quint64 kLeftRight = 3;

bool WantsTwoMonoFiles(const TSamplePattern& pattern)
{
  // Both conditions count: a mask of 3 with interleaved samples does not ask for two files.
  return pattern.GetChannelMask() == kLeftRight && !pattern.IsInterleaved();
}

void ApplyMarkers(TWave& wave, const TMarkerSequence& markers)
{
  TMarkerSequence& own = *wave.GetMarkerSequence();
  own = markers;
  // The saved state takes the list as it was handed in; Validate then runs on the live sequence
  // alone.
  wave.SaveState().markers = markers;
  own.Validate(&wave, true, true, 0);
}
} // namespace

TWave* NewWaveFromPattern(const TSamplePattern& pattern, const QString& title)
{
  return new TWave(pattern, WantsTwoMonoFiles(pattern), title);
}

TWave* NewWaveLike(const TWave& other)
{
  return new TWave(other.GetSamplePattern(), other.GetFileCount() == 2, QString());
}

TWave* NewWaveFromRange(TWave& source, const QString& name, bool toStereo, frame_t first, frame_t last,
                        int copyFlags, quint64 channelMask)
{
  return new TWave(name, source, toStereo, first, last, copyFlags, channelMask);
}

TWave* CreateTemporaryWave(const TFileName& path, EAudioFileKind createMode, frame_t frames, int channels,
                           int sampleRate, int bits)
{
  auto wave =
      std::make_unique<TWave>(path, QStringLiteral("$temp"), createMode, frames, channels, sampleRate, bits);
  // Declared after wave, so it unlocks before wave could be destroyed on an exception.
  QMutexLocker lock(wave->GetMutex());
  wave->AddToMenuHistory(false);
  for (TVirtualWave& channel : wave->SaveState().channels)
    channel.Clear();
  return wave.release();
}

TWave* OpenWave(TAudioFile* file, const QString& name, std::unique_ptr<TMarkerSequence> markers, bool adopt,
                bool copyMode, const TSamplePattern* pattern)
{
  if (!copyMode) {
    auto wave = std::make_unique<TWave>(file, name, adopt);
    if (markers)
      ApplyMarkers(*wave, *markers);
    return wave.release();
  }
  const TSamplePattern& layout = pattern ? *pattern : static_cast<const TSamplePattern&>(*file);
  std::unique_ptr<TWave> copy(NewWaveFromPattern(layout, QString()));
  {
    // The inner scope ends the source document before the copy is marked changed and given its
    // markers. Limit 0 means no cut.
    TWave source(file, name, adopt);
    source.AddToMenuHistory(false);
    CopyChannelsFrom(*copy, 0, copy->GetChannelMask(), source, 0);
  }
  copy->SetChangedStatus(true);
  if (markers)
    ApplyMarkers(*copy, *markers);
  return copy.release();
}

void CopyChannelsFrom(TWave& destination, frame_t position, quint64 channels, TWave& source, frame_t limit)
{
  QMutexLocker lockDestination(destination.GetMutex());
  QMutexLocker lockSource(source.GetMutex());
  std::vector<TVirtualWave>& from = source.GetChannels();
  std::vector<TVirtualWave>& to = destination.GetChannels();
  if (limit > 0 && limit < source.GetLength()) {
    // With limit 100 a channel of 250 frames loses frames 100 to 249 and keeps the first 100.
    for (TVirtualWave& channel : from)
      channel.RemoveRange(limit, channel.GetLength() - 1);
    source.MatchChannelLengths(false, false);
  }
  if (from.empty())
    return;
  // A mono document keeps a second, empty channel: its count is what counts.
  const size_t available = std::min(from.size(), size_t(std::max(1, source.GetChannelCount())));
  // With one channel available and mask 3, both targets read source channel 0, so the sources are
  // emptied only after the whole loop.
  for (const TChannelFeed& feed : FeedsInOrder(channels, to.size(), available))
    to[feed.target].OverwriteWithCopy(from[feed.source], position);
  for (TVirtualWave& channel : from)
    channel.Clear();
}
