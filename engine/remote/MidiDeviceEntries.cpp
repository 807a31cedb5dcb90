/*
 * Keeps the list of MIDI device entries for the run and ties it to the "MidiDevices" setting.
 * Reading replaces the whole list, fills in default entries when none are stored, and runs a first
 * scan that assigns ports of known controllers unless an earlier scan is on record. The scan picks
 * an input port through the factory table and then an output port with a related name. Other code
 * works on the same list through Entries, and writing stores whatever it holds at that moment.
 */
#include "engine/remote/MidiDeviceEntries.h"

#include "engine/remote/FactoryModels.h"
#include "engine/remote/MidiPorts.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>

namespace {

constexpr int kDefaultEntryCount = 10;
constexpr const char* kScannedOnceTag = "MidiInPortsScannedOnce1002";

// Defined ahead of the setting object below, so both exist before it is constructed and outlive
// it.
std::vector<TMidiDeviceEntry> g_entries;
bool g_scannedOnce = false;

// The texts that name the auxiliary ports of a multi-port controller, whose
// entries start inactive; the factory table lists no such controller.
const QStringList& AuxiliaryPortTexts()
{
  static const QStringList texts;
  return texts;
}

// A missing value takes the default given here. The tags have to match those in
// WriteMidiDevicesSetting.
TMidiDeviceEntry ReadEntry(TTaggedInputStream& stream, int k)
{
  TTaggedSectionScope section(stream, "E", k);
  TMidiDeviceEntry entry;
  entry.key = stream.GetValue(QByteArray(), "key");
  entry.name = stream.GetValue(QString(), "nam");
  entry.usage = stream.GetValue(0, "usa");
  entry.inputPort = stream.GetValue(QString(), "in");
  entry.outputPort = stream.GetValue(QString(), "out");
  entry.active = stream.GetValue(false, "act");
  return entry;
}

void FirstScan(const QStringList& inputPorts, const QStringList& outputPorts)
{
  // Set even when the scan finds nothing, so that it is not repeated at the next start once the
  // setting is saved.
  g_scannedOnce = true;
  // Shared by all entries of this scan, so that a table row is given to one entry at most.
  std::vector<int> usedRows;
  for (TMidiDeviceEntry& entry : g_entries) {
    if (entry.usage != 1)
      continue;
    const QString port = MidiDeviceEntries::FindControllerInputPort(inputPorts, usedRows);
    // A scan that finds no known controller keeps the port the user chose
    // (or the one an older setting named) rather than emptying it.
    if (port.isEmpty())
      continue;
    entry.inputPort = port;
    // With no auxiliary texts listed, this is true for any port found.
    entry.active =
        std::none_of(AuxiliaryPortTexts().begin(), AuxiliaryPortTexts().end(),
                     [&](const QString& text) { return port.contains(text, Qt::CaseInsensitive); });
    // Replaces the stored output port even when no match is found, leaving it empty then.
    entry.outputPort = MidiDeviceEntries::FindMatchingMidiOutputPort(port, outputPorts);
  }
}

TAutoSetting g_midiDevicesSetting(
    "MidiDevices",
    [](TTaggedInputStream& stream) {
      MidiDeviceEntries::ReadMidiDevicesSetting(stream, MidiPorts().ListMidiInputPorts(),
                                                MidiPorts().ListMidiOutputPorts());
    },
    [](TTaggedOutputStream& stream) { MidiDeviceEntries::WriteMidiDevicesSetting(stream); });

} // namespace

// Number 3 gives the key "midiControlDevice3" and a name ending in "#3". Usage 1 is what lets the
// first scan assign a port to the entry.
TMidiDeviceEntry TMidiDeviceEntry::Default(int number)
{
  TMidiDeviceEntry entry;
  entry.key = "midiControlDevice" + QByteArray::number(number);
  entry.name = QCoreApplication::translate("UI", "MIDI Control Device #%1").arg(number);
  entry.usage = 1;
  return entry;
}

