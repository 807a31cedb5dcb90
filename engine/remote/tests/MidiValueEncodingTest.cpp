/*
 * Checks the arithmetic between MIDI values and parameter values, then the words and the
 * descriptions made from a control. MidiToValue handles what a controller sends, and ValueToMidi
 * with BuildMidiMessages handles feedback: first the number within the control's range, then the
 * words that carry it. The value encoding decides how a number relates to the midpoint, and the
 * address layout decides how many words are needed and which controllers they use. The functions
 * depend only on their arguments, so the tables can be read row by row.
 */
#include "engine/remote/MidiValueEncodings.h"

#include <gtest/gtest.h>

using namespace MidiValueEncoding;
using K = EControlRequirement;

namespace {

// The address is a plain controller 7 unless a test replaces it. The midpoint stands between
// minimum and maximum in the argument order and matters only to kinds that have one.
TMidiControlValues Range(std::uint32_t encoding, int minimum, int midpoint, int maximum,
                         std::uint32_t status = 0xB0)
{
  TMidiControlValues values;
  values.status = status;
  values.valueEncoding = encoding;
  values.address = 7;
  values.minimum = minimum;
  values.midpoint = midpoint;
  values.maximum = maximum;
  return values;
}

struct TToValue
{
  const char* what;
  TMidiControlValues control;
  // Tells whether the control sends steps. A relative parameter driven by a control that does not
  // is refused.
  bool sendsRelative;
  K kind;
  int midi;
  // False means that the value is not to be used; the number returned with it is still compared.
  bool ok;
  double value;
};

} // namespace

