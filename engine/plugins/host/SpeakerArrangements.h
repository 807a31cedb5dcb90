#pragma once

#include "foundation/base/plugins/AEffect.h"

#include <array>
#include <cstdint>

// The speaker arrangement offered to a plug-in: the standard's record with
// room for eight speakers (904 bytes), zero-filled before use.
struct alignas(8) TSpeakerArrangement
{
  static constexpr int kMaxSpeakers = 8;
  static constexpr std::size_t kBytes = QbxSpeakerArrangement::kHeaderSize + 8 * sizeof(QbxSpeakerProperties);

  std::array<std::uint8_t, kBytes> bytes{};

  QbxSpeakerArrangement* Record() { return reinterpret_cast<QbxSpeakerArrangement*>(bytes.data()); }
  const QbxSpeakerArrangement* Record() const
  {
    return reinterpret_cast<const QbxSpeakerArrangement*>(bytes.data());
  }
};
static_assert(TSpeakerArrangement::kBytes == 904);

// The channel-layout code of an element: 4 bits per channel, channel 0 in
// the lowest bits; 16 (left, right) when nothing else is known.
constexpr int kLayoutUnknown = 16;
enum ESpeakerCode
{
  kSpeakerLeft = 0,
  kSpeakerRight = 1,
  kSpeakerCentre = 2,
  kSpeakerLfe = 3,
  kSpeakerSurround = 4,
  kSpeakerLeftSurround = 5,
  kSpeakerRightSurround = 6,
  kSpeakerUnknown = 7
};
constexpr int kArrangementUserDefined = -2;

// The code of channel `channel` in a layout.
inline int SpeakerCodeOf(std::uint32_t layout, int channel)
{
  return int((layout >> (4 * channel)) & 0xF);
}

// The standard's arrangement type for `channels` channels with the layout:
// mono, stereo and the surround sets the layout names; -2 (user defined)
// for everything else.
int ArrangementTypeOf(int channels, std::uint32_t layout);

// The arrangement record: type, count and one speaker per channel, named
// and placed by its layout code ("M" for the one channel of a mono layout).
TSpeakerArrangement MakeSpeakerArrangement(int channels, std::uint32_t layout);

// The speaker mask of a bus of version 3 plug-ins for an arrangement type
// 0 to 28; 0 for any other type.
std::uint64_t SpeakerMaskOfArrangement(int type);
