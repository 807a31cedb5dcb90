#pragma once

// One track of a montage, or the montage output: an effect chain with a
// channel layout, a name, gain, pan, routing, mute and solo. The montage
// keeps its tracks in display order (the position is the index) and one
// more of the output kind. Gain, pan and pan mode are read by the streamer
// while it mixes, so they are exchanged atomically without the lock.

#include "model/audio/EMediaType.h"
#include "model/audio/TChannelSet.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/TDspUnit.h"

#include <QString>

#include <array>
#include <atomic>

class TMontage;

class TAudioTrack : public TDspUnit, public TChannelSet
{
public:
  // Display-name flag: "Track #n" in place of "#n" for a track without a name.
  static constexpr int kNameWithWord = 0x2;
  // Where the two channels go: [channel][slot], indexes into the montage's
  // output channels, -1 none.
  using TDispatch = std::array<std::array<int, 2>, 2>;
  static constexpr TDispatch kDefaultDispatch{{{0, -1}, {1, -1}}};

  TAudioTrack(TMontage* montage, EKind kind);
  TAudioTrack(TMontage* montage, int index, int channels, EMediaType type, const TDispatch& dispatch);
  TAudioTrack(const TAudioTrack& other);
  TAudioTrack& operator=(const TAudioTrack& other);
  ~TAudioTrack() override;

  // TDspUnit
  QString GetDisplayName(int flags) const override;
  TMontage* GetMontage() const override { return m_montage; }
  void SetMontage(TMontage* montage) { m_montage = montage; }

  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  // context: the montage's reading context.
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index);

  void ReloadEffects(bool instantiate);
  void SetLocked(bool locked);
  void SetFolded(bool folded);
  bool SetMute(bool mute, bool notify);
  void SetSolo(bool solo);

  bool IsOutput() const { return GetKind() == kOutputChain; }
  bool IsAudio() const { return m_mediaType == EMediaType::kAudio; }
  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  EMediaType GetMediaType() const { return m_mediaType; }
  void SetMediaType(EMediaType type) { m_mediaType = type; }
  int GetColor() const { return m_color; }
  void SetColor(int color) { m_color = color; }
  int GetHre() const { return m_hre; }
  void SetHre(int value) { m_hre = value; }
  bool IsFolded() const { return m_folded; }
  bool IsLocked() const { return m_locked; }
  bool IsMuted() const { return m_mute; }
  bool GetMuteBeforeSolo() const { return m_muteBeforeSolo; }
  void SetMuteBeforeSolo(bool mute) { m_muteBeforeSolo = mute; }
  bool IsSolo() const { return m_solo; }
  void SetSoloFlag(bool solo) { m_solo = solo; }
  bool IsInTimeSelection() const { return m_timeSelection != 0; }
  void SetInTimeSelection(bool in) { m_timeSelection = in ? 1 : 0; }
  TEnvelopeSet& Envelopes() { return m_envelopes; }
  float GetGain() const { return m_gain.load(std::memory_order_relaxed); }
  float ExchangeGain(float gain) { return m_gain.exchange(gain, std::memory_order_relaxed); }
  float GetPan() const { return m_pan.load(std::memory_order_relaxed); }
  float ExchangePan(float pan) { return m_pan.exchange(pan, std::memory_order_relaxed); }
  int GetPanMode() const { return m_panMode.load(std::memory_order_relaxed); }
  int ExchangePanMode(int mode) { return m_panMode.exchange(mode, std::memory_order_relaxed); }
  const TDispatch& GetDispatch() const { return m_dispatch; }
  void SetDispatch(const TDispatch& dispatch) { m_dispatch = dispatch; }
  int GetIndex() const { return m_index; }
  void SetIndex(int index) { m_index = index; }
  int GetRoutingMode() const { return m_routingMode; }
  void SetRoutingMode(int mode) { m_routingMode = mode; }
  int GetPairLink() const { return m_pairLink; }
  static constexpr int kMidOfPair = 4;
  static constexpr int kSideOfPair = 5;
  bool IsOfMidSidePair() const { return m_pairLink == kMidOfPair || m_pairLink == kSideOfPair; }
  void SetPairLink(int link) { m_pairLink = link; }
  int GetRoutingLink() const { return m_routingLink; }
  void SetRoutingLink(int link) { m_routingLink = link; }
  int GetRoutedInCount() const { return m_routedInCount; }
  void SetRoutedInCount(int count) { m_routedInCount = count; }

private:
  TMontage* m_montage;
  QString m_name;
  EMediaType m_mediaType = EMediaType::kAudio;
  int m_color = 0;
  int m_hre = 1;
  bool m_folded = false;
  bool m_locked = false;
  bool m_muteBeforeSolo = false;
  bool m_solo = false;
  quint8 m_timeSelection = 0;
  TEnvelopeSet m_envelopes;
  std::atomic<float> m_gain{1.0f};
  std::atomic<float> m_pan{1.0f};
  std::atomic<int> m_panMode{1};
  TDispatch m_dispatch = kDefaultDispatch;
  int m_index = 0;
  int m_routingMode = 0; // 0 the output, 1 the track above only, 2 both
  int m_pairLink = 0;    // 0 none, 4 the mid, 5 the side track of a pair
  int m_routingLink = 0;
  int m_routedInCount = 0;
  bool m_mute = false;
};
