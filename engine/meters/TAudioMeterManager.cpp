/*
 * Hands audio to two lists of meters and paces their display. PushSamples gathers audio into fixed
 * blocks for m_blockMeters and passes it on as it arrives to m_directMeters; OnDisplayTick later
 * turns the results into repaints. ResetMeters brings both lists to a new format. Lists, pattern
 * and collector change under the manager's mutex, which must be recursive because locked methods
 * call each other. Ticks stop when nothing moves, and WakeTicks starts them again.
 */
#include "engine/meters/TAudioMeterManager.h"

#include "engine/meters/IMeterPane.h"
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAbstractAudioMeter.h"
#include "foundation/core/FastMemory.h"
#include "foundation/core/TAutoSetting.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

TAudioMeterManager* g_appMeterManager = nullptr;

// The global object: made with the others at start, deleted with them.
const TAutoSetting s_appMeterManagerObject([] { CreateAppMeterManager(); }, [] { DeleteAppMeterManager(); });

// The sample rate is left out: stereo going from 44100 to 48000 Hz resets the meters but does not
// mark a format change.
bool SameLayout(const TSamplePattern& a, const TSamplePattern& b)
{
  return a.GetChannelCount() == b.GetChannelCount() &&
         a.ChannelSet().GetClass() == b.ChannelSet().GetClass() &&
         a.ChannelSet().GetType(false) == b.ChannelSet().GetType(false);
}

} // namespace

TAudioMeterManager::TAudioMeterManager(int kind, IMeterStreamSources* sources, bool subscribe)
    : m_pattern(DefaultSamplePattern()), m_kind(kind), m_sources(sources ? sources : &PlaybackMeterSources()),
      m_subscribed(subscribe)
{
  BuildMeterChannelLabels(m_labels, m_pattern);
  m_elapsed.start();
  m_clock = [this] { return m_elapsed.elapsed(); };
  if (!m_subscribed)
    return;
  TDisplayNotifier::Instance().Subscribe(this, TDisplayNotifier::kSlow);
  // Gives queued wake-ups a receiver in the constructing thread; a call still pending when it is
  // destroyed is dropped. Without it, PauseTicks does nothing.
  m_waker = std::make_unique<QObject>();
}

TAudioMeterManager::~TAudioMeterManager()
{
  if (m_subscribed)
    TDisplayNotifier::Instance().Unsubscribe(this, TDisplayNotifier::kSlow);
}

// Rounds up to a multiple of 16: a quotient of 2205 becomes 2208, and 0 stays 0.
int TAudioMeterManager::DefaultBlockSize(int sampleRate)
{
  return ((sampleRate / kBlockDivisor) + 15) / 16 * 16;
}

void TAudioMeterManager::SetSource(EModeMonitoring source, bool keepFormat)
{
  WakeTicks();
  if (source == EModeMonitoring::kRecordingInput && m_sources->GetPlaybackStartMode() == 2 &&
      m_sources->IsPlaybackRunning())
    source = EModeMonitoring::kPlayback;
  // Done before the lock is taken. SwitchMetersToPlayback, which already holds the lock, passes
  // keepFormat and so skips this.
  if (!keepFormat && m_source == EModeMonitoring::kRecordingInput &&
      source != EModeMonitoring::kRecordingInput)
    m_sources->CloseHiddenRecordDialog();
  {
    QMutexLocker lock(GetMutex());
    if (source != m_source) {
      if (source == EModeMonitoring::kFrozen) {
        Freeze();
      } else {
        // Must come before ResetMeters, which returns at once when its source differs from
        // m_source.
        m_source = source;
        if (!keepFormat) {
          // The current pattern stays in use when the new source reports no channels.
          TSamplePattern pattern = m_pattern;
          if (source == EModeMonitoring::kPlayback) {
            const TSamplePattern played = m_sources->GetPlaybackPattern();
            if (played.GetChannelCount() > 0)
              pattern = played;
          } else if (source == EModeMonitoring::kRecordingInput) {
            TSamplePattern input;
            if (m_sources->GetRecordInputPattern(input) && input.GetChannelCount() > 0)
              pattern = input;
          }
          ResetMeters(&pattern, source, true, 0);
        }
      }
    }
  }
  // Runs on every call, even when the source stays the same, and clears the meters without a new
  // pattern. Passing m_source rather than the argument satisfies the source check in ResetMeters,
  // also after Freeze.
  ResetMeters(nullptr, m_source, keepFormat, 0);
}

