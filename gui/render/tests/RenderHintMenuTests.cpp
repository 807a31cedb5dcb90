// The hint menus of the render controls' name and folder fields, the naming
// commands they run, the keys of the region list and the setting that keeps
// the controls' choices.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/render/RenderControlHelpers.h"
#include "gui/render/RenderSettings.h"
#include "gui/render/tests/RenderControlsFixture.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <gtest/gtest.h>

using namespace RenderControlsFixture;

// The menu is filled once, and its entries are triggered later against whatever source, region and
// title the controls hold at that moment. It is filled again only to see how the first entry
// reports its changed state.
TEST_F(RenderControls, TheTitleHintMenuNamesTheOutput)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 30000);
  TMarkerSequence* markers = document->GetMarkerSequence();
  // Each region is a start marker and an end marker in pairs, and only the start carries a name.
  // This gives "Intro" from 0 to 999 and "Outro" from 2000 to 2999, the names expected further
  // down.
  markers->AddMarker(document.get(), std::make_unique<TMarker>("Intro", QString(), 0, kMarkerRegionStart));
  markers->AddMarker(document.get(), std::make_unique<TMarker>("", QString(), 999, kMarkerRegionEnd));
  markers->AddMarker(document.get(), std::make_unique<TMarker>("Outro", QString(), 2000, kMarkerRegionStart));
  markers->AddMarker(document.get(), std::make_unique<TMarker>("", QString(), 2999, kMarkerRegionEnd));
  TControls controls;
  controls.helper.LoadContext(document.get());
  EXPECT_TRUE(controls.title->HasHintButton());

  TMenu menu;
  controls.helper.FillTitleHintMenu(menu);
  const QStringList entries = EntryTexts(menu);
  // EntryTexts writes a separator as "|", so the fourth text ends the group of naming commands.
  EXPECT_EQ(entries.mid(0, 4), QStringList({"Auto Naming", "Set Source Name", "Set Region Name", "|"}));
  // Then the variables a name may hold, by category, and their editor.
  EXPECT_TRUE(entries.contains("User Variables"));
  EXPECT_TRUE(entries.contains("File (Source)"));
  EXPECT_EQ(entries.last(), "Edit Variables...");
  EXPECT_TRUE(menu.actions()[0]->isChecked());
  // The object name carries the setting's value at the time the menu was filled: "true" here,
  // "false" in the menu filled after automatic naming is switched off.
  EXPECT_EQ(menu.actions()[0]->objectName(), QString("_AutoTitle(true)"));

  // The source's name locks the title: automatic naming leaves it alone.
  Entry(menu, "Set Source Name")->trigger();
  EXPECT_EQ(controls.title->text(), document->GetTitle());
  // Changing the source is the moment when automatic naming could replace the title, so the same
  // text afterwards shows that the lock holds.
  controls.source->setCurrentIndex(controls.source->findText("Selected Audio Range"));
  EXPECT_EQ(controls.title->text(), document->GetTitle());

  // A region's name: the chosen region's, else one the user picks.
  controls.source->setCurrentIndex(controls.source->findText("Specific Region"));
  // The region is found by the start of its text, so the test does not depend on what the box
  // shows after the name.
  controls.regions->setCurrentIndex(controls.regions->findText("Outro", Qt::MatchStartsWith));
  // A title unlike either region's name makes sure that "Outro" can only come from the entry.
  controls.title->setText("typed");
  Entry(menu, "Set Region Name")->trigger();
  EXPECT_EQ(controls.title->text(), QString("Outro"));
  controls.source->setCurrentIndex(controls.source->findText("Whole File"));
  // The runner answers the popup in place of a user: onMenu receives the texts offered and returns
  // the chosen one. It has to outlive the triggers below, which open that popup because the whole
  // file is the source and no region is chosen.
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList& texts) {
    EXPECT_EQ(texts.mid(texts.size() - 2), QStringList({"Intro", "Outro"}));
    return QStringLiteral("Intro");
  };
  Entry(menu, "Set Region Name")->trigger();
  EXPECT_EQ(controls.title->text(), QString("Intro"));
  // An empty answer stands for closing the popup without a choice. The title still holds "Intro"
  // from the previous pick, which is what must survive.
  runner.onMenu = [](const QStringList&) { return QString(); };
  Entry(menu, "Set Region Name")->trigger();
  EXPECT_EQ(controls.title->text(), QString("Intro")) << "a cancelled choice changes nothing";

  // Auto Naming off, then on: the source's name comes back at once.
  Entry(menu, "Auto Naming")->trigger();
  EXPECT_FALSE(TRenderUiHelper::AutoTitle());
  TMenu again;
  controls.helper.FillTitleHintMenu(again);
  EXPECT_EQ(again.actions()[0]->objectName(), QString("_AutoTitle(false)"));
  // The title is "Intro" before this trigger, so finding the document's title right after it shows
  // that switching on renames without any change of source.
  Entry(again, "Auto Naming")->trigger();
  EXPECT_TRUE(TRenderUiHelper::AutoTitle());
  EXPECT_EQ(controls.title->text(), document->GetTitle());
  // ReadOptions takes the title from the controls into the stored options of audio files, where a
  // render finds it.
  controls.helper.ReadOptions();
  EXPECT_EQ(GetRenderOptions(kRenderContextWave).fileTitle, document->GetTitle());
}

