/*
 * Gives an element the part of a stereo pair that a code selects and puts the rest back
 * afterwards. SplitChannels rewrites the pair in place, saves the other part in m_kept where the
 * code keeps one, and passes m_kept through a ring of m_latency samples. MergeChannels joins
 * m_kept with the element's output by the code stored at the split, so it must run before the next
 * split overwrites both.
 */
#include "foundation/dsp/TAudioStreamSplitter.h"

#include "foundation/dsp/MidSide.h"

#include <algorithm>

void TAudioStreamSplitter::Prepare(int blockSize, int latency)
{
  if (int(m_kept.size()) < blockSize)
    m_kept.resize(size_t(blockSize));
  latency = std::max(latency, 0);
  // An unchanged latency leaves the ring alone, so the Prepare inside SplitChannels can grow
  // m_kept without losing samples still waiting.
  if (latency != m_latency || int(m_delay.size()) != latency) {
    m_latency = latency;
    m_delay.assign(size_t(latency), 0.0f);
    m_position = 0;
  }
}

void TAudioStreamSplitter::Delay(int frames)
{
  if (m_latency == 0)
    return;
  float* kept = m_kept.data();
  float* line = m_delay.data();
  for (int i = 0; i < frames; ++i) {
    // One slot gives its oldest sample and takes the new one: with a latency of 3 the position
    // runs 0, 1, 2, 0, so a sample comes out 3 frames later.
    std::swap(kept[i], line[m_position]);
    m_position = m_position + 1 == m_latency ? 0 : m_position + 1;
  }
}

void TAudioStreamSplitter::SplitChannels(float* const* pair, int frames, int blockSize, int code)
{
  m_code = code;
  if (frames <= 0)
    return;
  Prepare(std::max(frames, blockSize), m_latency);
  float* left = pair[0];
  float* right = pair[1];
  float* kept = m_kept.data();
  switch (code) {
  case kProcessMonoMix:
  case kProcessMidToStereo:
    StereoMidSideTransformInPlace(4, left, right, frames);
    break;
  case kProcessMonoMixInverted:
  case kProcessSideToStereo:
    StereoMidSideTransformInPlace(5, left, right, frames);
    break;
  case kProcessLeft:
    // Saved first, since the case below overwrites the right channel with the left.
    std::copy(right, right + frames, kept);
    [[fallthrough]];
  case kProcessLeftToStereo:
    std::copy(left, left + frames, right);
    break;
  case kProcessRight:
    std::copy(left, left + frames, kept);
    [[fallthrough]];
  case kProcessRightToStereo:
    std::copy(right, right + frames, left);
    break;
  case kProcessMid:
    LeftRightToSide(left, right, kept, frames);
    StereoMidSideTransformInPlace(4, left, right, frames);
    break;
  case kProcessSide:
    LeftRightToMid(left, right, kept, frames);
    StereoMidSideTransformInPlace(5, left, right, frames);
    break;
  case kProcessMidSide:
    StereoMidSideTransformInPlace(3, left, right, frames);
    break;
  default:
    break;
  }
  Delay(frames);
}

void TAudioStreamSplitter::MergeChannels(float* const* pair, int frames)
{
  if (frames <= 0)
    return;
  float* left = pair[0];
  float* right = pair[1];
  const float* kept = m_kept.data();
  switch (m_code) {
  case kProcessMonoMix:
  case kProcessMonoMixInverted:
    std::copy(left, left + frames, right);
    break;
  case kProcessLeft:
    std::copy(kept, kept + frames, right);
    break;
  case kProcessRight:
    // The result must leave the left channel before the kept samples overwrite it.
    std::copy(left, left + frames, right);
    std::copy(kept, kept + frames, left);
    break;
  case kProcessMid:
    for (int i = 0; i < frames; ++i) {
      // Held aside because left[i] changes first: mid 0.5 and side 0.25 give 0.75 and 0.25.
      const float mid = left[i];
      left[i] = mid + kept[i];
      right[i] = mid - kept[i];
    }
    break;
  case kProcessSide:
    for (int i = 0; i < frames; ++i) {
      const float side = left[i];
      left[i] = kept[i] + side;
      right[i] = kept[i] - side;
    }
    break;
  case kProcessMidSide:
    StereoMidSideTransformInPlace(2, left, right, frames);
    break;
  default:
    break;
  }
}
