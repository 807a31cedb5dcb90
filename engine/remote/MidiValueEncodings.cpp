/*
 * Converts between MIDI values and the program's values, builds the messages that set a control on
 * the device, and puts messages into words. MidiToValue and ValueToMidi choose by requirement;
 * relative controls and those with a midpoint depend on the value encoding 1, 2 or 3 as well.
 * BuildMidiMessages unpacks the same address layout that AnalyseLearnedMessages puts together. The
 * functions keep no state; a value that cannot be used is reported through ok.
 */
#include "engine/remote/MidiValueEncodings.h"

#include "foundation/core/Rounding.h"

#include <QCoreApplication>

#include <algorithm>

bool TMidiMessages::operator==(const TMidiMessages& other) const
{
  // Words beyond count are left out, so leftovers there do not make two equal lists differ.
  return count == other.count && std::equal(words.begin(), words.begin() + count, other.words.begin());
}

namespace MidiValueEncoding {

namespace {

// With a midpoint of 64, encodings 1 and 2 read 66 as +2, and encoding 2 takes 0 as no move.
// Encoding 3 reads 3 as +3 and 67 as -3. Since -1 is also a valid step, callers must look at ok.
double RelativeSteps(const TMidiControlValues& control, int v, bool& ok)
{
  const int c = control.midpoint;
  switch (control.valueEncoding) {
  case 1:
    return v - c;
  case 2:
    return v == 0 ? 0 : v - c;
  case 3:
    return v < c ? v : v > c ? -(v - c) : 0;
  default:
    ok = false;
    return -1;
  }
}

// An absolute value around a midpoint, before clamping.
double MidpointValue(const TMidiControlValues& control, double v, bool& ok)
{
  const double m = control.minimum, c = control.midpoint, M = control.maximum;
  switch (control.valueEncoding) {
  case 1:
    // A midpoint at either end leaves one half empty; these cases avoid dividing by its zero
    // width. At the maximum the direction is reversed, so the minimum gives 1.
    if (c == m)
      return (v - m) / (M - m);
    if (c == M)
      return 1 - (v - m) / (M - m);
    if (v == c)
      return 0.5;
    return v < c ? 0.5 * (v - m) / (c - m) : 0.5 + 0.5 * (v - c) / (M - c);
  case 2:
    if (v == c || v == 0)
      return 0.5;
    // Below the midpoint the value counts away from the centre: with 0, 64 and 127, 1 lies just
    // under 0.5, 32 gives 0.25 and 63 nearly 0.
    return v > c ? 0.5 + 0.5 * (v - c) / (M - c) : 0.5 - 0.5 * (v - m) / (c - m);
  case 3:
    if (v == c)
      return 0.5;
    if (v < c)
      return c <= m + 1 ? 1.0 : 0.5 + 0.5 * (v - m) / (c - m - 1);
    return 0.5 - 0.5 * (v - c) / (M - c);
  default:
    ok = false;
    return 0;
  }
}

int Round(double value)
{
  return RoundToClosestInteger32(value);
}

// Uses the three layouts of MidpointValue: with 0, 64 and 127, 0.25 gives 32 in encodings 1 and 2,
// while in encoding 3 a 1 gives 63 and a 0 gives 127. Exactly 0.5 returns the midpoint without
// rounding.
int MidpointMidi(const TMidiControlValues& control, double x)
{
  const int m = control.minimum, c = control.midpoint, M = control.maximum;
  switch (control.valueEncoding) {
  case 1:
    if (c == m)
      return m + Round(x * (M - m));
    if (c == M)
      return m + Round((1 - x) * (M - m));
    if (x == 0.5)
      return c;
    return x > 0.5 ? c + Round((x - 0.5) * 2 * (M - c)) : m + Round(x * 2 * (c - m));
  case 2:
    if (x == 0.5)
      return c;
    return x > 0.5 ? c + Round((x - 0.5) * 2 * (M - c)) : c - Round(x * 2 * (c - m));
  case 3:
    if (x == 0.5)
      return c;
    return x > 0.5 ? m + Round((x - 0.5) * 2 * (c - m - 1)) : c + Round((0.5 - x) * 2 * (M - c));
  default:
    return 0;
  }
}

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRemoteControlManager", text);
}

} // namespace

double MidiToValue(const TMidiControlValues& control, bool sendsRelative, EControlRequirement kind, int value,
                   bool& ok)
{
  ok = true;
  // Relative input is read as steps before the requirement or the range is looked at.
  if (sendsRelative)
    return RelativeSteps(control, value, ok);
  // An empty range would divide by zero below; whatever arrives then counts as full on.
  if (control.minimum == control.maximum)
    return 1.0;
  const double m = control.minimum, M = control.maximum;
  switch (kind) {
  case EControlRequirement::kTrigger:
    if (value == 0)
      ok = false; // the release of a trigger
    return value == 0 ? 0 : 1.0;
  case EControlRequirement::kOnOffTrigger:
    return value == 0 ? 0.0 : 1.0;
  case EControlRequirement::kAbsoluteValues:
    // A minimum above the maximum reverses the control: with 127 and 0, the value 127 gives 0 and
    // 0 gives 1. The result is not clamped.
    return (value - m) / (M - m);
  case EControlRequirement::kAbsoluteWithMidpoint:
    return std::clamp(MidpointValue(control, value, ok), 0.0, 1.0);
  default:
    ok = false;
    return -1;
  }
}