namespace MidiDeviceEntries {

// Hands out the list itself: changes go into the next write, and reading the setting again clears
// it.
std::vector<TMidiDeviceEntry>& Entries()
{
  return g_entries;
}

// The pointer becomes invalid when entries are added or removed or the setting is read again. With
// equal keys the first entry is returned.
TMidiDeviceEntry* FindMidiDeviceEntry(const QByteArray& key)
{
  for (TMidiDeviceEntry& entry : g_entries)
    if (entry.key == key)
      return &entry;
  return nullptr;
}

bool ScannedOnce()
{
  return g_scannedOnce;
}

void ReadMidiDevicesSetting(TTaggedInputStream& stream, const QStringList& inputPorts,
                            const QStringList& outputPorts)
{
  g_scannedOnce = stream.GetValue(false, kScannedOnceTag);
  g_entries.clear();
  {
    // The section ends with this block, so the older values below are looked up beside the list
    // and not inside it.
    TTaggedSectionScope list(stream, "MidiDev");
    if (list.Exists()) {
      const int count = stream.GetValue(0, "Siz");
      for (int k = 0; k < count && stream.ExistKey("E", k); ++k)
        g_entries.push_back(ReadEntry(stream, k));
    }
  }
  if (g_entries.empty()) {
    // A stored flag belonged to entries that are gone, so the new default ones are scanned in any
    // case.
    g_scannedOnce = false;
    for (int n = 1; n <= kDefaultEntryCount; ++n)
      g_entries.push_back(TMidiDeviceEntry::Default(n));
    const QString legacyPort = stream.GetValue(QString(), "midiPort");
    // An older setting knew a single port; it goes to the first entry together with its enabled
    // state, before the scan runs.
    if (!legacyPort.isEmpty()) {
      g_entries.front().inputPort = legacyPort;
      g_entries.front().active = stream.GetValue(false, "Enabled");
    }
  }
  if (!g_scannedOnce)
    FirstScan(inputPorts, outputPorts);
}

void WriteMidiDevicesSetting(TTaggedOutputStream& stream)
{
  {
    TTaggedSectionScope list(stream, "MidiDev");
    stream.SetValue(int(g_entries.size()), "Siz");
    for (int k = 0; k < int(g_entries.size()); ++k) {
      const TMidiDeviceEntry& entry = g_entries[size_t(k)];
      TTaggedSectionScope section(stream, "E", k);
      stream.SetValue(entry.key, "key");
      stream.SetValue(entry.name, "nam");
      stream.SetValue(entry.usage, "usa");
      stream.SetValue(entry.inputPort, "in");
      stream.SetValue(entry.outputPort, "out");
      stream.SetValue(entry.active, "act");
    }
  }
  // The entries stay: a general setting saved during the run writes this
  // group too, and the next write must find them.
  stream.SetValue(g_scannedOnce, kScannedOnceTag);
}

// Returns the port for the first unused row that matches and adds that row to usedRows, so
// repeated calls with the same list yield different controllers. The result is empty, and usedRows
// unchanged, when no row matches.
QString FindControllerInputPort(const QStringList& inputPorts, std::vector<int>& usedRows)
{
  const auto table = FactoryModels::Table();
  for (int row = 0; row < int(table.size()); ++row) {
    if (std::find(usedRows.begin(), usedRows.end(), row) != usedRows.end())
      continue;
    const QString text = QString::fromUtf8(table[size_t(row)].portText ? table[size_t(row)].portText : "");
    if (text.isEmpty())
      continue;
    QString kept;
    for (const QString& name : inputPorts) {
      // Keeps the longest port name that holds the text; of equally long ones the first stays.
      if (name.contains(text, Qt::CaseInsensitive) && name.size() > kept.size())
        kept = name;
      if (name.compare(text, Qt::CaseInsensitive) == 0)
        break;
    }
    if (!kept.isEmpty()) {
      usedRows.push_back(row);
      return kept;
    }
  }
  return QString();
}

// An output with the same name, ignoring case, is returned at once; otherwise the last one that
// contains the input's name is taken. The input name must not be empty, because any name contains
// the empty text and the last output would be chosen. FirstScan skips empty ports before it calls
// this.
QString FindMatchingMidiOutputPort(const QString& inputPort, const QStringList& outputPorts)
{
  QString candidate;
  for (const QString& name : outputPorts) {
    if (name.compare(inputPort, Qt::CaseInsensitive) == 0)
      return name;
    if (name.contains(inputPort, Qt::CaseInsensitive))
      candidate = name;
  }
  return candidate;
}

} // namespace MidiDeviceEntries
