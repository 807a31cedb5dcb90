/*
 * Keeps one control of a MIDI device in two forms, the live TMidiControl and the TMidiControlGerm
 * that is stored, and turns parameter values into feedback messages. The germ constructor and
 * MakeGerm convert between the two; WriteState and RestoreState must agree on tags and nesting.
 * Feedback runs from SendValue or SendDefault through SendMidiValue to the device. It is filtered
 * by the last value and again by the last messages, so whoever needs a repeat sent has to clear
 * both with ForgetSentValue.
 */
#include "engine/remote/TRemoteControl.h"

#include "engine/remote/TControllableParameter.h"
#include "engine/remote/TMidiControlDevice.h"
#include "foundation/core/Identifiers.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <atomic>

namespace {

// Counted up before use, so ids start at 1; atomic, so controls made on different threads do not
// share one.
std::atomic<int> g_controlCounter{0};

} // namespace

void TMidiControlGerm::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  {
    TTaggedSectionScope list(stream, "Parameters");
    stream.SetValue(int(parameters.size()), "Siz");
    for (int k = 0; k < parameters.size(); ++k)
      parameters[k].WriteState(stream, "E", k);
  }
  stream.SetValue(name, "Name");
  stream.SetValue(int(conditions), "Modifiers");
  stream.SetValue(isSender, "IsSender");
  stream.SetValue(isReceiver, "IsReceiver");
  stream.SetValue(sendsRelativeValues, "SendsRelativeValues");
  stream.SetValue(int(midi.status), "MidiStatus");
  stream.SetValue(int(midi.valueEncoding), "ValueEncoding");
  stream.SetValue(int(midi.addressEncoding), "AddressEncoding");
  stream.SetValue(int(midi.channel), "MidiChannel");
  stream.SetValue(midi.address, "Addr");
  stream.SetValue(midi.minimum, "MinValue");
  stream.SetValue(midi.midpoint, "MidValue");
  stream.SetValue(midi.maximum, "MaxValue");
  stream.SetValue(midi.defaultValue, "DefValue");
}

void TMidiControlGerm::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  parameters.clear();
  {
    TTaggedSectionScope list(stream, "Parameters");
    if (list.Exists()) {
      const int count = stream.GetValue(0, "Siz");
      for (int k = 0; k < count; ++k) {
        TParameterAddress address;
        // Reading stops at the first address that is missing or has no name and keeps those before
        // it: with "Siz" 3 and "E" 1 missing, one address remains.
        if (!address.RestoreState(stream, "E", k))
          break;
        parameters.append(address);
      }
    }
  }
  name = stream.GetValue(QString(), "Name");
  conditions = std::uint32_t(stream.GetValue(0, "Modifiers"));
  isSender = stream.GetValue(false, "IsSender");
  isReceiver = stream.GetValue(false, "IsReceiver");
  sendsRelativeValues = stream.GetValue(false, "SendsRelativeValues");
  // Values outside a field's range are cut to it: a channel has four bits.
  midi.status = std::uint32_t(stream.GetValue(0, "MidiStatus")) & 0xF0;
  midi.valueEncoding = std::uint32_t(stream.GetValue(0, "ValueEncoding"));
  midi.addressEncoding = std::uint8_t(stream.GetValue(0, "AddressEncoding"));
  // The mask keeps the low four bits, so a stored 17 reads as 1.
  midi.channel = std::uint32_t(stream.GetValue(0, "MidiChannel")) & 0x0F;
  // The default is -1, not 0, because IsDefined counts every other number as an address.
  midi.address = stream.GetValue(-1, "Addr");
  midi.minimum = stream.GetValue(0, "MinValue");
  midi.midpoint = stream.GetValue(0, "MidValue");
  midi.maximum = stream.GetValue(0, "MaxValue");
  midi.defaultValue = stream.GetValue(0, "DefValue");
}

TMidiControl::TMidiControl(TMidiControlDevice* device) : m_device(device), m_id(++g_controlCounter) {}

