/*
 * Delays each channel by m_delay frames, with the last input frames kept at the front of that
 * channel's buffer between calls. SetDelay sizes the buffers as delay plus chunk, and Process
 * relies on that size.
 */
#include "engine/processors/builtin/DelayClass.h"

#include <algorithm>
#include <cstring>

DelayClass::DelayClass(int channels, int delay, int chunkSize)
    : m_chunk(std::max(1, chunkSize)), m_buffers(std::size_t(std::max(0, channels)))
{
  SetDelay(delay);
}

void DelayClass::SetDelay(int frames)
{
  m_delay = std::max(0, frames);
  for (std::vector<float>& buffer : m_buffers)
    buffer.assign(std::size_t(m_delay + m_chunk), 0.0f);
}

void DelayClass::Clear()
{
  for (std::vector<float>& buffer : m_buffers)
    std::fill_n(buffer.begin(), m_delay, 0.0f);
}

bool DelayClass::IsValid() const
{
  return std::all_of(m_buffers.begin(), m_buffers.end(),
                     [this](const std::vector<float>& b) { return int(b.size()) == m_delay + m_chunk; });
}

void DelayClass::Process(const float* const* input, float* const* output, int frames)
{
  const int d = m_delay;
  for (std::size_t c = 0; c < m_buffers.size(); ++c) {
    float* history = m_buffers[c].data();
    const float* in = input[c];
    float* out = output[c];
    // Fast path for separate buffers and a run at least as long as the delay: with a delay of 3
    // and 5 frames, 3 come from the history, 2 from the input, and the last 3 inputs become the
    // new history.
    if (in != out && frames >= d) {
      std::memcpy(out, history, std::size_t(d) * sizeof(float));
      std::memcpy(out + d, in, std::size_t(frames - d) * sizeof(float));
      std::memcpy(history, in + frames - d, std::size_t(d) * sizeof(float));
      continue;
    }
    for (int at = 0; at < frames; at += m_chunk) {
      const int piece = std::min(m_chunk, frames - at);
      // The input is saved before the output is written, which is what lets both be the same
      // buffer.
      std::memcpy(history + d, in + at, std::size_t(piece) * sizeof(float));
      std::memcpy(out + at, history, std::size_t(piece) * sizeof(float));
      std::memmove(history, history + piece, std::size_t(d) * sizeof(float));
    }
  }
}
