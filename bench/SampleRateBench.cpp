// Time to convert ten minutes of stereo and of mono float from 44.1 to 48
// kHz, from 48 to 44.1, from 96 to 44.1 and from 44.1 to 96 kHz with our
// converter at its best quality, against libsoxr's very-high-quality
// recipe and libsamplerate's best sinc in the same run, each fed the same
// one-second piece 600 times, ours and each anchor in turn over seven
// runs. Mono is timed apart because a lone channel takes other paths
// through the converter than a pair. Beside each ratio the quality of both
// as measured here, in dB below a sine:
// - SNR: the worst of sines across the passband, what is not the sine;
// - rejection: for a lower rate, the worst of sines above the new Nyquist
//   frequency, what folds back; for a higher rate, the worst of sines high
//   in the passband, what is not the sine (the images between the two
//   Nyquist frequencies, and the noise);
// - stopband: for a lower rate the alias of a sine of 24.1 kHz (22.6 kHz
//   from 48 kHz), for a higher rate the image of one of 20.2 kHz, as one bin of a
//   Kaiser-windowed transform over six seconds (the sum of all that is
//   not the sine is the float noise of the samples; the bin sees the
//   filters beneath it).

#include "bench/RatioSpread.h"
#include "foundation/dsp/SincResampler.h"
#include "foundation/testkit/ToneLevel.h"

#include <samplerate.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMaxChannels = 2;
const int kPieces = IsSmokeRun() ? 2 : 600; // one second each

using TChannels = std::vector<std::vector<float>>;

// One streaming converter: takes input (split channels), appends output.
class IConverter
{
public:
  virtual ~IConverter() = default;
  virtual void Feed(const TChannels& in, TChannels& out) = 0;
  virtual void Finish(TChannels& out) = 0;
};

class TOurs : public IConverter
{
public:
  TOurs(int in, int out, int channels)
      : m_resampler(channels, in, out, 3), m_scratch(size_t(channels), std::vector<float>(8192))
  {
  }
  void Feed(const TChannels& in, TChannels& out) override
  {
    int at = 0;
    const int frames = int(in[0].size());
    while (at < frames) {
      const float* from[kMaxChannels] = {in[0].data() + at, in.size() > 1 ? in[1].data() + at : nullptr};
      float* into[kMaxChannels] = {m_scratch[0].data(), m_scratch.size() > 1 ? m_scratch[1].data() : nullptr};
      int taken = frames - at, made = 8192;
      m_resampler.Process(from, taken, into, made);
      at += taken;
      Keep(out, made);
    }
  }
  void Finish(TChannels& out) override
  {
    for (;;) {
      float* into[kMaxChannels] = {m_scratch[0].data(), m_scratch.size() > 1 ? m_scratch[1].data() : nullptr};
      int made = 8192;
      m_resampler.Flush(into, made);
      if (made == 0)
        return;
      Keep(out, made);
    }
  }

private:
  void Keep(TChannels& out, int made)
  {
    for (size_t c = 0; c < m_scratch.size(); ++c)
      out[c].insert(out[c].end(), m_scratch[c].begin(), m_scratch[c].begin() + made);
  }
  TSincResampler m_resampler;
  TChannels m_scratch;
};

class TSoxr : public IConverter
{
public:
  TSoxr(int in, int out, int channels)
  {
    soxr_error_t error = nullptr;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
    m_soxr = soxr_create(in, out, unsigned(channels), &error, &io, &quality, nullptr);
    m_scratch.assign(size_t(channels), std::vector<float>(size_t(in + out)));
  }
  ~TSoxr() override { soxr_delete(m_soxr); }
  void Feed(const TChannels& in, TChannels& out) override { Run(&in, out); }
  void Finish(TChannels& out) override { Run(nullptr, out); }

private:
  void Run(const TChannels* in, TChannels& out)
  {
    size_t at = 0;
    const size_t frames = in ? (*in)[0].size() : 0;
    for (;;) {
      const bool two = m_scratch.size() > 1;
      const float* from[kMaxChannels] = {in ? (*in)[0].data() + at : nullptr,
                                         in && two ? (*in)[1].data() + at : nullptr};
      float* into[kMaxChannels] = {m_scratch[0].data(), two ? m_scratch[1].data() : nullptr};
      size_t used = 0, made = 0;
      soxr_process(m_soxr, in ? from : nullptr, frames - at, &used, into, m_scratch[0].size(), &made);
      at += used;
      for (size_t c = 0; c < m_scratch.size(); ++c)
        out[c].insert(out[c].end(), m_scratch[c].begin(), m_scratch[c].begin() + long(made));
      if (in ? at >= frames && made == 0 : made == 0)
        return;
    }
  }
  soxr_t m_soxr = nullptr;
  TChannels m_scratch;
};

