/*
 * Translates the element's packed layout code into what each plug-in standard wants.
 * MakeSpeakerArrangement fills a version 2 record: ArrangementTypeOf picks its type from the
 * codes, then each channel's code selects a row of the speaker table. SpeakerMaskOfArrangement
 * starts from such a type and looks up the bus mask of version 3 plug-ins. The tables are
 * constant, so the functions share no changing state and need no order of calls.
 */
#include "engine/plugins/host/SpeakerArrangements.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct TSpeaker
{
  const char* name;
  std::int32_t type;
  // In radians, counter-clockwise from the right: R at pi/4, C straight ahead at pi/2, L at
  // 3*pi/4, S behind at -pi/2.
  float azimuth;
  float elevation;
  float radius;
};

constexpr float kPi = float(M_PI);

// By layout code; codes 8 to 15 give an empty entry.
const TSpeaker kSpeakers[8] = {
    {"L", 1, 3 * kPi / 4, 0, 1}, {"R", 2, kPi / 4, 0, 1},    {"C", 3, kPi / 2, 0, 1},
    {"LFE", 4, 10.0f, 10.0f, 0}, {"S", 9, -kPi / 2, 0, 1},   {"Ls", 5, -3 * kPi / 4, 0, 1},
    {"Rs", 6, -kPi / 4, 0, 1},   {"?", 0x7FFFFFFF, 0, 0, 1},
};

// The type of a layout that starts with left and right, by the codes that
// follow them.
int TypeAfterLeftRight(int channels, std::uint32_t layout)
{
  auto code = [layout](int channel) { return SpeakerCodeOf(layout, channel); };
  // Compares the codes from channel 2 on and looks at no more channels than the list has entries,
  // so each case must list exactly channels - 2 codes.
  auto are = [&](std::initializer_list<int> codes) {
    int channel = 2;
    for (int c : codes)
      if (code(channel++) != c)
        return false;
    return true;
  };
  switch (channels) {
  case 1:
    return 0;
  case 2:
    return 1;
  case 3:
    return are({kSpeakerSurround}) ? 7
           : are({kSpeakerLfe})    ? 5
           : are({kSpeakerCentre}) ? 6
                                   : kArrangementUserDefined;
  case 4:
    if (are({kSpeakerLeftSurround, kSpeakerRightSurround}))
      return 11;
    if (are({kSpeakerLfe, kSpeakerSurround}))
      return 9;
    if (are({kSpeakerCentre, kSpeakerSurround}))
      return 10;
    if (are({kSpeakerCentre, kSpeakerLfe}))
      return 8;
    return kArrangementUserDefined;
  case 5:
    // The LFE may come before or after the surround pair; both orders give the same type.
    if (are({kSpeakerLfe, kSpeakerLeftSurround, kSpeakerRightSurround}) ||
        are({kSpeakerLeftSurround, kSpeakerRightSurround, kSpeakerLfe}))
      return 13;
    if (are({kSpeakerCentre, kSpeakerLeftSurround, kSpeakerRightSurround}) ||
        are({kSpeakerLeftSurround, kSpeakerRightSurround, kSpeakerCentre}))
      return 14;
    if (are({kSpeakerCentre, kSpeakerLfe, kSpeakerSurround}))
      return 12;
    return kArrangementUserDefined;
  case 6:
    if (are({kSpeakerCentre, kSpeakerLfe, kSpeakerLeftSurround, kSpeakerRightSurround}) ||
        are({kSpeakerLeftSurround, kSpeakerRightSurround, kSpeakerCentre, kSpeakerLfe}))
      return 15;
    return kArrangementUserDefined;
  case 8:
    return 24;
  default:
    return kArrangementUserDefined;
  }
}

} // namespace

int ArrangementTypeOf(int channels, std::uint32_t layout)
{
  if (layout == 0)
    return 0;
  // Channel 0 is left and channel 1 right. With six channels, 0x653210 reads as codes 2, 3, 5, 6
  // from channel 2 on and gives type 15.
  if ((layout & 0xFF) == 0x10)
    return TypeAfterLeftRight(channels, layout);
  if (channels == 8 && layout == 0x77777777u)
    return 24;
  return kArrangementUserDefined;
}

TSpeakerArrangement MakeSpeakerArrangement(int channels, std::uint32_t layout)
{
  TSpeakerArrangement arrangement;
  // Keeps the speaker writes inside the record and the shift in SpeakerCodeOf at 28 bits or less.
  channels = std::clamp(channels, 0, TSpeakerArrangement::kMaxSpeakers);
  QbxSpeakerArrangement* record = arrangement.Record();
  record->type = ArrangementTypeOf(channels, layout);
  record->channelCount = channels;
  for (int c = 0; c < channels; ++c) {
    QbxSpeakerProperties* speaker = record->speaker(c);
    const int code = SpeakerCodeOf(layout, c);
    if (code >= 8)
      continue;
    TSpeaker s = kSpeakers[code];
    if (code == kSpeakerLeft && channels == 1)
      s = {"M", 0, kPi / 2, 0, 1};
    // The record starts zero-filled, so the byte left out of the copy ends the name.
    std::strncpy(speaker->name, s.name, sizeof speaker->name - 1);
    speaker->type = s.type;
    speaker->azimuth = s.azimuth;
    speaker->elevation = s.elevation;
    speaker->radius = s.radius;
  }
  return arrangement;
}

std::uint64_t SpeakerMaskOfArrangement(int type)
{
  static const std::uint64_t kMasks[29] = {
      0x80000, 0x3,   0x30,  0xC0,  0x600, 0xC,   0x7,   0x103, 0xF,     0x10B,
      0x107,   0x33,  0x10F, 0x3B,  0x37,  0x3F,  0x137, 0x633, 0x13F,   0x63B,
      0xF7,    0x637, 0xFF,  0x63F, 0x1F7, 0x737, 0x1FF, 0x73F, 0x6F03F,
  };
  // Type 15, for instance, gives 0x3F: six bits for six channels.
  return type >= 0 && type < 29 ? kMasks[type] : 0;
}