TEST(MidiValueEncoding, MidiValuesBecomeParameterValuesByEncodingAndKind)
{
  const TMidiControlValues knob = Range(1, 0, 64, 127);
  // Steps count from the midpoint 64: 67 is +3 in encodings 1 and 2, but in encoding 3 it is 64 -
  // 67 = -3, and 3 is +3. Absolute values are (25 - 0) / (100 - 0) = 0.25, and 0 in a range of 10
  // to 20 gives -1, unclamped. With a midpoint each side is scaled alone: 32 of 64 gives 0.25, and
  // 12800 in 0 to 16383 is still 0.5. A midpoint at the top turns the scale round, so 40 of 100
  // gives 0.6. An empty range gives 1 without dividing by its width.
  const TToValue cases[] = {
      {"relative, linear", Range(1, 0, 64, 127), true, K::kRelativeValues, 67, true, 3},
      {"relative, binary offset above", Range(2, 0, 64, 127), true, K::kRelativeValues, 67, true, 3},
      {"relative, binary offset below", Range(2, 0, 64, 127), true, K::kRelativeValues, 61, true, -3},
      {"relative, binary offset zero", Range(2, 0, 64, 127), true, K::kRelativeValues, 0, true, 0},
      {"relative, two's complement up", Range(3, 0, 64, 127), true, K::kRelativeValues, 3, true, 3},
      {"relative, two's complement down", Range(3, 0, 64, 127), true, K::kRelativeValues, 67, true, -3},
      {"relative, two's complement centre", Range(3, 0, 64, 127), true, K::kRelativeValues, 64, true, 0},
      {"relative, no encoding", Range(0, 0, 64, 127), true, K::kRelativeValues, 67, false, -1},
      {"empty range", Range(1, 5, 5, 5), false, K::kAbsoluteValues, 9, true, 1.0},
      {"trigger pressed", knob, false, K::kTrigger, 127, true, 1.0},
      {"trigger released", knob, false, K::kTrigger, 0, false, 0},
      {"on/off released", knob, false, K::kOnOffTrigger, 0, true, 0.0},
      {"on/off pressed", knob, false, K::kOnOffTrigger, 1, true, 1.0},
      {"relative kind from an absolute control", knob, false, K::kRelativeValues, 10, false, -1},
      {"absolute", Range(0, 0, 0, 100), false, K::kAbsoluteValues, 25, true, 0.25},
      {"absolute, not clamped", Range(0, 10, 0, 20), false, K::kAbsoluteValues, 0, true, -1.0},
      {"midpoint linear: centre", knob, false, K::kAbsoluteWithMidpoint, 64, true, 0.5},
      {"midpoint linear: bottom", knob, false, K::kAbsoluteWithMidpoint, 0, true, 0.0},
      {"midpoint linear: top", knob, false, K::kAbsoluteWithMidpoint, 127, true, 1.0},
      {"midpoint linear: below", knob, false, K::kAbsoluteWithMidpoint, 32, true, 0.25},
      {"midpoint linear, centre at the bottom", Range(1, 0, 0, 100), false, K::kAbsoluteWithMidpoint, 40,
       true, 0.4},
      {"midpoint linear, centre at the top", Range(1, 0, 100, 100), false, K::kAbsoluteWithMidpoint, 40, true,
       0.6},
      {"pitch-bend fader centre", Range(1, 0, 12800, 16383, 0xE0), false, K::kAbsoluteWithMidpoint, 12800,
       true, 0.5},
      {"binary offset: above", Range(2, 0, 64, 127), false, K::kAbsoluteWithMidpoint, 127, true, 1.0},
      {"binary offset: zero is the centre", Range(2, 0, 64, 127), false, K::kAbsoluteWithMidpoint, 0, true,
       0.5},
      {"binary offset: below", Range(2, 0, 64, 127), false, K::kAbsoluteWithMidpoint, 32, true, 0.25},
      {"two's complement: below centre is above half", Range(3, 0, 64, 127), false, K::kAbsoluteWithMidpoint,
       63, true, 1.0},
      {"two's complement: above centre", Range(3, 0, 64, 127), false, K::kAbsoluteWithMidpoint, 127, true,
       0.5 - 0.5 * 63 / 63},
      {"two's complement, narrow", Range(3, 0, 1, 127), false, K::kAbsoluteWithMidpoint, 0, true, 1.0},
      {"midpoint, no encoding", Range(0, 0, 64, 127), false, K::kAbsoluteWithMidpoint, 10, false, 0},
      {"no kind", knob, false, K::kNone, 10, false, -1},
  };
  for (const TToValue& c : cases) {
    // Starts as the opposite of what is expected, so a path that forgets to set it fails.
    bool ok = !c.ok;
    const double value = MidiToValue(c.control, c.sendsRelative, c.kind, c.midi, ok);
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_NEAR(value, c.value, 1e-9) << c.what;
  }
}

