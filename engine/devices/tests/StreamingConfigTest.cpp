/*
 * Checks how an audio streaming configuration is stored, repaired on reading, compared and put to
 * use. Most storage tests write tags to an output stream, hand its bytes to an input stream
 * through Reread, restore a configuration and compare fields; ReadBack wraps that path for a
 * single section. Later tests cover speaker gains, port-map inversion and the replacement of
 * unknown devices. The port maps, the current configuration and the device list are global state
 * shared between tests, so the tests that touch them reset or end them themselves.
 */
#include "engine/devices/PortMaps.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TaggedLists.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The reader gets the writer's own mode along with the bytes, so a test that loops over both modes
// cannot parse one form as the other.
TTaggedInputStream Reread(const TTaggedOutputStream& stream)
{
  return TTaggedInputStream(stream.GetMode(), stream.GetAsByteArray());
}

// A configuration section holding only what `write` puts there.
template <typename F>
TAudioStreamingConfig ReadBack(F write, TAudioStreamingConfig config = {},
                               TTaggedStream::EStreamMode mode = TTaggedStream::kBinaryMode)
{
  // `config` comes in by value: the caller's object stays as it was, and its fields show what a
  // read leaves alone when a tag is missing.
  TTaggedOutputStream stream(mode, QStringLiteral("Test"));
  {
    // The inner block destroys the scope object before the bytes are taken; otherwise the section
    // would still be open when Reread copies the stream.
    TTaggedSectionScope section(stream, "cfg");
    write(stream);
  }
  TTaggedInputStream input = Reread(stream);
  // EXPECT and not ASSERT, because a fatal gtest assertion can only stand in a function that
  // returns void.
  EXPECT_TRUE(config.RestoreState(input, "cfg", 0));
  return config;
}

} // namespace

TEST(AudioStreamingConfig, DefaultsAndTheirRoundTripInBothModes)
{
  const TAudioStreamingConfig config;
  EXPECT_TRUE(config.m_fade);
  // Holds only without the application's hidden keys; HiddenKeysOfTheApplication gets 0 here.
  EXPECT_EQ(config.m_releaseMode, 2);
  EXPECT_EQ(config.m_outputChannelNames, (QStringList{"Channel #1", "Channel #2"}));
  EXPECT_EQ(config.m_speakerGains, std::vector<float>{1.0f});
  EXPECT_EQ(config.m_outputPorts, std::vector<TPortList>{TPortList({0, 1})});
  EXPECT_EQ(config.m_externalInputPorts, TPortList({-1, -1}));
  EXPECT_EQ(config.m_preferredSampleRate, 44100);
  EXPECT_EQ(config.m_systemOutputBufferBytes, 16384);
  EXPECT_EQ(config.m_playbackBufferCount, 16);
  EXPECT_EQ(config.m_systemInputBufferCount, 6);
  EXPECT_EQ(config.m_mdo, 20);

  TAudioStreamingConfig changed;
  changed.m_fade = false;
  changed.m_releaseMode = 1;
  // The explicit length 10 keeps the zero byte and the x after it. Without it the array would end
  // at the zero byte with 8 bytes, and the test would not show that ids survive as raw bytes.
  changed.m_outputDeviceId = QByteArray("sim:loop\0x", 10);
  // The characters <, &, > and the quotes have a meaning in XML, so this name comes back intact
  // only if XML mode escapes them.
  changed.m_outputDeviceName = QStringLiteral("Loop <&> \"quoted\"");
  changed.m_outputChannelNames = QStringList{"Left", "Right"};
  changed.m_speakerGains = {0.25f};
  changed.m_outputPorts = {{3, 2}};
  changed.m_inputPorts = {1, -1};
  changed.m_monitorPorts = {{-1, 4}};
  changed.m_externalOutputPorts = {5, 6};
  changed.m_preferredSampleRate = 96000;
  changed.m_mdo = 7;
  changed.m_sdo = true;
  changed.m_positionOffsetFrames = -12;
  changed.SetTitle(QStringLiteral("Studio"));
  for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    TTaggedOutputStream stream(mode, QStringLiteral("Test"));
    changed.WriteState(stream, "AudioStreaming", 3);
    TTaggedInputStream input = Reread(stream);
    TAudioStreamingConfig read;
    ASSERT_TRUE(read.RestoreState(input, "AudioStreaming", 3)) << mode;
    EXPECT_FALSE(read.IsDifferent(changed)) << mode;
    EXPECT_EQ(read.GetTitle(), "Studio");
    EXPECT_EQ(read.m_outputDeviceId, changed.m_outputDeviceId);
    TAudioStreamingConfig untouched;
    // The section was written under number 3, so asking for 0 finds nothing although the name
    // matches. A failed restore must leave the object at its defaults.
    EXPECT_FALSE(untouched.RestoreState(input, "AudioStreaming", 0)) << "a missing section";
    EXPECT_FALSE(untouched.IsDifferent(TAudioStreamingConfig()));
  }
}