class TSecretRabbit : public IConverter
{
public:
  TSecretRabbit(int in, int out, int channels) : m_ratio(double(out) / in), m_channels(channels)
  {
    int error = 0;
    m_state = src_new(SRC_SINC_BEST_QUALITY, channels, &error);
  }
  ~TSecretRabbit() override { src_delete(m_state); }
  void Feed(const TChannels& in, TChannels& out) override { Run(&in, out, false); }
  void Finish(TChannels& out) override { Run(nullptr, out, true); }

private:
  void Run(const TChannels* in, TChannels& out, bool end)
  {
    const size_t frames = in ? (*in)[0].size() : 0;
    const size_t channels = size_t(m_channels);
    m_interleaved.resize(frames * channels);
    for (size_t k = 0; k < frames; ++k)
      for (size_t c = 0; c < channels; ++c)
        m_interleaved[k * channels + c] = (*in)[c][k];
    m_output.resize(8192 * channels);
    size_t at = 0;
    for (;;) {
      SRC_DATA data{};
      data.data_in = m_interleaved.data() + at * channels;
      data.input_frames = long(frames - at);
      data.data_out = m_output.data();
      data.output_frames = 8192;
      data.end_of_input = end ? 1 : 0;
      data.src_ratio = m_ratio;
      src_process(m_state, &data);
      at += size_t(data.input_frames_used);
      for (long k = 0; k < data.output_frames_gen; ++k)
        for (size_t c = 0; c < channels; ++c)
          out[c].push_back(m_output[size_t(k) * channels + c]);
      if (at >= frames && data.output_frames_gen == 0)
        return;
    }
  }
  double m_ratio;
  int m_channels;
  SRC_STATE* m_state = nullptr;
  std::vector<float> m_interleaved;
  std::vector<float> m_output;
};

using TMake = std::function<std::unique_ptr<IConverter>(int in, int out, int channels)>;

TChannels Sine(double hertz, int rate, int frames, int channels)
{
  TChannels audio(static_cast<size_t>(channels), std::vector<float>(size_t(frames)));
  for (int c = 0; c < channels; ++c)
    for (int k = 0; k < frames; ++k)
      audio[size_t(c)][size_t(k)] = float(0.5 * std::sin(2 * M_PI * hertz * k / rate + c));
  return audio;
}

// How far below a sine of 0.5 at `hertz` (dB) the output holds what is not
// that sine, in the middle of two seconds of output; the sine is fitted by
// amplitude and phase, or taken as absent when it lies above the new
// Nyquist frequency.
double ResidualDb(const TMake& make, int in, int out, int channels, double hertz)
{
  const TChannels input = Sine(hertz, in, 2 * in, channels);
  TChannels output(static_cast<size_t>(channels));
  auto converter = make(in, out, channels);
  converter->Feed(input, output);
  converter->Finish(output);
  const std::vector<float>& y = output[0];
  const size_t first = size_t(out / 4), last = std::min(y.size(), size_t(out * 7 / 4));
  double ss = 0, cc = 0, sc = 0, sy = 0, cy = 0;
  if (hertz < out / 2.0)
    for (size_t k = first; k < last; ++k) {
      const double s = std::sin(2 * M_PI * hertz * double(k) / out),
                   co = std::cos(2 * M_PI * hertz * double(k) / out);
      ss += s * s, cc += co * co, sc += s * co, sy += s * y[k], cy += co * y[k];
    }
  const double det = ss * cc - sc * sc;
  const double a = det != 0 ? (sy * cc - cy * sc) / det : 0, b = det != 0 ? (cy * ss - sy * sc) / det : 0;
  double residual = 0;
  for (size_t k = first; k < last; ++k) {
    const double w = 2 * M_PI * hertz * double(k) / out;
    const double e = y[k] - a * std::sin(w) - b * std::cos(w);
    residual += e * e;
  }
  const double reference = 0.125 * double(last - first); // the tone's power, 0.5² / 2
  return -10 * std::log10(std::max(residual, 1e-30) / reference);
}

// The worst of the sines at these fractions of the lower Nyquist frequency.
double WorstDb(const TMake& make, int in, int out, int channels, std::initializer_list<double> fractions)
{
  double worst = 1e9;
  for (double fraction : fractions)
    if (const double hertz = fraction * std::min(in, out) / 2.0; hertz < in / 2.0)
      worst = std::min(worst, ResidualDb(make, in, out, channels, hertz));
  return worst;
}

// The sine whose alias or image StopbandDb measures. Not round, so that
// the rounding errors of the samples do not gather on the bin measured.
double StopbandSine(int in, int out)
{
  if (out > in)
    return 20200.37;
  return in / 2.0 > 24100.37 ? 24100.37 : 22600.37;
}

double StopbandDb(const TMake& make, int in, int out, int channels)
{
  const double hertz = StopbandSine(in, out);
  // Six seconds; a smoke run only shows the row can be measured.
  const TChannels input = Sine(hertz, in, (IsSmokeRun() ? 1 : 6) * in, channels);
  TChannels output(static_cast<size_t>(channels));
  auto converter = make(in, out, channels);
  converter->Feed(input, output);
  converter->Finish(output);
  return -ToneLevelDb(output[0], out < in ? out - hertz : in - hertz, out);
}

