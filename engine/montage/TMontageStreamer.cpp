#include "engine/montage/TMontageStreamer.h"

#include "engine/montage/IClipStreamObserver.h"
#include "engine/montage/MontageEnvelopes.h"
#include "engine/montage/MontageStreamClips.h"
#include "engine/montage/MontageStreamNotices.h"
#include "foundation/core/GuardedCall.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TAbstractMedia.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <bit>
#include <limits>
#include <unordered_map>

std::atomic<int> TMontageStreamer::s_streamCounter{0};

namespace {

// The playing stream of each montage, whose peaks feed its track meters.
// Entries change under the montage's lock, and are read under it, so a
// stream found is alive while the lock is held; the registry's own mutex
// only guards the map (always taken after a montage lock).
struct TPlayingStreams
{
  QMutex mutex;
  std::unordered_map<const TMontage*, TMontageStreamer*> streams;
};

TPlayingStreams& PlayingStreams()
{
  static TPlayingStreams playing;
  return playing;
}

void SetPlayingStream(const TMontage& montage, TMontageStreamer* streamer, bool playing)
{
  TPlayingStreams& registry = PlayingStreams();
  QMutexLocker lock(&registry.mutex);
  if (playing)
    registry.streams[&montage] = streamer;
  else if (const auto found = registry.streams.find(&montage);
           found != registry.streams.end() && found->second == streamer)
    registry.streams.erase(found);
}

constexpr qint32 kVolumeEnvelope = 0x20002;
constexpr qint32 kPanEnvelope = 0x10001;
// What ProcessClip answers when the clip added nothing.
constexpr int kNothingAdded = std::numeric_limits<int>::min();

TFileAccessOptions StreamAccess(bool rendering)
{
  TFileAccessOptions options;
  options.Init(rendering ? 0 : TFileAccessOptions::kStreaming, 0, TFileAccessOptions::kNoLimit,
               TFileAccessOptions::kDefaultCacheMode);
  return options;
}

int ProcessingChannels(const TMontage& montage)
{
  return GetProcessingChannelCount(montage);
}

// A pan envelope of two points both at 1 changes nothing.
bool HasAudiblePanEnvelope(const TClip& clip)
{
  const int index = FindEnvelopeIndexOfFunction(clip.GetEnvelopes(), kPanEnvelope);
  if (index < 0)
    return false;
  const auto& points = clip.GetEnvelopes()[size_t(index)].Points();
  return !(points.size() == 2 && points[0].value == 1.0f && points[1].value == 1.0f);
}

void Multiply(float* const* channels, int count, int frames, float gain)
{
  for (int c = 0; c < count; ++c)
    for (int i = 0; i < frames; ++i)
      channels[c][i] *= gain;
}

} // namespace

void TMontageStreamer::TChannelStore::Ensure(int count, int frames)
{
  count = std::min(count, TChainBlock::kMaxChannels);
  if (int(channels.size()) >= count && (channels.empty() || int(channels[0].size()) >= frames))
    return;
  const int length = std::max(frames, channels.empty() ? 0 : int(channels[0].size()));
  channels.resize(std::max(size_t(count), channels.size()));
  for (size_t c = 0; c < channels.size(); ++c) {
    channels[c].resize(size_t(length), 0.0f);
    pointers[c] = channels[c].data();
  }
}

TMontageStreamer::TMontageStreamer(TMontage& montage, const TMontageStreamOptions& options)
    : TMontageStreamSource(montage),
      TSampleCollector(false, m_source, kFloatFormat,
                       TChannelSet::DefaultMaskForCount(ProcessingChannels(montage)),
                       StreamAccess(options.rendering)),
      m_montage(montage), m_options(options), m_streamId(++s_streamCounter),
      m_outputChannels(ProcessingChannels(montage))
{
}

TMontageStreamer::~TMontageStreamer()
{
  QMutexLocker lock(m_montage.GetMutex());
  if (m_prepared)
    m_montage.SetRunningStreamer(nullptr);
  SetPlayingStream(m_montage, this, false);
  // The plug-ins stop with the stream; every file forgets this stream's reads.
  for (TClip* clip : m_montage.Clips()) {
    if (clip->GetMarks().markedForStream)
      clip->Slots().SwitchOff();
    clip->Marks().markedForStream = false;
    if (TAbstractMedia* media = clip->GetMediaReference().GetMedia())
      media->ReleaseCachedIterators(m_streamId);
  }
  for (int t = 0; t < m_montage.GetTrackCount(); ++t)
    m_montage.GetTrack(t)->Slots().SwitchOff();
  m_montage.OutputTrack().Slots().SwitchOff();
}

