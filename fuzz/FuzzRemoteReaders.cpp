/*
 * Drives remote control with arbitrary bytes in three ways: as a device map, as the messages of a
 * controller and as the stored list of MIDI devices. The first two share one manager over a fake
 * port, which lives as long as the process; each run adds a device, exercises it and removes it
 * again. Message bytes also go through the learning of controls. The device list is global state,
 * which its entry empties at the end. Whatever outlives an input has to be put back, or a finding
 * would depend on the inputs before it.
 */
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include "engine/remote/DeviceMapFile.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/MidiLearning.h"
#include "engine/remote/RemoteParameterTables.h"
#include "engine/remote/TFakeMidiBackend.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteControlManager.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

// One manager over a fake port, with the built-in parameters.
struct TFuzzRemote
{
  // The port names have to match those in FuzzEntry(), which the device is opened with.
  TFuzzRemote()
      : ports(std::make_unique<TFakeMidiBackend>(QStringList{"Fuzz In"}, QStringList{"Fuzz Out"})),
        manager(ports)
  {
    RegisterBuiltInParameters(manager);
  }
  // The cast holds because the constructor gives the ports this very backend.
  TFakeMidiBackend& Fake() { return static_cast<TFakeMidiBackend&>(ports.Backend()); }

  // Declared before the manager, which is constructed from it: members are made in this order and
  // destroyed in reverse, so the ports outlive the manager.
  TMidiPorts ports;
  TRemoteControlManager manager;
};

TFuzzRemote& FuzzRemote()
{
  // Made on first use, so the built-in parameters are registered once and not for each input.
  static TFuzzRemote remote;
  return remote;
}

TMidiDeviceEntry FuzzEntry()
{
  TMidiDeviceEntry entry = TMidiDeviceEntry::Default(1);
  entry.key = "fuzz";
  entry.inputPort = "Fuzz In";
  entry.outputPort = "Fuzz Out";
  return entry;
}

// A map from the input goes into a device; its controls are matched, sent
// as feedback and written, and what is written reads back as it was.
void RunMap(const TDeviceMap& map, const QByteArray& midi)
{
  TFuzzRemote& remote = FuzzRemote();
  TMidiControlDevice* device = remote.manager.AddDevice(FuzzEntry(), true, true);
  if (!device)
    FuzzCheckFailed("the fuzz port does not open");
  // The controls come from the map, so it is applied before the device is bound and its controls
  // are indexed, and messages are delivered only after that.
  device->ApplyMap(map.name, map.controls);
  remote.manager.BindDevice(*device);
  remote.manager.IndexDeviceControls(*device);
  // Three bytes make one message, passed on unmasked; a rest of one or two is left out, so 8 bytes
  // give two messages.
  for (int at = 0; at + 3 <= midi.size(); at += 3)
    remote.Fake().Deliver("Fuzz In", midi.mid(at, 3));
  // Looked at before the events are processed, while those just delivered can still be waiting.
  if (remote.manager.PendingEventCount() > TRemoteControlManager::kEventPoolSize)
    FuzzCheckFailed("the event queue grew beyond its pool");
  remote.manager.ProcessControlEvents();
  for (const auto& control : device->Controls()) {
    (void)control->Describe();
    // A map may name parameters the manager does not have; these give null and are passed over.
    for (const TParameterAddress& address : control->Addresses())
      if (TControllableParameter* parameter = remote.manager.FindParameter(address))
        control->SendValue(*parameter, 0.25);
  }
  remote.manager.UpdateFeedback(Remote::kGlobalContext, std::nullopt);
  const TDeviceMap written = device->MapToWrite();
  // Compared with what the device gave to write and not with the map that came in, so only writing
  // and reading are judged here.
  TResult<TDeviceMap> again = DeviceMapFile::ReadDeviceMap(DeviceMapFile::DeviceMapBytes(written), "again");
  if (!again || again.Value().controls != written.controls || again.Value().name != written.name)
    FuzzCheckFailed("a device map does not read back as it was written");
  // The manager stays for the next input, which adds a device with the same key and ports.
  remote.manager.RemoveDeviceObject(device);
}

