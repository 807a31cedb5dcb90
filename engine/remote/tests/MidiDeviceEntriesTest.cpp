/*
 * Feeds stored settings to the reader of the MIDI device entries and inspects the list it leaves
 * behind. The settings are built in memory by Stored and read by Read with a fixed pair of port
 * names. The list behind Entries() is shared by the whole process, so the tests that use it read
 * first and thereby replace what an earlier test left. Matching an output port to an input, and
 * registering the remote parameter tables in a registry, are tested separately and do not touch
 * that list.
 */
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteParameterTables.h"
#include "engine/remote/TControllableParameterRegistry.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

using namespace MidiDeviceEntries;

namespace {

// The root section is opened here, so fill writes straight into it; an empty fill gives a valid
// setting with nothing stored.
QByteArray Stored(const std::function<void(TTaggedOutputStream&)>& fill)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "MidiDevices");
  fill(out);
  return out.GetAsByteArray();
}

void Read(const QByteArray& bytes)
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  // The input ports come first, then the output ports.
  ReadMidiDevicesSetting(in, {"Keys"}, {"Keys Out"});
}

} // namespace

TEST(MidiDeviceEntries, WithoutStoredEntriesTheTenDefaultSlotsAreMade)
{
  Read(Stored([](TTaggedOutputStream&) {}));
  ASSERT_EQ(Entries().size(), 10u);
  for (int n = 1; n <= 10; ++n) {
    // Keys and names count from 1, the list from 0.
    const TMidiDeviceEntry& entry = Entries()[size_t(n - 1)];
    EXPECT_EQ(entry.key, "midiControlDevice" + QByteArray::number(n));
    EXPECT_EQ(entry.name, QString("MIDI Control Device #%1").arg(n));
    EXPECT_EQ(entry.usage, 1);
    EXPECT_FALSE(entry.active);
  }
  EXPECT_TRUE(ScannedOnce());
  EXPECT_EQ(FindMidiDeviceEntry("midiControlDevice3"), &Entries()[2]);
  // A key is matched as a whole, so the common prefix of all ten finds nothing.
  EXPECT_EQ(FindMidiDeviceEntry("midiControlDevice"), nullptr);
}

TEST(MidiDeviceEntries, AnOlderSingleMidiPortBecomesTheFirstEntryAndSurvivesTheScan)
{
  // The older form has one port and one switch directly under the root and no list. They fill
  // entry 0, and default slots make up the rest of the ten.
  Read(Stored([](TTaggedOutputStream& out) {
    out.SetValue(QString("Keys"), "midiPort");
    out.SetValue(true, "Enabled");
  }));
  ASSERT_EQ(Entries().size(), 10u);
  EXPECT_EQ(Entries()[0].inputPort, "Keys");
  EXPECT_TRUE(Entries()[0].active);
}

TEST(MidiDeviceEntries, EntriesRoundTripAndAGapEndsTheList)
{
  // Starts from the ten default slots, whatever the test before left in the shared list.
  Read(Stored([](TTaggedOutputStream&) {}));
  Entries()[1].inputPort = "Keys";
  Entries()[1].outputPort = "Keys Out";
  Entries()[1].active = true;
  Entries()[2].usage = 7; // kept as it was read
  // A copy, since Entries() gives access to the live list: comparing the list with itself after
  // writing would prove nothing.
  const std::vector<TMidiDeviceEntry> written = Entries();
  const QByteArray bytes = Stored([](TTaggedOutputStream& out) { WriteMidiDevicesSetting(out); });
  EXPECT_EQ(Entries(), written) << "a general setting saved during the run writes this group too";
  EXPECT_EQ(Stored([](TTaggedOutputStream& out) { WriteMidiDevicesSetting(out); }), bytes)
      << "and a second write holds the same entries";
  Read(bytes);
  EXPECT_EQ(Entries(), written);

  // "Siz" 3 with only the sections 0 and 2: one entry.
  Read(Stored([](TTaggedOutputStream& out) {
    // Written before the "MidiDev" scope opens, so the flag lies beside the list and not in it.
    // With the flag and a list stored, no default slots are added, and a single entry can remain.
    out.SetValue(true, "MidiInPortsScannedOnce1002");
    TTaggedSectionScope list(out, "MidiDev");
    out.SetValue(3, "Siz");
    // Reading goes up from 0 and stops at the missing section 1, so section 2 is never reached
    // although "Siz" promises three.
    for (int k : {0, 2}) {
      TTaggedSectionScope entry(out, "E", k);
      out.SetValue(QByteArray("key") + QByteArray::number(k), "key");
      out.SetValue(1, "usa");
    }
  }));
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].key, "key0");
}

TEST(MidiDeviceEntries, TheOutputOfAnInputIsTheOneNamedAlikeOrContainingIt)
{
  // Equality without regard to case beats containment: "KEYS" wins although "Keys Out" stands
  // before it.
  EXPECT_EQ(FindMatchingMidiOutputPort("Keys", {"Other", "Keys Out", "KEYS", "Keys 2"}), "KEYS");
  // With no equal name, a port that contains the input's name will do; of the two here the later
  // one is taken.
  EXPECT_EQ(FindMatchingMidiOutputPort("Keys", {"Keys Out", "My Keys 2"}), "My Keys 2");
  EXPECT_EQ(FindMatchingMidiOutputPort("Keys", {"Pads"}), "");
}

TEST(RemoteParameterTables, TheTablesRegisterOnceWithTheirKindsAndFamilies)
{
  TControllableParameterRegistry registry;
  RegisterRemoteParameterTables(registry);
  // The sum below is 93: single rows count once and a family counts once for each of its members.
  const size_t count = registry.Parameters().size();
  // 30 rows of "Global" with families of 6, 8, 8 and 2; 7, 5, 14 (one a
  // family of 2) and 16 rows in the other tables.
  EXPECT_EQ(count, size_t(26 + 6 + 8 + 8 + 2 + 7 + 5 + 13 + 2 + 16));
  RegisterRemoteParameterTables(registry);
  EXPECT_EQ(registry.Parameters().size(), count) << "a second call registers nothing";

  // Lookup takes the group and name joined, then the index within the family, which is 0 for a
  // single parameter.
  TControllableParameter* shift = registry.FindParameter("GlobalSimulShift", 0);
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->ValueKind(), EControlRequirement::kOnOffTrigger);
  EXPECT_TRUE(shift->HasFlag(Remote::kModifierParameter) && shift->HasFlag(Remote::kNoFeedback));
  TControllableParameter* fader0 = registry.FindParameter("GlobalMasterSectionFader", 0);
  TControllableParameter* fader1 = registry.FindParameter("GlobalMasterSectionFader", 1);
  ASSERT_TRUE(fader0 && fader1);
  EXPECT_NE(fader0, fader1);
  // A family of 2 has the indices 0 and 1; the next one gives null and not the last member.
  EXPECT_FALSE(registry.FindParameter("GlobalMasterSectionFader", 2));
  EXPECT_TRUE(registry.FindParameter("AudioMontageTrackGain", 1));
  // Index 7 is the last member of a family of 8.
  EXPECT_EQ(registry.FindParameter("GlobalOption2", 7)->TargetKind(), ETargetKind::kDevice);
  EXPECT_EQ(registry.FindParameter("StudioEqContextEQ4_Q", 0)->Group(), "EQ 4");
  EXPECT_EQ(registry.FindParameter("Wave|AudioMontageScrollTime", 0)->TargetKind(), ETargetKind::kWorkspace);
}