bool TMontageStreamer::PluginsBypassed() const
{
  return m_options.bypassPlugins || m_montage.GetOptions().allPluginsBypassed;
}

void TMontageStreamer::RemarkClips()
{
  TClipMarking marking;
  marking.range = m_options.markRange;
  marking.singleClip = m_options.singleClip;
  marking.track = m_options.trackFilter;
  // Without a range of its own the stream may play every clip.
  marking.allClips = !m_options.singleClip && m_options.markRange.last < m_options.markRange.first;
  marking.selectedOnly = m_options.selectedClipsOnly;
  // The marks are what counts, not how many there are.
  (void)MarkClipsForStreaming(m_montage, marking);
}

void TMontageStreamer::Prepare()
{
  QMutexLocker lock(m_montage.GetMutex());
  m_montage.SetRunningStreamer(this);
  m_prepared = true;
  if (!m_options.rendering)
    SetPlayingStream(m_montage, this, true);
  const int clipCount = m_montage.Clips().Count();
  m_passClips.reserve(size_t(clipCount) + 16);
  m_tailClips.reserve(size_t(clipCount) + 16);
  m_clipStates.reserve(size_t(clipCount) * 2 + 16);
  RemarkClips();
  // Every clip's stream state exists before the first block: a clip met in
  // the middle of the stream finds its entry without allocating.
  for (TClip* clip : m_montage.Clips())
    (void)m_clipStates[clip];
  if (!PluginsBypassed()) {
    ConnectChains();
    TakeLatencies();
  }
  m_outputSkip = m_outputLatency;
  // Every stage holds its latencies plus two blocks: a pass never grows them.
  const int latencies = m_clipLatency + m_trackLatency;
  m_output.Prepare(m_outputChannels, latencies + 3 * kBlockSize);
  m_ring.Prepare(m_outputChannels, m_outputLatency + 3 * kBlockSize);
  EnsureTracks();
  m_clipWork.Ensure(2, 2 * kBlockSize);
  m_clipScratch.Ensure(2, 2 * kBlockSize);
  m_dry.Ensure(2, 2 * kBlockSize);
  m_silentCarrier.Ensure(2, 2 * kBlockSize);
  m_stageIn.Ensure(m_outputChannels, 2 * kBlockSize);
  m_stageOut.Ensure(m_outputChannels, 2 * kBlockSize);
  if (!m_options.rendering)
    m_peaks.Prepare(m_montage.GetSampleRate(), m_montage.GetTrackCount());
  lock.unlock();
  // Told without the lock: whoever listens may look at the montage.
  for (const TRefusedPlugin& plugin : m_refused)
    emit TMontageStreamNotices::Instance().SignalPluginCannotBeConnected(plugin.name, plugin.channels);
  m_refused.clear();
}

int TMontageStreamer::CarrierChannelsOf(const TClip& clip) const
{
  const int index = clip.GetTrackIndex();
  const TAudioTrack* track = m_montage.GetTrack(index);
  const TAudioTrack* below = index + 1 < m_montage.GetTrackCount() ? m_montage.GetTrack(index + 1) : nullptr;
  if (!track || track->GetRoutedInCount() == 0 || !below || below->IsMuted() || below->GetRoutingLink() == 0)
    return 0;
  return std::clamp(below->GetChannelCount(), 1, 2);
}

void TMontageStreamer::ConnectChains()
{
  m_dryLines.clear();
  m_refused.clear();
  for (TClip* clip : m_montage.Clips()) {
    if (!clip->GetMarks().markedForStream || clip->Slots().IsEmpty())
      continue;
    // The channels a clip's chain gives are asked of each block again.
    (void)ConnectPluginChain(clip->Slots(), std::clamp(clip->GetChannelSet().GetChannelCount(), 1, 2), 2,
                             CarrierChannelsOf(*clip), &m_refused);
    for (const auto& slot : clip->Slots())
      if (slot->GetMixMode() != 0 && StreamingPlugin(*slot))
        m_dryLines[slot.get()].Prepare(slot->GetHostedPlugin()->GetLatency());
  }
  // The channels a chain gives are asked of each block again, so what this
  // answers is not kept; the refusals are.
  for (int t = 0; t < m_montage.GetTrackCount(); ++t)
    (void)ConnectPluginChain(m_montage.GetTrack(t)->Slots(), 2, 2, 0, &m_refused);
  (void)ConnectPluginChain(m_montage.OutputTrack().Slots(), m_outputChannels, m_outputChannels, 0,
                           &m_refused);
}