// The same bytes as what a controller sent while a control was learned,
// for every requirement and the kinds it offers: nothing learned changes
// nothing, and what is learned is a message a control can have.
void LearnFrom(const QByteArray& bytes)
{
  std::vector<std::uint32_t> words;
  // The bytes are forced into the form of a message, with the top bit set in the status and clear
  // in the data: 10 BC 85 becomes 90 3C 05.
  for (int at = 0; at + 3 <= bytes.size(); at += 3)
    words.push_back(MidiWord::Make(std::uint8_t(bytes[at]) | 0x80, std::uint8_t(bytes[at + 1]) & 0x7F,
                                   std::uint8_t(bytes[at + 2]) & 0x7F));
  const TMidiControlValues current;
  // The bound is a plain number, so a requirement above 5 is not covered until it is raised.
  for (int r = 1; r <= 5; ++r)
    for (const MidiLearning::TMessageKind& kind : MidiLearning::MessageKinds(EControlRequirement(r))) {
      // Both values start out equal with the kind set, so any difference after a result of kNone
      // was made by the learning itself.
      TMidiControlValues start;
      MidiLearning::SetKind(start, kind.code);
      TMidiControlValues learned = start;
      const MidiLearning::ELearnResult result =
          MidiLearning::AnalyseLearnedMessages(words, EControlRequirement(r), current, learned);
      // A learned message must be a note, a control change, a program change or a pitch bend, on a
      // channel up to 15 and with an address that is not negative.
      if (result == MidiLearning::ELearnResult::kNone
              ? !(learned == start)
              : learned.address < 0 || learned.channel > 15 ||
                    (learned.status != 0x90 && learned.status != 0xB0 && learned.status != 0xC0 &&
                     learned.status != 0xE0))
        FuzzCheckFailed("learning gave a message no control can have");
    }
}

} // namespace

void FuzzRemoteDeviceMap(const uint8_t* data, size_t size)
{
  TResult<TDeviceMap> map =
      DeviceMapFile::ReadDeviceMap(SealedXmlTaggedStream(FuzzBytes(data, size)), "fuzz");
  // The messages are fixed, so only the map differs from input to input.
  if (map)
    RunMap(map.Value(), QByteArray::fromHex("903c7fb0070ab027147f"));
}

// The bytes a controller sends, against a map with a control of every kind
// of message and address.
void FuzzRemoteMidiInput(const uint8_t* data, size_t size)
{
  // Built once, by a lambda called on the spot; later inputs meet the same map and differ only in
  // their bytes.
  static const TDeviceMap map = [] {
    TDeviceMap made{"every kind", {}};
    auto add = [&](std::uint32_t status, int address, std::uint8_t addressEncoding, bool relative,
                   const char* parameter) {
      TMidiControlGerm germ;
      germ.name = "control";
      germ.isSender = germ.isReceiver = true;
      germ.sendsRelativeValues = relative;
      germ.midi = {status, relative ? 3u : 1u, addressEncoding, 0, address, 0, 64, 16383, 64};
      germ.parameters.append({"Global", parameter, 0});
      made.controls.append(germ);
    };
    add(0x90, 60, 0, false, "StartPlayback");
    add(0xA0, 60, 0, false, "MasterSectionFader");
    add(0xB0, 7, 0, false, "MasterSectionFader");
    // Two controller numbers in one address, the first in the high byte: 7 * 256 + 39 = 1831. In
    // MIDI, controller 39 carries the fine part of controller 7.
    add(0xB0, 7 * 256 + 39, 0, false, "MasterSectionFader");
    add(0xB0, 5 * 65536 + 6, Remote::kNrpn, false, "MasterSectionFader");
    add(0xB0, 5, Remote::kNrpn, false, "MoveCursor");
    add(0xB0, 16, 0, true, "MoveCursor");
    add(0xB0, 3 * 256 + 5, Remote::kHuiSwitch, false, "StartPlayback");
    add(0xB0, 80 * 256 + 12, Remote::kJlCooperSwitch, false, "StartPlayback");
    add(0xC0, 5, 0, false, "StartPlayback");
    add(0xE0, 0, 0, false, "MasterSectionFader");
    add(0x90, 64, 0, false, "SimulShift");
    add(0x90, 20, 0, false, "Option1");
    return made;
  }();
  const QByteArray bytes = FuzzBytes(data, size);
  RunMap(map, bytes);
  // The map has a control for "SimulShift", and the manager is shared, so a shift left on would
  // carry over into the next input.
  FuzzRemote().manager.SetSimulatedModifier(Remote::kShiftBit, false);
  LearnFrom(bytes);
}

void FuzzMidiDevicesSetting(const uint8_t* data, size_t size)
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, SealedTaggedStream(data, size));
  if (!in.IsValid())
    return;
  MidiDeviceEntries::ReadMidiDevicesSetting(in, {"Fuzz In"}, {"Fuzz Out"});
  // A copy, because the second read below works on the same global list.
  const std::vector<TMidiDeviceEntry> read = MidiDeviceEntries::Entries();
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "MidiDevices");
  MidiDeviceEntries::WriteMidiDevicesSetting(out);
  TTaggedInputStream back(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  // The list is not emptied before this read, so the comparison also fails if reading adds to the
  // entries instead of replacing them.
  MidiDeviceEntries::ReadMidiDevicesSetting(back, {"Fuzz In"}, {"Fuzz Out"});
  if (MidiDeviceEntries::Entries() != read)
    FuzzCheckFailed("the MIDI device entries do not read back as they were written");
  // Leaves no entries behind for the next input.
  MidiDeviceEntries::Entries().clear();
}