void TAudioMeterManager::PushSamples(const float* const* channels, int channelCount, int offset, int frames,
                                     int position)
{
  WakeTicks();
  QMutexLocker lock(GetMutex());
  // Too few channels would make the meters read past the channel array, so the push is dropped.
  // Null channels pass, as the end mark.
  if (channels && channelCount < m_pattern.GetChannelCount())
    return;
  CollectBlocks(channels, offset, frames, position);
  for (TAbstractAudioMeter* meter : m_directMeters)
    meter->AnalyseBlock(channels, offset, frames, position);
}

// Cuts pushes of any length into blocks of m_collectorCapacity frames. With a capacity of 2208 and
// 2000 frames held, a push of 1000 at position 5000 adds 208 and completes the block; the other
// 792 start a new one tagged 5208. The caller holds the lock.
void TAudioMeterManager::CollectBlocks(const float* const* channels, int offset, int frames, int position)
{
  if (m_blockMeters.empty() || m_collectorCapacity <= 0 || m_collector.GetChannelCount() == 0)
    return;
  float* const* collector = m_collector.GetBuffers();
  if (!channels) {
    // The last partial block is measured once: the collector is emptied, so
    // a second end, or the audio that follows, does not count it again.
    if (m_collectorFill > 0)
      for (TAbstractAudioMeter* meter : m_blockMeters)
        meter->AnalyseBlock(collector, 0, m_collectorFill, m_blockTag);
    m_collectorFill = 0;
    for (TAbstractAudioMeter* meter : m_blockMeters)
      meter->AnalyseBlock(nullptr, 0, 0, 0);
    return;
  }
  int taken = 0;
  int left = frames;
  while (left > 0) {
    // The tag is the position of the block's first frame, so it is taken only while the collector
    // is empty.
    if (m_collectorFill == 0)
      m_blockTag = position + taken;
    const int n = std::min(left, m_collectorCapacity - m_collectorFill);
    for (int c = 0; c < m_collectorChannels; ++c)
      FastCopyEx(collector[c] + m_collectorFill, channels[c] + offset, n);
    m_collectorFill += n;
    // A block that is not full has taken everything that was left, so the loop can end here.
    if (m_collectorFill < m_collectorCapacity)
      break;
    for (TAbstractAudioMeter* meter : m_blockMeters)
      meter->AnalyseBlock(collector, 0, m_blockSize, m_blockTag);
    m_collectorFill = 0;
    offset += n;
    taken += n;
    left -= n;
  }
}

void TAudioMeterManager::ResetMeters(const TSamplePattern* pattern, EModeMonitoring source, bool repaint,
                                     int blockSize)
{
  QMutexLocker lock(GetMutex());
  // The source acts as a filter: playback's resets do not disturb meters that are frozen or follow
  // the recording input.
  if (source != m_source)
    return;
  bool formatChanged = false;
  if (pattern) {
    formatChanged = !SameLayout(*pattern, m_pattern);
    m_pattern = *pattern;
  }
  BuildMeterChannelLabels(m_labels, m_pattern);
  if (!m_blockMeters.empty()) {
    m_blockSize = blockSize > 0 ? blockSize : DefaultBlockSize(m_pattern.GetSampleRate());
    const int channels = m_pattern.GetChannelCount();
    // A rate under 20 Hz gives no block: nothing is collected then.
    if (m_blockSize > 0 && channels > 0 &&
        (m_collector.GetChannelCount() == 0 || m_collectorChannels != channels ||
         m_collectorCapacity != m_blockSize)) {
      if (m_collector.Resize(channels, m_blockSize, true)) {
        m_collectorChannels = channels;
        m_collectorCapacity = m_blockSize;
      } else {
        // After a failed Resize, a capacity of 0 stops CollectBlocks. It also differs from
        // m_blockSize, so the next reset tries again.
        m_collectorChannels = 0;
        m_collectorCapacity = 0;
      }
    } else if (m_blockSize <= 0 || channels <= 0) {
      m_collectorChannels = 0;
      m_collectorCapacity = 0;
    }
    // Drops audio gathered before the reset, even when the buffer itself is kept.
    m_collectorFill = 0;
    ResetList(m_blockMeters, formatChanged, repaint);
  }
  ResetList(m_directMeters, formatChanged, repaint);
}

// The caller holds the manager's lock. The format mark stays set until RefreshMeter passes it to
// the pane.
void TAudioMeterManager::ResetList(const std::vector<TAbstractAudioMeter*>& meters, bool formatChanged,
                                   bool repaint)
{
  for (TAbstractAudioMeter* meter : meters) {
    QMutexLocker analysis(&meter->AnalysisLock());
    if (formatChanged)
      meter->MarkFormatChange();
    meter->Reset(repaint);
  }
}

