/*
 * Cuts a triggered stretch of samples out of each audio block and passes it to the display through
 * a ring of preallocated frames. AnalyseBlock fills a private capture frame, then swaps it into
 * the ring; NextDisplayFrame swaps a due frame out of the ring into the display frame. The ring,
 * its fill count and its write index are shared by both sides and change only under the display
 * lock. Reset has to size the ring before any block can be queued.
 */
#include "engine/meters/TOscilloscope.h"

#include "engine/meters/IMeterPane.h"
#include "engine/meters/TAudioMeterManager.h"
#include "foundation/core/FastMemory.h"

#include <QMutexLocker>

#include <algorithm>
#include <utility>

bool TOscilloscopeFrame::Allocate()
{
  frames = 0;
  position = 0;
  return buffers.Resize(kChannels, kCapacity, true);
}

void TOscilloscopeFrame::Clear()
{
  position = 0;
  frames = 0;
  for (int c = 0; c < buffers.GetChannelCount(); ++c)
    FastZeroEx(buffers[c], buffers.GetFrameCount());
}

void CopyOscilloscopeFrame(TOscilloscopeFrame& target, const TOscilloscopeFrame& source)
{
  const int channels = source.buffers.GetChannelCount();
  const qint64 capacity = source.buffers.GetFrameCount();
  // A target that is larger than needed is kept. If resizing fails, the target is left with no
  // valid samples rather than a partial copy.
  if (target.buffers.GetChannelCount() != channels || target.buffers.GetFrameCount() < capacity)
    if (!target.buffers.Resize(channels, capacity)) {
      target.frames = 0;
      return;
    }
  for (int c = 0; c < channels; ++c)
    FastCopyEx(target.buffers[c], source.buffers[c], capacity);
  target.frames = source.frames;
  target.position = source.position;
}

TOscilloscope::TOscilloscope(TAudioMeterManager* manager, IMeterPane* pane)
    : TAbstractAudioMeter(manager, false)
{
  SetPane(pane);
  m_display.Allocate();
  m_frozen.Allocate();
  m_capture.Allocate();
  m_settings.LoadLastUsed();
  manager->ResetMeter(this, false);
}

TOscilloscope::~TOscilloscope() = default;

int TOscilloscope::FindTrigger(const float* x, int frames)
{
  if (frames <= TOscilloscopeFrame::kCapacity + 1)
    return 0;
  int candidate = -1;
  int trigger = 0;
  int longest = 0;
  // The limit keeps a full window of 2048 samples inside the block from any trigger found: with
  // 4096 frames the last i is 2046, and the window ends at sample 4093.
  for (int i = 0; i <= frames - 2050; ++i) {
    if (x[i] <= 0.0f && x[i + 1] > 0.0f) {
      candidate = i;
    } else if (x[i] >= 0.0f && x[i + 1] < 0.0f) {
      // Only a half-wave whose rise was seen counts, so one already running at the block's start
      // is ignored. A rise at 10 and a fall at 59 give length 50. The strict comparison lets the
      // earliest of equally long ones win.
      if (candidate >= 0 && i - candidate + 1 > longest) {
        longest = i - candidate + 1;
        trigger = candidate;
      }
      candidate = -1;
    }
  }
  return trigger;
}

void TOscilloscope::Reset(bool repaint)
{
  QMutexLocker display(&DisplayLock());
  SyncFormat();
  // A size of 0 is valid: AnalyseBlock then queues nothing.
  m_size = std::max(0, Manager()->GetDisplayDelayBlocks());
  m_fill = 0;
  m_writeIndex = 0;
  // Sized here, so that the analysis never allocates.
  m_ring.clear();
  m_ring.resize(size_t(m_size));
  for (TOscilloscopeFrame& frame : m_ring)
    frame.Allocate();
  m_display.Clear();
  if (repaint && Pane())
    Pane()->ThreadSafeUpdate();
}

void TOscilloscope::AnalyseBlock(const float* const* channels, int /*offset*/, int frames, int position)
{
  if (!channels)
    return;
  m_capture.position = position;
  // The trigger comes from channel 0 but is applied to every channel, so the channels stay aligned
  // in time.
  const int start = frames > TOscilloscopeFrame::kCapacity ? FindTrigger(channels[0], frames) : 0;
  const int count = std::min(frames, int(TOscilloscopeFrame::kCapacity));
  const int channelCount = std::min(ChannelCount(), m_capture.buffers.GetChannelCount());
  for (int c = 0; c < channelCount; ++c)
    FastCopyEx(m_capture.buffers[c], channels[c] + start, count);
  m_capture.frames = count;
  {
    // The copying above needs no lock, as the display side does not touch m_capture; only the
    // exchange does. When the ring is full, the swap replaces the oldest frame.
    QMutexLocker display(&DisplayLock());
    if (m_size > 0 && m_ring.size() == size_t(m_size)) {
      std::swap(m_capture, m_ring[size_t(m_writeIndex)]);
      m_writeIndex = (m_writeIndex + 1) % m_size;
      m_fill = std::min(m_fill + 1, m_size);
    }
  }
  RestartTicks();
}

double TOscilloscope::NextDisplayFrame(int /*elapsedMs*/)
{
  QMutexLocker display(&DisplayLock());
  const TAudioMeterManager* manager = Manager();
  const int n = m_fill;
  int taken = -1;
  for (int k = 0; k < n; ++k) {
    // Slot of the k-th oldest frame. With size 4, write index 1 and 3 frames waiting, k = 0, 1, 2
    // give slots 2, 3, 0. The added m_size corrects the negative remainder.
    const int index = ((m_writeIndex - n + k) % m_size + m_size) % m_size;
    // The oldest frame is taken even if it lies ahead of the device position; later ones only once
    // the device has reached them.
    if (k > 0 && manager->HasPlaybackSync() &&
        qint64(m_ring[size_t(index)].position) > manager->GetDevicePosition())
      break;
    // No read index is stored: the oldest frame follows from m_writeIndex and m_fill, so lowering
    // m_fill releases it.
    --m_fill;
    taken = index;
    if (Source() != EModeMonitoring::kPlayback)
      break;
  }
  // The former display frame goes into the ring for reuse. With nothing queued the last picture
  // stays until the manager is idle.
  if (taken >= 0)
    std::swap(m_ring[size_t(taken)], m_display);
  else if (n == 0 && manager->IsIdle())
    m_display.Clear();
  return 0.0;
}

void TOscilloscope::ClearPendingFrames()
{
  QMutexLocker display(&DisplayLock());
  m_fill = 0;
  m_writeIndex = 0;
}

void TOscilloscope::TakeFreezeSnapshot()
{
  QMutexLocker display(&DisplayLock());
  // Copied rather than swapped, because m_display goes on being updated while the meter is frozen.
  CopyOscilloscopeFrame(m_frozen, m_display);
}
