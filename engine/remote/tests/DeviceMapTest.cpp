/*
 * Takes device maps through files and live devices: maps are written, read back, refused, saved
 * and imported, and the bindings between controls and parameters are then compared with what the
 * map holds. The fixture supplies the manager, the owner that records parameter changes, and
 * helpers that build controls, add devices and play bytes into a port. A binding has two ends, the
 * control in its device and the control's id in the parameter's list, so a change to one end has
 * to show at the other. Factory model matching and the naming of condition bits are checked here
 * as well.
 */
#include "engine/remote/ConditionNames.h"
#include "engine/remote/FactoryModels.h"
#include "engine/remote/tests/TRemoteFixture.h"

#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"

namespace {

class DeviceMap : public TRemoteFixture
{
};

// Fills the germ widely, so that a field the file drops or mixes up shows as a difference when the
// control lists are compared.
TMidiControlGerm FullGerm()
{
  TMidiControlGerm germ;
  germ.name = "Jog wheel";
  // Bits 0 and 10, one condition from the low bits and one from the option groups.
  germ.conditions = 0x401;
  germ.isSender = true;
  germ.isReceiver = true;
  germ.sendsRelativeValues = true;
  germ.parameters = {{"Global", "MoveCursor", 0}, {"Wave|AudioMontage", "ScrollTime", 0}};
  // The address packs an NRPN number above its data controller: 5 * 65536 + 6 is number 5 sent
  // through controller 6.
  germ.midi = {0xB0, 3, Remote::kNrpn, 9, 5 * 65536 + 6, 1, 64, 127, 64};
  return germ;
}

} // namespace

TEST_F(DeviceMap, AMapFileKeepsEveryFieldOfItsControls)
{
  const QString file = TTestEnvironment::NewFolder("maps") + "/map.xml";
  // A default germ follows the full one, so fields left unset have to come back unset, and the
  // order of the controls counts too.
  const TDeviceMap map{"My controller", {FullGerm(), TMidiControlGerm()}};
  ASSERT_TRUE(DeviceMapFile::WriteDeviceMapFile(file, map));
  const QByteArray bytes = TTestEnvironment::ReadFile(file);
  EXPECT_TRUE(bytes.contains("xmlMidiControlDevice")) << bytes.left(200).constData();
  TResult<TDeviceMap> read = DeviceMapFile::ReadDeviceMapFile(file);
  ASSERT_TRUE(read) << read.Error().text.toStdString();
  EXPECT_EQ(read.Value().name, map.name);
  EXPECT_EQ(read.Value().controls, map.controls);
}

TEST_F(DeviceMap, BrokenOrForeignFilesAreRefusedWithTheirName)
{
  const QString folder = TTestEnvironment::NewFolder("bad maps");
  TTaggedOutputStream foreign(TTaggedStream::kXmlMode, "SomethingElse");
  // Three ways of being no map: bytes that are no XML, a proper stream under another root name,
  // and no bytes at all.
  const struct
  {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"garbage.xml", "not a map"}, {"foreign.xml", foreign.GetAsByteArray()}, {"empty.xml", ""}};
  for (const auto& c : cases) {
    const QString file = folder + "/" + c.name;
    ASSERT_TRUE(TTestEnvironment::WriteFile(file, c.bytes));
    TResult<TDeviceMap> read = DeviceMapFile::ReadDeviceMapFile(file);
    ASSERT_FALSE(read) << c.name;
    // The error has to carry the whole path, folder included, not just the file name.
    EXPECT_TRUE(read.Error().text.contains(file)) << read.Error().text.toStdString();
  }
  // With no file at all only the failure is checked, not the wording of its error.
  TResult<TDeviceMap> missing = DeviceMapFile::ReadDeviceMapFile(folder + "/missing.xml");
  EXPECT_FALSE(missing);
  // A map with its root and nothing in it is an empty map.
  TTaggedOutputStream bare(TTaggedStream::kXmlMode, DeviceMapFile::kRootName);
  TResult<TDeviceMap> empty = DeviceMapFile::ReadDeviceMap(bare.GetAsByteArray(), "bare");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty.Value().controls.isEmpty());
}

