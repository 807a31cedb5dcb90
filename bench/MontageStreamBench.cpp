// The montage stream mixing N stereo tracks (N = 8, 32, 128) of 48 kHz
// clips with fades, no plug-ins, in blocks of 512, timed per second of
// audio in turn with a plain loop that sums the same clips' buffers into a
// stereo block: the ratio is what the stream's stages cost over the sum
// itself, and a ratio that stays level as N grows means linear growth.

#include "bench/RatioSpread.h"
#include "engine/montage/TMontageStreamer.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TSamplePattern.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 512;
const frame_t kStreamed = (IsSmokeRun() ? 1 : 16) * kRate; // sixteen seconds of audio a run
constexpr frame_t kClipLength = 3 * kRate;

// A file held in memory: reads are copies, as from a warm file cache.
class TMemoryMedia : public TAbstractMedia
{
public:
  explicit TMemoryMedia(int seed) : TAbstractMedia(nullptr)
  {
    for (int c = 0; c < 2; ++c) {
      m_samples[c].resize(size_t(kStreamed + kClipLength));
      for (size_t i = 0; i < m_samples[c].size(); ++i)
        m_samples[c][i] = float((int(i) * (seed + 3) + c * 7) % 1000) / 4000.0f - 0.125f;
    }
  }
  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override
  {
    pattern = TSamplePattern(0x40111, 2, true, kRate);
    return true;
  }
  frame_t GetMediaLength() const override { return frame_t(m_samples[0].size()); }
  int ReadBlockCached(TMultiFileBuffer*, int, frame_t start, int count, quint64 mask, float** buffers,
                      int column, const TFileAccessOptions*, bool, int, bool) override
  {
    for (int c = 0; c < 2; ++c)
      if ((mask >> c) & 1 && buffers[c])
        std::memcpy(buffers[c] + column, m_samples[c].data() + start, size_t(count) * sizeof(float));
    return count;
  }
  const float* Channel(int c) const { return m_samples[c].data(); }

private:
  std::vector<float> m_samples[2];
};

// N tracks, each a row of 3-second clips that cross over by half a second.
struct TBenchMontage
{
  explicit TBenchMontage(int tracks) : montage(nullptr, TSamplePattern(0x40111, 2, true, kRate), 0, QString())
  {
    for (int t = 1; t < tracks; ++t)
      montage.CreateTrack(t, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    for (int t = 0; t < tracks; ++t) {
      media.push_back(std::make_unique<TMemoryMedia>(t));
      for (frame_t start = 0; start < kStreamed; start += kClipLength - kRate / 2) {
        if (t == 0)
          starts.push_back(start);
        auto* clip = new TClip(&montage);
        clip->MediaReference().SetMedia(media.back().get());
        clip->SetSourceRange(TFrameRange(start, start + kClipLength - 1));
        montage.PlaceClip(clip, nullptr, start, t, false, false);
        clip->SetFadeInLengthValue(kRate / 2);
        clip->SetFadeOutLengthValue(kRate / 2);
        clip->ResetVolumeEnvelope(true, false);
      }
    }
  }
  std::vector<std::unique_ptr<TMemoryMedia>> media;
  std::vector<frame_t> starts; // of the clips, the same on every track
  TMontage montage;
};

void StreamMontage(TBenchMontage& bench, std::vector<float>& left, std::vector<float>& right)
{
  std::unique_ptr<TMontageStreamer> streamer;
  {
    QMutexLocker lock(bench.montage.GetMutex());
    streamer = std::make_unique<TMontageStreamer>(bench.montage, TMontageStreamOptions{});
  }
  {
    QMutexLocker lock(streamer->GetRangeList().GetMutex());
    streamer->GetRangeList().AddRange(0, kStreamed);
    streamer->GetRangeList().Seek(0, true, true);
  }
  streamer->Prepare();
  float* out[] = {left.data(), right.data()};
  for (frame_t done = 0; done < kStreamed; done += kBlock)
    if (streamer->Read(out, 0, kBlock, nullptr, {}) <= 0)
      break;
}

// The anchor: the buffers of every clip under the block added into it,
// nothing else (no fades, no tracks, no latencies).
void PlainSum(const TBenchMontage& bench, std::vector<float>& left, std::vector<float>& right)
{
  for (frame_t done = 0; done < kStreamed; done += kBlock) {
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    for (size_t t = 0; t < bench.media.size(); ++t) {
      for (frame_t start : bench.starts) {
        const frame_t from = std::max(done, start);
        const frame_t to = std::min(done + kBlock, start + kClipLength);
        if (from >= to)
          continue;
        const float* l = bench.media[t]->Channel(0) + from;
        const float* r = bench.media[t]->Channel(1) + from;
        float* outLeft = left.data() + (from - done);
        float* outRight = right.data() + (from - done);
        for (frame_t i = 0; i < to - from; ++i) {
          outLeft[i] += l[i];
          outRight[i] += r[i];
        }
      }
    }
  }
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  std::printf(
      "Montage stream: N stereo tracks of 48 kHz clips with fades, blocks of %d, per second of audio\n",
      kBlock);
  PrintRatioHeader("plain sum");
  std::vector<float> left(kBlock), right(kBlock);
  for (int tracks : {8, 32, 128}) {
    TBenchMontage bench(tracks);
    TPairedTimes times =
        TimePaired([&] { StreamMontage(bench, left, right); }, [&] { PlainSum(bench, left, right); });
    const double seconds = double(kStreamed) / kRate;
    for (TSpread* spread : {&times.ours, &times.anchor}) {
      spread->median /= seconds;
      spread->low /= seconds;
      spread->high /= seconds;
    }
    PrintRatioRow(std::to_string(tracks) + " tracks", times, tracks == 128 ? 2.0 : 0.0);
  }
  return BenchExitStatus();
}
