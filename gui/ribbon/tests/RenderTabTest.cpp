/*
 * Drives the ribbon's Render section from outside: widgets are looked up by object name and
 * operated as a user would, and results are read from the panels, the helper and the stored render
 * options. The first test is one long sequence in which later blocks build on the state that
 * earlier ones left, so its steps can't be reordered freely. The second sends remembered field
 * texts through a tagged stream into another ribbon. The last checks the Output panel's width rule
 * on plain numbers, without a window.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/render/RenderControlHelpers.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/ribbon/TRenderSection.h"
#include "gui/ribbon/tests/RibbonFixtures.h"
#include "model/document/tests/WaveTestAudio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using RenderTab = RibbonFixture;

// The section holds its panels in order, its controls follow the active
// audio file, and its Start button runs the rendering's start.
TEST_F(RenderTab, TheSectionShowsTheRenderControlsOfTheActiveAudioFile)
{
  auto* section = qobject_cast<TRenderSection*>(ribbon->SectionOfKey(kKeyRender));
  ASSERT_TRUE(section);
  QStringList titles;
  for (TRibbonPanel* panel : section->Panels())
    titles << panel->Name();
  EXPECT_EQ(titles, QStringList({"Source", "Result", "Output", "Options", "Render"}));
  // The first panel is titled Source but its object name ends in Options, while the panel titled
  // Options is the fourth. A lookup by object name must not go by the title.
  EXPECT_EQ(section->Panels()[0]->objectName(), QString("RibbonRender::Options"));
  EXPECT_TRUE(section->Panels()[2]->property("_zid_ExpandableRibbonPanel").toBool());

  auto* helper = section->findChild<TRenderUiHelper*>("RenderUiHelper");
  ASSERT_TRUE(helper);
  EXPECT_EQ(TRenderUiHelper::Instance(), helper) << "the command reaches this section's start";
  auto wave = WaveTestAudio::MakeWave(2, 44100, WaveTestAudio::DocumentSample);
  // LoadContext gets a raw pointer and wave keeps the ownership, so wave has to outlive the
  // helper's use of it.
  helper->LoadContext(wave.get());
  EXPECT_EQ(helper->Document(), wave.get());
  auto* source = section->findChild<QComboBox*>("RenderSource");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->itemText(0), QString("Whole File"));
  QStringList results;
  for (const char* name : {"RenderInPlace", "RenderUnnamedFile", "RenderNamedFile"}) {
    auto* button = section->findChild<QRadioButton*>(name);
    ASSERT_TRUE(button) << name;
    results << button->text();
  }
  EXPECT_EQ(results, QStringList({"In Place", "Unnamed File", "Named File"}));
  ASSERT_TRUE(section->findChild<TFileTitleControl*>("FileTitle"));
  ASSERT_TRUE(section->findChild<TFolderNameControl*>("FolderControl"));
  ASSERT_TRUE(section->findChild<TPresetBox*>("RenderFormat"));

  // The options menu is the helper's, in its popup form.
  auto* menu = section->findChild<TMenu*>("RenderOptionsMenu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(helper->OptionsMenu(), menu);
  EXPECT_TRUE(menu->IsSticky());
  // QMenu sends this signal just before it opens. Emitting it by hand gives handlers that fill the
  // menu their turn without a popup on screen, so the entries are read only afterwards.
  emit menu->aboutToShow();
  ASSERT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(menu->actions()[0]->text(), QString("Bypass Master Section"));

  QAction* start = section->findChild<QAction*>("RenderStart");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->text(), QString("Start"));
  EXPECT_EQ(start->property("_zid_RelatedActionForShortcut").toByteArray(), QByteArray("ActStartRender"));

  // An audio file shows the section (the generated document has no factory).
  TTextDocument focused(&waves);
  ribbon->ConfigureForDocument(&focused);
  EXPECT_FALSE(section->isHidden());
  // Loaded again because the ribbon was just configured for a different document, and the steps
  // below are meant to work on the generated audio.
  helper->LoadContext(wave.get());
  ribbon->resize(1400, 150);
  ribbon->show();
  ribbon->ActivateTab(kTabRender, true);
  section->findChild<TFileTitleControl*>("FileTitle")->setText("Master take");
  section->findChild<TFolderNameControl*>("FolderControl")->SetFolder("/home/user/Music/Renders");
  // Resizing, showing and new texts leave layout work waiting as posted events. It has to run
  // before the grab and the geometry checks below, which could otherwise read old sizes.
  QCoreApplication::processEvents();
  // Saving fails when the folder is missing; mkpath also succeeds when it is already there.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(ribbon->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/render-section.png"));

  // The Output panel takes the widest width it is offered, its fields lined
  // up after their captions.
  const QList<int> widths = section->OutputPanel()->GetPreferredWidths();
  ASSERT_FALSE(widths.isEmpty());
  // The last entry is taken as the widest, and ten pixels of difference are accepted.
  EXPECT_NEAR(section->OutputPanel()->width(), widths.last(), 10);
  auto* folderField = section->findChild<TFolderNameControl*>("FolderControl");
  auto* formatBox = section->findChild<TPresetBox*>("RenderFormat");
  EXPECT_EQ(folderField->x(), formatBox->x());
  EXPECT_EQ(folderField->width(), formatBox->width());

  // Unnamed files need no name: the Output panel goes.
  section->findChild<QRadioButton*>("RenderUnnamedFile")->click();
  EXPECT_FALSE(section->Panels()[2]->IsAllowedVisible());
  section->findChild<QRadioButton*>("RenderNamedFile")->click();
  EXPECT_TRUE(section->Panels()[2]->IsAllowedVisible());

  // Another kind of document hides the section, and its hiding writes the
  // choices back.
  TTextDocument podcast(&podcasts);
  // The title differs from the earlier "Master take", so a value left in the options from before
  // can't pass the check after the switch.
  section->findChild<TFileTitleControl*>("FileTitle")->setText("Written back");
  ribbon->ConfigureForDocument(&podcast);
  EXPECT_TRUE(section->isHidden());
  EXPECT_EQ(GetRenderOptions(kRenderContextWave).fileTitle, QString("Written back"));
}

// The texts the name and folder fields remember come back in a new section.
TEST_F(RenderTab, TheSectionKeepsWhatItsFieldsRemember)
{
  auto* section = qobject_cast<TRenderSection*>(ribbon->SectionOfKey(kKeyRender));
  ASSERT_TRUE(section);
  auto* title = section->findChild<TFileTitleControl*>("FileTitle");
  auto* folder = section->findChild<TFolderNameControl*>("FolderControl");
  ASSERT_TRUE(title && folder);
  RememberText(*title, "First take");
  RememberText(*title, "Second take");
  RememberText(*folder->LineEdit(), "/music/renders");
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "DialogConfig");
  section->WriteControlSettings(out);

  // A second ribbon on the same window has a section with fields of its own, so the texts read
  // below are not simply those of the fields filled above.
  TRibbonControl other(nullptr, &window);
  auto* restored = qobject_cast<TRenderSection*>(other.SectionOfKey(kKeyRender));
  ASSERT_TRUE(restored);
  // The reader has to use the writer's mode, binary here, to understand the bytes.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  restored->RestoreControlSettings(in);
  // The newest text comes first: "Second take" was remembered last and leads the list.
  EXPECT_EQ(RememberedTexts(*restored->findChild<TFileTitleControl*>("FileTitle")),
            QStringList({"Second take", "First take"}));
  EXPECT_EQ(RememberedTexts(*restored->findChild<TFolderNameControl*>("FolderControl")->LineEdit()),
            QStringList({"/music/renders"}));
}

TEST(RenderSectionLayout, TheOutputPanelTakesTheRoomTheOthersLeave)
{
  // In these rows the widest entry is the section's width less the others and less 100, held
  // between 100 and 600; narrower entries follow in steps of 100 and stop at 200 or just above.
  // For 950 and 500 that gives 350, then 250. For 1500 and 200 the 1200 is cut to 600. For 300 and
  // 500 the room is negative, and the single width 100 remains.
  const struct
  {
    int section, others;
    QList<int> widths;
  } cases[] = {
      {1000, 500, {200, 300, 400}},
      {1500, 200, {200, 300, 400, 500, 600}},
      {950, 500, {250, 350}},
      {780, 500, {180}},
      {300, 500, {100}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TOutputRibbonPanel::WidthsFor(c.section, c.others), c.widths) << c.section << " " << c.others;
}
