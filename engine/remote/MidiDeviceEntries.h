#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TTaggedInputStream;
class TTaggedOutputStream;

// One of the numbered "MIDI Control Device" slots: the ports a remote-control
// device uses and whether it is active. Usage 1 drives a remote-control
// device; an entry of another usage is kept as it was read.
struct TMidiDeviceEntry
{
  QByteArray key;
  QString name;
  int usage = 0;
  QString inputPort;
  QString outputPort;
  bool active = false;

  bool operator==(const TMidiDeviceEntry& other) const = default;
  static TMidiDeviceEntry Default(int number);
};

// The entries of the setting "MidiDevices" (main thread): read at start,
// where a first scan gives the ports of known controllers to the entries,
// and written at the end.
namespace MidiDeviceEntries {

std::vector<TMidiDeviceEntry>& Entries();
TMidiDeviceEntry* FindMidiDeviceEntry(const QByteArray& key);
bool ScannedOnce();

// Stored form: "MidiInPortsScannedOnce1002", and the section "MidiDev" with
// "Siz" and the entries as "E" 0, 1, … ("key", "nam", "usa", "in", "out",
// "act"). The ports are those the scan lists.
void ReadMidiDevicesSetting(TTaggedInputStream& stream, const QStringList& inputPorts,
                            const QStringList& outputPorts);
void WriteMidiDevicesSetting(TTaggedOutputStream& stream);

QString FindControllerInputPort(const QStringList& inputPorts, std::vector<int>& usedRows);
QString FindMatchingMidiOutputPort(const QString& inputPort, const QStringList& outputPorts);

} // namespace MidiDeviceEntries
