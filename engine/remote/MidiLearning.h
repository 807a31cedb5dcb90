#pragma once

#include "engine/remote/MidiValueEncodings.h"
#include "engine/remote/RemoteControlTypes.h"

#include <cstdint>
#include <span>

// Teaching a control its message: the kinds of message a control of each
// requirement may be, and the reading of what the user's controller sent
// when the control was moved.
namespace MidiLearning {

// A message kind: the status in bits 0-7, the value encoding in bits 8-15
// and the address encoding in bits 16-23.
struct TMessageKind
{
  const char* text;
  std::uint32_t code;
};

constexpr std::uint32_t KindCode(std::uint32_t status, std::uint32_t valueEncoding,
                                 std::uint32_t addressEncoding)
{
  return (status & 0xFF) | ((valueEncoding & 0xFF) << 8) | ((addressEncoding & 0xFF) << 16);
}
inline std::uint32_t KindCode(const TMidiControlValues& midi)
{
  return KindCode(midi.status, midi.valueEncoding, midi.addressEncoding);
}
// Gives the control the status and encodings of the kind.
inline void SetKind(TMidiControlValues& midi, std::uint32_t code)
{
  midi.status = code & 0xFF;
  midi.valueEncoding = (code >> 8) & 0xFF;
  midi.addressEncoding = std::uint8_t((code >> 16) & 0xFF);
}

// In the order the editor offers them; none for another requirement.
std::span<const TMessageKind> MessageKinds(EControlRequirement requirement);

enum class ELearnResult
{
  kNone, // nothing recognised: the control stays as it was
  kSame, // the control's own message again
  kNew,
};

// Reads the newest of the messages (oldest first) as one message of the
// kind the requirement needs. learned comes in with the values of the
// selected message kind and leaves with the status, encodings, channel,
// address and range found; a midpoint of -1 means none was found.
ELearnResult AnalyseLearnedMessages(std::span<const std::uint32_t> messages, EControlRequirement requirement,
                                    const TMidiControlValues& current, TMidiControlValues& learned);

} // namespace MidiLearning