void TMontageStreamer::TakeLatencies()
{
  m_clipLatency = 0;
  for (TClip* clip : m_montage.Clips()) {
    if (!clip->GetMarks().markedForStream || clip->Slots().IsEmpty())
      continue;
    TClipState& state = m_clipStates[clip];
    state.tailReload = ClipChainTail(*clip);
    state.tail = state.tailReload;
    if (!clip->IsBypassAll())
      m_clipLatency = std::max(m_clipLatency, clip->Slots().GetLatency());
  }
  m_trackLatency = 0;
  for (int t = 0; t < m_montage.GetTrackCount(); ++t) {
    const TAudioTrack* track = m_montage.GetTrack(t);
    if (track->IsAudio())
      m_trackLatency = std::max(m_trackLatency, track->Slots().GetLatency());
  }
  m_outputLatency = m_montage.OutputTrack().Slots().GetLatency();
}

void TMontageStreamer::EnsureTracks()
{
  const int count = m_montage.GetTrackCount();
  while (int(m_tracks.size()) < count) {
    m_tracks.emplace_back();
    TMontageAccumulator& accumulator = m_tracks.back().accumulator;
    accumulator.Prepare(2, m_clipLatency + 3 * kBlockSize);
    m_tracks.back().pair.Prepare(4 * kBlockSize);
    for (std::vector<float>& channel : m_tracks.back().carrier)
      channel.assign(size_t(2 * kBlockSize), 0.0f);
    // A track added while the stream runs joins the others' timeline.
    accumulator.Advance(m_trackFill);
  }
}

frame_t TMontageStreamer::SetRangesFromCdTracks(const std::vector<std::pair<frame_t, frame_t>>& tracks)
{
  TSampleRangeList& ranges = GetRangeList();
  QMutexLocker lock(ranges.GetMutex());
  frame_t total = 0;
  for (const auto& [start, length] : tracks) {
    ranges.AddRange(start, start + length);
    total += length;
  }
  ranges.CheckConsistency();
  if (!tracks.empty())
    ranges.Seek(tracks.front().first, false, true);
  return total;
}

int TMontageStreamer::ReadTrackPeaks(frame_t playPosition, std::vector<float>& meters)
{
  QMutexLocker lock(m_montage.GetMutex());
  return m_peaks.Consume(playPosition, meters);
}

int TMontageStreamer::ReadPlayingTrackPeaks(TMontage& montage, frame_t playPosition,
                                            std::vector<float>& meters)
{
  QMutexLocker lock(montage.GetMutex());
  TMontageStreamer* streamer = nullptr;
  {
    TPlayingStreams& registry = PlayingStreams();
    QMutexLocker registryLock(&registry.mutex);
    const auto found = registry.streams.find(&montage);
    streamer = found == registry.streams.end() ? nullptr : found->second;
  }
  return streamer ? streamer->m_peaks.Consume(playPosition, meters) : 0;
}

