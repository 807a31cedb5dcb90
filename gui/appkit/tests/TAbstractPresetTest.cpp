/*
 * Checks how a preset writes its state to a tagged stream and reads it back, how relative file
 * names resolve to the user or factory folder, and how a preset box shows, saves and loads the
 * preset it is given. A one-value preset stands in for a real one, so its gain shows which file
 * was read, or that none was. The tests write real files below the roots of TAppSettings. What one
 * test leaves in the user folder is still there for the next, so a test that counts files must
 * clear the folder first.
 */
#include "framework/appkit/TAbstractPreset.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

class TGainPreset : public TAbstractPreset
{
public:
  TGainPreset() : TAbstractPreset("Gain", "Presets/Gain") {}
  double gain = 1.0;

  // The cast is unchecked, so the other preset must be a TGainPreset too. The result tells only
  // equal (0) from different (1) and gives no order to sort by.
  int Compare(const TAbstractPreset& other) const override
  {
    return static_cast<const TGainPreset&>(other).gain == gain ? 0 : 1;
  }
  std::unique_ptr<TAbstractPreset> Clone() const override { return std::make_unique<TGainPreset>(*this); }
  std::unique_ptr<TAbstractPreset> CreateDefault() const override { return std::make_unique<TGainPreset>(); }
  bool ResetToDefaults() override
  {
    gain = 1.0;
    return true;
  }
  // The base part goes into its own "bas" level while "gai" stays at the top level. RestoreState
  // must follow the same order and keys.
  void WriteState(TTaggedOutputStream& stream) const override
  {
    TAbstractPreset::WriteState(stream);
    stream.SetValue(gain, "gai");
  }
  void RestoreState(TTaggedInputStream& stream) override
  {
    TAbstractPreset::RestoreState(stream);
    gain = stream.GetValue(gain, "gai");
  }
  // QString::arg writes a double in its shortest form, so 1.0 gives "Gain 1" and 0.5 gives "Gain
  // 0.5", the titles the box test expects.
  QString ContentsToTitle() const override { return QString("Gain %1").arg(gain); }
};

} // namespace

TEST(TAbstractPreset, RoundTripWithTheBaseStateUnderBas)
{
  TGainPreset preset;
  preset.gain = 0.5;
  preset.SetTitle("Half");
  const QByteArray bytes = preset.ToBytes();

  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  ASSERT_TRUE(stream.IsValid());
  EXPECT_EQ(stream.GetHeaderText(), "Gain");
  ASSERT_TRUE(stream.MoveDown("bas"));
  EXPECT_EQ(stream.GetValue(QString(), "tit"), "Half");

  TGainPreset read;
  ASSERT_TRUE(read.FromBytes(bytes));
  EXPECT_EQ(read.gain, 0.5);
  EXPECT_EQ(read.GetTitle(), "Half");
  EXPECT_FALSE(read.IsDifferent(preset));
}

TEST(TAbstractPreset, FolderResolutionRefusesNamesThatLeaveTheFolder)
{
  TGainPreset preset;
  const QString user = TAppSettings::GetRootPath(TAppSettings::kActive) + "Presets/Gain/";
  const QString factory = TAppSettings::GetRootPath(TAppSettings::kFactory) + "Presets/Gain/";
  EXPECT_EQ(preset.UserFolder(), user);
  EXPECT_EQ(preset.FactoryFolder(), factory);
  EXPECT_EQ(preset.AbsoluteFileNameFromRelative("Loud.dat"), user + "Loud.dat");
  EXPECT_EQ(preset.AbsoluteFileNameFromRelative("%factory%/Standard.dat"), factory + "Standard.dat");
  EXPECT_EQ(preset.AbsoluteFileNameFromRelative("Sub/./Loud.dat"), user + "Sub/Loud.dat");
  // Each name is absolute, empty, or climbs out of its folder. "Sub/../../x.dat" goes down one
  // level and up two, so a check of the first segment alone would let it pass. An empty result
  // means refused.
  for (const char* bad : {"../Other/x.dat", "%factory%/../../x.dat", "/etc/passwd", "", "Sub/../../x.dat"})
    EXPECT_TRUE(preset.AbsoluteFileNameFromRelative(bad).isEmpty()) << bad;
}

TEST(TAbstractPreset, SaveLoadLastUsedAndDefaultFiles)
{
  TGainPreset preset;
  preset.gain = 2.0;
  ASSERT_TRUE(preset.SaveWithName(preset.UserFolder() + "Loud.dat"));
  EXPECT_EQ(preset.GetRelativeFileName(), "Loud.dat");
  EXPECT_EQ(preset.FindBestTitle(), "Loud");
  ASSERT_TRUE(preset.SaveAsLastUsed());
  // Loud.dat and the last used state keep 2.0 while the default gets 3.0, so each load below shows
  // by its gain which file it read.
  preset.gain = 3.0;
  ASSERT_TRUE(preset.SaveExplicitDefault());

  TGainPreset other;
  ASSERT_TRUE(other.LoadFromRelativeFileName("Loud.dat"));
  EXPECT_EQ(other.gain, 2.0);
  EXPECT_EQ(other.Type(), TAbstractPreset::kUserPreset);
  ASSERT_TRUE(other.LoadExplicitDefault());
  EXPECT_EQ(other.gain, 3.0);
  EXPECT_EQ(other.Type(), TAbstractPreset::kExplicitDefault);
  // Loading the default also drops the name Loud.dat taken by the load before.
  EXPECT_TRUE(other.FileName().isEmpty());
  ASSERT_TRUE(other.LoadLastUsed());
  EXPECT_EQ(other.gain, 2.0);

  EXPECT_TRUE(TTestEnvironment::WriteFile(other.FactoryFolder() + "Standard.dat", TGainPreset().ToBytes()));
  ASSERT_TRUE(other.LoadFromRelativeFileName("%factory%/Standard.dat"));
  EXPECT_EQ(other.Type(), TAbstractPreset::kFactoryPreset);
  EXPECT_EQ(other.GetRelativeFileName(), "%factory%/Standard.dat");
  QFile::remove(other.FactoryFolder() + "Standard.dat");
}

