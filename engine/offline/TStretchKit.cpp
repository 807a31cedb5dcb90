#include "engine/offline/TStretchKit.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>

using RubberBand::RubberBandStretcher;

namespace {

constexpr long kFeedFrames = 1024;
// At most this much silence pushes the kit's last frames out.
constexpr long kMaxEndPad = 1 << 20;

// The localization modes as window and transient choices; the quick
// quality takes the faster engine, the standard one the finer engine.
RubberBandStretcher::Options OptionsFor(int mode, int quality)
{
  RubberBandStretcher::Options options =
      RubberBandStretcher::OptionProcessRealTime | RubberBandStretcher::OptionChannelsTogether;
  options |=
      quality == 300 ? RubberBandStretcher::OptionEngineFaster : RubberBandStretcher::OptionEngineFiner;
  switch (mode) {
  case 201:
    options |= RubberBandStretcher::OptionWindowShort | RubberBandStretcher::OptionTransientsCrisp;
    break;
  case 202:
    options |= RubberBandStretcher::OptionTransientsCrisp;
    break;
  case 204:
    options |= RubberBandStretcher::OptionTransientsSmooth;
    break;
  case 205:
    options |= RubberBandStretcher::OptionWindowLong | RubberBandStretcher::OptionTransientsSmooth;
    break;
  default:
    break;
  }
  return options;
}

} // namespace

TStretchKit::TStretchKit(int channels, FnRead read, void* user)
    : m_channels(channels), m_read(read), m_user(user),
      m_in(size_t(channels), std::vector<float>(size_t(kFeedFrames))),
      m_drop(size_t(channels), std::vector<float>(size_t(kFeedFrames))), m_outPointers(size_t(channels))
{
  for (int c = 0; c < channels; ++c) {
    m_inPointers.push_back(m_in[size_t(c)].data());
    m_dropPointers.push_back(m_drop[size_t(c)].data());
  }
}

TStretchKit::~TStretchKit() = default;

std::unique_ptr<TStretchKit> TStretchKit::Create(int mode, int quality, int channels, float sampleRate,
                                                 FnRead read, void* user)
{
  if (channels < 1 || sampleRate < 1 || !read)
    return nullptr;
  std::unique_ptr<TStretchKit> kit(new TStretchKit(channels, read, user));
  kit->m_stretcher =
      std::make_unique<RubberBandStretcher>(size_t(sampleRate), size_t(channels), OptionsFor(mode, quality));
  kit->m_stretcher->setMaxProcessSize(size_t(kFeedFrames));
  return kit;
}

void TStretchKit::SetProperty(int selector, long double value)
{
  const double v = double(value);
  switch (selector) {
  case kTimeFactor:
    if (v > 0) {
      m_ratio = v;
      m_stretcher->setTimeRatio(v);
    }
    break;
  case kPitchFactor:
    if (v > 0) {
      m_pitch = v;
      m_stretcher->setPitchScale(v);
    }
    break;
  case kFormantFactor:
    // The factor that keeps the formants where they were is 1 / pitch.
    m_formant = v;
    m_stretcher->setFormantOption(std::fabs(v * m_pitch - 1.0) < 1e-6 && m_pitch != 1.0
                                      ? RubberBandStretcher::OptionFormantPreserved
                                      : RubberBandStretcher::OptionFormantShifted);
    break;
  case kBlockLength:
    // Set when the factors follow an envelope, block by block.
    m_feedAsNeeded = v > 0;
    break;
  default:
    break;
  }
}

void TStretchKit::Feed(long frames)
{
  while (!m_inputEnded && (m_dropLeft < 0 || m_stretcher->available() < int(frames + m_dropLeft))) {
    if (m_dropLeft < 0) {
      // First feed: pad the kit's start so that its output begins with the
      // first source frame, and drop the delay it then reports.
      long pad = long(m_stretcher->getPreferredStartPad());
      for (auto& buffer : m_in)
        std::fill(buffer.begin(), buffer.end(), 0.0f);
      while (pad > 0) {
        const long n = std::min(pad, kFeedFrames);
        m_stretcher->process(m_inPointers.data(), size_t(n), false);
        pad -= n;
      }
      m_dropLeft = long(m_stretcher->getStartDelay());
      continue;
    }
    // The kit asks for a frame at a time while its output waits to be
    // retrieved, and each call costs it a pass through its processing.
    // When it only lengthens at the original pitch its output does not
    // depend on how the input is split, and it gets whole blocks; when it
    // compresses or shifts the pitch it does, and with an envelope a factor
    // set between calls applies from the input given so far: then it gets
    // what it asks for.
    const bool wholeBlocks = !m_feedAsNeeded && m_ratio >= 1.0 && m_pitch == 1.0;
    const long wanted =
        wholeBlocks ? kFeedFrames : std::clamp(long(m_stretcher->getSamplesRequired()), 1L, kFeedFrames);
    const long got = m_readEnded ? 0 : m_read(m_inPointers.data(), wanted, m_user);
    if (got > 0) {
      m_stretcher->process(m_inPointers.data(), size_t(got), false);
      m_expected += double(got) * m_ratio;
      continue;
    }
    m_readEnded = true;
    // The kit holds back some of what it was given: silence after the
    // input pushes it out, until all that the input makes can come out.
    const long held = m_retrieved + long(m_stretcher->available()) - std::max(0L, m_dropLeft);
    if (held < std::llround(m_expected) && m_padded < kMaxEndPad) {
      for (auto& buffer : m_in)
        std::fill(buffer.begin(), buffer.end(), 0.0f);
      m_stretcher->process(m_inPointers.data(), size_t(kFeedFrames), false);
      m_padded += kFeedFrames;
      continue;
    }
    m_inputEnded = true;
    m_stretcher->process(m_inPointers.data(), 0, true);
  }
  while (m_dropLeft > 0 && m_stretcher->available() > 0) {
    const long n = std::min({m_dropLeft, kFeedFrames, long(m_stretcher->available())});
    m_stretcher->retrieve(m_dropPointers.data(), size_t(n));
    m_dropLeft -= n;
  }
}

long TStretchKit::Process(float** buffers, long frames)
{
  long produced = 0;
  while (produced < frames) {
    Feed(frames - produced);
    long available = m_stretcher->available();
    // Once the input has ended, what the padding adds beyond the input's
    // share does not come out.
    if (m_readEnded)
      available = std::min<long>(available, std::llround(m_expected) - m_retrieved);
    if (available <= 0 || m_dropLeft > 0)
      break;
    for (int c = 0; c < m_channels; ++c)
      m_outPointers[size_t(c)] = buffers[c] + produced;
    const long got =
        long(m_stretcher->retrieve(m_outPointers.data(), size_t(std::min(available, frames - produced))));
    produced += got;
    m_retrieved += got;
  }
  return produced;
}