// Runs change and the reset under all three locks, so neither analysis nor display sees new
// settings with old state. An empty change gives a plain reset.
void TAudioMeterManager::ResetMeter(TAbstractAudioMeter* meter, bool repaint,
                                    const std::function<void()>& change)
{
  QMutexLocker lock(GetMutex());
  QMutexLocker analysis(&meter->AnalysisLock());
  QMutexLocker display(&meter->DisplayLock());
  if (change)
    change();
  meter->Reset(repaint);
}

void TAudioMeterManager::Freeze()
{
  QMutexLocker lock(GetMutex());
  // A second freeze keeps the first snapshot.
  if (m_source == EModeMonitoring::kFrozen)
    return;
  for (TAbstractAudioMeter* meter : m_blockMeters)
    meter->TakeFreezeSnapshot();
  for (TAbstractAudioMeter* meter : m_directMeters)
    meter->TakeFreezeSnapshot();
  m_source = EModeMonitoring::kFrozen;
}

// The manager does not own the meter, so it must be removed before it is destroyed. The first one
// triggers a reset because ResetMeters sizes the collector only while this list has an entry;
// later ones join without a reset.
void TAudioMeterManager::AddMeter(TAbstractAudioMeter* meter)
{
  QMutexLocker lock(GetMutex());
  const bool first = m_blockMeters.empty();
  m_blockMeters.push_back(meter);
  if (first) {
    const TSamplePattern pattern = m_pattern;
    ResetMeters(&pattern, m_source, true, 0);
  }
}

// Waits for a running push, so later pushes no longer reach the meter. An unknown meter is
// ignored.
void TAudioMeterManager::RemoveMeter(TAbstractAudioMeter* meter)
{
  QMutexLocker lock(GetMutex());
  const auto found = std::find(m_blockMeters.begin(), m_blockMeters.end(), meter);
  if (found != m_blockMeters.end())
    m_blockMeters.erase(found);
}

// Meters added here bypass the collector and get each push with its own offset and length.
void TAudioMeterManager::AddSpectroscope(TAbstractAudioMeter* meter)
{
  QMutexLocker lock(GetMutex());
  const bool first = m_directMeters.empty();
  m_directMeters.push_back(meter);
  if (first) {
    const TSamplePattern pattern = m_pattern;
    ResetMeters(&pattern, m_source, true, 0);
  }
}

void TAudioMeterManager::RemoveSpectroscope(TAbstractAudioMeter* meter)
{
  QMutexLocker lock(GetMutex());
  const auto found = std::find(m_directMeters.begin(), m_directMeters.end(), meter);
  if (found != m_directMeters.end())
    m_directMeters.erase(found);
}

int TAudioMeterManager::GetDisplayDelayBlocks() const
{
  if (m_source == EModeMonitoring::kRecordingInput)
    return 2;
  if (m_source != EModeMonitoring::kPlayback)
    return 1;
  if (m_blockSize <= 0)
    return 0;
  const qint64 latency = m_sources->GetPlaybackLatency();
  const qint64 rate = std::max(1, m_pattern.GetSampleRate());
  // Rounds the latency down to whole milliseconds. At 44100 Hz, 4500 frames become 102 ms or
  // 4498.2 frames; with blocks of 2208 that is 3 blocks after rounding up, and 6 with the margin.
  const double frames = double(latency * 1000 - (latency * 1000) % rate) / 1000.0;
  return int(std::ceil(frames / m_blockSize)) + 3;
}

int TAudioMeterManager::LastLabelGroup() const
{
  QMutexLocker lock(GetMutex());
  return m_labels.isEmpty() ? 0 : m_labels.last().group;
}

void TAudioMeterManager::SetClock(std::function<qint64()> clock)
{
  m_clock = std::move(clock);
  // Forgets the last tick, so no interval is computed between times of two different clocks.
  m_lastTick = -1;
}