// The id is new each time, so two controls made from one germ stay distinct.
TMidiControl::TMidiControl(TMidiControlDevice* device, const TMidiControlGerm& germ)
    : m_device(device), m_id(++g_controlCounter), m_name(germ.name), m_conditions(germ.conditions),
      m_flags((germ.isSender ? std::uint32_t(Remote::kSends) : 0u) |
              (germ.isReceiver ? std::uint32_t(Remote::kReceives) : 0u) |
              (germ.sendsRelativeValues ? std::uint32_t(Remote::kSendsRelativeValues) : 0u)),
      m_addresses(germ.parameters), m_midi(germ.midi)
{
}

// Emptying these two is enough for IsDefined to be false; flags, conditions and the list of
// addresses stay.
void TMidiControl::Clear()
{
  m_name.clear();
  m_midi.address = -1;
}

void TMidiControl::CopyFrom(const TMidiControl& other)
{
  m_name = other.m_name;
  m_conditions = other.m_conditions;
  m_flags = other.m_flags;
  // Addresses are merged, not replaced: A, B here and B, C there give A, B, C. The id, the device
  // and the memory of sent values stay this control's own.
  for (const TParameterAddress& address : other.m_addresses)
    if (!m_addresses.contains(address))
      m_addresses.append(address);
  m_midi = other.m_midi;
}

TMidiControlGerm TMidiControl::MakeGerm() const
{
  TMidiControlGerm germ;
  germ.name = m_name;
  germ.conditions = m_conditions;
  germ.isSender = Sends();
  germ.isReceiver = Receives();
  germ.sendsRelativeValues = SendsRelativeValues();
  germ.parameters = m_addresses;
  germ.midi = m_midi;
  return germ;
}

bool TMidiControl::Matches(const TMidiControl& other) const
{
  return m_midi.status == other.m_midi.status && m_midi.channel == other.m_midi.channel &&
         m_midi.address == other.m_midi.address && m_conditions == other.m_conditions;
}

// Must not take in a field that Matches ignores, or matching controls could hash differently.
unsigned TMidiControl::HashValue() const
{
  return HashOf(m_midi.status, m_midi.channel, m_midi.address, m_conditions);
}

unsigned TMidiControl::HashOf(std::uint32_t status, std::uint32_t channel, std::int32_t address,
                              std::uint32_t conditions)
{
  // An address of -1 goes in as 0xFFFFFFFF; four 32-bit values leave no padding, so the checksum
  // covers 16 defined bytes.
  const std::uint32_t values[4] = {status, channel, std::uint32_t(address), conditions};
  return ComputeCrc32(values, sizeof values);
}

int TMidiControl::ValueToMidi(const TControllableParameter& parameter, double value) const
{
  return MidiValueEncoding::ValueToMidi(m_midi, parameter.ValueKind(), value);
}

double TMidiControl::MidiToValue(const TControllableParameter& parameter, int value, bool& ok) const
{
  return MidiValueEncoding::MidiToValue(m_midi, SendsRelativeValues(), parameter.ValueKind(), value, ok);
}

QString TMidiControl::Describe() const
{
  return MidiValueEncoding::DescribeMidiMessage(m_midi.status, m_midi.address, m_midi.addressEncoding,
                                                m_midi.channel);
}

void TMidiControl::SendValue(const TControllableParameter& parameter, double value)
{
  if (value < 0 || value == m_lastSentValue)
    return;
  m_lastSentValue = value;
  SendMidiValue(ValueToMidi(parameter, value));
}

void TMidiControl::SendDefault(bool force)
{
  if (!Receives())
    return;
  if (!force && (m_midi.status == 0xB0 || m_midi.status == 0xE0))
    return;
  SendMidiValue(m_midi.defaultValue);
  // The default is not a parameter value, so the last value is forgotten and the next SendValue is
  // compared only by its messages.
  m_lastSentValue = kNoValueSent;
}

void TMidiControl::ForgetSentValue()
{
  m_lastSentValue = kNoValueSent;
  m_lastSent = {};
}

void TMidiControl::SendMidiValue(int value)
{
  if (!Receives())
    return;
  const TMidiMessages messages = MidiValueEncoding::BuildMidiMessages(m_midi, value);
  // Different values can encode to the same messages, which are then not repeated. Messages are
  // remembered only once SendFeedback reports success.
  if (messages.count == 0 || messages == m_lastSent || !m_device || !m_device->SendFeedback(messages))
    return;
  m_lastSent = messages;
}
