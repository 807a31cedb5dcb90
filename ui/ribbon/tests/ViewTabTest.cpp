/*
 * Tests the view tabs of the ribbon for audio files and montages: their panels, scroll mode
 * buttons and clip colour controls. Two fakes stand in for the editor preferences and the montage
 * side, and the fixture hooks them in before it builds the ribbon. A test changes a field in a
 * fake, tells the ribbon through an update call, and then reads the widgets.
 */
#include "platform/zid/TRibbonGallery.h"
#include "platform/zid/TRibbonPanel.h"
#include "ui/ribbon/tests/RibbonFixtures.h"
#include "wave/WaveEditorPreferences.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class TScrollPreferences : public IWaveEditorPreferencesHook
{
public:
  TWaveEditorPreferences GetPreferences() const override
  {
    TWaveEditorPreferences preferences;
    preferences.scrollOnPlay = scrollOnPlay;
    return preferences;
  }
  int scrollOnPlay = 3;
};

class TColorMontages : public TFakeMontageHook
{
public:
  // Differs from the 3 in TScrollPreferences, so a tab that reads the wrong source shows the wrong
  // button.
  int ScrollOnPlay() const override { return 1; }
  QList<QColor> ClipColors() const override { return palette; }
  // All entries start out blue, so a yellow item later on can only come from a changed palette.
  QList<QColor> palette = [] {
    QList<QColor> colors;
    for (int i = 0; i < 20; ++i)
      colors << QColor(Qt::blue);
    return colors;
  }();
};

class ViewTab : public RibbonFixture
{
protected:
  // The ribbon is made here and not in a member initialiser, so the hooks below are already in
  // place.
  void SetUp() override { ribbon = std::make_unique<TRibbonControl>(nullptr, &window); }
  TRibbonSection* Section(int key) const { return ribbon->SectionOfKey(key); }
  QStringList PanelTitles(int key) const
  {
    QStringList titles;
    for (TRibbonPanel* panel : Section(key)->Panels())
      titles << panel->Name();
    return titles;
  }
  // Returns every checked button rather than the first, so a test sees both an empty group and a
  // double selection.
  QStringList CheckedModes(int key) const
  {
    QStringList checked;
    for (QRadioButton* radio : Section(key)->findChildren<QRadioButton*>())
      if (radio->isChecked())
        checked << radio->text();
    return checked;
  }

  TScrollPreferences preferences;
  // Declared after the object it points to, and therefore destroyed before it.
  TScopedHook<decltype(g_waveEditorPreferencesHook)> preferencesHook{g_waveEditorPreferencesHook, &preferences};
  TColorMontages montageSide;
  TScopedHook<decltype(g_ribbonMontageHook)> montageHook{g_ribbonMontageHook, &montageSide};
};

TEST_F(ViewTab, EachKindHasItsPanelsAndZoomCommands)
{
  EXPECT_EQ(PanelTitles(kKeyWaveView),
            QStringList({"Navigate", "Zoom", "Cursor", "Scroll", "Playback", "Analysis", "Peaks"}));
  EXPECT_EQ(PanelTitles(kKeyMontageView),
            QStringList({"Navigate", "Zoom", "Cursor", "Scroll", "Playback", "Clip", "Tracks"}));
  const QList<QByteArray> waveZoom = Section(kKeyWaveView)->FindPanel("Zoom")->ControlKeys();
  const QList<QByteArray> montageZoom = Section(kKeyMontageView)->FindPanel("Zoom")->ControlKeys();
  EXPECT_TRUE(waveZoom.contains("ActWaveToolZoom") && waveZoom.contains("ActZoomOptimizeVertical"));
  EXPECT_FALSE(waveZoom.contains("ActZoomClip"));
  EXPECT_TRUE(montageZoom.contains("ActMontageToolZoom") && montageZoom.contains("ActZoomClip"));
  EXPECT_FALSE(montageZoom.contains("ActZoomOptimizeVertical"));
  EXPECT_EQ(Section(kKeyWaveView)->FindPanel("Cursor")->ControlKeys().last(), "ActSnapCursor");
  // Skips the first 13 controls; exactly these two must follow.
  EXPECT_EQ(Section(kKeyMontageView)->FindPanel("Cursor")->ControlKeys().mid(13),
            QList<QByteArray>({"ActMoveCursorToPrevClip", "ActMoveCursorToNextClip"}));
}

TEST_F(ViewTab, PlaybackRadioButtonsShowEachKindsScrollMode)
{
  EXPECT_EQ(CheckedModes(kKeyWaveView), QStringList({"Scroll View"}));
  EXPECT_EQ(CheckedModes(kKeyMontageView), QStringList({"View Follows Cursor"}));
  preferences.scrollOnPlay = 2; // no such mode
  // Setting the field notifies nobody, so the update call is what makes the buttons read it again.
  // Updating one action has to refresh the group, since the button checked before must go off.
  Registry().UpdateAction("ActImmobileView");
  EXPECT_TRUE(CheckedModes(kKeyWaveView).isEmpty());
  preferences.scrollOnPlay = 0;
  Registry().UpdateAction("ActScrollAudioAlways");
  EXPECT_EQ(CheckedModes(kKeyWaveView), QStringList({"Steady View"}));
}

TEST_F(ViewTab, ColourItemsColourTheFocusedClip)
{
  TRibbonGallery* gallery = ribbon->ClipColorGallery();
  ASSERT_TRUE(gallery);
  ASSERT_EQ(gallery->GalleryGroup()->ItemCount(), 20);
  EXPECT_EQ(gallery->Columns(), 5);
  gallery->ClickItem(0);
  EXPECT_TRUE(montageSide.colors.isEmpty()) << "no active montage view";
  TFakeMontage montage(&montages);
  montageSide.active = &montage;
  gallery->ClickItem(0);
  gallery->ClickItem(19);
  // The hook receives the item's position plus one: item 0 gives 1 and item 19 gives 20. The click
  // made without an active view left no entry.
  EXPECT_EQ(montageSide.colors, QList<int>({1, 20}));

  montageSide.palette[0] = Qt::yellow;
  ribbon->OnUpdatedMontageColors();
  // Looked up after the update, so the check holds whether the item was recoloured or replaced.
  auto* first = dynamic_cast<TGalleryItemColor*>(gallery->GalleryGroup()->ItemAt(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Color(), QColor(Qt::yellow));
}

TEST_F(ViewTab, TheColorButtonFollowsTheFocusedClip)
{
  TFakeMontage montage(&montages);
  montageSide.active = &montage;
  QAction* color = ribbon->ClipColorButton();
  ASSERT_TRUE(color);
  ribbon->OnActiveClip(&montage);
  // A montage without a focused clip is not enough to enable the button.
  EXPECT_FALSE(color->isEnabled());
  montage.focused = montage.AddClip();
  ribbon->OnActiveClip(&montage);
  EXPECT_TRUE(color->isEnabled());
  // The montage still has its focused clip, so here the button goes off because no montage is
  // active.
  montageSide.active = nullptr;
  ribbon->OnNewActiveMontage();
  EXPECT_FALSE(color->isEnabled());
}

} // namespace