void TAudioMeterManager::OnDisplayTick(int code)
{
  if (code != 0)
    return;
  if (m_source != EModeMonitoring::kPlayback && m_source != EModeMonitoring::kRecordingInput) {
    m_lastTick = -1;
    PauseTicks();
    return;
  }
  const bool playback = m_source == EModeMonitoring::kPlayback;
  const bool running = playback ? m_sources->IsPlaybackRunning() : m_sources->IsRecordInputRunning();
  m_active = running;
  m_idle = !running;
  m_playbackSync = playback && running;
  m_devicePosition = m_playbackSync && m_kind == 0 ? m_sources->GetDevicePosition() : 0;

  const qint64 now = m_clock();
  // The first tick after a start or pause has no predecessor and counts as one slow interval.
  int elapsed = m_lastTick < 0 ? TDisplayNotifier::kSlowIntervalMs : int(now - m_lastTick);
  if (elapsed <= 0)
    elapsed = 1;
  m_lastTick = now;
  // Copies: a refresh may not change the lists, but a pane's repaint could
  // run an event that does.
  const std::vector<TAbstractAudioMeter*> blockMeters = m_blockMeters;
  const std::vector<TAbstractAudioMeter*> directMeters = m_directMeters;
  bool moved = false;
  // RefreshMeter stands left of the ||, so each meter is refreshed even after an earlier one
  // moved.
  for (TAbstractAudioMeter* meter : blockMeters)
    moved = RefreshMeter(meter, elapsed) || moved;
  for (TAbstractAudioMeter* meter : directMeters)
    moved = RefreshMeter(meter, elapsed) || moved;
  // Ticks go on after the stream stops until no meter moves, which lets the displays settle.
  if (!running && !moved)
    PauseTicks();
}

void TAudioMeterManager::PauseTicks()
{
  if (!m_waker || m_paused.load())
    return;
  TDisplayNotifier::Instance().Unsubscribe(this, TDisplayNotifier::kSlow);
  m_paused.store(true);
}

void TAudioMeterManager::ResumeTicks()
{
  // Cleared first, so that a wake after the next pause can post again.
  m_wakePosted.store(false);
  if (!m_paused.exchange(false))
    return;
  // Keeps the paused time out of the next elapsed value.
  m_lastTick = -1;
  TDisplayNotifier::Instance().Subscribe(this, TDisplayNotifier::kSlow);
}

// Called for every push, so it must be cheap: only the first call after a pause posts an event.
// The subscription itself is renewed in the waker's thread.
void TAudioMeterManager::WakeTicks()
{
  if (!m_paused.load() || m_wakePosted.exchange(true))
    return;
  QMetaObject::invokeMethod(
      m_waker.get(), [this] { ResumeTicks(); }, Qt::QueuedConnection);
}

// Returns whether a repaint was due. Without AlwaysRefresh, a meter is repainted on the two ticks
// after a block (counts 0 and 1). On the third, value stays 0.0, so one more repaint follows if
// the last value was not 0; then it rests. With AlwaysRefresh, only a changed value repaints.
bool TAudioMeterManager::RefreshMeter(TAbstractAudioMeter* meter, int elapsedMs)
{
  IMeterPane* pane = meter->Pane();
  if (pane)
    pane->TrackFloatingGeometry(meter->FormatChangedMark());
  double value = 0.0;
  {
    QMutexLocker display(&meter->DisplayLock());
    // With the stream stopped, results still waiting are dropped before the next frame is asked
    // for.
    if (m_idle)
      meter->ClearPendingFrames();
    if ((meter->AlwaysRefresh() || meter->TicksSinceBlock().load() <= 1) && pane && pane->IsReady())
      value = meter->NextDisplayFrame(elapsedMs);
  }
  const int ticks = meter->TicksSinceBlock().load();
  if ((ticks > 1 || meter->AlwaysRefresh()) && value == meter->LastDisplayValue())
    return false;
  if (pane)
    pane->RequestRepaint();
  meter->SetLastDisplayValue(value);
  meter->TicksSinceBlock().fetch_add(1);
  return true;
}

TAudioMeterManager* GetAppMeterManager()
{
  return g_appMeterManager;
}

// A repeated call keeps the existing manager. Kind 0 makes its ticks read the device position.
void CreateAppMeterManager()
{
  if (!g_appMeterManager)
    g_appMeterManager = new TAudioMeterManager(0);
}

void DeleteAppMeterManager()
{
  delete g_appMeterManager;
  g_appMeterManager = nullptr;
}

// Keeps the current pattern and requests a repaint; does nothing while there is no
// application-wide manager.
void SwitchMetersToPlayback()
{
  TAudioMeterManager* manager = GetAppMeterManager();
  if (!manager)
    return;
  {
    QMutexLocker lock(manager->GetMutex());
    // Through SetSource's path without a new format.
    manager->SetSource(EModeMonitoring::kPlayback, true);
  }
}
