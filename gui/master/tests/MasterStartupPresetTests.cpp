#include "engine/master/tests/MasterSectionFixture.h"
#include "gui/master/TPresetBox.h"

#include <QFile>

using MasterStartupPreset = MasterSectionFixture;

// At start the preset box gives the master section the state of the last
// run from the per-user file, or, without earlier settings, the built-in
// start-up preset, even when a per-user file exists.
TEST_F(MasterStartupPreset, TheLastRunsStateOrWithoutEarlierSettingsTheBuiltInOne)
{
  QFile::remove(MasterSection::TPresetBox::StartupPresetFile());
  ASSERT_TRUE(master->InsertPluginByKey(0, KeyOf("Vivu Dedozi")));
  Pump();
  {
    MasterSection::TPresetBox box;
    box._AboutToQuit();
  }
  ASSERT_TRUE(QFile::exists(MasterSection::TPresetBox::StartupPresetFile())) << "saved at quitting";
  master->Reset();
  Pump();
  ASSERT_FALSE(master->SlotAt(0));

  MasterSection::TPresetBox box;
  box.LoadStartupPreset(true);
  Pump();
  ASSERT_TRUE(master->SlotAt(0)) << "the last run's plug-in is back";
  EXPECT_EQ(master->SlotAt(0)->GetName(), "Vivu Dedozi");

  box.LoadStartupPreset(false);
  Pump();
  EXPECT_FALSE(master->SlotAt(0)) << "the built-in start-up preset has no effect plug-ins";
  EXPECT_EQ(master->SampleRate(), 44100);
  EXPECT_EQ(master->ChannelCount(), 2);
  QFile::remove(MasterSection::TPresetBox::StartupPresetFile());
}
