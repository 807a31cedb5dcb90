// The encoding half of the "Mp2" library, over twolame.
#include "model/libraries/mp2/Mp2Codec.h"

#include <twolame.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// At most this many frames go to twolame a call, so that what one call
// produces (the frames completed plus one) fits the caller's output room at
// any bit rate: 9 frames of at most 1728 bytes.
constexpr int kFramesPerCall = 8 * 1152;

// One encoding session, made by Mp2EncoderInit and released by Mp2EncoderEnd.
struct TEncoder
{
  twolame_options* options = nullptr;
  int inputChannels = 0;
  bool downmix = false;
  // Set by the first call without input; from then on new input is refused.
  bool flushed = false;
  std::vector<float> samples; // clamped (and mixed down) input of one call
};

// Assembles the number byte by byte, so neither alignment nor the machine's byte order matters:
// 0x80, 0x01, 0, 0 gives 384.
uint32_t Number(const uint8_t* settings, int offset)
{
  return uint32_t(settings[offset]) | uint32_t(settings[offset + 1]) << 8 |
         uint32_t(settings[offset + 2]) << 16 | uint32_t(settings[offset + 3]) << 24;
}

// The three sampling rates of MPEG-1; the lower ones belong to MPEG-2, which the version check
// refuses as well.
bool IsLayer2Rate(int rate)
{
  return rate == 32000 || rate == 44100 || rate == 48000;
}

bool IsLayer2BitRate(uint32_t kbps)
{
  static const uint32_t kRates[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
  return std::find(std::begin(kRates), std::end(kRates), kbps) != std::end(kRates);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* Mp2EncoderInit(int32_t channels, int32_t sampleRate,
                                                            const uint8_t* settings)
{
  if (!settings || channels < 1 || channels > 2 || !IsLayer2Rate(sampleRate))
    return nullptr;
  const uint32_t kbps = Number(settings, 0);
  const uint32_t version = Number(settings, 4);
  const uint32_t mode = Number(settings, 8);
  // The limit on mode also keeps the index into kModes within its four entries.
  if (!IsLayer2BitRate(kbps) || version != 1 || mode > 3)
    return nullptr;
  auto* encoder = new TEncoder;
  encoder->inputChannels = channels;
  // Two channels with mode 3 are mixed here, before twolame, which is then set up for one channel.
  encoder->downmix = channels == 2 && mode == 3;
  const int encodedChannels = encoder->downmix ? 1 : channels;
  twolame_options* options = twolame_init();
  encoder->options = options;
  static const TWOLAME_MPEG_mode kModes[] = {TWOLAME_STEREO, TWOLAME_JOINT_STEREO, TWOLAME_DUAL_CHANNEL,
                                             TWOLAME_MONO};
  // Each step runs only if those before it succeeded, so a null options pointer is never passed on
  // and the first refusal skips the rest.
  bool ok = options != nullptr;
  ok = ok && twolame_set_verbosity(options, 0) == 0;
  ok = ok && twolame_set_num_channels(options, encodedChannels) == 0;
  ok = ok && twolame_set_in_samplerate(options, sampleRate) == 0;
  ok = ok && twolame_set_out_samplerate(options, sampleRate) == 0;
  ok = ok && twolame_set_version(options, TWOLAME_MPEG1) == 0;
  // One encoded channel means mono whatever mode was asked for. Mode 3 with two channels has
  // already become one channel, so TWOLAME_MONO is never paired with two.
  ok = ok && twolame_set_mode(options, encodedChannels == 1 ? TWOLAME_MONO : kModes[mode]) == 0;
  ok = ok && twolame_set_bitrate(options, int(kbps)) == 0;
  ok = ok && twolame_set_copyright(options, settings[12] != 0) == 0;
  ok = ok && twolame_set_original(options, settings[13] != 0) == 0;
  ok = ok && twolame_set_error_protection(options, settings[14] != 0) == 0;
  ok = ok && twolame_set_extension(options, settings[15] != 0) == 0;
  ok = ok && twolame_set_energy_levels(options, Number(settings, 16) != 0) == 0;
  // Must follow all the setters, since it checks the settings together and prepares the encoder
  // from them.
  ok = ok && twolame_init_params(options) == 0;
  if (!ok) {
    if (encoder->options)
      twolame_close(&encoder->options);
    delete encoder;
    return nullptr;
  }
  return encoder;
}

__attribute__((visibility("default"))) int32_t Mp2EncoderEncode(void* handle, const uint8_t* input,
                                                                int32_t count, int32_t* taken,
                                                                uint8_t* output, int32_t capacity)
{
  auto* encoder = static_cast<TEncoder*>(handle);
  if (taken)
    *taken = 0;
  // The room is checked before any input is used, so a refused call leaves the encoder as it was
  // and *taken at 0.
  if (!encoder || !output || capacity < kMp2EncoderOutputSize || count < 0 || (count > 0 && !input))
    return -1;
  if (count == 0) {
    // twolame pads the last frame once; later calls have nothing more.
    if (encoder->flushed)
      return 0;
    // Marked before the flush, so even a failed flush is not repeated.
    encoder->flushed = true;
    return twolame_encode_flush(encoder->options, output, capacity);
  }
  if (encoder->flushed)
    return -1;
  const int frameBytes = encoder->inputChannels * int(sizeof(float));
  // With stereo input, 100000 bytes hold 12500 frames; 9216 are used and *taken becomes 73728. The
  // caller passes the rest again.
  const int frames = std::min(count / frameBytes, kFramesPerCall);
  if (frames == 0)
    return 0; // less than one frame: the caller keeps it
  const int outChannels = encoder->downmix ? 1 : encoder->inputChannels;
  encoder->samples.resize(size_t(frames) * outChannels);
  for (int f = 0; f < frames; ++f) {
    float values[2];
    // Copied rather than cast, because the input is a byte pointer that need not be aligned for
    // floats.
    std::memcpy(values, input + size_t(f) * frameBytes, size_t(frameBytes));
    // Full scale is +-1; a louder sample is clipped as a PCM file would.
    for (int c = 0; c < encoder->inputChannels; ++c)
      values[c] = values[c] != values[c] ? 0.0f : std::clamp(values[c], -1.0f, 1.0f);
    // Averaging two clamped values stays within full scale: 1.0 and 0.5 give 0.75.
    if (encoder->downmix)
      encoder->samples[size_t(f)] = 0.5f * (values[0] + values[1]);
    else
      for (int c = 0; c < outChannels; ++c)
        encoder->samples[size_t(f) * outChannels + c] = values[c];
  }
  // The count is per channel, not the number of floats in the buffer.
  const int produced = twolame_encode_buffer_float32_interleaved(encoder->options, encoder->samples.data(),
                                                                 frames, output, capacity);
  if (produced < 0)
    return -1;
  // Counted in input bytes, so a downmixed frame still counts 8. After an error it stays 0.
  if (taken)
    *taken = frames * frameBytes;
  return produced;
}

// Does not flush: audio still held is lost unless Mp2EncoderEncode was called with a count of 0
// before.
__attribute__((visibility("default"))) void Mp2EncoderEnd(void* handle)
{
  auto* encoder = static_cast<TEncoder*>(handle);
  if (!encoder)
    return;
  if (encoder->options)
    twolame_close(&encoder->options);
  delete encoder;
}

} // extern "C"