int TMontageStreamer::Read(float** buffers, int offset, int count, TPlaybackPositionMap* map,
                           const TSampleReadFlags& flags, int, frame_t* first)
{
  QMutexLocker lock(m_montage.GetMutex());
  int deliver = -1;
  // Nothing thrown may cross the reading thread's loop: what is caught is
  // logged and the stream ends as a failed read.
  const TStatus read = GuardedCall("TMontageStreamer::Read", [&] {
    m_readFlags = flags;
    count = std::max(count, 0);
    m_ring.Grow(count + m_outputLatency + 3 * kBlockSize);
    EnsureTracks();
    if (!m_options.rendering)
      m_peaks.Begin(m_delivered, m_montage.GetTrackCount());
    bool firstChunk = true;
    while (m_ring.GetFill() < count && !m_finished) {
      const int missing = count - m_ring.GetFill();
      if (!m_draining) {
        frame_t at = 0;
        const int frames = GetRangeList().NextChunk(std::min(missing, kBlockSize), &at, map);
        if (frames <= 0) {
          m_draining = true;
          continue;
        }
        // A jump (loop, another range) ends what rang on in a playback.
        if (at != m_chunkEnd && !m_options.rendering)
          m_tailClips.clear();
        if (firstChunk && first)
          *first = at;
        firstChunk = false;
        m_owedEnd += frames;
        RunPass(at, frames, false);
        m_chunkEnd = at + frames;
      } else {
        if (m_tailClips.empty() && m_ringWritten >= m_owedEnd) {
          m_finished = true;
          break;
        }
        RunPass(m_chunkEnd, kBlockSize, true);
        m_chunkEnd += kBlockSize;
      }
    }
    deliver = std::min(count, m_ring.GetFill());
    if (m_draining)
      deliver = int(std::clamp<frame_t>(m_owedEnd - m_delivered, 0, deliver));
    // deliver is at most the fill, so all of it is read.
    (void)m_ring.Read(buffers, m_outputChannels, offset, deliver);
    for (int c = 0; c < m_outputChannels; ++c)
      if (buffers[c])
        std::fill_n(buffers[c] + offset + deliver, count - deliver, 0.0f);
    m_delivered += deliver;
    if (m_finished)
      m_ring.Clear(); // the flush's silence past the end
    if (m_options.clipObserver && deliver > 0)
      TellDelivered(buffers, offset, deliver);
  });
  return read ? deliver : -1;
}

void TMontageStreamer::TellDelivered(float* const* buffers, int offset, int frames)
{
  const float* delivered[TChainBlock::kMaxChannels] = {};
  int channels = 0;
  for (; channels < m_outputChannels && channels < TChainBlock::kMaxChannels && buffers[channels]; ++channels)
    delivered[channels] = buffers[channels] + offset;
  m_options.clipObserver->OutputBlock(delivered, channels, frames);
}

void TMontageStreamer::CollectPassClips(frame_t position, int frames, bool draining)
{
  m_passClips.clear();
  const frame_t last = position + frames - 1;
  const bool markedOnly = m_options.rendering || m_options.singleClip || m_options.trackFilter >= 0;
  auto heard = [this](const TClip& clip) {
    const TAudioTrack* track = m_montage.GetTrack(clip.GetTrackIndex());
    return track && track->IsAudio() && !track->IsMuted() && !clip.HasFlag(TClip::kMuted) &&
           clip.IsAttached();
  };
  if (!draining) {
    for (TClip* clip : m_montage.Clips()) {
      if (clip->GetClipEnd() < position || clip->GetClipStart() > last)
        continue;
      if (clip->GetMediaReference().GetMediaType() != EMediaType::kAudio || !heard(*clip))
        continue;
      if (markedOnly && !clip->GetMarks().markedForStream)
        continue;
      m_passClips.push_back(clip);
    }
  }
  for (TClip* clip : m_tailClips)
    if (heard(*clip) && std::find(m_passClips.begin(), m_passClips.end(), clip) == m_passClips.end())
      m_passClips.push_back(clip);
  m_tailClips.clear();
  for (size_t t = 0; t < m_tracks.size(); ++t) {
    m_tracks[t].passClips = 0;
    const TAudioTrack* track = m_montage.GetTrack(int(t));
    m_tracks[t].chainIdle = !track || IsChainIdle(*track);
  }
  for (const TClip* clip : m_passClips)
    ++m_tracks[size_t(clip->GetTrackIndex())].passClips;
}

void TMontageStreamer::RunPass(frame_t position, int frames, bool draining)
{
  ++m_pass;
  CollectPassClips(position, frames, draining);
  for (TTrackState& track : m_tracks)
    track.carrierFilled = false;
  OrderPassClipsByLevel();
  for (TClip* clip : m_passClips) {
    TClipState& state = m_clipStates[clip];
    if (state.lastPass != m_pass - 1)
      state.tail = state.tailReload;
    const int reach = ProcessClip(*clip, state, position - clip->GetClipStart(), frames);
    // What rings on past the range is owed to the caller too.
    if (draining && reach != kNothingAdded)
      m_owedEnd = std::max(m_owedEnd, m_advanced + reach);
    state.lastPass = m_pass;
  }
  for (TTrackState& track : m_tracks)
    track.accumulator.Advance(frames);
  m_trackFill += frames;
  m_output.Advance(frames);
  m_advanced += frames;
  const int complete = std::max(0, m_trackFill - m_clipLatency);
  if (complete > 0)
    RunTrackStage(complete);
  RunOutputStage();
}

