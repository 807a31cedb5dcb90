/*
 * Checks how a list of collected MIDI words is turned into the message of a control.
 * AnalyseLearnedMessages gets the words oldest first, what the parameter requires, the control's
 * current values, and a set of values that is both its start and its result. It answers whether
 * the message is new, the same as the current one, or none, and in the last case leaves the start
 * values alone. A message kind is one number: the status in the low byte, the value encoding in
 * the next, and the address layout above them. The same codes make up the lists of kinds offered
 * for each requirement.
 */
#include "engine/remote/MidiLearning.h"

#include <gtest/gtest.h>

#include <vector>

using MidiLearning::AnalyseLearnedMessages;
using MidiLearning::ELearnResult;
using MidiLearning::KindCode;
using R = EControlRequirement;

namespace {

// Channels count from 0 and go into the low four bits of the status, so channel 4 makes 0xB4.
std::uint32_t Cc(int controller, int value, int channel = 0)
{
  return MidiWord::Make(0xB0 | std::uint32_t(channel), std::uint32_t(controller), std::uint32_t(value));
}
// Velocity 0 makes the note on that stands for a release.
std::uint32_t Note(int note, int velocity, int channel = 0)
{
  return MidiWord::Make(0x90 | std::uint32_t(channel), std::uint32_t(note), std::uint32_t(velocity));
}

// The values a learning starts from: those of the selected message kind.
TMidiControlValues StartOf(std::uint32_t code)
{
  TMidiControlValues start;
  MidiLearning::SetKind(start, code);
  return start;
}

// Rows that expect kNone stop after the result, because the fields behind it are not compared for
// them.
struct TLearnCase
{
  const char* what;
  R requirement;
  std::uint32_t startCode;
  // The order matters: switches and NRPNs spread over several controllers are recognised by their
  // sequence.
  std::vector<std::uint32_t> messages; // oldest first
  ELearnResult result;
  std::uint32_t code = 0; // the learned message kind
  int channel = 0;
  int address = -1;
  int minimum = 0;
  int midpoint = -1;
  int maximum = 127;
};

} // namespace

// What the controller sent when the control moved becomes the control's
// message, by the requirement of its parameter.
TEST(MidiLearning, TheNewestMessagesBecomeTheControlsMessage)
{
  // Channel 3 with data bytes 16 and 64. Only the channel is kept from it; the learned range is
  // that of any wheel, 0 to 16383 with the centre at 8192.
  const std::uint32_t bend = MidiWord::Make(0xE3, 0x10, 0x40);
  // Addresses pack what identifies the message. The HUI pair 15 = 3, 47 = 0x42 is zone 3 and port
  // 2, as 64 in the second value marks the press: 3 * 256 + 2. The JL-Cooper switch presses on
  // controller 21 and releases on 20, and the lower one is stored: 20 * 256 + 5. A 14-bit fader
  // packs both controllers, 7 * 256 + 39, and its range grows to 127 * 128 + 127 = 16383. An NRPN
  // takes 99 as the high and 98 as the low seven bits: 1 and 2 give 128 + 2.
  const TLearnCase cases[] = {
      {"a note for a trigger", R::kTrigger, 0x90, {Note(60, 100, 2)}, ELearnResult::kNew, 0x90, 2, 60},
      {"its release is passed over",
       R::kTrigger,
       0x90,
       {Note(61, 90), Note(61, 0)},
       ELearnResult::kNew,
       0x90,
       0,
       61},
      {"a note off ends it",
       R::kTrigger,
       0x90,
       {Note(61, 90), MidiWord::Make(0x80, 61, 0)},
       ELearnResult::kNone},
      {"a program change for a trigger",
       R::kTrigger,
       0xB0,
       {MidiWord::Make(0xC1, 12, 0)},
       ELearnResult::kNew,
       0xC0,
       1,
       12},
      {"no program change for an on/off trigger",
       R::kOnOffTrigger,
       0x90,
       {MidiWord::Make(0xC0, 12, 0)},
       ELearnResult::kNone},
      {"a note for a fader is no message", R::kAbsoluteValues, 0xB0, {Note(60, 100)}, ELearnResult::kNone},
      {"a plain controller button", R::kTrigger, 0x90, {Cc(20, 127)}, ELearnResult::kNew, 0xB0, 0, 20},
      {"a HUI switch: zone then port",
       R::kTrigger,
       0x200B0,
       {Cc(15, 3), Cc(47, 0x42)},
       ELearnResult::kNew,
       0x200B0,
       0,
       3 * 256 + 2},
      {"a JL-Cooper switch",
       R::kOnOffTrigger,
       0xB0,
       {Cc(21, 5), Cc(20, 5)},
       ELearnResult::kNew,
       0x400B0,
       0,
       20 * 256 + 5},
      {"an NRPN button, closed by the null selection",
       R::kTrigger,
       0x100B0,
       {Cc(99, 0), Cc(98, 5), Cc(6, 127), Cc(99, 127), Cc(98, 127)},
       ELearnResult::kNew,
       0x100B0,
       0,
       5 << 16 | 6},
      {"an NRPN of the null number is not learned",
       R::kTrigger,
       0x100B0,
       {Cc(99, 127), Cc(98, 127), Cc(6, 1)},
       ELearnResult::kNone},
      {"a knob for relative values",
       R::kRelativeValues,
       0x3B0,
       {Cc(16, 65), Cc(16, 66)},
       ELearnResult::kNew,
       0x3B0,
       0,
       16,
       0,
       64,
       127},
      {"a fader", R::kAbsoluteValues, 0xB0, {Cc(7, 10, 4)}, ELearnResult::kNew, 0xB0, 4, 7, 0, 0, 127},
      {"a 14-bit fader",
       R::kAbsoluteValues,
       0xB0,
       {Cc(7, 10), Cc(39, 20)},
       ELearnResult::kNew,
       0xB0,
       0,
       7 * 256 + 39,
       0,
       0,
       16383},
      {"a 14-bit fader with a midpoint",
       R::kAbsoluteWithMidpoint,
       0x1B0,
       {Cc(7, 10), Cc(39, 20)},
       ELearnResult::kNew,
       0x1B0,
       0,
       7 * 256 + 39,
       0,
       8192,
       16383},
      {"an NRPN fader",
       R::kAbsoluteValues,
       0x100B0,
       {Cc(99, 1), Cc(98, 2), Cc(6, 64)},
       ELearnResult::kNew,
       0x100B0,
       0,
       (128 + 2) << 16 | 6,
       0,
       0,
       127},
      {"a wheel for a fader",
       R::kAbsoluteValues,
       0xB0,
       {bend},
       ELearnResult::kNew,
       0xE0,
       3,
       0,
       0,
       8192,
       16383},
      {"a wheel with a midpoint",
       R::kAbsoluteWithMidpoint,
       0x1B0,
       {bend},
       ELearnResult::kNew,
       0x1E0,
       3,
       0,
       0,
       8192,
       16383},
      {"no wheel for a trigger", R::kTrigger, 0x90, {bend}, ELearnResult::kNone},
      {"nothing collected", R::kTrigger, 0x90, {}, ELearnResult::kNone},
  };
  for (const TLearnCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the status is set, so the messages learned below differ from the current one and count
    // as new.
    TMidiControlValues current;
    current.status = 0x90;
    // Begins with the kind selected in the row. The relative knob keeps the value encoding of that
    // start, 3.
    TMidiControlValues learned = StartOf(c.startCode);
    const ELearnResult result = AnalyseLearnedMessages(c.messages, c.requirement, current, learned);
    // Ends the test at the first wrong result, since the checks below depend on which of the two
    // outcomes it was.
    ASSERT_EQ(result, c.result);
    if (result == ELearnResult::kNone) {
      EXPECT_EQ(learned, StartOf(c.startCode)) << "nothing learned changes nothing";
      continue;
    }
    EXPECT_EQ(KindCode(learned), c.code);
    EXPECT_EQ(int(learned.channel), c.channel);
    EXPECT_EQ(learned.address, c.address);
    EXPECT_EQ(learned.minimum, c.minimum);
    EXPECT_EQ(learned.midpoint, c.midpoint);
    EXPECT_EQ(learned.maximum, c.maximum);
  }
}

