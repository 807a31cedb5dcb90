#include "model/codecs/MsAdpcm.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

const int16_t kMsAdpcmCoefficients[kMsAdpcmPredictors][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                             {240, 0}, {460, -208}, {392, -232}};

namespace {

constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};
constexpr int kMinStep = 16;

int16_t Clamp16(int value)
{
  return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

void Put16(unsigned char*& out, int value)
{
  *out++ = static_cast<unsigned char>(value & 0xFF);
  *out++ = static_cast<unsigned char>((value >> 8) & 0xFF);
}

int16_t Get16(const unsigned char*& in)
{
  const int16_t value = static_cast<int16_t>(in[0] | in[1] << 8);
  in += 2;
  return value;
}

int Predict(int predictor, int sample1, int sample2)
{
  return (kMsAdpcmCoefficients[predictor][0] * sample1 + kMsAdpcmCoefficients[predictor][1] * sample2) >> 8;
}

// The largest step a decoder keeps: the header stores it in 16 bits and
// decoders hold it in 16 bits.
constexpr int kMaxStep = 32767;

// The step after a code, as every decoder computes it. The encoder never
// lets it pass kMaxStep (see Quantize), so that decoders that keep it wider
// agree too.
int NextStep(int step, int code)
{
  return std::max((step * kAdaptation[code & 15]) >> 8, kMinStep);
}

// The code for the difference at the step: the nearest one (a truncated
// code would pull every sample toward the prediction), its magnitude kept
// small enough that the next step stays within kMaxStep.
int Quantize(int difference, int step)
{
  int code = difference >= 0 ? (difference + step / 2) / step : -((-difference + step / 2) / step);
  code = std::clamp(code, -8, 7);
  while (code != 0 && (step * kAdaptation[code & 15]) >> 8 > kMaxStep)
    code += code > 0 ? -1 : 1;
  return code;
}

// Encodes the samples 2 ... n - 1 of one channel from its first two with
// the predictor and the first step; answers the squared error of the
// decoded samples. codes, when given, receives the n - 2 codes.
int64_t EncodeChannel(const int16_t* frames, int channels, int channel, int n, int predictor, int step,
                      int8_t* codes)
{
  int sample1 = frames[channels + channel];
  int sample2 = frames[channel];
  int64_t error = 0;
  for (int k = 2; k < n; ++k) {
    const int s = frames[k * channels + channel];
    const int p = Predict(predictor, sample1, sample2);
    const int code = Quantize(s - p, step);
    sample2 = sample1;
    sample1 = Clamp16(p + step * code);
    error += int64_t(s - sample1) * (s - sample1);
    step = NextStep(step, code);
    if (codes)
      codes[k - 2] = static_cast<int8_t>(code);
  }
  return error;
}

struct TChoice
{
  int predictor;
  int step;
};

// The predictor and first step that decode the channel's block closest to
// its samples. Each predictor is tried from the step its mean prediction
// error suggests, and from half and twice that step; the smallest squared
// error of the decoded block wins (the lower predictor on ties).
TChoice ChoosePredictor(const int16_t* frames, int channels, int channel, int n)
{
  TChoice best{0, kMinStep};
  int64_t bestError = std::numeric_limits<int64_t>::max();
  for (int j = 0; j < kMsAdpcmPredictors; ++j) {
    uint32_t error = 0;
    for (int k = 2; k < n; ++k) {
      const int s = frames[k * channels + channel];
      const int p = Predict(j, frames[(k - 1) * channels + channel], frames[(k - 2) * channels + channel]);
      error += uint32_t(std::abs(s - p));
    }
    const int suggested = n > 2 ? int(error / (4 * uint32_t(n - 2))) : 0;
    for (int step : {suggested, suggested / 2, suggested * 2}) {
      step = std::clamp(step, kMinStep, kMaxStep);
      const int64_t decoded = EncodeChannel(frames, channels, channel, n, j, step, nullptr);
      if (decoded < bestError) {
        bestError = decoded;
        best = {j, step};
      }
    }
  }
  return best;
}

} // namespace

