/*
 * Runs settings through whole program cycles: build the settings, create the global objects,
 * change values, delete the global objects, then read the written files back with a separate
 * stream. The static calls reach every living TAutoSetting without being handed it, so a setting
 * takes part from its construction on. The settings root and the permission to write are static
 * too, which is why the fixture sets both before each test. The order of the callbacks is checked
 * through a list of strings that they append to.
 */
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A program's worth of settings: a global object that the read and write
// callbacks use, two groups sharing one name, procedures, a setting in its own
// file and a nameless object.
struct TProgram
{
  QStringList calls;
  std::unique_ptr<int> engine;
  int gain = 1;
  QString marker = "default";
  int plugins = 0;

  // Declared last and therefore destroyed first: the callbacks use the members above through this,
  // so no setting may outlive them.
  std::vector<std::unique_ptr<TAutoSetting>> settings;

  // The tests pick settings by their position here: 0 is the first misc group, 2 the procedures, 3
  // the one with its own file. The callbacks hold the address of this object, so it must not be
  // moved once built.
  TProgram()
  {
    settings.push_back(std::make_unique<TAutoSetting>(
        "AudioProcessMisc",
        [this](TTaggedInputStream& in) {
          calls << "read misc";
          EXPECT_TRUE(engine) << "read callbacks find every global object";
          // The present value is passed as the default, so a missing entry leaves the member as it
          // was.
          gain = in.GetValue(gain, "mixDestGain");
        },
        [this](TTaggedOutputStream& out) {
          calls << "write misc";
          EXPECT_TRUE(engine) << "writers still see every global object";
          out.SetValue(gain, "mixDestGain");
        }));
    settings.push_back(std::make_unique<TAutoSetting>(
        "AudioProcessMisc", [this](TTaggedInputStream& in) { marker = in.GetValue(marker, "marker"); },
        [this](TTaggedOutputStream& out) { out.SetValue(marker, "marker"); }));
    settings.push_back(std::make_unique<TAutoSetting>(
        "PeakFileSystem", [this] { calls << "start peaks"; }, [this] { calls << "end peaks"; }, nullptr));
    settings.push_back(std::make_unique<TAutoSetting>(
        "PluginSettings",
        [this](TTaggedInputStream& in) {
          in.MoveDown("pluginMenuOptions");
          plugins = in.GetValue(plugins, "n");
        },
        [this](TTaggedOutputStream& out) {
          out.MoveDown("pluginMenuOptions");
          out.SetValue(plugins, "n");
        },
        "PluginSettings", "Preferences/PluginSettings.dat", "Plug-in Settings", 17));
    // Comes after the readers in the list, yet the first of them expects the engine to exist:
    // objects are created before any values are read, whatever the order of construction.
    settings.push_back(std::make_unique<TAutoSetting>(
        "AAudioEngineGlobal",
        [this] {
          calls << "create engine";
          engine = std::make_unique<int>(1);
        },
        [this] {
          calls << "destroy engine";
          engine.reset();
        }));
    settings.push_back(std::make_unique<TAutoSetting>([this] { calls << "create proxy"; },
                                                      [this] { calls << "destroy proxy"; }));
  }
};

class TAutoSettingTest : public ::testing::Test
{
protected:
  // Each test gets a folder named after itself, so no General.dat from another test is read as its
  // starting state.
  void SetUp() override
  {
    m_root = TTestEnvironment::NewFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    TAutoSetting::SetSettingsRoot(m_root);
    TAutoSetting::SetCanWriteSettings(true);
  }
  // One test ends with writing switched off; as this is static, it would otherwise stay off for
  // whatever runs next in the process.
  void TearDown() override { TAutoSetting::SetCanWriteSettings(true); }

  QString General() const { return m_root + "/Preferences/General.dat"; }
  QString m_root;
};

} // namespace

TEST_F(TAutoSettingTest, OneCycleRunsTheCallbacksInOrderAndKeepsTheValues)
{
  {
    TProgram program;
    TAutoSetting::CreateGlobalObjects();
    EXPECT_EQ(program.calls, QStringList({"create engine", "create proxy", "read misc", "start peaks"}));
    EXPECT_EQ(program.gain, 1) << "no file: every value takes its default";
    program.gain = 6;
    program.marker = "Marker %1";
    program.plugins = 3;
    program.calls.clear();
    TAutoSetting::DeleteGlobalObjects();
    // Values are written while the engine still exists, then the objects go in the reverse order
    // of their creation, and the end procedures come last.
    EXPECT_EQ(program.calls, QStringList({"write misc", "destroy proxy", "destroy engine", "end peaks"}));
    EXPECT_EQ(program.settings[3]->GetFileName(), m_root + "/Preferences/PluginSettings.dat");
  }
  ASSERT_TRUE(QFile::exists(General()));
  TTaggedInputStream general(TTaggedStream::kBinaryMode, TFileName(General()));
  EXPECT_EQ(general.GetHeaderText(), "General");
  ASSERT_TRUE(general.MoveDown("AudioProcessMisc"));
  EXPECT_EQ(general.GetValue(0, "mixDestGain"), 6);

  // The first program was confined to the block above, so its settings are gone and only these
  // callbacks run in the second cycle.
  TProgram again;
  TAutoSetting::CreateGlobalObjects();
  EXPECT_EQ(again.gain, 6);
  EXPECT_EQ(again.marker, "Marker %1") << "settings sharing a name each get their values";
  EXPECT_EQ(again.plugins, 3) << "the setting in its own file";
  TAutoSetting::SetCanWriteSettings(false);
  // A value unlike the stored 6, so that a write in spite of the switch would show in the file.
  again.gain = 9;
  TAutoSetting::DeleteGlobalObjects();
  EXPECT_FALSE(again.settings[0]->Save());
  TTaggedInputStream unchanged(TTaggedStream::kBinaryMode, TFileName(General()));
  unchanged.MoveDown("AudioProcessMisc");
  EXPECT_EQ(unchanged.GetValue(0, "mixDestGain"), 6)
      << "nothing is written while settings may not be written";
}