struct TQuality
{
  double snr;
  double rejection;
  double stopband;
};

TQuality QualityOf(const TMake& make, int in, int out, int channels)
{
  const double snr = WorstDb(make, in, out, channels, {0.01, 0.1, 0.3, 0.5, 0.7, 0.85});
  const double rejection = out < in ? WorstDb(make, in, out, channels, {1.0, 1.005, 1.02, 1.1, 1.4, 1.9})
                                    : WorstDb(make, in, out, channels, {0.8, 0.85, 0.9});
  return {snr, rejection, StopbandDb(make, in, out, channels)};
}

// Below this a bin of six seconds holds as much float rounding noise as
// what the filters let through, and its level moves by several dB with
// the sine's phase.
constexpr double kToneNoiseFloorDb = 188;

// A quality figure of ours beside the anchor's; the aim is the anchor's
// less `slack` dB, or the noise floor of the measurement.
void PrintQualityRow(const char* row, double ours, double anchor, double slack = 1, double floor = 1e9)
{
  std::printf("  %-11s ours %6.1f dB, anchor %6.1f dB, ours %+5.1f dB%s\n", row, ours, anchor, ours - anchor,
              ours >= std::min(anchor - slack, floor) ? "" : " MISS");
}

void ConvertTenMinutes(const TMake& make, int in, int out, int channels, size_t* frames)
{
  // Music-like material: a few tones and some noise, changing each second.
  TChannels piece(static_cast<size_t>(channels), std::vector<float>(size_t(in)));
  unsigned seed = 1;
  for (int c = 0; c < channels; ++c)
    for (int k = 0; k < in; ++k) {
      seed = seed * 1664525u + 1013904223u;
      piece[size_t(c)][size_t(k)] =
          float(0.3 * std::sin(2 * M_PI * 440.0 * k / in) + 0.2 * std::sin(2 * M_PI * 5001.0 * k / in + c) +
                0.05 * (double(seed >> 8) / double(1 << 24) - 0.5));
    }
  auto converter = make(in, out, channels);
  TChannels output(static_cast<size_t>(channels));
  *frames = 0;
  for (int p = 0; p < kPieces; ++p) {
    converter->Feed(piece, output);
    *frames += output[0].size();
    for (auto& channel : output)
      channel.clear();
  }
  converter->Finish(output);
  *frames += output[0].size();
}

} // namespace

int main(int argc, char** argv)
{
  const struct
  {
    const char* name;
    TMake make;
  } converters[] = {
      {"ours (best)",
       [](int in, int out, int channels) { return std::make_unique<TOurs>(in, out, channels); }},
      {"libsoxr (very high quality)",
       [](int in, int out, int channels) { return std::make_unique<TSoxr>(in, out, channels); }},
      {"libsamplerate (best sinc)",
       [](int in, int out, int channels) { return std::make_unique<TSecretRabbit>(in, out, channels); }},
  };
  // Words on the command line pick anchors by name ("libsoxr").
  const auto wanted = [&](const char* name) {
    bool chosen = argc < 2;
    for (int a = 1; a < argc; ++a)
      chosen = chosen || std::strstr(name, argv[a]) != nullptr;
    return chosen;
  };
  const auto& ours = converters[0];
  for (const int channels : {2, 1})
    for (const auto& [in, out] : {std::pair{44100, 48000}, std::pair{48000, 44100}, std::pair{96000, 44100},
                                  std::pair{44100, 96000}}) {
      std::printf("\n%d -> %d Hz, 10 minutes of %s float; ours at its best quality\n", in, out,
                  channels == 2 ? "stereo" : "mono");
      PrintRatioHeader("anchor");
      const TQuality oursQuality = QualityOf(ours.make, in, out, channels);
      for (size_t k = 1; k < std::size(converters); ++k) {
        const auto& anchor = converters[k];
        if (!wanted(anchor.name))
          continue;
        size_t oursFrames = 0, anchorFrames = 0;
        const TPairedTimes times =
            TimePaired([&] { ConvertTenMinutes(ours.make, in, out, channels, &oursFrames); },
                       [&] { ConvertTenMinutes(anchor.make, in, out, channels, &anchorFrames); });
        PrintRatioRow(std::string("time against ") + anchor.name, times, 1.0);
        const TQuality anchorQuality = QualityOf(anchor.make, in, out, channels);
        PrintQualityRow("SNR", oursQuality.snr, anchorQuality.snr);
        PrintQualityRow(out < in ? "aliases" : "images", oursQuality.rejection, anchorQuality.rejection);
        const std::string tone = (out < in ? "alias " : "image ") +
                                 std::to_string(int(StopbandSine(in, out) / 100) / 10.0).substr(0, 4) + "k";
        PrintQualityRow(tone.c_str(), oursQuality.stopband, anchorQuality.stopband, 3, kToneNoiseFloorDb);
        std::printf("  frames: ours %zu, anchor %zu\n", oursFrames, anchorFrames);
      }
    }
  return BenchExitStatus();
}
