#pragma once

// The audio source of a montage: every block is the montage mixed at the
// stream's position. Each clip that overlaps the block is read from its file,
// shaped by its envelopes, run through its own chain, panned and gained into
// the accumulator of its track; each track's sum runs through the track's
// chain and is mixed with the track's gain, pan and routing into the output
// accumulator; the output gets the master gain and the output chain. Plug-in
// latencies are compensated at every stage (clips A, tracks B, output C),
// so the first frame delivered is the first frame of the range, and tails
// ring out after a clip ends and, in a rendering stream, after the range.
//
// Playback and rendering both pull blocks with Read, on their own thread;
// the montage is edited on the main thread. Read, construction, Prepare and
// destruction hold the montage lock; Read allocates only when a caller asks
// for a longer block than before or a track was added while it plays.

#include "engine/montage/MontageStreamChains.h"
#include "engine/montage/TMidSidePair.h"
#include "engine/montage/TMontageAccumulator.h"
#include "engine/montage/TMontageReadIterator.h"
#include "engine/montage/TTrackPeakHistory.h"
#include "model/document/TSampleCollector.h"

#include <atomic>
#include <unordered_map>
#include <utility>
#include <vector>

class IClipStreamObserver;
class TAudioTrack;
class TClip;
class TMontage;
class TPluginSlotList;

// How a montage stream runs.
struct TMontageStreamOptions
{
  bool rendering = false; // else playback: tails end at a jump, meters are fed
  bool bypassPlugins = false;
  bool bypassEnvelopes = false;
  bool selectedClipsOnly = false;    // a rendering option
  const TClip* singleClip = nullptr; // this clip alone
  int trackFilter = -1;              // only this track's clips; -1 all
  TFrameRange markRange{0, -1};      // the clips the stream may play; empty: all
  // What a measuring stream tells of each clip.
  IClipStreamObserver* clipObserver = nullptr;
};

// Keeps the sample source alive before the collector base that reads it.
struct TMontageStreamSource
{
  explicit TMontageStreamSource(TMontage& montage) : m_source(montage) {}
  TMontageSampleSource m_source;
};

class TMontageStreamer : private TMontageStreamSource, public TSampleCollector
{
public:
  // The largest block a pass mixes and a plug-in gets.
  static constexpr int kBlockSize = 2048;

  // The caller holds the montage lock.
  TMontageStreamer(TMontage& montage, const TMontageStreamOptions& options);
  ~TMontageStreamer() override;

  // Once, after the ranges are set: marks the clips, connects the chains,
  // takes the latencies, sizes the buffers, registers as the montage's
  // streamer.
  void Prepare();

  // Playback or render thread. Delivers up to count frames of every output
  // channel from offset (the rest of the count is silence); 0 once the
  // stream has finished, -1 after an unexpected error.
  int Read(float** buffers, int offset, int count, TPlaybackPositionMap* map, const TSampleReadFlags& flags,
           int transform = 0, frame_t* first = nullptr) override;

  // A + B + C.
  int GetLatency() const { return m_clipLatency + m_trackLatency + m_outputLatency; }
  int GetClipLatency() const { return m_clipLatency; }
  int GetTrackLatency() const { return m_trackLatency; }
  int GetOutputLatency() const { return m_outputLatency; }
  int GetOutputChannelCount() const { return m_outputChannels; }
  int GetStreamId() const { return m_streamId; }
  bool IsFinished() const { return m_finished; }

  // Marks the clips again (a track's mute changed while the stream runs).
  // Under the montage lock.
  void RemarkClips();
  // Appends a range per CD track (its start and length, in list order) and
  // seeks to the first; answers the sum of the lengths.
  frame_t SetRangesFromCdTracks(const std::vector<std::pair<frame_t, frame_t>>& tracks);
  // Merges the peaks of the blocks that playback has reached into the
  // meters (one per track). Under the montage lock.
  int ReadTrackPeaks(frame_t playPosition, std::vector<float>& meters);
  const TTrackPeakHistory& GetPeakHistory() const { return m_peaks; }
  // The same for the stream that plays the montage now (none: 0, the
  // meters untouched). Main thread; takes the montage lock.
  static int ReadPlayingTrackPeaks(TMontage& montage, frame_t playPosition, std::vector<float>& meters);

private:
  struct TClipState
  {
    int tail = 0;       // frames the clip still rings after its end
    int tailReload = 0; // its chain latency plus tails
    int lastPass = -2;
  };
  struct TTrackState
  {
    TMontageAccumulator accumulator;
    frame_t touchedEnd = 0; // one past the last stream frame added into it
    int passClips = 0;      // of this pass
    bool chainIdle = true;  // no plug-in of its chain runs in this pass
    TMidSidePair pair;      // of the mid track of a mid/side pair
    // What the track's clips send to the track above in this pass.
    std::vector<float> carrier[2];
    bool carrierFilled = false;
  };
  // Channel buffers of their own, grown to a length.
  struct TChannelStore
  {
    std::vector<std::vector<float>> channels;
    float* pointers[TChainBlock::kMaxChannels] = {};
    void Ensure(int count, int frames);
  };

