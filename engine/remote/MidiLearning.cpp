/*
 * Works out from the newest MIDI words which message a moved control sends. AnalyseLearnedMessages
 * tries the words from the newest backwards, ReadMessage sorts each by its status, and
 * ReadControlChange and ApplyNrpnSelection read the words before a controller as well, because an
 * NRPN, a switch or a 14-bit value takes several messages. Each attempt fills the learned values
 * from the same starting point, so nothing of a word that was passed over stays behind. The tables
 * hold the kinds that MessageKinds returns for a requirement. No state is kept between calls.
 */
#include "engine/remote/MidiLearning.h"

#include <QtGlobal>

#include <optional>

namespace MidiLearning {

namespace {

// The code packs three fields: 0x200B0 is status 0xB0, value encoding 0 and address encoding 2.
// QT_TRANSLATE_NOOP only marks the texts, so whoever shows one must still translate it in the same
// context.
constexpr TMessageKind kTriggerKinds[] = {
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Note On"), 0x90},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "HUI Switch"), 0x200B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "JL-Cooper Switch"), 0x400B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN Switch"), 0x100B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control Change"), 0xB0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Program Change"), 0xC0},
};
// Program Change is missing here, and ReadMessage refuses it for this requirement too; keep the
// two in step.
constexpr TMessageKind kOnOffKinds[] = {
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Note On/Off"), 0x90},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "HUI Switch"), 0x200B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "JL-Cooper Switch"), 0x400B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN Switch"), 0x100B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control Change"), 0xB0},
};
// Here the middle byte matters: 0x102B0 is status 0xB0, value encoding 2 and address encoding 1.
// The value encoding picks the branch in RelativeSteps.
constexpr TMessageKind kRelativeKinds[] = {
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control Change (Linear)"), 0x1B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control Change Rel. (HUI Encoding/Binary Offset)"),
     0x2B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control Change Rel. (Vantorell 2's Complement)"),
     0x3B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN (Linear Mapping)"), 0x101B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN Change (HUI Encoding/Binary Offset)"), 0x102B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN Change (Vantorell 2's Complement)"), 0x103B0},
};
constexpr TMessageKind kAbsoluteKinds[] = {
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control Change"), 0xB0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN"), 0x100B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Pitch Bend"), 0xE0},
};
// The same encodings as the relative kinds plus the pitch bend. The texts differ in wording and
// capitals, so they are translation entries of their own.
constexpr TMessageKind kMidpointKinds[] = {
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control change (linear mapping)"), 0x1B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control change Rel. (HUI Encoding/Binary Offset)"),
     0x2B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Control change Rel. (Vantorell 2's Complement)"),
     0x3B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN (Linear Mapping)"), 0x101B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN (HUI Encoding/Binary Offset)"), 0x102B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "NRPN (Vantorell 2's Complement)"), 0x103B0},
    {QT_TRANSLATE_NOOP("TRemoteControlDevicesDialog", "Pitch bend (linear mapping)"), 0x1E0},
};

// Controllers 99 and 98 both at 127: 127 * 128 + 127. It deselects the parameter and so names no
// control.
constexpr int kNullNrpn = 16383;
// How far back a move of the control may have started.
constexpr int kScanDepth = 5;

// The collected messages by age: -1 the newest, -2 the one before.
class TMessages
{
public:
  explicit TMessages(std::span<const std::uint32_t> messages) : m_messages(messages) {}
  std::optional<std::uint32_t> At(int i) const
  {
    // Signed arithmetic, so that a negative i cannot wrap: with three messages -1 gives index 2,
    // while -4 gives -1 and so no message.
    const long long k = static_cast<long long>(m_messages.size()) + i;
    if (i >= 0 || k < 0)
      return std::nullopt;
    return m_messages[size_t(k)];
  }
  // False also where there is no message, so a true result lets the callers dereference At(i)
  // without a further test.
  bool IsController(int i, std::optional<std::uint32_t> data1 = std::nullopt) const
  {
    const std::optional<std::uint32_t> word = At(i);
    return word && MidiWord::Type(*word) == 0xB0 && (!data1 || MidiWord::Data1(*word) == *data1);
  }

private:
  std::span<const std::uint32_t> m_messages;
};

enum class ENrpnStep
{
  kNoSelection, // the message is no NRPN selection
  kSelected,    // the NRPN number is or-ed into the address
  kRefused,     // a broken or null selection: nothing is learned
};

