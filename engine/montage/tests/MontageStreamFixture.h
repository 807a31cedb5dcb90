#pragma once

// What the streamer's tests build montages of: media that generate known
// samples (exact in float, so sums compare exactly), clips placed on
// tracks, test plug-ins a fake host runs in slots, and a pull of a whole
// stream into buffers.

#include "engine/montage/MontagePlaybackAnswers.h"
#include "engine/montage/TMontageStreamer.h"
#include "engine/plugins/montage/IMontageStreamPlugin.h"
#include "model/audio/TAbstractMedia.h"
#include "model/audio/TSamplePattern.h"
#include "model/montage/MontagePluginHooks.h"
#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace StreamFixture {

constexpr qint32 kFloatFormat = 0x40111;

// Channel c of the medium tagged `tag` at a source frame: a multiple of
// 2^-12 below 4, so that sums of a few such stay exact.
inline float Value(float tag, int channel, frame_t frame)
{
  return tag + float(channel) * 0.25f + float(frame % 512) / 4096.0f;
}

class TGeneratedMedia : public TAbstractMedia
{
public:
  TGeneratedMedia(float tag, int channels, frame_t length, int rate = 48000)
      : TAbstractMedia(nullptr), m_tag(tag), m_channels(channels), m_length(length), m_rate(rate)
  {
    readers.reserve(64);
  }
  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override
  {
    pattern = TSamplePattern(kFloatFormat, m_channels, true, m_rate);
    return true;
  }
  frame_t GetMediaLength() const override { return m_length; }
  int ReadBlockCached(TMultiFileBuffer*, int readerId, frame_t start, int count, quint64 mask,
                      float** buffers, int column, const TFileAccessOptions*, bool, int midSide,
                      bool) override
  {
    if (readers.empty() || readers.back() != readerId)
      readers.push_back(readerId);
    for (int c = 0; c < m_channels; ++c)
      if ((mask >> c) & 1 && buffers[c])
        for (int i = 0; i < count; ++i)
          buffers[c][column + i] = Sample(c, start + i);
    // The half of a mid/side pair a track asks for (4 mid, 5 side), on both.
    if (midSide == 4 || midSide == 5)
      for (int i = 0; i < count; ++i) {
        const float left = Sample(0, start + i), right = Sample(1, start + i);
        buffers[0][column + i] = buffers[1][column + i] = (midSide == 4 ? left + right : left - right) / 2;
      }
    return count;
  }
  void ReleaseCachedIterators(int readerId) override { released.push_back(readerId); }
  float Sample(int channel, frame_t frame) const
  {
    return frame >= 0 && frame < m_length ? Value(m_tag, channel, frame) : 0.0f;
  }

  std::vector<int> readers;
  std::vector<int> released;

private:
  float m_tag;
  int m_channels;
  frame_t m_length;
  int m_rate;
};

// A plug-in whose output is known: out = scale x (input delayed by its
// latency) + echoGain x (input delayed by latency + echo) + offset, on
// each output channel from input channel min(c, inputs - 1). It remembers
// the last input it was given.
struct TTestPlugin : IMontageSlotPlugin, IMontageStreamPlugin
{
  int latency = 0;
  int echo = 0;
  float echoGain = 0.0f;
  float scale = 1.0f;
  float offset = 0.0f;
  int inputs = 2;
  int outputs = 2;
  bool mono = false;
  bool fail = false;
  bool carrier = false;    // adds its carrier input to its output
  int carrierChannels = 0; // of the carrier connected
  // As a plug-in of version 3, which negotiates its buses: the channel
  // counts (bit 1 mono, bit 2 stereo) it refuses, and the channels it was
  // offered, in order.
  bool version3 = false;
  int refusedChannels = 0;
  std::vector<int> offered;
  int fedInputs = 0;
  int fedOutputs = 0;
  bool switchedOn = false;
  int streamsStarted = 0; // the streams it was switched on for
  std::vector<float> lastInput[2];
  std::vector<float> history[2];
  frame_t written = 0;
  // While this points at true, each block waits: a rendering that cannot
  // end before the test has done what it must do while it runs.
  const std::atomic<bool>* held = nullptr;
  // Whatever the test gives it to hold while the plug-in lives: a test
  // learns that plug-ins are gone from the holds that went with them.
  std::shared_ptr<void> lifeToken;

