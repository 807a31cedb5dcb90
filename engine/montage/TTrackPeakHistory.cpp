/*
 * Keeps per-block track peaks in a ring between the thread that mixes and the one that draws
 * meters. Prepare sizes it, Begin opens an entry, Raise fills it, and Consume drains from the
 * oldest. Nothing here locks, so callers must serialise these calls.
 */
#include "engine/montage/TTrackPeakHistory.h"

#include <algorithm>

void TTrackPeakHistory::Prepare(int sampleRate, int trackCount)
{
  // At 44100 Hz this gives 132300 / 2048 = 64 entries; the minimum of 1 keeps the modulo in Begin
  // valid.
  const int count = std::max(1, int(qint64(sampleRate) * 3 / 2048));
  m_entries.assign(size_t(count), TEntry{std::vector<float>(size_t(std::max(trackCount, 0)), 0.0f), 0});
  m_write = 0;
  m_unread = 0;
  m_current = -1;
}

void TTrackPeakHistory::Begin(frame_t deliveredPosition, int trackCount)
{
  if (m_entries.empty())
    return;
  TEntry& entry = m_entries[size_t(m_write)];
  if (int(entry.peaks.size()) < trackCount)
    entry.peaks.resize(size_t(trackCount));
  std::fill(entry.peaks.begin(), entry.peaks.end(), 0.0f);
  entry.position = deliveredPosition;
  m_current = m_write;
  m_write = (m_write + 1) % int(m_entries.size());
  // Capped at the ring size, so once full the oldest unread entry is the one at m_write.
  m_unread = std::min(m_unread + 1, int(m_entries.size()));
}

void TTrackPeakHistory::Raise(int track, float peak)
{
  if (m_current < 0)
    return;
  auto& peaks = m_entries[size_t(m_current)].peaks;
  if (track >= 0 && track < int(peaks.size()))
    peaks[size_t(track)] = std::max(peaks[size_t(track)], peak);
}

int TTrackPeakHistory::Consume(frame_t playPosition, std::vector<float>& meters)
{
  int consumed = 0;
  const int count = int(m_entries.size());
  while (m_unread > 0) {
    // Adding count keeps the index from going negative: with 64 entries, write 2 and unread 5, it
    // is 61.
    const TEntry& oldest = m_entries[size_t((m_write - m_unread + count) % count)];
    if (oldest.position > playPosition)
      break;
    if (meters.size() < oldest.peaks.size())
      meters.resize(oldest.peaks.size(), 0.0f);
    for (size_t t = 0; t < oldest.peaks.size(); ++t)
      meters[t] = std::max(meters[t], oldest.peaks[t]);
    --m_unread;
    ++consumed;
  }
  return consumed;
}