TEST_F(RenderControls, TheFolderHintMenuOffersTheTemporaryFolders)
{
  std::unique_ptr<TWave> document = MakeDocument(2, 100);
  TControls controls;
  controls.helper.LoadContext(document.get());
  TMenu menu;
  controls.helper.FillFolderHintMenu(menu);
  // The entry at index 1 and the folder at index 0 are used below, so the test stops here if there
  // is no temporary folder.
  ASSERT_GT(GetNumTempPath(), 0);
  // Folder indices run from 0 to the count less one; the count itself gives an empty text.
  EXPECT_EQ(GetTempPath(GetNumTempPath(), false), QString()) << "none past the last";
  EXPECT_EQ(EntryTexts(menu),
            QStringList({"Set source folder"}) + TemporaryFolderEntryTexts(GetNumTempPath()));
  EXPECT_FALSE(menu.actions()[0]->isEnabled()) << "a document never saved has no folder";
  // "Set source folder" takes index 0 of the menu, so menu index 1 is temporary folder 0.
  menu.actions()[1]->trigger();
  EXPECT_EQ(controls.folder->GetFolder(), GetTempPath(0, false));
  controls.helper.ReadOptions();
  EXPECT_EQ(GetRenderOptions(kRenderContextWave).folder, TFileName(GetTempPath(0, false)));

  // A single folder gets no number. With several, the numbers start at 1, so "#1" is the folder at
  // index 0.
  EXPECT_EQ(TemporaryFolderEntryTexts(1), QStringList({"Set temporary folder"}));
  EXPECT_EQ(TemporaryFolderEntryTexts(3),
            QStringList({"Set temporary folder #1", "Set temporary folder #2", "Set temporary folder #3"}));
}

// A key is valid only as exactly two whole numbers around one colon. Anything else gives start 1
// and end 0, an inverted range that a caller can tell from a real region.
TEST(RenderRegionKey, KeysOfTwoNumbersGiveTheirBounds)
{
  const struct
  {
    const char* key;
    // Bounds need more than 32 bits: 6000000000 is above 4294967295 and would be cut short in a
    // narrower type.
    frame_t start, end;
  } cases[] = {
      {"100:200", 100, 200},
      {"-5:7", -5, 7},
      {"6000000000:9000000000", 6000000000LL, 9000000000LL},
      {"1:2:3", 1, 0},
      {"12", 1, 0},
      {"a:b", 1, 0},
      {"", 1, 0},
  };
  for (const auto& c : cases) {
    // Both bounds start at 99, which no case expects, so a parse that left them untouched would
    // fail even for the invalid keys.
    frame_t start = 99, end = 99;
    ParseRegionKey(QString::fromLatin1(c.key), start, end);
    EXPECT_EQ(start, c.start) << c.key;
    EXPECT_EQ(end, c.end) << c.key;
  }
  // The opposite direction writes both bounds as they are, without checking their order or sign.
  EXPECT_EQ(RegionKey(6000000000LL, -1), QString("6000000000:-1"));
}

// The setting keeps automatic naming and each kind's options; a settings
// file without it gives the defaults, and the montage's formats start from
// the stereo 16-bit 44.1 kHz preset.
TEST(RenderSettings, TheSettingKeepsAutoNamingAndEachKindsOptions)
{
  {
    // Nothing is written to this stream, so it reads like a settings file without the render
    // setting. Both values are moved off their defaults first, to show that reading resets them.
    TTaggedOutputStream empty(TTaggedStream::kBinaryMode, "Settings");
    TTaggedInputStream in(TTaggedStream::kBinaryMode, empty.GetAsByteArray());
    TRenderUiHelper::AutoTitle() = false;
    GetRenderOptions(kRenderContextWave).scope = kRenderSelection;
    ReadRenderSettings(in);
    EXPECT_TRUE(TRenderUiHelper::AutoTitle());
    EXPECT_EQ(GetRenderOptions(kRenderContextWave).scope, int(kRenderWhole));
    EXPECT_EQ(GetRenderOptions(kRenderContextMontage).single.Bits(), TRenderOptions().single.Bits());
  }
  TRenderUiHelper::AutoTitle() = false;
  // This refers to the stored options themselves, so each assignment through it changes what
  // WriteRenderSettings saves.
  TRenderOptions& wave = GetRenderOptions(kRenderContextWave);
  wave = TRenderOptions();
  wave.skipMasterSection = true;
  wave.crossFade = true;
  wave.folder = TFileName("/music/renders");
  wave.useMulti = false;
  GetRenderOptions(kRenderContextMontage).ignoreEcho = true;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Settings");
  WriteRenderSettings(out);
  // Everything written is put back to other values before reading, so what is found afterwards
  // must come from the stream.
  wave = TRenderOptions();
  GetRenderOptions(kRenderContextMontage) = TRenderOptions();
  TRenderUiHelper::AutoTitle() = true;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadRenderSettings(in);
  EXPECT_FALSE(TRenderUiHelper::AutoTitle());
  EXPECT_TRUE(GetRenderOptions(kRenderContextWave).skipMasterSection);
  EXPECT_TRUE(GetRenderOptions(kRenderContextWave).crossFade);
  EXPECT_EQ(GetRenderOptions(kRenderContextWave).folder, TFileName("/music/renders"));
  EXPECT_TRUE(GetRenderOptions(kRenderContextMontage).ignoreEcho);
  // Only the audio file's options had this set; a true value here would mean the two kinds were
  // mixed up.
  EXPECT_FALSE(GetRenderOptions(kRenderContextMontage).skipMasterSection);
  // These values outlive the test and no fixture is used here, so it restores the defaults itself
  // for the tests that run after it.
  TRenderUiHelper::AutoTitle() = true;
  GetRenderOptions(kRenderContextWave) = TRenderOptions();
  GetRenderOptions(kRenderContextMontage) = TRenderOptions();
}