  void TakeState(TPluginState&) override {}
  void RestoreState(const TPluginState&) override {}
  void SwitchOff() override { switchedOn = false; }
  int GetLatency() const override { return latency; }
  void CloseEditor(bool) override {}
  int GetStreamInputCount() const override { return inputs; }
  int GetStreamOutputCount() const override { return outputs; }
  bool CanProcessMono() const override { return mono; }
  bool TakesCarrierInput() const override { return carrier; }
  void SetCarrierChannels(int channels) override { carrierChannels = channels; }
  bool IsCarrierConnected() const override { return carrierChannels > 0; }
  TStreamArrangement ConnectStreamChannels(int channels) override
  {
    offered.push_back(channels);
    TStreamArrangement arrangement;
    arrangement.version2 = !version3;
    arrangement.refused = version3 && ((refusedChannels >> channels) & 1) != 0;
    arrangement.inputs = version3 ? channels : inputs;
    arrangement.outputs = arrangement.refused ? channels : outputs;
    return arrangement;
  }
  void SetStreamChannels(int in, int out) override
  {
    fedInputs = in;
    fedOutputs = out;
  }
  // Its memory is taken here, so that processing allocates nothing.
  void SwitchOnForStream() override
  {
    switchedOn = true;
    ++streamsStarted;
    for (int c = 0; c < 2; ++c) {
      lastInput[c].reserve(4096);
      history[c].assign(size_t(latency + echo + 1), 0.0f);
    }
  }
  bool ProcessStreamBlock(float** in, float** out, int frames, int) override
  {
    if (fail)
      return false;
    while (held && held->load())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int given = std::min(fedInputs > 0 ? fedInputs : inputs, 2);
    const size_t keep = size_t(latency + echo + 1);
    for (int c = 0; c < given; ++c)
      lastInput[c].assign(in[c], in[c] + frames);
    for (int i = 0; i < frames; ++i) {
      for (int c = 0; c < 2; ++c) {
        auto& h = history[c];
        if (h.size() != keep)
          h.assign(keep, 0.0f);
        h[size_t((written + i) % frame_t(keep))] = in[std::min(c, given - 1)][i];
      }
      for (int c = 0; c < outputs; ++c) {
        const auto& h = history[std::min(c, 1)];
        auto at = [&](int delay) {
          return h[size_t((written + i - delay + frame_t(keep) * 4) % frame_t(keep))];
        };
        out[c][i] = scale * at(latency) + (echo ? echoGain * at(latency + echo) : 0.0f) + offset;
        if (carrier)
          out[c][i] += in[2 + std::min(c, 1)][i];
      }
    }
    written += frames;
    return true;
  }
};

// Runs the plug-in it is given next in the slot that asks.
struct TTestPluginHost : IMontagePluginHost
{
  std::function<void(TTestPlugin&)> configure;
  std::vector<TTestPlugin*> made;
  std::unique_ptr<IMontageSlotPlugin> Create(TMontage&, const TPluginRef&, int,
                                             EMontagePluginContext) override
  {
    auto plugin = std::make_unique<TTestPlugin>();
    if (configure)
      configure(*plugin);
    made.push_back(plugin.get());
    return plugin;
  }
};

struct THostInstallation
{
  TTestPluginHost host;
  TScopedHook<THook<IMontagePluginHost>> installed{g_montagePluginHook, &host};
};