TEST_F(DeviceMap, AControlWithoutAddressIsIncompleteAndRemoved)
{
  // An address of -1 means that the control has no message yet.
  TMidiControlGerm noAddress = Control("Loose", 0x90, -1, "Global", "StartPlayback");
  TMidiControlDevice* device =
      AddDevice("incomplete", "Knobs", {Control("Play", 0x90, 60, "Global", "StartPlayback"), noAddress});
  ASSERT_EQ(device->Controls().size(), 2u);
  TControllableParameter* play = manager->FindParameter({"Global", "StartPlayback", 0});
  // The incomplete control is bound like the complete one until it is removed, hence two ids here.
  EXPECT_EQ(play->BoundControls().size(), 2);
  device->RemoveIncompleteControls();
  ASSERT_EQ(device->Controls().size(), 1u);
  EXPECT_EQ(device->Controls()[0]->Name(), "Play");
  // Removal has to reach the parameter as well: an id left in its list would name a control that
  // no longer exists.
  EXPECT_EQ(play->BoundControls(), QVector<int>{device->Controls()[0]->Id()});
}

TEST_F(DeviceMap, SavingKeepsOnlyTheAddressesOfRegisteredParameters)
{
  TMidiControlGerm mixed = Control("Mixed", 0x90, 60, "Global", "StartPlayback");
  mixed.parameters.append({"Global", "NoSuchParameter", 0});
  TMidiControlGerm unknown = Control("Unknown", 0x90, 61, "Global", "NoSuchParameter");
  TMidiControlDevice* device = AddDevice("saving", "Knobs", {mixed, unknown});
  EXPECT_EQ(device->UserMapFile(), device->UserMapPath()) << "a user map is remembered";
  ASSERT_TRUE(device->SaveMapAsUserPreset());
  TResult<TDeviceMap> saved = DeviceMapFile::ReadDeviceMapFile(device->UserMapPath());
  ASSERT_TRUE(saved);
  // "Unknown" has no registered address left and is dropped as a whole, while "Mixed" stays with
  // the one address that is registered.
  ASSERT_EQ(saved.Value().controls.size(), 1);
  EXPECT_EQ(saved.Value().controls[0].name, "Mixed");
  EXPECT_EQ(saved.Value().controls[0].parameters,
            (QVector<TParameterAddress>{{"Global", "StartPlayback", 0}}));
}

TEST_F(DeviceMap, ImportingAMapRebindsTheDevice)
{
  TMidiControlDevice* device =
      AddDevice("import", "Knobs", {Control("Play", 0x90, 60, "Global", "StartPlayback")});
  const QString file = TTestEnvironment::NewFolder("import") + "/other.xml";
  ASSERT_TRUE(DeviceMapFile::WriteDeviceMapFile(
      file, {"Other", {Control("Stop", 0x90, 62, "Global", "StopPlayback")}}));
  // Import swaps the controls and the map name together: the binding of note 60 has to go when
  // that of note 62 arrives.
  ASSERT_TRUE(manager->ImportMap(*device, file));
  EXPECT_EQ(device->MapName(), "Other");
  EXPECT_TRUE(manager->FindParameter({"Global", "StartPlayback", 0})->BoundControls().isEmpty());
  EXPECT_EQ(manager->FindParameter({"Global", "StopPlayback", 0})->BoundControls().size(), 1);
  // Playing note 62 proves the new binding from the incoming bytes to the owner. The key it
  // reports is the parameter's group and name joined.
  Play("Knobs", {Bytes({0x90, 62, 100})});
  ASSERT_EQ(owner.changes.size(), 1u);
  EXPECT_EQ(owner.changes[0].key, "GlobalStopPlayback");
  // A map that cannot be read leaves the device as it was, bound.
  EXPECT_FALSE(manager->ImportMap(*device, file + ".missing"));
  EXPECT_EQ(manager->FindParameter({"Global", "StopPlayback", 0})->BoundControls().size(), 1);
}

TEST_F(DeviceMap, ANewControlForAParameterTakesItsMessageFromTheValueKind)
{
  TMidiControlDevice* device =
      AddDevice("new", "Knobs", {Control("Play", 0x90, 60, "Global", "StartPlayback")});
  // The template differs from every expected result in status and flags, so a pitch bend or a
  // receiver flag copied from it would show. Its name is what the new controls take over.
  TMidiControlGerm receiving = Control("Template", 0xE0, 0, "Global", "StartPlayback");
  receiving.isReceiver = true;
  TMidiControl templateControl(device, receiving);
  struct TCase
  {
    TParameterAddress parameter;
    std::uint32_t status;
    std::uint32_t encoding;
  } const cases[] = {
      {{"Global", "MasterSectionFader", 0}, 0xB0, 1},
      {{"Global", "MoveCursor", 0}, 0xB0, 3},
      {{"Global", "StartPlayback", 0}, 0x90, 0},
      {{"Global", "SimulShift", 0}, 0x90, 0},
  };
  for (const TCase& c : cases) {
    TControllableParameter* parameter = manager->FindParameter(c.parameter);
    // The new control has to be usable at once: listed in its parameter and found in the manager
    // by its id.
    TMidiControl* control = device->NewControlForParameter(parameter, &templateControl);
    EXPECT_EQ(control->Midi().status, c.status) << c.parameter.name.toStdString();
    EXPECT_EQ(control->Midi().valueEncoding, c.encoding) << c.parameter.name.toStdString();
    EXPECT_EQ(control->Flags(), std::uint32_t(Remote::kSends)) << "only In, whatever the template";
    EXPECT_EQ(control->Name(), "Template");
    EXPECT_TRUE(parameter->BoundControls().contains(control->Id()));
    EXPECT_EQ(manager->FindControl(control->Id()), control);
  }
}