int TMontageStreamer::ProcessClip(TClip& clip, TClipState& state, frame_t clipPosition, int frames)
{
  if (clipPosition + frames <= 0)
    return kNothingAdded;
  const frame_t clipLength = clip.GetLength();
  int processed = frames;
  int after = 0; // frames of silent input past the clip end
  const frame_t beyond = clipPosition + frames - clipLength;
  if (beyond > 0) {
    after = int(std::min<frame_t>(frames, beyond));
    if (state.tail < after) {
      processed = frames - after + state.tail;
      after = state.tail;
      if (processed <= 0)
        return kNothingAdded;
    }
    state.tail = std::max(0, state.tail - after);
  }
  float* const* work = m_clipWork.pointers;
  for (int c = 0; c < 2; ++c)
    std::fill_n(work[c] + processed - after, after, 0.0f);
  int silence = 0; // leading frames before the clip starts
  if (clipPosition < 0) {
    silence = int(-clipPosition);
    clipPosition = 0;
    for (int c = 0; c < 2; ++c)
      std::fill_n(work[c], silence, 0.0f);
  }
  // The clip's channels of its file go to the first work channels in order.
  const TAudioTrack* track = m_montage.GetTrack(clip.GetTrackIndex());
  // A track of a mid/side pair takes its half of a stereo file.
  const int pairLink = track->GetPairLink();
  const bool pairHalf = pairLink != 0 && ClipChannelMask(clip) == 3;
  const quint64 fileMask = ClipChannelMask(clip);
  // One pointer per channel of the file up to the last one read; a medium
  // reads only the channels of the mask, so none beyond is ever looked at.
  float* targets[64];
  std::fill_n(targets, 64 - std::countl_zero(fileMask), nullptr);
  quint64 mask = 0;
  int channels = 0;
  for (quint64 left = fileMask; left && channels < 2; left &= left - 1) {
    const int bit = std::countr_zero(left);
    targets[bit] = work[channels++] + silence;
    mask |= quint64(1) << bit;
  }
  const int toRead = processed - silence - after;
  if (toRead >= 1) {
    TAbstractMedia* media = clip.GetMediaReference().GetMedia();
    const auto* reader = static_cast<const TMontageReadIterator*>(GetReader());
    const int read = media ? media->ReadBlockCached(reader->GetFileBuffer(), m_streamId,
                                                    clip.GetSourceRange().first + clipPosition, toRead, mask,
                                                    targets, 0, &reader->GetOptions(), m_readFlags.prefetch,
                                                    pairHalf ? pairLink : 0, m_readFlags.invert)
                           : 0;
    // What the file could not give is silence.
    for (int c = 0; c < channels; ++c)
      std::fill_n(work[c] + silence + std::max(read, 0), toRead - std::max(read, 0), 0.0f);
  }
  if (silence >= processed || channels == 0)
    return kNothingAdded;
  TChainBlock block;
  for (int c = 0; c < 2; ++c) {
    block.current[c] = m_clipWork.pointers[c] + silence;
    block.other[c] = m_clipScratch.pointers[c] + silence;
  }
  block.channels = channels;
  int reach = kNothingAdded;
  if (ProcessClipChain(clip, *track, clipPosition, block, processed - silence, silence) &&
      track->GetRoutingMode() != 1) {
    float* result[2] = {block.current[0] - silence, block.current[1] - silence};
    for (int c = 0; c < 2; ++c)
      std::fill_n(result[c], silence, 0.0f);
    TTrackState& onTrack = m_tracks[size_t(clip.GetTrackIndex())];
    if (onTrack.chainIdle && onTrack.passClips == 1 && pairLink == 0) {
      // The track's sum is this clip alone and its chain passes it as it is:
      // the block goes straight where the track stage would put it, on the
      // same frames of the output.
      MixTrack(*track, result, processed, block.latency);
      reach = processed - block.latency;
    } else {
      // The reach of the block is taken from its own length just below.
      (void)onTrack.accumulator.AddBlock(result, 2, processed, block.latency);
      reach = processed - block.latency;
      onTrack.touchedEnd = std::max(onTrack.touchedEnd, m_advanced - block.latency + processed);
    }
  }
  if (state.tail != 0)
    m_tailClips.push_back(&clip);
  return reach;
}