int ValueToMidi(const TMidiControlValues& control, EControlRequirement kind, double value)
{
  // Only on or off matters here; BuildMidiMessages turns it into the bit 64 of controller 47.
  if (control.addressEncoding == Remote::kHuiSwitch)
    return value != 0 ? 1 : 0;
  if (control.status == 0)
    return 0;
  const int m = control.minimum, M = control.maximum;
  if (m == M)
    return m;
  int result = 0;
  switch (kind) {
  case EControlRequirement::kTrigger:
  case EControlRequirement::kOnOffTrigger:
    result = value != 0 ? M : m;
    break;
  case EControlRequirement::kAbsoluteValues:
    result = m + Round(value * (M - m));
    break;
  case EControlRequirement::kRelativeValues:
  case EControlRequirement::kAbsoluteWithMidpoint:
    result = MidpointMidi(control, value);
    break;
  default:
    break;
  }
  // The bounds are sorted first, so that a reversed range is clamped correctly too.
  return std::max(std::min(result, std::max(m, M)), std::min(m, M));
}

TMidiMessages BuildMidiMessages(const TMidiControlValues& control, int value)
{
  TMidiMessages messages;
  const std::uint32_t channel = control.channel & 0x0F;
  const std::uint32_t cc = 0xB0 | channel;
  const std::uint32_t address = std::uint32_t(control.address);
  if (control.addressEncoding & Remote::kNrpn) {
    // 8388608 is 2^23: bits 23 to 29 go to controller 99 and bits 16 to 22 to 98. The number 130
    // is sent as 1 and 2.
    messages.Append(MidiWord::Make(cc, 99, (address / 8388608) & 127));
    messages.Append(MidiWord::Make(cc, 98, (address / 65536) & 127));
  } else if (control.addressEncoding & Remote::kHuiSwitch) {
    // Address 770 switched on sends 15 at 3, then 47 at 64 + 2 = 66.
    messages.Append(MidiWord::Make(cc, 15, (address / 256) & 127));
    messages.Append(MidiWord::Make(cc, 47, (value != 0 ? 64 : 0) + (address & 7)));
    return messages;
  } else if (control.addressEncoding & Remote::kJlCooperSwitch) {
    // The on/off state is in the controller number: address 5125 sends controller 21 for on and 20
    // for off, both with value 5.
    messages.Append(MidiWord::Make(cc, ((address / 256) & 127) | (value != 0 ? 1 : 0), address & 127));
    return messages;
  }
  const std::uint32_t v = std::uint32_t(value);
  const std::uint32_t status = control.status | channel;
  if (control.status == 0x00) {
    // no message of its own
  } else if (control.status == 0xE0) {
    // Pitch bend sends the low seven bits first: 8192 goes out as 0 and 64.
    messages.Append(MidiWord::Make(status, v & 127, (v / 128) & 127));
  } else if (control.maximum > 127) {
    // Coarse controller first, then the fine one: address 1831 with value 1000 sends 7 at 7 and 39
    // at 104.
    messages.Append(MidiWord::Make(status, (address / 256) & 127, (v / 128) & 127));
    messages.Append(MidiWord::Make(status, address & 127, v & 127));
  } else {
    messages.Append(MidiWord::Make(status, address & 127, v & 255));
  }
  if (control.addressEncoding & Remote::kNrpn) {
    // Closes with the null selection, so that later data messages do not change this parameter.
    messages.Append(MidiWord::Make(cc, 99, 127));
    messages.Append(MidiWord::Make(cc, 98, 127));
  }
  return messages;
}

QString DescribeMidiMessage(std::uint32_t status, std::int32_t address, std::uint8_t addressEncoding,
                            std::uint32_t channel)
{
  // An address of -1 stands for no message and gives an empty text.
  if (address == -1)
    return QString();
  const int a = address;
  if (addressEncoding & Remote::kJlCooperSwitch)
    return Tr("Ch %1 Switch %2-%3").arg(channel + 1).arg(((a / 256) & 126) + 1).arg((a & 127) + 1);
  if (addressEncoding & Remote::kHuiSwitch)
    return Tr("Ch %1 Region %2 Switch %3").arg(channel + 1).arg(((a / 256) & 127) + 1).arg((a & 7) + 1);
  QString text;
  if (addressEncoding & Remote::kNrpn)
    text = Tr("Parameter #%1").arg((a / 65536) & 32767) + QLatin1Char(' ');
  if (status == 0x90 || status == 0xB0 || status == 0xC0 || status == 0xE0)
    text += MidiEventName(MidiWord::Make(status | (channel & 0x0F), a & 255, 1));
  return text;
}

QString MidiEventName(std::uint32_t word)
{
  const QString channel = Tr("Ch %1").arg(MidiWord::Channel(word) + 1);
  const int d1 = int(MidiWord::Data1(word));
  switch (MidiWord::Type(word)) {
  case 0x80:
    return channel + QLatin1Char(' ') + Tr("Note Off %1").arg(d1);
  case 0x90:
    return channel + QLatin1Char(' ') + Tr("Note %1").arg(d1);
  case 0xA0:
    return channel + QLatin1Char(' ') + Tr("Aftertouch %1").arg(d1);
  case 0xB0:
    return channel + QLatin1Char(' ') + Tr("CC %1").arg(d1);
  case 0xC0:
    return channel + QLatin1Char(' ') + Tr("Program %1").arg(d1);
  case 0xD0:
    return channel + QLatin1Char(' ') + Tr("Channel Pressure");
  case 0xE0:
    return channel + QLatin1Char(' ') + Tr("Pitch Bend");
  default:
    // The capitals apply to the whole text, not just to the hex digits.
    return Tr("System %1").arg(MidiWord::Status(word), 2, 16, QLatin1Char('0')).toUpper();
  }
}

} // namespace MidiValueEncoding