  void ConnectChains();
  // The channels of the carrier a clip's plug-ins get: those of the track
  // below when it is routed up to the clip's track and not muted; 0 none.
  int CarrierChannelsOf(const TClip& clip) const;
  void TakeLatencies();
  void EnsureTracks();
  void RunPass(frame_t position, int frames, bool draining);
  void CollectPassClips(frame_t position, int frames, bool draining);
  // Hands the frames just delivered to the measuring stream's observer.
  void TellDelivered(float* const* buffers, int offset, int frames);
  // How far the clip's block reaches past the write position (negative:
  // it ends before it), or kNothingAdded.
  int ProcessClip(TClip& clip, TClipState& state, frame_t clipPosition, int frames);
  // The chain's result, or false when the clip is not heard (its block is
  // dropped). block.current holds the result.
  // passOffset: the pass frame of the block's first frame.
  bool ProcessClipChain(TClip& clip, const TAudioTrack& track, frame_t clipPosition, TChainBlock& block,
                        int frames, int passOffset);
  // Adds the block into the track's carrier for the track above.
  void AddToCarrier(int track, const TChainBlock& block, int passOffset, int frames);
  // Lower tracks first, so that a carrier is complete before the track
  // above uses it. Allocates nothing.
  void OrderPassClipsByLevel();
  bool IsChainIdle(const TAudioTrack& track) const;
  bool ProcessChain(const TPluginSlotList& chain, bool bypassAll, TChainBlock& block, int frames, int limit);
  void RunTrackStage(int frames);
  // heardMuted: the block is a mid/side pair's decoded output whose mid
  // track is heard, which a muted side track still adds.
  void MixTrack(const TAudioTrack& track, const float* const* channels, int frames, int behind,
                bool heardMuted = false);
  // The pair's decoded frames into the block (at its end when fewer than
  // the frames are ready); answers the latency to mix them with.
  int DecodePair(int midTrack, TChainBlock& block, int frames);
  void RunOutputStage();
  bool PluginsBypassed() const;

  TMontage& m_montage;
  TMontageStreamOptions m_options;
  int m_streamId;
  int m_outputChannels = 2;
  int m_clipLatency = 0;   // A
  int m_trackLatency = 0;  // B
  int m_outputLatency = 0; // C
  int m_outputSkip = 0;
  int m_pass = 0;
  int m_trackFill = 0;   // frames every track accumulator holds
  int m_pendingMid = -1; // the mid track whose half waits for its side track
  frame_t m_chunkEnd = -1;
  frame_t m_advanced = 0; // stream frames the accumulators moved on
  frame_t m_owedEnd = 0;  // stream frames to deliver in all
  frame_t m_ringWritten = 0;
  frame_t m_delivered = 0;
  bool m_prepared = false;
  bool m_draining = false;
  bool m_finished = false;
  TSampleReadFlags m_readFlags;

  TMontageAccumulator m_output;
  TMontageAccumulator m_ring;
  std::vector<TTrackState> m_tracks;
  TChannelStore m_clipWork;
  TChannelStore m_clipScratch;
  TChannelStore m_stageIn;
  TChannelStore m_stageOut;
  TChannelStore m_dry;
  TChannelStore m_silentCarrier;
  std::vector<TClip*> m_passClips;
  std::vector<TClip*> m_tailClips;
  std::unordered_map<const TClip*, TClipState> m_clipStates;
  std::unordered_map<const TPluginSlot*, TDryDelayLine> m_dryLines;
  // The plug-ins the chains could not be connected to, told after Prepare.
  std::vector<TRefusedPlugin> m_refused;
  TTrackPeakHistory m_peaks;

  static std::atomic<int> s_streamCounter;
};
