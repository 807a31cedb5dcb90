/*
 * Tests the save dialog, the open dialog and the preset box as real widgets, without running a
 * modal loop. Starting values go in through a preset and the option singletons, the boxes are
 * clicked from code, and the results are read back from the widgets, the preset, the request or
 * the options. The singletons are shared by the whole test program, so a test that depends on them
 * sets them first.
 */
#include "engine/master/MasterSectionPresetApply.h"
#include "engine/master/MasterSectionSaveOptions.h"
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TMasterSectionOptions.h"
#include "gui/appkit/TSavePresetBox.h"
#include "gui/master/TOpenPresetDialog.h"
#include "gui/master/TPresetBox.h"
#include "gui/master/TSaveMasterSectionPreset.h"
#include "gui/transport/TTransportConfig.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

// Saves a picture of the widget in the screenshot folder, which is made first because saving an
// image does not create folders. A failed save marks the test as failed but lets it go on.
void Shoot(QWidget& widget, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  widget.show();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

} // namespace

TEST(SaveMasterSectionPreset, UnsetPartsTakeTheRememberedOptionsAndTheChoicesBecomePartStates)
{
  MasterSectionSaveOptions& remembered = MasterSectionSaveOptions::Instance();
  remembered = {true, false, true, true, true, false};
  TAudioQueuePreset preset;
  preset.finalPart = PartExcluded; // recorded: wins over the remembered option
  TSaveMasterSectionPreset dialog(nullptr, preset, preset.UserFolder(), "Mine");
  EXPECT_EQ(dialog.windowTitle(), "Save Master Section Preset");
  EXPECT_TRUE(dialog.CheckBox("m_saveEffectPlugins")->isChecked());
  EXPECT_FALSE(dialog.CheckBox("m_saveResampling")->isChecked());
  EXPECT_TRUE(dialog.CheckBox("m_saveMasterLevel")->isChecked());
  EXPECT_FALSE(dialog.CheckBox("m_saveFinalProcessing")->isChecked());
  EXPECT_EQ(dialog.CheckBox("m_saveFinalProcessing")->text(), "Final Effect / Dithering");
  EXPECT_TRUE(dialog.CheckBox("m_savePlaybackProcessing")->isHidden());
  EXPECT_TRUE(dialog.CheckBox("m_excludeLockedPlugins")->isHidden());
  Shoot(dialog, "master-section-save-preset.png");

  // The exclusion follows the effect and final choices.
  dialog.CheckBox("m_saveEffectPlugins")->click();
  // The click turned the effects off, the final part began as excluded and the hidden playback box
  // is unchecked, so nothing is left to enable the exclusion. The next click switches the final
  // part on and enables it again.
  EXPECT_FALSE(dialog.CheckBox("m_excludeLockedPlugins")->isEnabled());
  dialog.CheckBox("m_saveFinalProcessing")->click();
  EXPECT_TRUE(dialog.CheckBox("m_excludeLockedPlugins")->isEnabled());

  TSavePresetHelper request;
  // ApplyTo is called directly, as the save-as function does after an accepted dialog. The dialog
  // was opened on the preset's own user folder, so the name stays inside it and no folder question
  // comes up.
  ASSERT_TRUE(dialog.ApplyTo(preset, request));
  EXPECT_TRUE(request.fileName.endsWith("Mine.dat")) << qPrintable(request.fileName);
  EXPECT_EQ(preset.effectsPart, PartExcluded);
  EXPECT_EQ(preset.resamplingPart, PartExcluded);
  EXPECT_EQ(preset.masterLevelPart, PartIncluded);
  // Began as excluded and was clicked once; the effects went the opposite way, from remembered on
  // to excluded.
  EXPECT_EQ(preset.finalPart, PartIncluded);
  EXPECT_EQ(preset.playbackPart, PartExcluded) << "the hidden boxes stay unchecked";
  EXPECT_EQ(preset.excludeLocked, PartExcluded);
  // The variable is a reference to the singleton, so this reads what ApplyTo stored and not the
  // values set at the start.
  EXPECT_FALSE(remembered.saveEffectPlugins);
  EXPECT_TRUE(remembered.finalProcessing);
}

TEST(SaveMasterSectionPreset, TheUntitledPlaceholderIsOfferedAsNoName)
{
  TAudioQueuePreset preset;
  EXPECT_EQ(TSaveMasterSectionPreset::OfferedTitle(preset, "Untitled"), QString());
  EXPECT_EQ(TSaveMasterSectionPreset::OfferedTitle(preset, "Warm"), "Warm");
  preset.name = "Own";
  // An empty proposal falls back to the preset's own name.
  EXPECT_EQ(TSaveMasterSectionPreset::OfferedTitle(preset, ""), "Own");
}

TEST(OpenPresetDialog, ReplaceAndInsertExcludeEachOtherAndTheChoicesGoBackToTheOptions)
{
  TMasterSectionOptions& options = TMasterSectionOptions::Instance();
  options.replaceEffects = true;
  options.insertEffects = false;
  options.replaceResampling = true;
  TAudioQueuePreset preset;
  preset.SetTitle("Bright");
  {
    // The dialog lives in a block of its own, so it is gone before the options are read below.
    MasterSection::TOpenPresetDialog dialog(nullptr, preset);
    EXPECT_EQ(dialog.windowTitle(), "Load Master Section Preset");
    EXPECT_TRUE(dialog.CheckBox("m_replacePlaybackProcessing")->isHidden());
    EXPECT_EQ(dialog.CheckBox("m_replaceDithering")->text(), "Final Effect / Dithering");
    Shoot(dialog, "master-section-open-preset.png");
    dialog.CheckBox("m_insertEffects")->click();
    EXPECT_FALSE(dialog.CheckBox("m_replaceEffects")->isChecked());
    // Switches the insertion off again; the replacement it had pushed out does not come back by
    // itself.
    dialog.CheckBox("m_insertEffects")->click();
    EXPECT_FALSE(dialog.CheckBox("m_replaceEffects")->isChecked()) << "both may be off";
    dialog.CheckBox("m_replaceEffects")->click();
    // Leaves insertion on and replacement off, the state that the checks of InsertAt, Parts and
    // the stored options below rely on.
    dialog.CheckBox("m_insertEffects")->click();
    EXPECT_FALSE(dialog.CheckBox("m_replaceEffects")->isChecked());
    EXPECT_EQ(dialog.InsertAt(-1), 0) << "insertion starts at slot 0";
    // Resampling began as on in the options, so one click switches it off.
    dialog.CheckBox("m_replaceResampling")->click();
    EXPECT_EQ(dialog.Parts() & PresetEffects, 0u);
    EXPECT_EQ(dialog.Parts() & PresetResampling, 0u);
    dialog.reject();
  }
  EXPECT_FALSE(options.replaceEffects) << "stored even when cancelled";
  EXPECT_TRUE(options.insertEffects);
  EXPECT_FALSE(options.replaceResampling);
}

TEST(MasterPresetBox, ShowsThePresetTitleAndItsPicture)
{
  MasterSection::TPresetBox box;
  box.resize(220, 24);
  EXPECT_EQ(box.TitleLabel()->text(), "Untitled");
  box.Preset().SetTitle("Broadcast");
  box._PresetUpdated(TAbstractPreset::kUserPreset, 0); // no master section: nothing applied
  EXPECT_EQ(box.TitleLabel()->text(), "Broadcast");
  Shoot(box, "master-section-preset-box.png");
  box.ResetPreset();
  EXPECT_EQ(box.TitleLabel()->text(), "Untitled");
}