void TMontageStreamer::OrderPassClipsByLevel()
{
  const auto level = [this](const TClip* clip) {
    const TAudioTrack* track = m_montage.GetTrack(clip->GetTrackIndex());
    return track ? track->GetRoutedInCount() : 0;
  };
  for (size_t i = 1; i < m_passClips.size(); ++i)
    for (size_t j = i; j > 0 && level(m_passClips[j - 1]) > level(m_passClips[j]); --j)
      std::swap(m_passClips[j - 1], m_passClips[j]);
}

void TMontageStreamer::AddToCarrier(int track, const TChainBlock& block, int passOffset, int frames)
{
  TTrackState& state = m_tracks[size_t(track)];
  if (!state.carrierFilled) {
    for (std::vector<float>& channel : state.carrier)
      std::fill(channel.begin(), channel.end(), 0.0f);
    state.carrierFilled = true;
  }
  for (int c = 0; c < 2; ++c) {
    const float* from = block.current[std::min(c, block.channels - 1)];
    float* to = state.carrier[c].data() + passOffset;
    for (int i = 0; i < frames; ++i)
      to[i] += from[i];
  }
}

bool TMontageStreamer::ProcessClipChain(TClip& clip, const TAudioTrack& track, frame_t clipPosition,
                                        TChainBlock& block, int frames, int passOffset)
{
  const TEnvelopeSet& envelopes = clip.GetEnvelopes();
  const bool envelopes_on = !m_options.bypassEnvelopes;
  const bool volumeAfter = clip.HasFlag(TClip::kEnvelopeAfterEffects);
  if (envelopes_on && !volumeAfter)
    ApplyEnvelopeToBlock(envelopes, kVolumeEnvelope, block.current, block.channels, clipPosition, frames);
  // A clip sent to the track above is its plug-ins' carrier there; sent
  // only there, it is not heard on its own track.
  const bool routedUp = track.GetRoutingMode() == 1 || track.GetRoutingMode() == 2;
  if (routedUp && !PluginsBypassed())
    AddToCarrier(clip.GetTrackIndex(), block, passOffset, frames);
  if (track.GetRoutingMode() == 1 && !PluginsBypassed())
    return false;
  if (!clip.Slots().IsEmpty() && !clip.IsBypassAll() && !PluginsBypassed()) {
    TClipMixContext mix;
    mix.envelopes = &envelopes;
    mix.clipPosition = clipPosition;
    mix.bypassEnvelopes = !envelopes_on;
    mix.dryLines = &m_dryLines;
    mix.dry[0] = m_dry.pointers[0];
    mix.dry[1] = m_dry.pointers[1];
    // The track below's carrier, or silence when it sent nothing this pass.
    const size_t below = size_t(clip.GetTrackIndex() + 1);
    if (track.GetRoutedInCount() != 0) {
      const bool sent = below < m_tracks.size() && m_tracks[below].carrierFilled;
      for (int c = 0; c < 2; ++c)
        mix.carrier[c] =
            (sent ? m_tracks[below].carrier[c].data() : m_silentCarrier.pointers[c]) + passOffset;
    }
    if (!RunChainSlots(clip.Slots(), block, frames, 2, &mix))
      return false;
  }
  const frame_t heardAt = clipPosition - block.latency;
  if (envelopes_on && volumeAfter)
    ApplyEnvelopeToBlock(envelopes, kVolumeEnvelope, block.current, block.channels, heardAt, frames);
  if (block.channels == 1) {
    std::copy_n(block.current[0], frames, block.current[1]);
    block.channels = 2;
  }
  if (envelopes_on && HasAudiblePanEnvelope(clip))
    ApplyEnvelopeToBlock(envelopes, kPanEnvelope, block.current, 2, heardAt, frames, clip.GetPanMode());
  IClipStreamObserver* observer = m_options.clipObserver;
  const float clipGain = observer ? observer->ClipGain(clip) : clip.GetGain();
  for (int c = 0; c < 2; ++c) {
    const float gain = clipGain * float(PanToChannelGain(clip.GetPanValue(), clip.GetPanMode(), c == 0));
    if (gain != 1.0f)
      Multiply(&block.current[c], 1, frames, gain);
  }
  if (observer)
    observer->ClipBlock(clip, block.current, 2, frames);
  return true;
}

