/*
 * Tests the Insert tab through its real fields and panels: the names given to new markers, the
 * fields' return in a later ribbon, the panels per document kind and the title under the mouse.
 * NextMarkerName and NextEndMarkerName are free functions that take their text from the ribbon set
 * by SetMainRibbon, so that call must come before names are expected. Destroying a ribbon saves
 * its fields and also ends its naming of markers.
 */
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/ribbon/tests/RibbonFixtures.h"
#include "model/audio/EMarkerType.h"
#include "model/document/NewMarkerNames.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using InsertTab = RibbonFixture;

TEST_F(InsertTab, TheMainRibbonsFieldsNameNewMarkersByType)
{
  ribbon->MarkerNameField()->setText("Ignored");
  EXPECT_EQ(NextMarkerName(kMarkerGeneric), "") << "only the main ribbon names markers";
  TRibbonControl::SetMainRibbon(ribbon.get());
  EXPECT_EQ(NextMarkerName(kMarkerGeneric), "Ignored") << "the main ribbon's fields count at once";
  ribbon->MarkerNameField()->setText(QString());
  ribbon->EndMarkerNameField()->setText(QString());
  for (int type = 0; type < kMarkerTypeCount; ++type) {
    EXPECT_EQ(NextMarkerName(type), "") << type;
    EXPECT_EQ(NextEndMarkerName(type), "") << type;
  }
  ribbon->MarkerNameField()->setText("A %TakeName%");
  ribbon->EndMarkerNameField()->setText("B");
  // The check box is still off, so the "B" in the second field goes unused and even end markers
  // take the first field's text.
  for (int type = 0; type < kMarkerTypeCount; ++type) {
    EXPECT_EQ(NextMarkerName(type), "A %TakeName%") << "unchecked: one name, literally";
    EXPECT_EQ(NextEndMarkerName(type), "A %TakeName%") << type;
  }
  ribbon->EndMarkerNameCheckBox()->setChecked(true);
  // The types that close something, by number. With the box checked, type 3 gives "B" and type 4
  // the first field's text, while NextEndMarkerName gives "B" for every type.
  const QList<int> closing = {3, 7, 9, 12, 14, 16};
  for (int type = 0; type < kMarkerTypeCount; ++type) {
    EXPECT_EQ(NextMarkerName(type), closing.contains(type) ? "B" : "A %TakeName%") << type;
    EXPECT_EQ(NextEndMarkerName(type), "B") << type;
  }
  EXPECT_EQ(NextMarkerName(40), "A %TakeName%") << "an unknown type opens";

  ribbon.reset();
  EXPECT_EQ(NextMarkerName(kMarkerGeneric), "") << "a main ribbon that goes takes its names along";
  EXPECT_EQ(NextEndMarkerName(kMarkerLoopEnd), "");
  ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
}

TEST_F(InsertTab, TheFieldsComeBackAfterARestartButNotTheCheckBox)
{
  EXPECT_FALSE(ribbon->EndMarkerNameField()->isEnabled());
  ribbon->EndMarkerNameCheckBox()->setChecked(true);
  EXPECT_TRUE(ribbon->EndMarkerNameField()->isEnabled());
  ribbon->MarkerNameField()->setText("Verse");
  ribbon->EndMarkerNameField()->setText("Verse end");
  // The reset has to come first: a plain assignment would construct the new ribbon, which reads
  // the saved fields, before the old one is destroyed and saves them.
  ribbon.reset(); // saves
  ribbon = std::make_unique<TRibbonControl>(nullptr, &window);
  EXPECT_EQ(ribbon->MarkerNameField()->text(), "Verse");
  EXPECT_EQ(ribbon->EndMarkerNameField()->text(), "Verse end");
  EXPECT_FALSE(ribbon->EndMarkerNameCheckBox()->isChecked());
  EXPECT_FALSE(ribbon->EndMarkerNameField()->isEnabled());
  EXPECT_FALSE(ribbon->MarkerNameField()->HasHintButton()) << "variables would stay literal";
  EXPECT_TRUE(ribbon->MarkerNameField()->isClearButtonEnabled());
}

TEST_F(InsertTab, PanelsFollowTheDocumentKind)
{
  TTextDocument wave(&waves), podcast(&podcasts);
  TTextDocument montage(&montages);
  ribbon->ConfigureForDocument(&wave);
  EXPECT_TRUE(ribbon->MarkersPanel()->IsAllowedVisible());
  EXPECT_TRUE(ribbon->AudioFilePanel()->IsAllowedVisible());
  EXPECT_FALSE(ribbon->ImportPanel()->IsAllowedVisible());
  ribbon->ConfigureForDocument(&montage);
  EXPECT_FALSE(ribbon->AudioFilePanel()->IsAllowedVisible());
  EXPECT_TRUE(ribbon->ImportPanel()->IsAllowedVisible());
  ribbon->ConfigureForDocument(&podcast);
  // For a podcast the whole section is hidden and its panels are not touched, so the import panel
  // keeps the state the montage gave it.
  EXPECT_TRUE(ribbon->SectionOfKey(kKeyMontageInsert)->isHidden());
  EXPECT_TRUE(ribbon->ImportPanel()->IsAllowedVisible()) << "left as it was";

  // The comparison starts at the fourth control; "|" stands for a separator between groups.
  EXPECT_EQ(ribbon->MarkersPanel()->ControlKeys().mid(3),
            QList<QByteArray>({"|", "ActInsertGenericMarker", "|", "ActInsertRegionStartMarker",
                               "ActInsertRegionEndMarker", "ActCreateGenericRegionFromSelection", "|",
                               "ActInsertLoopStartMarker", "ActInsertLoopEndMarker",
                               "ActCreateLoopFromSelection"}));
  EXPECT_EQ(ribbon->AudioFilePanel()->ControlKeys(),
            QList<QByteArray>({"ActInsertWaveAtStart", "ActInsertWaveAtEnd", "ActInsertWaveAtCursor"}));
  ASSERT_TRUE(ribbon->MarkersPanel()->OptionButton());
  EXPECT_EQ(qobject_cast<TAction*>(ribbon->MarkersPanel()->OptionButton()->defaultAction())->Key(),
            "ActInsertGenericMarkerEx");
}

TEST_F(InsertTab, TheHoveredMarkerButtonNamesThePanel)
{
  TRibbonPanel* panel = ribbon->MarkersPanel();
  TAction* loopEnd = Registry().Find("ActInsertLoopEndMarker");
  // The panel's title is taken from the tool tip of the hovered button's command, so the test sets
  // a known one.
  loopEnd->setToolTip("Insert Loop End Marker");
  QToolButton* button = panel->FindButtonWithAction(loopEnd);
  ASSERT_TRUE(button);
  // sendEvent delivers at once, without an event loop or a real mouse, so the title can be checked
  // on the next line.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(button, &enter);
  EXPECT_EQ(panel->Title(), "Insert Loop End Marker");
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(button, &leave);
  EXPECT_EQ(panel->Title(), "Markers");
  QCoreApplication::sendEvent(ribbon->MarkerNameField(), &enter);
  EXPECT_EQ(panel->Title(), "Markers") << "no button: nothing changes";
}

} // namespace
