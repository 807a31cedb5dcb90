// The encoding half of the "vada" MP3 library, over LAME. It takes
// interleaved 32-bit float samples, mixes six channels down to two, and
// writes a LAME tag frame in front of the audio that Mp3EncGetTagFrame2
// fills in at the end, so that decoders know the encoder delay and padding
// and give back exactly the samples that went in.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Frames handed to LAME a call at most; what one call produces then stays
// below kMaxOutput (LAME's own bound: 1.25 x samples + 7200).
constexpr int32_t kFramesPerCall = 8 * 1152;
constexpr int32_t kMaxOutput = kFramesPerCall * 5 / 4 + 7200;

struct TEncoder
{
  lame_global_flags* flags = nullptr;
  int32_t inputChannels = 0;
  int32_t outputChannels = 0;
  bool flushed = false;
  std::vector<float> mixed;
};

// Six channels in the Wave order (front left, right, centre, LFE, surround
// left, right) become a stereo pair; the LFE is left out.
void MixSixToTwo(const float* in, int32_t frames, std::vector<float>& out)
{
  constexpr float kSide = 0.70710678f;
  constexpr float kScale = 1.0f / (1.0f + 2 * kSide);
  out.resize(size_t(frames) * 2);
  for (int32_t f = 0; f < frames; ++f) {
    const float* s = in + size_t(f) * 6;
    out[size_t(f) * 2] = (s[0] + kSide * (s[2] + s[4])) * kScale;
    out[size_t(f) * 2 + 1] = (s[1] + kSide * (s[2] + s[5])) * kScale;
  }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void GetMp3EncoderVersion2(char* version, char* date)
{
  if (version)
    std::snprintf(version, 128, "LAME %s", get_lame_version());
  if (date)
    date[0] = 0;
}

// method 2 asks for the highest quality, 0 for the fastest; vbrQuality 0
// is constant bit rate, else 100 (best) down to 20.
__attribute__((visibility("default"))) void* Mp3EncOpen2(int32_t sampleRate, int32_t bitRate,
                                                         int32_t channels, int32_t method, int32_t vbrQuality)
{
  if (sampleRate < 8000 || sampleRate > 48000 || (channels != 1 && channels != 2 && channels != 6))
    return nullptr;
  if (vbrQuality == 0 && (bitRate < 8000 || bitRate > 320000))
    return nullptr;
  lame_global_flags* flags = lame_init();
  if (!flags)
    return nullptr;
  const int outputChannels = channels == 1 ? 1 : 2;
  lame_set_in_samplerate(flags, sampleRate);
  lame_set_num_channels(flags, outputChannels);
  lame_set_mode(flags, outputChannels == 1 ? MONO : JOINT_STEREO);
  lame_set_quality(flags, method == 2 ? 2 : 7);
  lame_set_bWriteVbrTag(flags, 1);
  if (vbrQuality != 0) {
    lame_set_VBR(flags, vbr_default);
    lame_set_VBR_quality(flags, float(std::clamp(100 - vbrQuality, 0, 90)) / 10.0f);
  } else {
    lame_set_VBR(flags, vbr_off);
    lame_set_brate(flags, bitRate / 1000);
  }
  auto* encoder = new TEncoder;
  encoder->flags = flags;
  encoder->inputChannels = channels;
  encoder->outputChannels = outputChannels;
  return encoder;
}

// Writes the rate and channels the stream will have; 0 channels and an
// answer of 0 when LAME refuses the settings.
__attribute__((visibility("default"))) int32_t Mp3FinalizeInitEncoding2(void* handle, int32_t* sampleRate,
                                                                        int32_t* channels)
{
  auto* encoder = static_cast<TEncoder*>(handle);
  if (!encoder || lame_init_params(encoder->flags) < 0) {
    if (channels)
      *channels = 0;
    return 0;
  }
  if (sampleRate)
    *sampleRate = lame_get_out_samplerate(encoder->flags);
  if (channels)
    *channels = lame_get_num_channels(encoder->flags);
  return kMaxOutput;
}

__attribute__((visibility("default"))) int32_t Mp3EncEncode2(void* handle, float* samples, int32_t count,
                                                             int32_t* consumed, uint8_t* output,
                                                             int32_t capacity)
{
  auto* encoder = static_cast<TEncoder*>(handle);
  if (consumed)
    *consumed = 0;
  if (!encoder || !output || capacity < kMaxOutput || count < 0 || (count > 0 && !samples))
    return -1;
  if (count == 0) {
    if (encoder->flushed)
      return 0;
    encoder->flushed = true;
    return lame_encode_flush(encoder->flags, output, capacity);
  }
  if (encoder->flushed)
    return -1;
  const int32_t frames = std::min(count / encoder->inputChannels, kFramesPerCall);
  if (frames == 0)
    return 0;
  // Out-of-range and NaN samples are clipped as a PCM file would clip them.
  const size_t values = size_t(frames) * encoder->inputChannels;
  for (size_t i = 0; i < values; ++i)
    samples[i] = samples[i] != samples[i] ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
  const float* input = samples;
  if (encoder->inputChannels == 6) {
    MixSixToTwo(samples, frames, encoder->mixed);
    input = encoder->mixed.data();
  }
  const int produced =
      encoder->outputChannels == 1
          ? lame_encode_buffer_ieee_float(encoder->flags, input, input, frames, output, capacity)
          : lame_encode_buffer_interleaved_ieee_float(encoder->flags, input, frames, output, capacity);
  if (produced < 0)
    return -1;
  if (consumed)
    *consumed = int32_t(values);
  return produced;
}

// The finished LAME tag frame that replaces the first frame of the stream
// (written at the audio's start); its size, 0 when there is none, or the
// size needed when it does not fit.
__attribute__((visibility("default"))) int32_t Mp3EncGetTagFrame2(void* handle, uint8_t* buffer,
                                                                  int32_t capacity)
{
  auto* encoder = static_cast<TEncoder*>(handle);
  if (!encoder || !encoder->flushed || capacity < 0)
    return 0;
  return int32_t(lame_get_lametag_frame(encoder->flags, buffer, size_t(capacity)));
}

__attribute__((visibility("default"))) void Mp3EncClose2(void* handle)
{
  auto* encoder = static_cast<TEncoder*>(handle);
  if (!encoder)
    return;
  lame_close(encoder->flags);
  delete encoder;
}

} // extern "C"
