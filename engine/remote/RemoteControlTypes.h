#pragma once

#include <QString>

#include <cstdint>

// The small codes remote control shares between its devices, its parameters
// and the MIDI ports. Their numbers are stored in device maps and settings.

// The kind of value a controllable parameter needs and a control delivers.
enum class EControlRequirement
{
  kNone = 0,
  kTrigger = 1,
  kOnOffTrigger = 2,
  kRelativeValues = 3,
  kAbsoluteValues = 4,
  kAbsoluteWithMidpoint = 5,
};

// Which object carries out a parameter's changes and answers its value.
enum class ETargetKind
{
  kNone = 0,
  kParameter = 1,
  kWorkspace = 2,
  kDocument = 3,
  kApplication = 4,
  kDevice = 5,
};

// How a change is to be scaled: fine, normal or coarse.
enum class EChangeModifier
{
  kFine = 0,
  kNormal = 1,
  kCoarse = 2,
};

namespace Remote {

// A controllable parameter's flags.
enum EParameterFlag : std::uint32_t
{
  kNoFeedback = 0x2,
  kModifierParameter = 0x20,
  kOptionGroup1 = 0x40,
  kOptionGroup2 = 0x80,
  kEditAtMouse = 0x100,
};

// A control's flags: which way its messages go, and whether it sends steps.
enum EControlFlag : std::uint32_t
{
  kSends = 0x1,
  kReceives = 0x2,
  kSendsRelativeValues = 0x8,
};

// A MIDI control's address layouts besides a plain number.
enum EAddressEncoding : std::uint8_t
{
  kPlainAddress = 0,
  kNrpn = 1,
  kHuiSwitch = 2,
  kJlCooperSwitch = 4,
};

// Condition bits of a control: the four modifier keys, the six universal
// modifiers and the two option groups of eight.
constexpr int kShiftBit = 0;
constexpr int kAltBit = 1;
constexpr int kControlBit = 2;
constexpr int kMetaBit = 3;
constexpr int kFirstUniversalModifierBit = 4;
constexpr int kFirstOptionGroup1Bit = 10;
constexpr int kFirstOptionGroup2Bit = 18;
constexpr int kConditionBitCount = 26;
constexpr std::uint32_t kKeyModifierMask = 0xF;
constexpr std::uint32_t kOptionGroup1Mask = 0xFFu << kFirstOptionGroup1Bit;
constexpr std::uint32_t kOptionGroup2Mask = 0xFFu << kFirstOptionGroup2Bit;

// The contexts in which a binding is valid.
inline const QString kGlobalContext = QStringLiteral("Global");
inline const QString kWaveContext = QStringLiteral("Wave");
inline const QString kMontageContext = QStringLiteral("AudioMontage");
inline const QString kWaveOrMontageContext = QStringLiteral("Wave|AudioMontage");
inline const QString kStudioEqContext = QStringLiteral("StudioEqContext");

} // namespace Remote

// One MIDI channel message in a word: the status byte in bits 0-7, the
// first data byte in bits 8-15, the second in bits 16-23.
namespace MidiWord {

constexpr std::uint32_t Make(std::uint32_t status, std::uint32_t data1, std::uint32_t data2)
{
  return (status & 0xFF) | ((data1 & 0xFF) << 8) | ((data2 & 0xFF) << 16);
}
constexpr std::uint32_t Status(std::uint32_t word)
{
  return word & 0xFF;
}
constexpr std::uint32_t Type(std::uint32_t word)
{
  return word & 0xF0;
}
constexpr std::uint32_t Channel(std::uint32_t word)
{
  return word & 0x0F;
}
constexpr std::uint32_t Data1(std::uint32_t word)
{
  return (word >> 8) & 0xFF;
}
constexpr std::uint32_t Data2(std::uint32_t word)
{
  return (word >> 16) & 0xFF;
}

} // namespace MidiWord
