/*
 * Checks the montage view section of the ribbon: its panels and their commands, the scroll mode
 * radio buttons, the clip colour gallery and the colour button. A test changes a setting, the
 * colour set or the montage's clips, lets the ribbon catch up through an action update, a signal
 * or the montage's own change, and then reads the widgets. The settings and the colour set are
 * reached through global accessors and not through the fixture, so a change to them can carry over
 * into later tests.
 */
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonGallery.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/montage/tests/MontageRibbonFixture.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TClip.h"

#include <QAction>
#include <QRadioButton>

namespace {

class MontageViewSection : public MontageRibbonFixture
{
protected:
  void TearDown() override
  {
    MontageSettings().scrollOnPlay = 1;
    MontageRibbonFixture::TearDown();
  }
  TRibbonSection* View() const { return Section(kKeyMontageView); }
  // findChild gives null when no child has this type and object name, so the tests assert the
  // result before they use it.
  TRibbonGallery* Gallery() const { return View()->findChild<TRibbonGallery*>("ClipColorGallery"); }
  QAction* ColorButton() const { return View()->findChild<QAction*>("ClipColor"); }
  QStringList CheckedModes() const
  {
    QStringList checked;
    for (QRadioButton* radio : View()->findChildren<QRadioButton*>())
      if (radio->isChecked())
        checked << radio->text();
    return checked;
  }
};

TEST_F(MontageViewSection, HasTheSharedPanelsThenTheClipColoursAndTheTracks)
{
  ASSERT_TRUE(View());
  EXPECT_FALSE(View()->isHidden());
  QStringList titles;
  for (TRibbonPanel* panel : View()->Panels())
    titles << panel->Title();
  EXPECT_EQ(titles, QStringList({"Navigate", "Zoom", "Cursor", "Scroll", "Playback", "Clip", "Tracks"}));
  const QList<QByteArray> zoom = View()->FindPanel("Zoom")->ControlKeys();
  EXPECT_TRUE(zoom.contains("ActMontageToolZoom") && zoom.contains("ActZoomClip"));
  EXPECT_FALSE(zoom.contains("ActZoomOptimizeVertical") || zoom.contains("ActWaveToolZoom"));
  // Skips the first 13 keys, so the two clip commands must be the last ones; a key added before
  // them shifts the count.
  EXPECT_EQ(View()->FindPanel("Cursor")->ControlKeys().mid(13),
            QList<QByteArray>({"ActMoveCursorToPrevClip", "ActMoveCursorToNextClip"}));
  EXPECT_EQ(View()->FindPanel("Tracks")->ControlKeys(),
            QList<QByteArray>({"ActShowMoreTracks", "ActShowLessTracks", "|", "ActFocusOnPrevTrack",
                               "ActFocusOnNextTrack"}));
  ribbon->ConfigureForDocument(nullptr);
  EXPECT_TRUE(View()->isHidden());
}

TEST_F(MontageViewSection, PlaybackRadioButtonsShowTheMontageEditorsScrollMode)
{
  for (const auto& [mode, shown] :
       {std::pair{3, QStringList{"Scroll View"}}, std::pair{0, QStringList{"Steady View"}},
        std::pair{2, QStringList{}}, std::pair{1, QStringList{"View Follows Cursor"}}}) {
    // Writes the field directly, then updates a single action: that one update must bring the
    // whole group of buttons in line. Mode 2 has no button, so the list is empty, and mode 1 after
    // it must check one again.
    MontageSettings().scrollOnPlay = mode;
    Registry().UpdateAction("ActImmobileView");
    EXPECT_EQ(CheckedModes(), shown) << mode;
  }
}

TEST_F(MontageViewSection, ColourItemsColourTheFocusedClipAndFollowTheColourSet)
{
  TClip* clip = AddClip(0, 0);
  TRibbonGallery* gallery = Gallery();
  ASSERT_TRUE(gallery && gallery->GalleryGroup());
  ASSERT_EQ(gallery->GalleryGroup()->ItemCount(), 20);
  EXPECT_EQ(gallery->Columns(), 5);
  gallery->ClickItem(0);
  EXPECT_EQ(clip->GetColor(), 0) << "no focused clip";
  Focus(*clip);
  // Item i gives colour i + 1, as 0 means no colour: item 0 gives 1 and item 19 gives 20.
  gallery->ClickItem(0);
  EXPECT_EQ(clip->GetColor(), 1);
  gallery->ClickItem(19);
  EXPECT_EQ(clip->GetColor(), 20);
  Registry().TriggerAction("ActClipColor0");
  EXPECT_EQ(clip->GetColor(), 0) << "the menu's entry takes the colour away";

  // Scheme 1 belongs to clip colour 1, which is the gallery's item 0.
  TWaveChannelColors& lane = MontageColorSet().schemes[1].lanes[0];
  const TStateColors saved = lane.backTop;
  lane.backTop.nor = QColor(Qt::yellow);
  emit TAppSignals::Instance().SignalUpdatedMontageColors();
  auto* first = dynamic_cast<TGalleryItemColor*>(gallery->GalleryGroup()->ItemAt(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Color(), QColor(Qt::yellow));
  lane.backTop = saved;
}

TEST_F(MontageViewSection, TheColorButtonFollowsTheActiveMontagesFocusedClip)
{
  ASSERT_TRUE(ColorButton());
  EXPECT_FALSE(ColorButton()->isEnabled());
  TClip* clip = AddClip(0, 0);
  // No action update follows here: the button must react to SetActiveClip itself, for a clip and
  // for null.
  f->montage.SetActiveClip(clip, false);
  EXPECT_TRUE(ColorButton()->isEnabled());
  f->montage.SetActiveClip(nullptr, false);
  EXPECT_FALSE(ColorButton()->isEnabled());
}

} // namespace