TEST_F(TAutoSettingTest, CorruptFileIsSetAsideAndForeignGroupsAreKept)
{
  TTaggedOutputStream old(TTaggedStream::kBinaryMode, "General");
  old.MoveDown("FromAnotherBuild");
  old.SetValue(QStringLiteral("keep me"), "v");
  // Goes back to the top level; without it the next group would be made inside FromAnotherBuild,
  // where the misc settings do not look for it.
  old.MoveToDataStart();
  old.MoveDown("AudioProcessMisc");
  old.SetValue(4, "mixDestGain");
  ASSERT_TRUE(old.SaveAs(TFileName(General())));
  {
    TProgram program;
    TAutoSetting::CreateGlobalObjects();
    EXPECT_EQ(program.gain, 4);
    // This rewrites General.dat although no setting here knows FromAnotherBuild, so the group
    // survives only if it is carried over from the old file.
    TAutoSetting::DeleteGlobalObjects();
  }
  TTaggedInputStream kept(TTaggedStream::kBinaryMode, TFileName(General()));
  ASSERT_TRUE(kept.MoveDown("FromAnotherBuild"));
  EXPECT_EQ(kept.GetValue(QString(), "v"), "keep me");

  QFile damaged(General());
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  // ReadWrite does not truncate, so seven bytes from offset 10 are replaced and the rest of the
  // file stays.
  damaged.seek(10);
  damaged.write("garbage");
  damaged.close();
  // Taken before the settings are read, because reading them is what moves the damaged file aside.
  const QByteArray damagedBytes = [&] {
    QFile f(General());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  {
    TProgram program;
    TAutoSetting::CreateGlobalObjects();
    EXPECT_EQ(program.gain, 1) << "defaults are used";
    QFile aside(General() + ".bad");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damagedBytes) << "the unreadable file is set aside as it was";
    program.gain = 2;
    TAutoSetting::DeleteGlobalObjects();
  }
  TTaggedInputStream rewritten(TTaggedStream::kBinaryMode, TFileName(General()));
  ASSERT_TRUE(rewritten.IsValid());
  rewritten.MoveDown("AudioProcessMisc");
  EXPECT_EQ(rewritten.GetValue(0, "mixDestGain"), 2);
}

TEST_F(TAutoSettingTest, AThrowingCallbackDoesNotStopTheOthers)
{
  TProgram program;
  TAutoSetting failing(
      "Failing", [](TTaggedInputStream&) { throw std::runtime_error("read"); },
      [](TTaggedOutputStream& out) {
        out.SetValue(1, "partial");
        throw std::runtime_error("write");
      });
  // Throws plain ints, so a handler for std::exception alone would let these through and end the
  // cycle early.
  TAutoSetting failingObject(
      "FailingObject", [] { throw 1; }, [] { throw 2; });
  TAutoSetting::CreateGlobalObjects();
  EXPECT_TRUE(program.engine);
  program.gain = 5;
  TAutoSetting::DeleteGlobalObjects();
  EXPECT_FALSE(program.engine);
  TTaggedInputStream general(TTaggedStream::kBinaryMode, TFileName(General()));
  ASSERT_TRUE(general.MoveDown("AudioProcessMisc"));
  EXPECT_EQ(general.GetValue(0, "mixDestGain"), 5);
}

TEST_F(TAutoSettingTest, SaveWritesOneSettingsFileAtOnce)
{
  TProgram program;
  // CreateGlobalObjects is not called in this test, and the write callback run by the later Save
  // of setting 0 expects an engine.
  program.engine = std::make_unique<int>(1);
  program.plugins = 8;
  ASSERT_TRUE(program.settings[3]->Save(true));
  // Saving setting 3 touches its own file only; General.dat appears once setting 0 is saved below.
  EXPECT_FALSE(QFile::exists(General()));
  TTaggedInputStream own(TTaggedStream::kBinaryMode, TFileName(m_root + "/Preferences/PluginSettings.dat"));
  EXPECT_EQ(own.GetHeaderText(), "PluginSettings");
  own.MoveDown("pluginMenuOptions");
  EXPECT_EQ(own.GetValue(0, "n"), 8);
  EXPECT_EQ(program.settings[3]->GetFlags(), 17);
  EXPECT_EQ(program.settings[3]->GetDisplayName(), "Plug-in Settings");

  ASSERT_TRUE(program.settings[0]->Save(true));
  EXPECT_TRUE(QFile::exists(General()));
  EXPECT_FALSE(program.settings[2]->Save(true)) << "procedures have no file";
}