// A running test plug-in appended to the chain, configured as asked.
inline TTestPlugin* AddPlugin(TMontage& montage, TDspUnit& chain, THostInstallation& hosts,
                              const std::function<void(TTestPlugin&)>& configure, int mixMode = 0,
                              float level = 1.0f, int tail = 0)
{
  hosts.host.configure = configure;
  auto slot = std::make_unique<TPluginSlot>();
  slot->SetMixMode(mixMode);
  slot->SetLevel(level);
  slot->SetTail(tail);
  (void)slot->SetPlugin(montage, TPluginRef::Create(QStringLiteral("Test"), 7, "1234"),
                        EMontagePluginContext::kClip);
  chain.Slots().Append(std::move(slot));
  return hosts.host.made.back();
}

// The montage's playable kind registered as the program does it, for
// renderings and analyses that reach it through the registry.
struct TMontageKindInstalled
{
  TMontageKindInstalled() { InstallMontageStreamAnswers(); }
  ~TMontageKindInstalled() { RemoveMontageStreamAnswers(); }
  TMontageKindInstalled(const TMontageKindInstalled&) = delete;
  TMontageKindInstalled& operator=(const TMontageKindInstalled&) = delete;
};

inline TClip* AddClip(TMontage& montage, TGeneratedMedia& media, int track, frame_t start,
                      frame_t sourceFirst, frame_t length, quint64 mask = 3)
{
  auto* clip = new TClip(&montage);
  clip->MediaReference().SetMedia(&media);
  clip->SetSourceRange(TFrameRange(sourceFirst, sourceFirst + length - 1));
  TChannelSet channels;
  channels.SetMask(mask);
  clip->SetChannelSet(channels);
  montage.PlaceClip(clip, nullptr, start, track, false, false);
  clip->Envelopes().clear();
  return clip;
}

inline void AddTracks(TMontage& montage, int total, int channelKind = 2)
{
  while (montage.GetTrackCount() < total)
    montage.CreateTrack(montage.GetTrackCount(), channelKind, EMediaType::kAudio,
                        TAudioTrack::kDefaultDispatch, false);
}

// Every frame the stream delivers over the range, read in blocks.
struct TPulled
{
  std::vector<std::vector<float>> channels;
  int latency = 0;
  int firstRead = 0;
  frame_t Length() const { return channels.empty() ? 0 : frame_t(channels[0].size()); }
};

inline TPulled Pull(TMontage& montage, const TMontageStreamOptions& options, frame_t from, frame_t to,
                    int block, TMontageStreamer** running = nullptr)
{
  std::unique_ptr<TMontageStreamer> streamer;
  {
    QMutexLocker lock(montage.GetMutex());
    streamer = std::make_unique<TMontageStreamer>(montage, options);
  }
  {
    TSampleRangeList& ranges = streamer->GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    ranges.AddRange(from, to);
    ranges.Seek(from, true, true);
  }
  streamer->Prepare();
  if (running)
    *running = streamer.get();
  TPulled pulled;
  pulled.latency = streamer->GetLatency();
  const int channels = streamer->GetOutputChannelCount();
  pulled.channels.resize(size_t(channels));
  std::vector<std::vector<float>> buffers(size_t(channels), std::vector<float>(size_t(block), 0.0f));
  std::vector<float*> pointers;
  for (auto& b : buffers)
    pointers.push_back(b.data());
  for (int guard = 0; guard < 100000; ++guard) {
    const int got = streamer->Read(pointers.data(), 0, block, nullptr, {});
    if (guard == 0)
      pulled.firstRead = got;
    if (got <= 0)
      break;
    for (int c = 0; c < channels; ++c)
      pulled.channels[size_t(c)].insert(pulled.channels[size_t(c)].end(), buffers[size_t(c)].begin(),
                                        buffers[size_t(c)].begin() + got);
  }
  if (running)
    *running = nullptr;
  return pulled;
}

} // namespace StreamFixture
