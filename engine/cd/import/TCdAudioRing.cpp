/*
 * Passes stereo frames from the reading thread to the playback thread through a circular buffer
 * under one mutex. A fill count and a write position describe the contents, and the read position
 * is derived from them. One condition announces frames stored, frames taken and state changes, so
 * each waiter checks again after waking.
 */
#include "engine/cd/import/TCdAudioRing.h"

#include <QtEndian>

#include <algorithm>

TCdAudioRing::TCdAudioRing() : m_samples(size_t(kCapacityFrames) * 2) {}

bool TCdAudioRing::Push(const uint8_t* frames, int count, const std::function<bool()>& playing)
{
  QMutexLocker lock(&m_lock);
  while (count > 0) {
    if (m_state == EState::kCancelled)
      return true;
    // A full and an empty ring have the same read and write position; only the fill count tells
    // them apart.
    if (m_fill == kCapacityFrames) {
      if (!m_changed.wait(&m_lock, kWaitMs) && m_fill == kCapacityFrames) {
        // The callback runs without the lock, so it cannot hold up Read and may itself call
        // Cancel. The loop then checks state and room again, as both may have changed.
        lock.unlock();
        const bool stillPlaying = playing();
        lock.relock();
        if (!stillPlaying)
          return false;
      }
      continue;
    }
    // Up to the end of the buffer, then from its start.
    const int piece = std::min({count, kCapacityFrames - m_fill, kCapacityFrames - m_write});
    qFromLittleEndian<int16_t>(frames, size_t(piece) * 2, m_samples.data() + size_t(m_write) * 2);
    frames += size_t(piece) * 4;
    count -= piece;
    m_write = (m_write + piece) % kCapacityFrames;
    m_fill += piece;
    m_changed.wakeAll();
  }
  return true;
}

void TCdAudioRing::FinishWhenPlayed(const std::function<bool()>& playing)
{
  QMutexLocker lock(&m_lock);
  while (m_fill > 0 && m_state == EState::kRunning) {
    m_changed.wait(&m_lock, kWaitMs);
    lock.unlock();
    const bool stillPlaying = playing();
    lock.relock();
    if (!stillPlaying)
      break;
  }
  // A cancel that came during the wait must stay; only a running ring becomes ended. Frames left
  // when playing() answered false are still handed out before Read returns 0.
  if (m_state == EState::kRunning)
    m_state = EState::kEnded;
  m_changed.wakeAll();
}

void TCdAudioRing::Cancel()
{
  QMutexLocker lock(&m_lock);
  m_state = EState::kCancelled;
  m_changed.wakeAll();
}

int TCdAudioRing::Read(float* const* channels, int frames)
{
  QMutexLocker lock(&m_lock);
  if (m_fill == 0 && m_state == EState::kRunning)
    m_changed.wait(&m_lock, kReadWaitMs);
  if (m_state == EState::kCancelled)
    return -1;
  if (m_fill == 0 && m_state == EState::kEnded)
    return 0;
  int done = 0;
  // With the write position at 1000 and 3000 frames stored, reading starts at 439000 and wraps
  // after 2000 frames.
  int read = (m_write - m_fill + kCapacityFrames) % kCapacityFrames;
  while (done < frames && m_fill > 0) {
    const int piece = std::min({frames - done, m_fill, kCapacityFrames - read});
    const int16_t* from = m_samples.data() + size_t(read) * 2;
    for (int i = 0; i < piece; ++i) {
      channels[0][done + i] = float(from[2 * i]) / 32768.0f;
      channels[1][done + i] = float(from[2 * i + 1]) / 32768.0f;
    }
    done += piece;
    m_fill -= piece;
    read = (read + piece) % kCapacityFrames;
  }
  // A short block is returned as it is, without padding.
  if (done > 0) {
    m_changed.wakeAll();
    return done;
  }
  // The reading has not caught up: silence rather than an end.
  std::fill(channels[0], channels[0] + frames, 0.0f);
  std::fill(channels[1], channels[1] + frames, 0.0f);
  return frames;
}