TEST(AudioStreamingConfig, PortListsInBothStoredForms)
{
  TTaggedOutputStream xml(TTaggedStream::kXmlMode, QStringLiteral("Test"));
  WriteIntList(xml, {0, 1}, "iai");
  WriteIntList(xml, {}, "aox");
  WriteFloatList(xml, {0.5f}, "Scg");
  TTaggedInputStream xmlInput = Reread(xml);
  // The text form starts with the count: the list 0, 1 becomes 2|0|1, and an empty list is the
  // count 0 alone.
  EXPECT_EQ(xmlInput.GetValue(TString<char>(), "iai"), "2|0|1");
  EXPECT_EQ(xmlInput.GetValue(TString<char>(), "aox"), "0");
  EXPECT_EQ(ReadFloatList(xmlInput, "Scg"), std::vector<float>{0.5f});

  TTaggedOutputStream binary(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  WriteIntList(binary, {7, -1}, "iai");
  TTaggedInputStream binaryInput = Reread(binary);
  const QByteArray bytes = binaryInput.GetValue(QByteArray(), "iai");
  // Binary form is 32-bit little-endian integers, count first: 02000000 is the count 2, 07000000
  // the 7 and ffffffff the -1.
  EXPECT_EQ(bytes, QByteArray::fromHex("0200000007000000ffffffff"));
  EXPECT_EQ(ReadIntList(binaryInput, "iai"), TPortList({7, -1}));
  // A missing tag gives no value at all, which callers can tell apart from a stored empty list.
  EXPECT_FALSE(ReadIntList(binaryInput, "nope").has_value());

  // An XML text never yields more than its count or its pieces.
  struct TCase
  {
    const char* text;
    TPortList list;
  };
  // The smaller of count and pieces wins: 5|1 promises five values but has one, giving 1; 1|4|9
  // has two values but counts one, giving 4. Repeated values pass, since duplicates are dealt with
  // later, when the configuration is restored.
  for (const TCase& c : {TCase{"5|1", {1}}, TCase{"1|4|9", {4}}, TCase{"0", {}}, TCase{"2|3|3", {3, 3}}}) {
    TTaggedOutputStream stream(TTaggedStream::kXmlMode, QStringLiteral("Test"));
    // The text is set directly because WriteIntList would always write a count that fits its
    // values.
    stream.SetValue(TString<char>(c.text), "p");
    EXPECT_EQ(ReadIntList(Reread(stream), "p"), c.list) << c.text;
  }
}

TEST(AudioStreamingConfig, ReadingRepairsSizesPortsAndGains)
{
  struct TCase
  {
    TPortList stored;
    TPortList read;
  };
  // Starting from the ports 0, 1.
  const TCase cases[] = {
      {{3, 3}, {3, -1}}, {{5}, {5, -1}}, {{1, 2, 3}, {1, 2}}, {{}, {0, 1}}, {{-1, 2}, {-1, 2}}};
  // Each row shows one repair to exactly two ports: in 3, 3 the repeated port becomes -1, a lone 5
  // is padded with -1, 1, 2, 3 loses its third, an empty list keeps the ports held before, and a
  // leading -1 is valid and stays.
  for (const TCase& c : cases) {
    for (auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
      const TAudioStreamingConfig read = ReadBack(
          [&](TTaggedOutputStream& s) {
            // Output and monitor ports are lists of lists, so their tags take an index; the input
            // ports are a single list and take none.
            WriteIntList(s, c.stored, "Aoi", 0);
            WriteIntList(s, c.stored, "iai");
            WriteIntList(s, c.stored, "Mnc", 0);
          },
          {}, mode);
      EXPECT_EQ(read.m_outputPorts.front(), c.read);
      EXPECT_EQ(read.m_inputPorts, c.read);
      EXPECT_EQ(read.m_monitorPorts.front(), c.read);
      EXPECT_EQ(read.m_outputPorts.size(), 1u);
    }
  }
  // The XML text 5|1 is the list 1, padded to 1, -1.
  const TAudioStreamingConfig fromText = ReadBack(
      [](TTaggedOutputStream& s) { s.SetValue(TString<char>("5|1"), "iai"); }, {}, TTaggedStream::kXmlMode);
  EXPECT_EQ(fromText.m_inputPorts, TPortList({1, -1}));

  // A missing "Scg" gives gain 1 even when the object held another.
  TAudioStreamingConfig quiet;
  quiet.m_speakerGains = {0.1f, 0.2f};
  // Unlike the sample rate at the end of this test, the gain does not survive a missing tag: 0.1
  // and 0.2 both go and a single 1 remains.
  EXPECT_EQ(ReadBack([](TTaggedOutputStream&) {}, quiet).m_speakerGains, std::vector<float>{1.0f});
  EXPECT_EQ(ReadBack([](TTaggedOutputStream& s) {
              WriteFloatList(s, {0.5f, 0.7f}, "Scg");
            }).m_speakerGains,
            std::vector<float>{0.5f});
  // Name lists get exactly two channel names and one speaker-configuration name.
  const TAudioStreamingConfig names = ReadBack([](TTaggedOutputStream& s) {
    WriteTextList(s, "Onm", "onm", {"Only"});
    WriteTextList(s, "Scn", "scn", {"A", "B"});
    WriteTextList(s, "Inm", "inm", {"1", "2", "3"});
  });
  // A short list is padded with empty names and a long one cut, so code indexing two channels
  // never runs past the end.
  EXPECT_EQ(names.m_outputChannelNames, (QStringList{"Only", ""}));
  EXPECT_EQ(names.m_speakerConfigNames, QStringList{"A"});
  EXPECT_EQ(names.m_inputChannelNames, (QStringList{"1", "2"}));
  // A missing tag keeps the value the object held.
  TAudioStreamingConfig held;
  held.m_preferredSampleRate = 48000;
  EXPECT_EQ(ReadBack([](TTaggedOutputStream&) {}, held).m_preferredSampleRate, 48000);
}

TEST(AudioStreamingConfig, SameSetupAgainstDifferent)
{
  const TAudioStreamingConfig base;
  struct TCase
  {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(TAudioStreamingConfig&);
    bool sameSetup;
  };
  // The rows with true change a setting that counts as a difference between configurations but not
  // as another streaming setup.
  const TCase cases[] = {
      {"mdo", [](TAudioStreamingConfig& c) { c.m_mdo = 21; }, false},
      {"sdo", [](TAudioStreamingConfig& c) { c.m_sdo = true; }, false},
      {"Aoi", [](TAudioStreamingConfig& c) { c.m_outputPorts[0][1] = 3; }, false},
      {"Scg", [](TAudioStreamingConfig& c) { c.m_speakerGains[0] = 0.5f; }, false},
      {"nan gain", [](TAudioStreamingConfig& c) { c.m_speakerGains[0] = NAN; }, false},
      {"edn", [](TAudioStreamingConfig& c) { c.m_externalDeviceName = "x"; }, false},
      {"scf", [](TAudioStreamingConfig& c) { c.m_positionOffsetFrames = 1; }, false},
      {"fad", [](TAudioStreamingConfig& c) { c.m_fade = false; }, true},
      {"Rdp", [](TAudioStreamingConfig& c) { c.m_releaseMode = 0; }, true},
      {"sample-rate action", [](TAudioStreamingConfig& c) { c.m_sampleRateAction = 1; }, true},
  };
  for (const TCase& c : cases) {
    TAudioStreamingConfig other = base;
    c.change(other);
    EXPECT_EQ(other.IsSameStreamingSetup(base), c.sameSetup) << c.what;
    EXPECT_TRUE(other.IsDifferent(base)) << c.what;
    // The result is 1 even where the changed value is the smaller one, such as gain 0.5 against 1,
    // so it tells that the two differ and not which sorts first.
    EXPECT_EQ(other.Compare(base), 1) << c.what;
  }
  TAudioStreamingConfig nan;
  nan.m_speakerGains[0] = NAN;
  // The object is compared with itself on purpose: NaN is unequal even to itself, so a shortcut
  // for equal addresses would change this result.
  EXPECT_FALSE(nan.IsSameStreamingSetup(nan)) << "a gain that is not a number equals nothing";
  TAudioStreamingConfig copy;
  copy.m_changedOutsideDialog = true;
  // Copying onto itself must not clear the flag, while the copy from `base` below must take over
  // its false.
  copy.CopyFrom(copy);
  EXPECT_TRUE(copy.m_changedOutsideDialog);
  copy.CopyFrom(base);
  EXPECT_FALSE(copy.m_changedOutsideDialog) << "unstored fields are copied too";
}

TEST(AudioStreamingConfig, SpeakerConfigsAndGains)
{
  TAudioStreamingConfig config;
  // The return value is 0 when nothing was changed, be it for an index out of range or for a gain
  // already set, and nonzero after a real change.
  EXPECT_EQ(config.SetSpeakerGain(1, 0.5f), 0);
  EXPECT_EQ(config.SetSpeakerGain(-1, 0.5f), 0);
  EXPECT_EQ(config.SetSpeakerGain(0, 1.0f), 0) << "the same gain";
  EXPECT_EQ(config.SetSpeakerGain(0, 0.5f), 6);
  EXPECT_EQ(config.GetSpeakerConfig(0).gain, 0.5f);
  EXPECT_EQ(config.GetSpeakerConfig(0).outputPorts, TPortList({0, 1}));
  // An index out of range yields a neutral configuration, gain 1 with empty port lists, and no
  // failure.
  const TSpeakerConfig outside = config.GetSpeakerConfig(1);
  EXPECT_EQ(outside.gain, 1.0f);
  EXPECT_TRUE(outside.monitorPorts.empty());
  EXPECT_TRUE(config.GetSpeakerConfig(-1).outputPorts.empty());
  EXPECT_TRUE(config.GetSpeakerConfig(0).HasMonitorOutputConflict()) << "monitors 0, 1 on outputs 0, 1";
  TSpeakerConfig apart{1.0f, {2, -1}, {0, -1}};
  EXPECT_FALSE(apart.HasMonitorOutputConflict());
  // Both lists contain -1, but that marks an unused slot and not a port, so the match is no
  // conflict.
  TSpeakerConfig unused{1.0f, {-1, -1}, {-1, 0}};
  EXPECT_FALSE(unused.HasMonitorOutputConflict());
}

TEST(AudioStreamingConfig, InvertPortMapTable)
{
  struct TCase
  {
    TPortList source;
    TPortList map;
  };
  // Inversion turns "channel i uses port p" into "port p carries channel i". For 2, 0 port 2 gets
  // channel 0, port 0 gets channel 1 and the unused port 1 gets -1, giving 1, -1, 0. With 0, 0 the
  // later channel wins. The map ends at the highest port used, so a source of only -1 gives an
  // empty map.
  const TCase cases[] = {{{-1, -1}, {}}, {{2, 0}, {1, -1, 0}}, {{0, 0}, {1}}, {{}, {}}, {{1}, {-1, 0}}};
  for (const TCase& c : cases) {
    // The 9 differs from every expected map, so the first store always has something to change,
    // even when the result is empty.
    TPortList target{9};
    EXPECT_TRUE(InvertPortMap(c.source, target, kPortMapTest));
    EXPECT_EQ(target, TPortList{9}) << "test mode keeps the target";
    EXPECT_TRUE(InvertPortMap(c.source, target, kPortMapStore));
    EXPECT_EQ(target, c.map);
    EXPECT_FALSE(InvertPortMap(c.source, target, kPortMapStore)) << "nothing changes the second time";
  }
}

TEST(AudioStreamingConfig, ApplyPortMapsTestsThenStores)
{
  // The maps are global, so they are emptied here and again at the end to keep the result
  // independent of test order.
  AudioPortMaps() = {};
  TAudioStreamingConfig config;
  config.m_outputPorts = {{1, 0}};
  config.m_monitorPorts = {{4, 5}};
  config.m_externalInputPorts = {-1, 2};
  EXPECT_TRUE(ApplyPortMaps(config, kPortMapTest));
  EXPECT_TRUE(AudioPortMaps().input.empty());
  // Monitor ports are stored as they are, not inverted: an inverted 4, 5 would read -1, -1, -1,
  // -1, 0, 1.
  EXPECT_EQ(AudioPortMaps().monitors, std::vector<TPortList>{TPortList({4, 5})})
      << "the copy is made in both modes";
  EXPECT_TRUE(ApplyPortMaps(config, kPortMapStore));
  EXPECT_EQ(AudioPortMaps().input, TPortList({0, 1}));
  EXPECT_EQ(AudioPortMaps().outputs, std::vector<TPortList>{TPortList({1, 0})});
  EXPECT_EQ(AudioPortMaps().externalInput, TPortList({-1, -1, 1}));
  EXPECT_TRUE(AudioPortMaps().externalOutput.empty());
  // Test mode reports whether a store would change anything; right after a store with the same
  // configuration, nothing is left to change.
  EXPECT_FALSE(ApplyPortMaps(config, kPortMapTest));
  config.m_monitorPorts = {{6, 7}};
  // The return value therefore can't tell a caller that the monitor ports moved, although the copy
  // has already been made.
  EXPECT_FALSE(ApplyPortMaps(config, kPortMapTest)) << "the monitor map never counts as a change";
  EXPECT_EQ(AudioPortMaps().monitors.front(), TPortList({6, 7}));
  AudioPortMaps() = {};
}

TEST(AudioStreamingConfig, UnknownDevicesTakeTheDefaultAndKeepTheirNames)
{
  TQuiloDeviceList devices(2);
  devices[0].id = "sim:out";
  devices[0].name = "Simulated Output";
  devices[1].id = "sim:loop";
  devices[1].name = "Simulated Loopback";
  TAudioStreamingConfig config;
  config.m_outputDeviceId = "gone";
  config.m_outputDeviceName = "Old card";
  config.m_inputDeviceId = "sim:out";
  config.EnsureKnownDevices(devices, "sim:loop");
  EXPECT_EQ(config.m_outputDeviceId, "sim:loop");
  // Only the id is replaced. The name still tells which device the user had chosen.
  EXPECT_EQ(config.m_outputDeviceName, "Old card");
  EXPECT_EQ(config.m_inputDeviceId, "sim:out");
  EXPECT_EQ(config.m_externalDeviceId, "sim:loop") << "an empty id takes the default device";
  // Matching goes by id alone, so an entry with an empty id makes the empty id a known one and the
  // default is not used.
  devices.push_back({});
  TAudioStreamingConfig fresh;
  fresh.EnsureKnownDevices(devices, "sim:loop");
  EXPECT_TRUE(fresh.m_outputDeviceId.isEmpty()) << "a listed device with an empty id keeps the empty id";
}

TEST(AudioStreamingConfig, DiagnosticsLineNamesTheReplacement)
{
  TLogCapture log;
  TDiagnosticsSwitchScope diagnostics(true);
  TQuiloDeviceList devices(1);
  devices[0].id = "sim:out";
  devices[0].name = "Simulated Output";
  TAudioStreamingConfig config;
  config.m_outputDeviceId = "gone";
  config.m_outputDeviceName = "Old card";
  // With the input and external ids known, only the output device can be replaced, so each call
  // logs exactly one line.
  config.m_inputDeviceId = "sim:out";
  config.m_externalDeviceId = "sim:out";
  config.EnsureKnownDevices(devices, "sim:out");
  // The first call put a listed id here; without setting it back, the second call would have
  // nothing to replace.
  config.m_outputDeviceId = "gone";
  config.EnsureKnownDevices(devices, "nothing listed");
  EXPECT_EQ(log.Matching("!!! Device"),
            (QStringList{"!!! Device Old card (not found) was replaced with Simulated Output",
                         "!!! Device Old card (not found) was replaced with ???"}));
}

TEST(AudioStreamingConfig, HiddenKeysOfTheApplication)
{
  // The application must exist before the configuration, whose constructor already reflects the
  // keys: the release mode starts at 0 instead of 2.
  TDeviceTestApplication app({{"NoExchange", true}, {"SampleRateAction", 1}});
  TAudioStreamingConfig config;
  EXPECT_EQ(config.m_releaseMode, 0);
  config.m_releaseMode = 2;
  EXPECT_TRUE(config.ResetToDefaults());
  EXPECT_EQ(config.m_releaseMode, 0);
  // The sample-rate action stays 0 in a reset object although the key says 1; only restoring from
  // a stream picks the key up.
  EXPECT_EQ(config.m_sampleRateAction, 0);
  const TAudioStreamingConfig read = ReadBack([](TTaggedOutputStream&) {});
  EXPECT_EQ(read.m_sampleRateAction, 1) << "taken again at every read";
}

TEST(AudioStreamingConfig, SettingsGroupKeepsTheLastUsedPresetAndTheDeviceCache)
{
  ForgetStoredAudioConnections();
  // Reading from no bytes at all must still create the current configuration and the device list,
  // as on a first start.
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
  ReadAudioStreamingSettings(empty);
  ASSERT_TRUE(CurrentAudioStreamingConfig());
  ASSERT_TRUE(QuiloDeviceList());
  EXPECT_TRUE(MasterSectionForPlayback());
  CurrentAudioStreamingConfig()->m_preferredSampleRate = 96000;
  MasterSectionForPlayback() = false;
  // The pointer is kept to show that writing leaves the very same object in force, not an equal
  // new one. It is dead after EndAudioStreamingSettings.
  TAudioStreamingConfig* inForce = CurrentAudioStreamingConfig();
  TTaggedOutputStream unchanged(TTaggedStream::kBinaryMode, QString());
  WriteAudioStreamingSettings(unchanged);
  // Saving any general setting writes every group during the run: what is
  // in force stays.
  EXPECT_EQ(CurrentAudioStreamingConfig(), inForce);
  EXPECT_EQ(CurrentAudioStreamingConfig()->m_preferredSampleRate, 96000);
  EXPECT_TRUE(QuiloDeviceList());
  EndAudioStreamingSettings();
  EXPECT_EQ(CurrentAudioStreamingConfig(), nullptr);
  EXPECT_EQ(QuiloDeviceList(), nullptr);

  TTaggedInputStream again = Reread(unchanged);
  ReadAudioStreamingSettings(again);
  // The master-section switch is saved without any mark, whereas the preset below is saved only
  // when it is marked as changed.
  EXPECT_FALSE(MasterSectionForPlayback());
  EXPECT_EQ(CurrentAudioStreamingConfig()->m_preferredSampleRate, 44100) << "not marked, not saved";
  CurrentAudioStreamingConfig()->m_preferredSampleRate = 96000;
  // This flag is the only difference from the first round: the same 96000 now reaches the stream
  // and comes back.
  CurrentAudioStreamingConfig()->m_changedOutsideDialog = true;
  TTaggedOutputStream marked(TTaggedStream::kBinaryMode, QString());
  WriteAudioStreamingSettings(marked);
  EndAudioStreamingSettings();
  TTaggedInputStream third = Reread(marked);
  ReadAudioStreamingSettings(third);
  EXPECT_EQ(CurrentAudioStreamingConfig()->m_preferredSampleRate, 96000);
  TTaggedOutputStream done(TTaggedStream::kBinaryMode, QString());
  WriteAudioStreamingSettings(done);
  // Ending the group leaves no current configuration or device list behind for the tests that
  // follow.
  EndAudioStreamingSettings();
}
