#include "framework/appkit/TRibbonPanel.h"
#include "framework/appkit/TRibbonSection.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/ribbon/RenderSection.h"
#include "gui/ribbon/tests/RibbonFixtures.h"
#include "model/document/tests/WaveTestAudio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using RenderTab = RibbonFixture;

// The section holds its panels in order, its controls follow the active
// audio file, and its Start button runs the rendering's start.
TEST_F(RenderTab, TheSectionShowsTheRenderControlsOfTheActiveAudioFile)
{
  TRibbonSection* section = ribbon->SectionOfKey(kKeyRender);
  ASSERT_TRUE(section);
  QStringList titles;
  for (TRibbonPanel* panel : section->Panels())
    titles << panel->Name();
  EXPECT_EQ(titles, QStringList({"Source", "Result", "Output", "Render"}));

  auto* helper = section->findChild<TRenderUiHelper*>("RenderUiHelper");
  ASSERT_TRUE(helper);
  EXPECT_EQ(TRenderUiHelper::Instance(), helper) << "the command reaches this section's start";
  auto wave = WaveTestAudio::MakeWave(2, 44100, WaveTestAudio::DocumentSample);
  UpdateRenderSection(*section, wave.get());
  EXPECT_EQ(helper->Document(), wave.get());
  auto* formats = section->findChild<QComboBox*>("RenderFormat");
  ASSERT_TRUE(formats);
  EXPECT_GE(formats->count(), 7);
  auto* source = section->findChild<QComboBox*>("RenderSource");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->itemText(0), QString("Whole File"));

  QAction* start = section->findChild<QAction*>("RenderStart");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->text(), QString("Start"));
  EXPECT_EQ(start->property("_zid_RelatedActionForShortcut").toByteArray(), QByteArray("ActStartRender"));

  // An audio file shows the section (the generated document has no factory).
  TTextDocument focused(&waves);
  ribbon->ConfigureForDocument(&focused);
  EXPECT_FALSE(section->isHidden());
  UpdateRenderSection(*section, wave.get());
  ribbon->resize(1280, 150);
  ribbon->show();
  ribbon->ActivateTab(kTabRender, true);
  section->findChild<QLineEdit*>("FileTitle")->setText("Master take");
  section->findChild<QLineEdit*>("FolderControl")->setText("/home/user/Music/Renders");
  QCoreApplication::processEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(ribbon->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/ribbon-render-section.png"));
}