bool TMontageStreamer::IsChainIdle(const TAudioTrack& track) const
{
  if (PluginsBypassed() || (track.IsBypassAll() && !m_options.rendering))
    return true;
  for (const auto& slot : track.Slots())
    if (StreamingPlugin(*slot))
      return false;
  return true;
}

bool TMontageStreamer::ProcessChain(const TPluginSlotList& chain, bool bypassAll, TChainBlock& block,
                                    int frames, int limit)
{
  // A playback leaves a chain switched off as a whole; a rendering runs it.
  if (chain.IsEmpty() || PluginsBypassed() || (bypassAll && !m_options.rendering))
    return true;
  return RunChainSlots(chain, block, frames, limit, nullptr);
}

void TMontageStreamer::RunTrackStage(int frames)
{
  m_clipWork.Ensure(2, frames);
  m_clipScratch.Ensure(2, frames);
  // The stream frame the oldest complete track frame stands for.
  const frame_t oldest = m_advanced - m_trackFill;
  for (int t = 0; t < int(m_tracks.size()); ++t) {
    TTrackState& state = m_tracks[size_t(t)];
    const TAudioTrack* track = m_montage.GetTrack(t);
    const int link = track ? track->GetPairLink() : 0;
    // The halves of a pair go through this stage every block, so that
    // they stay in step; a muted half still hands on its (silent) block.
    const TAudioTrack* next = m_montage.GetTrack(t + 1);
    const bool midOfPair = link == 4 && next && next->GetPairLink() == 5;
    const bool sideOfPair = link == 5 && m_pendingMid == t - 1 && m_pendingMid >= 0;
    const bool halfOfPair = midOfPair || sideOfPair;
    if (!halfOfPair && oldest >= state.touchedEnd && (!track || IsChainIdle(*track))) {
      // Nothing was added there and no chain rings: silence passes as is.
      state.accumulator.SkipSilent(frames);
      m_pendingMid = -1;
      continue;
    }
    if (track && track->IsAudio() && !halfOfPair && !track->IsMuted() && IsChainIdle(*track)) {
      // The track's sum goes to the output as it is: mixed from where it
      // lies, when it lies in one piece.
      const float* first = state.accumulator.OldestInOnePiece(0, frames);
      const float* second = state.accumulator.OldestInOnePiece(1, frames);
      if (first && second) {
        const float* inPlace[2] = {first, second};
        MixTrack(*track, inPlace, frames, frames + m_clipLatency);
        state.accumulator.Drop(frames);
        m_pendingMid = -1;
        continue;
      }
    }
    // frames is the fill that the clip stage gathered, so all of it is read.
    (void)state.accumulator.Read(m_clipWork.pointers, 2, 0, frames);
    if (!track || !track->IsAudio() || (track->IsMuted() && !halfOfPair)) {
      m_pendingMid = -1;
      continue;
    }
    TChainBlock block;
    for (int c = 0; c < 2; ++c) {
      block.current[c] = m_clipWork.pointers[c];
      block.other[c] = m_clipScratch.pointers[c];
    }
    block.channels = 2;
    if (!track->IsMuted() && !ProcessChain(track->Slots(), track->IsBypassAll(), block, frames, 2)) {
      m_pendingMid = -1;
      continue;
    }
    if (block.channels == 1)
      std::copy_n(block.current[0], frames, block.current[1]);
    if (midOfPair) {
      state.pair.Write(TMidSidePair::kMid, block.current[0], frames, block.latency);
      m_pendingMid = t;
      continue;
    }
    if (sideOfPair) {
      const int mid = m_pendingMid;
      m_tracks[size_t(mid)].pair.Write(TMidSidePair::kSide, block.current[0], frames, block.latency);
      const int latency = DecodePair(mid, block, frames);
      const bool midHeard = !m_montage.GetTrack(mid)->IsMuted();
      m_pendingMid = -1;
      if (!track->IsMuted() || midHeard)
        MixTrack(*track, block.current, frames, frames + m_clipLatency + latency, midHeard);
      continue;
    }
    m_pendingMid = -1;
    MixTrack(*track, block.current, frames, frames + m_clipLatency + block.latency);
  }
  m_trackFill -= frames;
}

