// What the user sees of the ribbon's commands for an audio file: every
// button shows an image or a text, with the program's own command tables
// and images.
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/ribbon/tests/RibbonFixtures.h"
#include "gui/widgets/TAppPixmaps.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

bool ShowsIcon(const QToolButton* button)
{
  return !button->icon().isNull() && button->toolButtonStyle() != Qt::ToolButtonTextOnly;
}

bool ShowsText(const QToolButton* button)
{
  return !button->text().trimmed().isEmpty() && button->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

// A panel's corner button may show an arrow instead.
bool ShowsArrow(const QToolButton* button)
{
  return button->arrowType() != Qt::NoArrow;
}

class ButtonFaces : public RibbonFixture
{
protected:
  void SetUp() override
  {
    RegisterShellActionSeeds();
    ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
  }
  void TearDown() override
  {
    ribbon.reset();
    TActionRegistry::ClearRegisteredSeeds();
  }

  TAppPixmaps pixmaps; // brings the program's images in, as the application object does
};

TEST_F(ButtonFaces, EveryButtonOfTheAudioFileTabsShowsAnImageOrAText)
{
  TTextDocument wave(&waves);
  ribbon->ConfigureForDocument(&wave);
  int buttons = 0;
  QStringList faceless;
  for (int key = kKeyViewPlaceholder; key <= kKeyRender; ++key) {
    TRibbonSection* section = ribbon->SectionOfKey(key);
    if (!section || section->isHidden() || ribbon->IsPlaceholderKey(key))
      continue;
    for (QToolButton* button : section->findChildren<QToolButton*>()) {
      // The zoom panel's inert picture stands for no command.
      if (!button->isVisibleTo(section) || button->testAttribute(Qt::WA_TransparentForMouseEvents))
        continue;
      ++buttons;
      if (!ShowsIcon(button) && !ShowsText(button) && !ShowsArrow(button))
        faceless << QString::fromLatin1(section->Name()) + "/" + button->objectName();
    }
  }
  EXPECT_GT(buttons, 40) << "the View, Edit, Process and Render tabs were looked at";
  EXPECT_TRUE(faceless.isEmpty()) << faceless.join(", ").toStdString();
}

TEST_F(ButtonFaces, CommandsTakeTheImageTheirTableNames)
{
  struct TCase
  {
    const char* key;
    const char* image;
  };
  for (const TCase& c : {TCase{"ActZoomInAudio", "zoom_in 16"}, TCase{"ActZoomOutVertical", "zoom_out 16"},
                         TCase{"ActWaveToolPen", "tool_pen 16"}, TCase{"ActCutWave", "cut 16"}}) {
    SCOPED_TRACE(c.key);
    const QIcon icon = Registry().CreateAction(c.key)->icon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(16, 16).toImage(), Pixmap(QString::fromLatin1(c.image)).toImage());
  }

  // The View tab's icon-only zoom button keeps its picture; a command with
  // no picture of its own shows its text there instead.
  TRibbonPanel* zoom = ribbon->SectionOfKey(kKeyWaveView)->FindPanel("Zoom");
  ASSERT_TRUE(zoom);
  QToolButton* zoomIn = zoom->FindButtonWithAction(Registry().CreateAction("ActZoomInAudio"));
  ASSERT_TRUE(zoomIn);
  EXPECT_EQ(zoomIn->toolButtonStyle(), Qt::ToolButtonIconOnly);
  QToolButton* overview = zoom->FindButtonWithAction(Registry().CreateAction("ActZoomForOverview"));
  ASSERT_TRUE(overview);
  EXPECT_EQ(overview->toolButtonStyle(), Qt::ToolButtonTextOnly);
  EXPECT_EQ(overview->text(), "View All");
}

} // namespace
