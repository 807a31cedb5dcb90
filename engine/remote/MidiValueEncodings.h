#pragma once

#include "engine/remote/RemoteControlTypes.h"

#include <QString>

#include <array>
#include <cstdint>

// The MIDI side of a control: its message, its address layout and its value
// range, in the order a device map stores them.
struct TMidiControlValues
{
  std::uint32_t status = 0;        // the status nibble: 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0; 0 none
  std::uint32_t valueEncoding = 0; // 0 none, 1 linear, 2 binary offset, 3 two's-complement variant
  std::uint8_t addressEncoding = Remote::kPlainAddress;
  std::uint32_t channel = 0;
  std::int32_t address = -1;
  std::int32_t minimum = 0;
  std::int32_t midpoint = 0;
  std::int32_t maximum = 0;
  std::int32_t defaultValue = 0;

  bool operator==(const TMidiControlValues& other) const = default;
};

// At most six words make the feedback of one value (an NRPN pair with its
// selection and its closing).
struct TMidiMessages
{
  std::array<std::uint32_t, 6> words{};
  int count = 0;

  void Append(std::uint32_t word) { words[size_t(count++)] = word; }
  bool operator==(const TMidiMessages& other) const;
};

namespace MidiValueEncoding {

// A control's MIDI value as a parameter value: a step count for a control
// that sends relative values, else 0 to 1 by the parameter's value kind.
// ok is false where the value is to be ignored (the release of a trigger).
double MidiToValue(const TMidiControlValues& control, bool sendsRelative, EControlRequirement kind, int value,
                   bool& ok);
// A parameter value as the control's MIDI value, within its range.
int ValueToMidi(const TMidiControlValues& control, EControlRequirement kind, double value);
// The messages that send the MIDI value to the control.
TMidiMessages BuildMidiMessages(const TMidiControlValues& control, int value);
// "Ch 1 Switch 3-4", "Parameter #5 Ch 1 CC 6" and the like; empty without
// an address.
QString DescribeMidiMessage(std::uint32_t status, std::int32_t address, std::uint8_t addressEncoding,
                            std::uint32_t channel);
// A channel message as the user reads it ("Ch 1 Note C3 (60)").
QString MidiEventName(std::uint32_t word);

} // namespace MidiValueEncoding