TEST(MidiLearning, TheControlsOwnMessageAgainIsNoChange)
{
  TMidiControlValues current = StartOf(0x90);
  current.address = 60;
  current.channel = 2;
  TMidiControlValues learned = StartOf(0x90);
  // Velocity 1 plays no part in the comparison: kind, note and channel decide, and here all three
  // agree.
  EXPECT_EQ(AnalyseLearnedMessages(std::vector{Note(60, 1, 2)}, R::kTrigger, current, learned),
            ELearnResult::kSame);
  // The call above wrote its result into learned, so the start values have to be made afresh.
  learned = StartOf(0x90);
  EXPECT_EQ(AnalyseLearnedMessages(std::vector{Note(60, 1, 3)}, R::kTrigger, current, learned),
            ELearnResult::kNew)
      << "another channel";
}

// Every kind the editor offers is one the learning can give back, and the
// lists are those of each requirement.
TEST(MidiLearning, EachRequirementOffersItsMessageKinds)
{
  // The order counts as well as the content. An on/off trigger offers what a trigger does except
  // the program change 0xC0, which has no "off". Relative values offer three value encodings, each
  // for a plain controller and for an NRPN; a midpoint adds pitch bend to those six.
  const std::pair<R, std::vector<std::uint32_t>> kinds[] = {
      {R::kTrigger, {0x90, 0x200B0, 0x400B0, 0x100B0, 0xB0, 0xC0}},
      {R::kOnOffTrigger, {0x90, 0x200B0, 0x400B0, 0x100B0, 0xB0}},
      {R::kRelativeValues, {0x1B0, 0x2B0, 0x3B0, 0x101B0, 0x102B0, 0x103B0}},
      {R::kAbsoluteValues, {0xB0, 0x100B0, 0xE0}},
      {R::kAbsoluteWithMidpoint, {0x1B0, 0x2B0, 0x3B0, 0x101B0, 0x102B0, 0x103B0, 0x1E0}},
      {R::kNone, {}},
  };
  for (const auto& [requirement, codes] : kinds) {
    std::vector<std::uint32_t> offered;
    for (const MidiLearning::TMessageKind& kind : MidiLearning::MessageKinds(requirement))
      offered.push_back(kind.code);
    EXPECT_EQ(offered, codes) << int(requirement);
  }
  EXPECT_STREQ(MidiLearning::MessageKinds(R::kAbsoluteWithMidpoint).back().text,
               "Pitch bend (linear mapping)");
}