TEST(FactoryModels, TheLongestPortTextWinsAndAnEqualNameEndsTheSearch)
{
  // The port name has to contain the row's text, whatever the case. "Station Pro MIDI 1" contains
  // "Station", "Station Pro" and "Pro", and the 11 characters of the second beat 7 and 3. "station
  // pro" equals the second row, which settles it. The last row is longer than any port below and
  // so is contained in none.
  const TFactoryModel table[] = {
      {"Station", "Station"},
      {"Station Pro", "StationPro"},
      {"Pro", "Pro"},
      {"Station Pro Extended Edition", "Extended"},
  };
  struct TCase
  {
    const char* port;
    const char* model;
  } const cases[] = {
      {"Station Pro MIDI 1", "StationPro"},
      {"station pro", "StationPro"},
      {"My Station", "Station"},
      {"Keyboard", nullptr},
      {"", nullptr},
  };
  for (const TCase& c : cases) {
    const TFactoryModel* model = FactoryModels::MatchFactoryModel(c.port, table);
    // A null model becomes a null QString, so "no match" can be compared like a name.
    EXPECT_EQ(QString(model ? model->modelName : nullptr), QString(c.model)) << c.port;
  }
  // The name has to match as a whole: "StationPro" comes earlier in the table and also contains
  // "Pro". The result points into the caller's table.
  EXPECT_EQ(FactoryModels::FindFactoryModel("Pro", table), &table[2]);
}

TEST_F(DeviceMap, ConditionsAreNamedAfterTheControlThatSwitchesThem)
{
  // The flag picks the long or the short form. Modifiers count from bit 4, so bit 5 is #2; the
  // first option group starts at bit 10, so bit 12 is #3; the second starts at bit 18, so bit 25
  // is its #8. Bit 26 lies past the last name and gives an empty text.
  EXPECT_EQ(ConditionNames::GenericConditionName(2, true), "Control");
  EXPECT_EQ(ConditionNames::GenericConditionName(2, false), "Ctrl");
  EXPECT_EQ(ConditionNames::GenericConditionName(5, true), "Modifier #2");
  EXPECT_EQ(ConditionNames::GenericConditionName(5, false), "Mod #2");
  EXPECT_EQ(ConditionNames::GenericConditionName(12, true), "Option #3 (Group #1)");
  EXPECT_EQ(ConditionNames::GenericConditionName(25, false), "Opt #8 Gr #2");
  EXPECT_EQ(ConditionNames::GenericConditionName(26, false), "");

  TMidiControlGerm play = Control("Play", 0x90, 60, "Global", "PlayRange");
  play.conditions = (1u << 0) | (1u << 10);
  TMidiControlDevice* plain = AddDevice("plain", "Knobs", {play});
  const TMidiControl& control = *plain->Controls()[0];
  // n counts the conditions that are set, not the bits: with bits 0 and 10 set, n = 1 is bit 10
  // and n = 2 finds nothing.
  auto text = [&](const TMidiControl& c, int n) {
    return ConditionNames::ConditionText(*manager, c, n, false).text;
  };
  EXPECT_EQ(text(control, 0), "Shift");
  EXPECT_EQ(text(control, 1), "Opt #1 Gr #1");
  EXPECT_EQ(text(control, 2), "");

  // The same "Play" now sits beside a control bound to the shift parameter, and that control's own
  // name replaces the generic "Shift". The bit reported stays 0.
  TMidiControlDevice* pedal =
      AddDevice("pedal", "Faders", {Control("Foot switch", 0x90, 64, "Global", "SimulShift"), play});
  EXPECT_EQ(text(*pedal->Controls()[1], 0), "Foot switch");
  EXPECT_EQ(ConditionNames::ConditionText(*manager, *pedal->Controls()[1], 0, true).bit, 0);
}