int TMontageStreamer::DecodePair(int midTrack, TChainBlock& block, int frames)
{
  TMidSidePair& pair = m_tracks[size_t(midTrack)].pair;
  const bool midHeard = !m_montage.GetTrack(midTrack)->IsMuted();
  const bool sideHeard = !m_montage.GetTrack(midTrack + 1)->IsMuted();
  const int ready = std::min(pair.Waiting(), frames);
  // Fewer frames than the block: they are its last ones, silence before.
  const int lead = frames - ready;
  const int latency = pair.GetLatency();
  for (int c = 0; c < 2; ++c)
    std::fill_n(block.other[c], lead, 0.0f);
  pair.Take(block.other[0] + lead, block.other[1] + lead, ready, midHeard, sideHeard);
  block.Swap();
  block.channels = 2;
  return latency;
}

void TMontageStreamer::MixTrack(const TAudioTrack& track, const float* const* channels, int frames,
                                int behind, bool heardMuted)
{
  if (track.IsMuted() && !heardMuted)
    return;
  const TAudioTrack::TDispatch& dispatch = track.GetDispatch();
  const bool stereoTrack = track.GetChannelCount() >= 2;
  for (int i = 0; i < 2; ++i) {
    const float gain = track.GetGain() * float(PanToChannelGain(track.GetPan(), track.GetPanMode(), i == 0));
    if (gain == 0.0f)
      continue;
    // A playback's meters see each source channel once, as it is mixed.
    float peak = 0.0f;
    float* measured = m_options.rendering ? nullptr : &peak;
    for (int j = 0; j < 2; ++j) {
      int to = dispatch[size_t(i)][size_t(j)];
      if (m_options.singleClip) {
        // A clip alone plays on the output's first channels as it is.
        if (j != 0 || (m_options.rendering && !stereoTrack && i != 0))
          continue;
        to = i;
      }
      if (to < 0 || to >= m_outputChannels)
        continue;
      // A block that lands before the stored frames is dropped, as late frames must be.
      (void)m_output.Add(to, channels[i], frames, behind, gain, measured);
      measured = nullptr;
    }
    if (!m_options.rendering)
      m_peaks.Raise(track.GetIndex(), peak);
  }
}

void TMontageStreamer::RunOutputStage()
{
  const int frames = m_output.GetFill() - m_clipLatency - m_trackLatency;
  if (frames < 1)
    return;
  m_stageIn.Ensure(m_outputChannels, frames);
  m_stageOut.Ensure(m_outputChannels, frames);
  // frames is within the fill, so all of it is read.
  (void)m_output.Read(m_stageIn.pointers, m_outputChannels, 0, frames);
  const TAudioTrack& output = m_montage.OutputTrack();
  const float gain = output.GetGain();
  const bool gainAfter = m_montage.GetProperties().masterGainPosition != 0;
  if (gain != 1.0f && !gainAfter)
    Multiply(m_stageIn.pointers, m_outputChannels, frames, gain);
  TChainBlock block;
  for (int c = 0; c < m_outputChannels; ++c) {
    block.current[c] = m_stageIn.pointers[c];
    block.other[c] = m_stageOut.pointers[c];
  }
  block.channels = m_outputChannels;
  if (!ProcessChain(output.Slots(), output.IsBypassAll(), block, frames, m_outputChannels))
    return;
  if (block.channels == 1)
    std::copy_n(block.current[0], frames, block.current[1]);
  if (gain != 1.0f && gainAfter)
    Multiply(block.current, m_outputChannels, frames, gain);
  // The output chain's own delay: its first frames are no part of the stream.
  const int skip = std::min(m_outputSkip, frames);
  m_outputSkip -= skip;
  const float* kept[TChainBlock::kMaxChannels] = {};
  for (int c = 0; c < m_outputChannels; ++c)
    kept[c] = block.current[c] + skip;
  // The ring is grown for each read before its blocks, so it takes all of them.
  (void)m_ring.AddBlock(kept, m_outputChannels, frames - skip, 0);
  m_ring.Advance(frames - skip);
  m_ringWritten += frames - skip;
}