int MsAdpcmBlockAlign(int channels, int sampleRate)
{
  const int64_t product = int64_t(channels) * sampleRate;
  if (product == 8000 || product == 11025)
    return 256;
  if (product == 16000 || product == 22050)
    return 512;
  return 1024;
}

int MsAdpcmSamplesPerBlock(int blockAlign, int channels)
{
  return (blockAlign - 7 * channels) * 8 / (4 * channels) + 2;
}

bool IsValidMsAdpcmLayout(int channels, int blockAlign, int samplesPerBlock)
{
  if (channels < 1 || channels > 2 || blockAlign < 7 * channels)
    return false;
  return samplesPerBlock >= 2 && samplesPerBlock <= MsAdpcmSamplesPerBlock(blockAlign, channels);
}

void EncodeMsAdpcmBlock(const int16_t* frames, int channels, int samplesPerBlock, int blockAlign,
                        unsigned char* out)
{
  const int n = samplesPerBlock;
  TChoice choice[2];
  // The codes of each channel, chosen channel by channel: the channels'
  // codes only interleave in the block. The largest block (1024 bytes of
  // one channel) holds 2034 of them.
  constexpr int kMaxCodes = 2048;
  int8_t codes[2][kMaxCodes];
  for (int c = 0; c < channels; ++c) {
    choice[c] = ChoosePredictor(frames, channels, c, std::min(n, kMaxCodes + 2));
    EncodeChannel(frames, channels, c, std::min(n, kMaxCodes + 2), choice[c].predictor, choice[c].step,
                  codes[c]);
  }
  unsigned char* write = out;
  for (int c = 0; c < channels; ++c)
    *write++ = static_cast<unsigned char>(choice[c].predictor);
  for (int c = 0; c < channels; ++c)
    Put16(write, choice[c].step);
  for (int c = 0; c < channels; ++c)
    Put16(write, frames[channels + c]);
  for (int c = 0; c < channels; ++c)
    Put16(write, frames[c]);

  unsigned char* const end = out + blockAlign;
  bool high = true;
  for (int i = 2 * channels; i < std::min(n, kMaxCodes + 2) * channels && write < end; ++i) {
    const int code = codes[i % channels][size_t(i / channels - 2)];
    if (high) {
      *write = static_cast<unsigned char>((code & 15) << 4);
    } else {
      *write++ |= static_cast<unsigned char>(code & 15);
    }
    high = !high;
  }
  if (!high)
    ++write;
  std::fill(write, end, 0);
}

int DecodeMsAdpcmBlock(const unsigned char* block, int bytes, int channels, int samplesPerBlock, int16_t* out)
{
  if (bytes < 7 * channels)
    return 0;
  const unsigned char* read = block;
  int predictor[2], step[2], sample1[2], sample2[2];
  for (int c = 0; c < channels; ++c) {
    predictor[c] = *read++;
    if (predictor[c] >= kMsAdpcmPredictors)
      predictor[c] = 0;
  }
  for (int c = 0; c < channels; ++c)
    step[c] = Get16(read);
  for (int c = 0; c < channels; ++c)
    sample1[c] = Get16(read);
  for (int c = 0; c < channels; ++c)
    sample2[c] = Get16(read);
  // The header's second sample is the block's first frame.
  for (int c = 0; c < channels; ++c) {
    out[c] = static_cast<int16_t>(sample2[c]);
    out[channels + c] = static_cast<int16_t>(sample1[c]);
  }
  const int codes = std::min((bytes - 7 * channels) * 2, (samplesPerBlock - 2) * channels);
  const int frames = 2 + codes / channels;
  for (int i = 0; i < (frames - 2) * channels; ++i) {
    const int c = i % channels;
    const int nibble = (i & 1) ? read[i / 2] & 0xF : read[i / 2] >> 4;
    const int code = nibble >= 8 ? nibble - 16 : nibble;
    const int p = Predict(predictor[c], sample1[c], sample2[c]);
    const int16_t sample = Clamp16(p + code * step[c]);
    out[2 * channels + i] = sample;
    sample2[c] = sample1[c];
    sample1[c] = sample;
    step[c] = std::max(int(static_cast<int16_t>((step[c] * kAdaptation[nibble]) >> 8)), kMinStep);
  }
  return frames;
}
