/*
 * Turns audio blocks into levels and peaks of frequency bands. AnalyseBlock feeds the FFT, whose
 * frames reach OnFrame; there the bins are reduced to bands through the map and queued.
 * NextDisplayFrame lets the bands fall, then works in all queued frames. Reset prepares the FFT,
 * the queue and the map, which depends on the FFT size and sample rate. Where both locks are
 * needed, the manager's mutex is taken before the display lock.
 */
#include "engine/meters/TSpectroscope.h"

#include "engine/meters/IMeterPane.h"
#include "engine/meters/TAudioMeterManager.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Where a band's level stops falling, -120 dB.
constexpr float kLevelFloor = 1e-12f;
} // namespace

void ComputeSpectroscopeBandCentres(int* centres)
{
  // Centres start at 25 Hz and grow by a factor of about 1.12, 2 to the power 0.163. The fraction
  // is cut off: the second one is 27.999 and becomes 27.
  for (int i = 0; i < TSpectroscopeBandMap::kBands; ++i)
    centres[i] = int(std::exp(i * 0.16345518965719874 * 0.6931471805599453) * 25);
}

void ComputeSpectroscopeBandMap(TSpectroscopeBandMap& map, int fftSize, float sampleRate)
{
  ComputeSpectroscopeBandCentres(map.centres);
  int edges[TSpectroscopeBandMap::kBands + 1];
  edges[0] = 25;
  // The factor is half a band step, the square root of the 1.12 between centres, so each upper
  // edge is also the next band's lower edge. The first band runs from 25 to 26 Hz.
  for (int i = 0; i < TSpectroscopeBandMap::kBands; ++i)
    edges[i + 1] = int(map.centres[i] * 1.058284554025097);
  const int half = fftSize / 2;
  const float binsPerHz = float(fftSize) / sampleRate;
  const float hzPerBin = sampleRate / float(fftSize);
  for (int i = 0; i < TSpectroscopeBandMap::kBands; ++i) {
    const int lo = int(std::ceil(float(edges[i]) * binsPerHz));
    const int hi = int(std::floor(float(edges[i + 1]) * binsPerHz));
    // A narrow band can fall between two bins, which makes lo greater than hi. Ordering them picks
    // the two bins around it: for 4096 points at 48000 Hz, edges 25 and 26 give lo 3 and hi 2, so
    // bins 2 to 3.
    int first = std::min(lo, hi);
    int last = std::max(lo, hi);
    // The band lies wholly above the spectrum. OnFrame takes -1 as "no bins" and reports 0.
    if (first >= half) {
      map.first[i] = map.last[i] = -1;
      continue;
    }
    last = std::min(last, half - 1);
    map.first[i] = first;
    map.last[i] = last;
    const double centre = map.centres[i];
    // Bin 0 lies at 0 Hz: its ratio is taken as far away.
    double r1 = first > 0 ? centre / (first * hzPerBin) : 1e9;
    double r2 = last > 0 ? centre / (last * hzPerBin) : 1e9;
    if (r1 > 1.0)
      r1 = 1.0 / r1;
    if (r2 > 1.0)
      r2 = 1.0 / r2;
    // Both ratios are now at most 1, and the end bin closer to the centre decides. A bin exactly
    // on the centre gives weight 1, a ratio of 0.9 about 0.69 and 0.5 less than 0.001.
    const double m = std::max(r1, r2);
    float weight = float(std::exp(-1.0 / (m * m * m)) * 2.718281828459045);
    // Low bands are damped by the square of the centre over 100 Hz: 77 Hz scales by 0.59, and the
    // factor nears 1 towards 100 Hz.
    if (map.centres[i] < 100)
      weight = weight * float(centre * centre) / 10000.0f;
    map.weights[i] = weight;
  }
}

TSpectroscope::TSpectroscope(TAudioMeterManager* manager, IMeterPane* pane)
    : TAbstractAudioMeter(manager, true), m_fft(m_settings)
{
  SetPane(pane);
  m_fft.binWidthLimit = kBinWidthLimit;
  m_fft.powerGain = kPowerGain;
  m_settings.window = EFftWindow::kHamming;
  m_settings.overlap = 0.0f;
  manager->ResetMeter(this, false);
}

TSpectroscope::~TSpectroscope() = default;

void TSpectroscope::Reset(bool repaint)
{
  TAudioMeterManager* manager = Manager();
  QMutexLocker lock(manager->GetMutex());
  const TSamplePattern& pattern = manager->GetPattern();
  const int channels = std::min(pattern.GetChannelCount(), 2);
  // Comes before the band map below, which uses the FFT size this call sets up.
  m_fft.Setup(std::max(1, pattern.GetSampleRate()), channels, FollowsStream(manager->GetSource()), false);
  QMutexLocker display(&DisplayLock());
  SyncFormat();
  m_capacity = TFftBuffer::GetFrameSlotCount(Source() == EModeMonitoring::kRecordingInput);
  m_count = 0;
  m_writeIndex = 0;
  m_queue.assign(size_t(m_capacity), TSpectroscopeBandFrame());
  if (repaint)
    WriteCoefficients();
  ComputeSpectroscopeBandMap(m_map, m_fft.GetFftSize(), float(std::max(1, Pattern().GetSampleRate())));
  if (repaint && Pane())
    Pane()->ThreadSafeUpdate();
}

