/*
 * Checks how a channel count and a packed speaker layout become an arrangement type, how the same
 * two inputs fill a speaker record, and which bus mask belongs to a type. The first two tests pack
 * their layouts with one helper, so they rely on its channel order. The tests share no state and
 * can run in any order.
 */
#include "engine/plugins/host/SpeakerArrangements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A layout from the codes of its channels, channel 0 first.
std::uint32_t Layout(std::initializer_list<int> codes)
{
  std::uint32_t layout = 0;
  int shift = 0;
  for (int code : codes) {
    // Channel n takes bits 4n to 4n + 3, so the codes 0, 1, 2 give 0x210. A code above 15 would
    // spill into the next channel, and a ninth code would shift by 32, which is undefined for a
    // 32-bit value.
    layout |= std::uint32_t(code) << shift;
    shift += 4;
  }
  return layout;
}

} // namespace

// The order of the channels counts, not just the set of speakers: L, R, C, S is 10, but L, R, S, C
// is user defined. Some sets have two accepted orders, such as L, R, Ls, Rs with the LFE third or
// last, both 13.
TEST(SpeakerArrangementsTest, TypesFollowTheChannelCountAndTheLayout)
{
  enum
  {
    L = kSpeakerLeft,
    R = kSpeakerRight,
    C = kSpeakerCentre,
    LFE = kSpeakerLfe,
    S = kSpeakerSurround,
    Ls = kSpeakerLeftSurround,
    Rs = kSpeakerRightSurround,
    U = kSpeakerUnknown
  };
  struct
  {
    int channels;
    std::uint32_t layout;
    int type;
  } cases[] = {
      {1, kLayoutUnknown, 0},
      {2, kLayoutUnknown, 1},
      {6, 0, 0},
      {3, Layout({L, R, S}), 7},
      {3, Layout({L, R, LFE}), 5},
      {3, Layout({L, R, C}), 6},
      {3, kLayoutUnknown, kArrangementUserDefined},
      {4, Layout({L, R, Ls, Rs}), 11},
      {4, Layout({L, R, LFE, S}), 9},
      {4, Layout({L, R, C, S}), 10},
      {4, Layout({L, R, C, LFE}), 8},
      {4, Layout({L, R, S, C}), kArrangementUserDefined},
      {5, Layout({L, R, LFE, Ls, Rs}), 13},
      {5, Layout({L, R, Ls, Rs, LFE}), 13},
      {5, Layout({L, R, C, Ls, Rs}), 14},
      {5, Layout({L, R, Ls, Rs, C}), 14},
      {5, Layout({L, R, C, LFE, S}), 12},
      {6, Layout({L, R, C, LFE, Ls, Rs}), 15},
      {6, Layout({L, R, Ls, Rs, C, LFE}), 15},
      {6, Layout({L, R, C, Ls, Rs, LFE}), kArrangementUserDefined},
      {7, Layout({L, R, C, LFE, Ls, Rs, S}), kArrangementUserDefined},
      {8, Layout({L, R, C, LFE, Ls, Rs, S, U}), 24},
      {8, 0x77777777u, 24},
      {7, 0x7777777u, kArrangementUserDefined},
      {2, Layout({R, L}), kArrangementUserDefined},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ArrangementTypeOf(c.channels, c.layout), c.type) << c.channels << " " << std::hex << c.layout;
}

TEST(SpeakerArrangementsTest, TheRecordNamesAndPlacesEverySpeaker)
{
  EXPECT_EQ(sizeof(TSpeakerArrangement), 904u);
  // Packs to 0x97653210. Code 4 is skipped, so rows below match by channel, not by code: channel 4
  // holds code 5 and must come out as Ls.
  const std::uint32_t surround = Layout({0, 1, 2, 3, 5, 6, 7, 9});
  TSpeakerArrangement arrangement = MakeSpeakerArrangement(8, surround);
  const QbxSpeakerArrangement* record = arrangement.Record();
  EXPECT_EQ(record->type, 24);
  EXPECT_EQ(record->channelCount, 8);
  struct
  {
    const char* name;
    int type;
    // Azimuths are in radians with straight ahead at pi/2; the surrounds lie behind, at negative
    // angles. The LFE has no direction and is marked by 10, 10 and radius 0.
    float azimuth, elevation, radius;
  } expected[] = {
      {"L", 1, float(3 * M_PI / 4), 0, 1},
      {"R", 2, float(M_PI / 4), 0, 1},
      {"C", 3, float(M_PI / 2), 0, 1},
      {"LFE", 4, 10.0f, 10.0f, 0},
      {"Ls", 5, float(-3 * M_PI / 4), 0, 1},
      {"Rs", 6, float(-M_PI / 4), 0, 1},
      {"?", 0x7FFFFFFF, 0, 0, 1},
      {"", 0, 0, 0, 0},
  };
  for (int c = 0; c < 8; ++c) {
    const QbxSpeakerProperties* speaker = record->speaker(c);
    EXPECT_STREQ(speaker->name, expected[c].name) << c;
    EXPECT_EQ(speaker->type, expected[c].type) << c;
    EXPECT_FLOAT_EQ(speaker->azimuth, expected[c].azimuth) << c;
    EXPECT_EQ(speaker->elevation, expected[c].elevation) << c;
    EXPECT_EQ(speaker->radius, expected[c].radius) << c;
  }

  // One channel is "M", straight ahead; what lies behind the channels stays
  // zero.
  arrangement = MakeSpeakerArrangement(1, kLayoutUnknown);
  EXPECT_EQ(arrangement.Record()->type, 0);
  EXPECT_STREQ(arrangement.Record()->speaker(0)->name, "M");
  EXPECT_EQ(arrangement.Record()->speaker(0)->type, 0);
  EXPECT_FLOAT_EQ(arrangement.Record()->speaker(0)->azimuth, float(M_PI / 2));
  // Starts just past the single speaker and stops at the first byte that isn't zero.
  for (std::size_t i = QbxSpeakerArrangement::byteSize(1); i < TSpeakerArrangement::kBytes; ++i)
    ASSERT_EQ(arrangement.bytes[i], 0) << i;
}

TEST(SpeakerArrangementsTest, BusMasksOfTheArrangementTypes)
{
  EXPECT_EQ(SpeakerMaskOfArrangement(0), 0x80000u);
  EXPECT_EQ(SpeakerMaskOfArrangement(1), 0x3u);
  EXPECT_EQ(SpeakerMaskOfArrangement(15), 0x3Fu);
  // Eight bits for eight channels, with bit 3 left out.
  EXPECT_EQ(SpeakerMaskOfArrangement(24), 0x1F7u);
  EXPECT_EQ(SpeakerMaskOfArrangement(28), 0x6F03Fu);
  EXPECT_EQ(SpeakerMaskOfArrangement(29), 0u);
  EXPECT_EQ(SpeakerMaskOfArrangement(kArrangementUserDefined), 0u);
}