TEST(MidiValueEncoding, ParameterValuesBecomeMidiValuesWithinTheRange)
{
  // Triggers know two results, the maximum for a value above 0 and the minimum for 0, so 0.3 gives
  // 127. Unlike the other direction this one clamps: 1.7 ends at 100. A relative parameter has no
  // position to show and gets the midpoint. An empty range gives its minimum, and a control with
  // status 0 gives 0.
  struct TCase
  {
    const char* what;
    TMidiControlValues control;
    K kind;
    double value;
    int midi;
  } const cases[] = {
      {"trigger on", Range(0, 0, 0, 127), K::kTrigger, 0.3, 127},
      {"trigger off", Range(0, 10, 0, 127), K::kOnOffTrigger, 0, 10},
      {"absolute", Range(0, 0, 0, 100), K::kAbsoluteValues, 0.254, 25},
      {"absolute clamped", Range(0, 0, 0, 100), K::kAbsoluteValues, 1.7, 100},
      {"midpoint linear centre", Range(1, 0, 64, 127), K::kAbsoluteWithMidpoint, 0.5, 64},
      {"midpoint linear bottom", Range(1, 0, 64, 127), K::kAbsoluteWithMidpoint, 0.0, 0},
      {"midpoint linear top", Range(1, 0, 64, 127), K::kAbsoluteWithMidpoint, 1.0, 127},
      {"midpoint linear, centre at the top", Range(1, 0, 100, 100), K::kAbsoluteWithMidpoint, 0.6, 40},
      {"binary offset below", Range(2, 0, 64, 127), K::kAbsoluteWithMidpoint, 0.25, 32},
      {"binary offset above", Range(2, 0, 64, 127), K::kAbsoluteWithMidpoint, 1.0, 127},
      {"two's complement above", Range(3, 0, 64, 127), K::kAbsoluteWithMidpoint, 1.0, 63},
      {"two's complement below", Range(3, 0, 64, 127), K::kAbsoluteWithMidpoint, 0.0, 127},
      {"relative kind, linear", Range(1, 0, 64, 127), K::kRelativeValues, 0.5, 64},
      {"no encoding", Range(0, 0, 64, 127), K::kAbsoluteWithMidpoint, 0.7, 0},
      {"empty range", Range(1, 9, 9, 9), K::kAbsoluteValues, 0.7, 9},
      {"no message", Range(1, 0, 64, 127, 0), K::kAbsoluteValues, 0.7, 0},
      {"no kind", Range(1, 0, 64, 127), K::kNone, 0.7, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ValueToMidi(c.control, c.kind, c.value), c.midi) << c.what;

  // A HUI switch carries a state and no level, so "on" is 1 even though the range ends at 127.
  TMidiControlValues hui = Range(0, 0, 0, 127);
  hui.addressEncoding = Remote::kHuiSwitch;
  EXPECT_EQ(ValueToMidi(hui, K::kTrigger, 0.2), 1);
  EXPECT_EQ(ValueToMidi(hui, K::kTrigger, 0), 0);
}

TEST(MidiValueEncoding, BinaryOffsetAndTwosComplementAreEachOthersInverseAroundTheMidpoint)
{
  for (std::uint32_t encoding : {1u, 2u, 3u}) {
    const TMidiControlValues control = Range(encoding, 0, 64, 127);
    // Begins at 1 because encoding 2 reads 0 as the centre, and the centre goes back as 64. All
    // other values have to return exactly, although they pass through a double.
    for (int midi = 1; midi <= 127; ++midi) {
      bool ok = false;
      const double value = MidiToValue(control, false, K::kAbsoluteWithMidpoint, midi, ok);
      ASSERT_TRUE(ok);
      EXPECT_EQ(ValueToMidi(control, K::kAbsoluteWithMidpoint, value), midi)
          << "encoding " << encoding << " value " << midi;
    }
  }
}

TEST(MidiValueEncoding, FeedbackMessagesForEveryAddressLayout)
{
  using W = std::vector<std::uint32_t>;
  auto words = [](const TMidiMessages& messages) {
    // Only the first count words belong to the message; the array behind them is larger.
    return W(messages.words.begin(), messages.words.begin() + messages.count);
  };
  auto cc = [](int channel, int d1, int d2) { return MidiWord::Make(0xB0 | channel, d1, d2); };

  TMidiControlValues plain = Range(0, 0, 0, 127);
  plain.channel = 5;
  EXPECT_EQ(words(BuildMidiMessages(plain, 100)), W({cc(5, 7, 100)}));

  // Two controllers carry seven bits each, the high ones first: 1300 = 10 * 128 + 20 goes out as
  // 10 on controller 7 and 20 on 39.
  TMidiControlValues pair = Range(1, 0, 8192, 16383);
  pair.address = 7 * 256 + 39;
  EXPECT_EQ(words(BuildMidiMessages(pair, 1300)), W({cc(0, 7, 10), cc(0, 39, 20)}));

  // Pitch bend needs one word and puts the low bits first, the reverse of the pair above: 300 = 2
  // * 128 + 44 gives 44, then 2.
  TMidiControlValues bend = Range(1, 0, 8192, 16383, 0xE0);
  bend.channel = 2;
  EXPECT_EQ(words(BuildMidiMessages(bend, 300)), W({MidiWord::Make(0xE2, 300 & 127, 300 / 128)}));

  TMidiControlValues note = Range(0, 0, 0, 127, 0x90);
  note.address = 60;
  EXPECT_EQ(words(BuildMidiMessages(note, 127)), W({MidiWord::Make(0x90, 60, 127)}));

  // Number and value are both 300, so each splits into 2 and 44. Controllers 99 and 98 select the
  // number, 6 and 38 carry the value, and 127 on both selectors closes it, so that later data
  // entry does not change this parameter.
  TMidiControlValues nrpn = Range(1, 0, 8192, 16383);
  nrpn.addressEncoding = Remote::kNrpn;
  nrpn.address = 300 * 65536 + 6 * 256 + 38;
  EXPECT_EQ(words(BuildMidiMessages(nrpn, 300)), W({cc(0, 99, 300 / 128), cc(0, 98, 300 & 127), cc(0, 6, 2),
                                                    cc(0, 38, 300 & 127), cc(0, 99, 127), cc(0, 98, 127)}));

  // The zone has to go first on controller 15, as the port on 47 refers to it. Adding 64 to the
  // port means "on".
  TMidiControlValues hui = Range(0, 0, 0, 1);
  hui.addressEncoding = Remote::kHuiSwitch;
  hui.address = 3 * 256 + 5;
  EXPECT_EQ(words(BuildMidiMessages(hui, 1)), W({cc(0, 15, 3), cc(0, 47, 64 + 5)}));
  EXPECT_EQ(words(BuildMidiMessages(hui, 0)), W({cc(0, 15, 3), cc(0, 47, 5)}));

  // The state lies in the controller number, 81 for on and 80 for off; the value is the switch
  // itself, 12 in both cases.
  TMidiControlValues jl = Range(0, 0, 0, 1);
  jl.addressEncoding = Remote::kJlCooperSwitch;
  jl.address = 80 * 256 + 12;
  EXPECT_EQ(words(BuildMidiMessages(jl, 1)), W({cc(0, 81, 12)}));
  EXPECT_EQ(words(BuildMidiMessages(jl, 0)), W({cc(0, 80, 12)}));

  // Without a status there is no message, and the count is 0.
  EXPECT_EQ(BuildMidiMessages(Range(0, 0, 0, 127, 0), 5).count, 0);
}

TEST(MidiValueEncoding, DescriptionsNameTheMessage)
{
  // An address of -1 means no message, so there is nothing to describe.
  EXPECT_EQ(DescribeMidiMessage(0xB0, -1, 0, 0), "");
  // Channels are stored from 0 and shown from 1. Switches, and HUI zones too, are raised by one as
  // well, so 12 reads 13 and zone 3 reads "Region 4"; controller, note and NRPN numbers are shown
  // as stored.
  EXPECT_EQ(DescribeMidiMessage(0xB0, 81 * 256 + 12, Remote::kJlCooperSwitch, 1), "Ch 2 Switch 81-13");
  EXPECT_EQ(DescribeMidiMessage(0xB0, 3 * 256 + 5, Remote::kHuiSwitch, 0), "Ch 1 Region 4 Switch 6");
  EXPECT_EQ(DescribeMidiMessage(0xB0, 5 * 65536 + 6, Remote::kNrpn, 0), "Parameter #5 Ch 1 CC 6");
  EXPECT_EQ(DescribeMidiMessage(0x90, 60, 0, 9), "Ch 10 Note 60");
  EXPECT_EQ(DescribeMidiMessage(0xE0, 0, 0, 0), "Ch 1 Pitch Bend");
  // A status outside the kinds handled here gives an empty text even with a valid address.
  EXPECT_EQ(DescribeMidiMessage(0xA0, 60, 0, 0), "");
}
