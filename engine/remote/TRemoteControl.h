#pragma once

#include "engine/remote/MidiValueEncodings.h"
#include "engine/remote/TParameterAddress.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <limits>

class TControllableParameter;
class TMidiControlDevice;
class TTaggedInputStream;
class TTaggedOutputStream;

// The stored form of one control of a device map.
struct TMidiControlGerm
{
  QString name;
  std::uint32_t conditions = 0;
  bool isSender = false;
  bool isReceiver = false;
  bool sendsRelativeValues = false;
  QVector<TParameterAddress> parameters;
  TMidiControlValues midi;

  bool operator==(const TMidiControlGerm& other) const = default;

  // Inside the section (tag, index): "Parameters" ("Siz" and the addresses
  // as "E" 0, 1, …), "Name", "Modifiers", "IsSender", "IsReceiver",
  // "SendsRelativeValues", then "MidiStatus", "ValueEncoding",
  // "AddressEncoding", "MidiChannel", "Addr", "MinValue", "MidValue",
  // "MaxValue", "DefValue"; a missing tag reads as its default.
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  void RestoreState(TTaggedInputStream& stream, const char* tag, int index);
};

// One control of a MIDI device: the kind of message a button, knob, fader or
// LED sends or receives, bound to the parameters it names, under the
// conditions (held modifiers, selected device options) it applies in. Its id
// is unique in the process and never changes; the manager's index and the
// parameters' lists of bound controls refer to it by that id.
class TMidiControl
{
public:
  static constexpr double kNoValueSent = std::numeric_limits<double>::max();

  explicit TMidiControl(TMidiControlDevice* device);
  TMidiControl(TMidiControlDevice* device, const TMidiControlGerm& germ);

  int Id() const { return m_id; }
  TMidiControlDevice* Device() const { return m_device; }
  const QString& Name() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  std::uint32_t Conditions() const { return m_conditions; }
  void SetConditions(std::uint32_t conditions) { m_conditions = conditions; }
  std::uint32_t Flags() const { return m_flags; }
  void SetFlags(std::uint32_t flags) { m_flags = flags; }
  bool Sends() const { return m_flags & Remote::kSends; }
  bool Receives() const { return m_flags & Remote::kReceives; }
  bool SendsRelativeValues() const { return m_flags & Remote::kSendsRelativeValues; }
  const QVector<TParameterAddress>& Addresses() const { return m_addresses; }
  QVector<TParameterAddress>& Addresses() { return m_addresses; }
  const TMidiControlValues& Midi() const { return m_midi; }
  TMidiControlValues& Midi() { return m_midi; }

  // A control with a name and an address.
  bool IsDefined() const { return m_midi.address != -1 && !m_name.isEmpty(); }
  void Clear();
  // Name, conditions, flags and MIDI values, and the other's addresses this
  // control does not have yet.
  void CopyFrom(const TMidiControl& other);
  TMidiControlGerm MakeGerm() const;

  // Equality and hash of the message matching: status, channel, address and
  // conditions.
  bool Matches(const TMidiControl& other) const;
  unsigned HashValue() const;
  static unsigned HashOf(std::uint32_t status, std::uint32_t channel, std::int32_t address,
                         std::uint32_t conditions);

  int ValueToMidi(const TControllableParameter& parameter, double value) const;
  double MidiToValue(const TControllableParameter& parameter, int value, bool& ok) const;
  QString Describe() const;

  // Feedback: a value differing from the last one sent goes out.
  void SendValue(const TControllableParameter& parameter, double value);
  // The default value, except (unless forced) for control changes and pitch
  // bends, whose controllers keep their positions.
  void SendDefault(bool force);
  void SendMidiValue(int value);
  // The user moved the control: it shows its own position now, not what
  // was sent last, so the next value sent must reach it even if it is that.
  void ForgetSentValue();
  double LastSentValue() const { return m_lastSentValue; }
  const TMidiMessages& LastSentMessages() const { return m_lastSent; }

private:
  TMidiControlDevice* m_device;
  int m_id;
  QString m_name;
  std::uint32_t m_conditions = 0;
  std::uint32_t m_flags = 0;
  QVector<TParameterAddress> m_addresses;
  TMidiControlValues m_midi;
  double m_lastSentValue = kNoValueSent;
  TMidiMessages m_lastSent;
};