// The NRPN selection of controllers 99 and 98 that ends at message i.
ENrpnStep ApplyNrpnSelection(const TMessages& m, int i, TMidiControlValues& learned)
{
  // Nothing is written to learned unless the result is kSelected.
  if (!m.IsController(i, 98))
    return ENrpnStep::kNoSelection;
  if (!m.IsController(i - 1, 99))
    return ENrpnStep::kRefused;
  // Controller 99 carries the upper seven bits: 99 at 1 and 98 at 2 give 1 * 128 + 2 = 130.
  const int number = int(MidiWord::Data2(*m.At(i - 1))) * 128 + int(MidiWord::Data2(*m.At(i)));
  if (number == kNullNrpn)
    return ENrpnStep::kRefused;
  // Or-ed in, so the caller must have set the controller part of the address before; that part
  // stays below bit 16.
  learned.address |= number << 16;
  learned.addressEncoding = Remote::kNrpn;
  return ENrpnStep::kSelected;
}

enum class EScan
{
  kRecognised,
  kOlder, // try the next older message
  kNone,  // nothing is learned
};

// Message i must exist. The index moves back over the messages that belong together, so the NRPN
// selection is looked for in front of the data, not in the middle of it.
EScan ReadControlChange(const TMessages& m, int i, EControlRequirement r, TMidiControlValues& learned)
{
  // A controller that closes its NRPN with the null selection: the data
  // message before it is the one that counts.
  if (m.IsController(i, 98)) {
    if (!m.IsController(i - 1, 99))
      return EScan::kNone;
    if (int(MidiWord::Data2(*m.At(i - 1))) * 128 + int(MidiWord::Data2(*m.At(i))) != kNullNrpn)
      return EScan::kNone;
    // Steps over the closing pair 99, 98, which BuildMidiMessages also sends after an NRPN.
    i -= 2;
    if (!m.IsController(i))
      return EScan::kNone;
  }
  const std::uint32_t word = *m.At(i);
  const std::uint32_t d1 = MidiWord::Data1(word);
  const std::uint32_t d2 = MidiWord::Data2(word);
  learned.status = 0xB0;
  learned.channel = MidiWord::Channel(word);
  if (r == EControlRequirement::kTrigger || r == EControlRequirement::kOnOffTrigger) {
    learned.valueEncoding = 0;
    // Controller 6 carries the data of an NRPN and counts as a switch only with a selection before
    // it. 99 at 1, 98 at 2, then 6 give the address 130 * 65536 + 6. Without a selection the scan
    // goes on to an older message.
    if (d1 == 6) {
      learned.address = 6;
      learned.addressEncoding = Remote::kNrpn;
      learned.minimum = 0;
      learned.maximum = 127;
      switch (ApplyNrpnSelection(m, i - 1, learned)) {
      case ENrpnStep::kSelected:
        return EScan::kRecognised;
      case ENrpnStep::kRefused:
        return EScan::kNone;
      default:
        return EScan::kOlder;
      }
    }
    // A HUI switch is controller 15 with the region, then 47 with the switch in its low three
    // bits. The mask drops the on/off bit 64, so press and release give one address: 15 at 3 and
    // 47 at 66 give 3 * 256 + 2 = 770.
    if (d1 == 47) {
      if (!m.IsController(i - 1, 15))
        return EScan::kOlder;
      learned.address = std::int32_t(MidiWord::Data2(*m.At(i - 1)) * 256 + (d2 & 7));
      learned.addressEncoding = Remote::kHuiSwitch;
      return EScan::kRecognised;
    }
    // True only if d1 is even and the controller before it is d1 + 1, that is a press followed by
    // its release. Controller 21 and then 20 with value 5 give 20 * 256 + 5 = 5125.
    if (m.IsController(i - 1) && MidiWord::Data1(*m.At(i - 1)) != d1 &&
        MidiWord::Data1(*m.At(i - 1)) == (d1 | 1)) {
      learned.address = std::int32_t((d1 & 0xFE) * 256 + d2);
      learned.addressEncoding = Remote::kJlCooperSwitch;
    } else {
      learned.address = std::int32_t(d1);
      learned.addressEncoding = Remote::kPlainAddress;
    }
    return EScan::kRecognised;
  }
  if (r != EControlRequirement::kRelativeValues && r != EControlRequirement::kAbsoluteValues &&
      r != EControlRequirement::kAbsoluteWithMidpoint)
    return EScan::kNone;
  const bool absolute = r != EControlRequirement::kRelativeValues;
  learned.minimum = 0;
  // The fine controller is the coarse one plus 32: 7 followed by 39 gives the address 7 * 256 + 39
  // = 1831. Relative controls are not paired, as their values are steps.
  if (absolute && d1 >= 32 && d1 <= 63 && m.IsController(i - 1) && MidiWord::Data1(*m.At(i - 1)) <= 31 &&
      (MidiWord::Data1(*m.At(i - 1)) | 32) == d1) {
    // The coarse and fine controllers of one 14-bit value.
    learned.maximum = 16383;
    learned.midpoint = r == EControlRequirement::kAbsoluteWithMidpoint ? 8192 : 0;
    learned.address = std::int32_t(MidiWord::Data1(*m.At(i - 1)) * 256 + d1);
    // Both halves are skipped, since a selection stands before the coarse one.
    i -= 2;
  } else {
    learned.maximum = 127;
    // Relative controls get 64 too, because RelativeSteps measures from the midpoint.
    learned.midpoint = r == EControlRequirement::kAbsoluteValues ? 0 : 64;
    learned.address = std::int32_t(d1);
    i -= 1;
  }
  // Only a broken or null selection spoils the result; a controller without any selection is
  // recognised as it is.
  return ApplyNrpnSelection(m, i, learned) == ENrpnStep::kRefused ? EScan::kNone : EScan::kRecognised;
}