TEST(TAbstractPreset, BrokenOrForeignFilesLeaveThePresetAsItWas)
{
  // 0.25 is neither the default 1.0 nor a value in one of the files (4 and 9), so a partial load
  // or a reset would show.
  TGainPreset preset;
  preset.gain = 0.25;
  const QString folder = preset.UserFolder();
  EXPECT_TRUE(TTestEnvironment::WriteFile(folder + "Broken.dat", "not a tagged stream"));
  TGainPreset good;
  good.gain = 4;
  // Only the tail is missing, so the stream begins like a good one and the damage must be found
  // before gain is assigned.
  QByteArray truncated = good.ToBytes();
  truncated.chop(3);
  EXPECT_TRUE(TTestEnvironment::WriteFile(folder + "Truncated.dat", truncated));
  // A well-formed stream with the same "gai" key: only its header text, "Normalizer" instead of
  // "Gain", tells that it belongs to another kind of preset.
  TTaggedOutputStream foreign(TTaggedStream::kBinaryMode, "Normalizer");
  foreign.SetValue(9.0, "gai");
  EXPECT_TRUE(TTestEnvironment::WriteFile(folder + "Foreign.dat", foreign.GetAsByteArray()));
  for (const char* name : {"Broken.dat", "Truncated.dat", "Foreign.dat", "Missing.dat"}) {
    EXPECT_FALSE(preset.LoadFromRelativeFileName(name)) << name;
    EXPECT_EQ(preset.gain, 0.25) << name;
  }
  EXPECT_FALSE(preset.SaveWithName(""));
}

TEST(TPresetBox, MarksChangesListsPresetsAndSavesUnderASafeName)
{
  TGainPreset preset;
  // Earlier tests leave files such as Loud.dat and Broken.dat here, which would spoil the exact
  // list of user presets expected below.
  QDir(preset.UserFolder()).removeRecursively();
  TPresetBox box;
  box.Init(nullptr, preset, true);
  EXPECT_EQ(box.TitleText(), "Gain 1");
  // The box is not told of this change. It must compare the preset it was given with the state it
  // knows.
  preset.gain = 0.5;
  EXPECT_TRUE(box.IsModified());
  EXPECT_EQ(box.TitleText(), "Gain 0.5 *");

  QSignalSpy saved(&box, &TPresetBox::SignalSavedPreset);
  QSignalSpy titled(&box, &TPresetBox::SignalUpdatedTitle);
  // The name tries to leave the folder. The slashes become underscores and the leading dots go,
  // which gives "_Half_Level.dat" inside the user folder.
  box.SetNameRequest([] { return QString("../Half/Level"); });
  ASSERT_TRUE(box.Save(false));
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(titled.count(), 1) << "the changed mark went";
  box.ResetTitleFromPreset();
  EXPECT_EQ(titled.count(), 1) << "the same title tells nothing";
  EXPECT_EQ(preset.FileName(), preset.UserFolder() + "_Half_Level.dat");
  EXPECT_FALSE(box.IsModified());
  box.SetNameRequest([] { return QString(); }); // cancelled
  EXPECT_FALSE(box.Save(true));

  EXPECT_TRUE(TTestEnvironment::WriteFile(preset.FactoryFolder() + "Unity.dat", TGainPreset().ToBytes()));
  EXPECT_EQ(box.UserPresetFiles(), QStringList{preset.UserFolder() + "_Half_Level.dat"});
  std::unique_ptr<TMenu> menu(box.BuildMenu());
  QAction* factoryEntry = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text() == "Unity")
      factoryEntry = action;
  }
  ASSERT_NE(factoryEntry, nullptr);
  // The menu keeps the item id in a dynamic property of the action. Unity.dat is the first factory
  // entry, so it has the first id of that range.
  EXPECT_EQ(factoryEntry->property("_zid_MenuItemId").toInt(), TPresetBox::kFirstFactoryItemId);

  QSignalSpy loaded(&box, &TPresetBox::SignalLoadedPreset);
  factoryEntry->trigger();
  EXPECT_EQ(loaded.count(), 1);
  EXPECT_EQ(preset.gain, 1.0);
  EXPECT_EQ(preset.Type(), TAbstractPreset::kFactoryPreset);

  // A listener may cancel the load.
  QObject::connect(&box, &TPresetBox::SignalAboutToLoadPreset,
                   [](TAbstractPreset::EType, int, const QString&, bool* cancel) { *cancel = true; });
  QSignalSpy cancelled(&box, &TPresetBox::SignalCancelledLoadPreset);
  // The file to load holds 0.5, so a gain still at 7 proves that the cancelled load touched
  // nothing.
  preset.gain = 7;
  EXPECT_FALSE(box.LoadPresetAndSignal(preset.UserFolder() + "_Half_Level.dat"));
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_EQ(preset.gain, 7);
  QFile::remove(preset.FactoryFolder() + "Unity.dat");
}