void TSpectroscope::WriteCoefficients()
{
  // Reset calls this while already holding the display lock, so that lock has to be recursive.
  QMutexLocker display(&DisplayLock());
  const bool follows = FollowsStream(Source());
  TSpectroscopeBand set;
  if (follows) {
    // Keep and pull add up to 1, so the peak glides towards the level. The level halves and adds
    // the new value: a steady input v gives v, 1.5v, 1.75v and settles at 2v.
    set.peakKeep = 0.95122945f;
    set.peakPull = 0.048770547f;
    set.levelKeep = 0.5f;
    set.levelGain = 1.0f;
  } else {
    set.peakPull = 1.0f;
    set.levelGain = 0.5f;
  }
  // Assigning the whole band also resets its level and peak, not just the coefficients.
  for (int c = 0; c < ShownChannels(); ++c)
    for (TSpectroscopeBand& band : m_live[c])
      band = set;
}

void TSpectroscope::AnalyseBlock(const float* const* channels, int offset, int frames, int position)
{
  TAudioMeterManager* manager = Manager();
  {
    QMutexLocker lock(manager->GetMutex());
    m_fft.Process(channels, offset, frames, position, manager->GetSource(),
                  [this](const float* const* frame, int at) { OnFrame(frame, at); });
  }
  RestartTicks();
}

void TSpectroscope::OnFrame(const float* const* /*channels*/, int position)
{
  m_staging.position = position;
  const int channels = std::min(ShownChannels(), m_fft.GetChannelCount());
  for (int c = 0; c < channels; ++c) {
    const float* power = m_fft.PowerSpectrum(c);
    for (int i = 0; i < kBands; ++i) {
      float value = 0.0f;
      if (m_map.first[i] >= 0) {
        // A band shows its strongest bin, not the sum, so wide bands do not read higher merely for
        // having more bins.
        for (int k = m_map.first[i]; k <= m_map.last[i]; ++k)
          value = std::max(value, power[k]);
        value *= m_map.weights[i];
      }
      m_staging.values[c][i] = value;
    }
  }
  QMutexLocker display(&DisplayLock());
  if (m_capacity <= 0 || m_queue.size() != size_t(m_capacity))
    return;
  // The staging frame gets the slot's old contents, which the next call overwrites. In a full
  // queue that slot held the oldest frame.
  std::swap(m_queue[size_t(m_writeIndex)], m_staging);
  m_writeIndex = m_writeIndex + 1 == m_capacity ? 0 : m_writeIndex + 1;
  if (m_count < m_capacity)
    ++m_count;
}

void TSpectroscope::SetShownFloor(int db)
{
  // Example: -60 dB becomes a power of 0.000001.
  QMutexLocker display(&DisplayLock());
  // The bands hold powers: ten dB a decade.
  m_unseenPower = float(std::pow(10.0, db / 10.0));
}

double TSpectroscope::NextDisplayFrame(int elapsedMs)
{
  QMutexLocker display(&DisplayLock());
  const bool active = Manager()->IsActive();
  // Works out as 10 to the power of minus the elapsed seconds: 50 ms keep about 0.89 of a power, a
  // fall of 10 dB per second.
  const double decay = std::pow(10.0, (20.0 * elapsedMs * 0.001) / -20.0);
  const int channels = ShownChannels();
  double sum = 0.0;
  for (int c = 0; c < channels; ++c)
    for (TSpectroscopeBand& band : m_live[c]) {
      // While the manager is active the level is not decayed here; it changes only through the
      // queued frames below.
      if (!active) {
        // A falling peak nears the level's floor ever more slowly: under
        // what the display shows, both rest there, so that a stopped
        // spectroscope stops moving (it ticked twenty times a second for
        // some forty seconds after every playback, unseen).
        if (band.level < m_unseenPower && band.peak < m_unseenPower) {
          band.level = band.peak = kLevelFloor;
          sum += 2.0 * kLevelFloor;
          continue;
        }
        band.level = std::max(kLevelFloor, float(band.level * decay));
        sum += band.level;
      }
      band.peak = band.peak * band.peakKeep + band.level * band.peakPull;
      sum += band.peak;
    }
  // Oldest first, because each frame builds on the level left by the one before. With capacity 8,
  // write index 2 and n = 3 the index is -1, which wraps to 7.
  for (int n = m_count; n > 0; --n) {
    int index = m_writeIndex - n;
    if (index < 0)
      index += m_capacity;
    const TSpectroscopeBandFrame& frame = m_queue[size_t(index)];
    for (int c = 0; c < channels; ++c)
      for (int b = 0; b < kBands; ++b) {
        TSpectroscopeBand& band = m_live[c][b];
        band.level = band.level * band.levelKeep + frame.values[c][b] * band.levelGain;
        // The peak jumps up to a higher level at once; only its fall is gradual.
        if (band.level > band.peak)
          band.peak = band.level;
        sum += band.level + band.peak;
      }
    m_count = n - 1;
  }
  return sum;
}

void TSpectroscope::ClearPendingFrames()
{
  QMutexLocker display(&DisplayLock());
  // Entries keep their old values, but with a count of 0 they are not read before being
  // overwritten.
  m_count = 0;
  m_writeIndex = 0;
}

void TSpectroscope::TakeFreezeSnapshot()
{
  QMutexLocker display(&DisplayLock());
  // Copies both channel slots whatever the number of channels shown.
  for (int c = 0; c < 2; ++c)
    std::copy(std::begin(m_live[c]), std::end(m_live[c]), std::begin(m_frozen[c]));
}