// The result steers the scan: kOlder passes a word over, while kNone ends the search, even if an
// older word would fit. A program change met while an on/off control is taught therefore stops it.
EScan ReadMessage(const TMessages& m, int i, EControlRequirement r, TMidiControlValues& learned)
{
  const std::optional<std::uint32_t> word = m.At(i);
  if (!word)
    return EScan::kNone;
  const std::uint32_t d1 = MidiWord::Data1(*word);
  const bool trigger = r == EControlRequirement::kTrigger || r == EControlRequirement::kOnOffTrigger;
  const bool absolute =
      r == EControlRequirement::kAbsoluteValues || r == EControlRequirement::kAbsoluteWithMidpoint;
  switch (MidiWord::Type(*word)) {
  case 0xC0:
    if (r != EControlRequirement::kTrigger)
      return EScan::kNone;
    learned.status = 0xC0;
    learned.address = std::int32_t(d1);
    learned.channel = MidiWord::Channel(*word);
    learned.valueEncoding = 0;
    return EScan::kRecognised;
  case 0xE0:
    if (!absolute)
      return EScan::kNone;
    learned.status = 0xE0;
    learned.address = 0;
    // A wheel has no controller number for an NRPN to select.
    learned.addressEncoding = Remote::kPlainAddress;
    learned.channel = MidiWord::Channel(*word);
    learned.minimum = 0;
    learned.maximum = 16383;
    // The centre of the 14-bit range 0 to 16383, where a wheel rests.
    learned.midpoint = 8192;
    return EScan::kRecognised;
  case 0x90:
    // A release (velocity 0) is passed over for the press before it.
    if (!trigger || MidiWord::Data2(*word) == 0)
      return EScan::kOlder;
    learned.status = 0x90;
    learned.address = std::int32_t(d1);
    learned.channel = MidiWord::Channel(*word);
    learned.valueEncoding = 0;
    learned.addressEncoding = Remote::kPlainAddress;
    return EScan::kRecognised;
  case 0xB0:
    return ReadControlChange(m, i, r, learned);
  default:
    return EScan::kNone;
  }
}

} // namespace

std::span<const TMessageKind> MessageKinds(EControlRequirement requirement)
{
  switch (requirement) {
  case EControlRequirement::kTrigger:
    return kTriggerKinds;
  case EControlRequirement::kOnOffTrigger:
    return kOnOffKinds;
  case EControlRequirement::kRelativeValues:
    return kRelativeKinds;
  case EControlRequirement::kAbsoluteValues:
    return kAbsoluteKinds;
  case EControlRequirement::kAbsoluteWithMidpoint:
    return kMidpointKinds;
  default:
    return {};
  }
}

ELearnResult AnalyseLearnedMessages(std::span<const std::uint32_t> messages, EControlRequirement requirement,
                                    const TMidiControlValues& current, TMidiControlValues& learned)
{
  // Kept apart from start, whose range is reset, so that a failed scan can hand back exactly what
  // came in.
  const TMidiControlValues original = learned;
  TMidiControlValues start = learned;
  start.minimum = 0;
  start.maximum = 127;
  start.midpoint = -1;
  const TMessages m(messages);
  // The depth limits where a reading starts, not how far it reaches: a closed 14-bit NRPN read
  // from -1 looks back as far as -6. An empty list ends at the first step.
  for (int i = -1; i >= -kScanDepth; --i) {
    // A reading may have written address and encodings before it returned kOlder, so each step
    // begins afresh.
    learned = start;
    const EScan scan = ReadMessage(m, i, requirement, learned);
    if (scan == EScan::kNone)
      break;
    if (scan == EScan::kOlder)
      continue;
    // Encodings and range do not count for the comparison, but learned carries the new ones even
    // when the result is kSame.
    const bool same = learned.status == current.status && learned.address == current.address &&
                      learned.channel == current.channel;
    return same ? ELearnResult::kSame : ELearnResult::kNew;
  }
  learned = original;
  return ELearnResult::kNone;
}

} // namespace MidiLearning
