/*
 * Drives the master window's foldable panes, plug-in menus and slot rows and checks what they show
 * and what they do to the master section. A test acts through a row or a menu entry, pumps the
 * event loop so that the rows catch up, then reads both the row and the chain. The menu builder is
 * one shared instance that outlives each test, so its menus and its build count carry over from
 * one test to the next.
 */
#include "engine/master/tests/MasterSectionFixture.h"
#include "gui/masterwindow/TPluginMenu.h"
#include "gui/masterwindow/TSlot.h"
#include "gui/masterwindow/TSubFrame.h"

#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace MasterSection;

// Checks the pane's two separate notions of being visible: the header can be seen on screen while
// IsPaneVisible still answers false. HideForGood ends both, since a later SetPaneVisible(true)
// neither shows the pane nor emits the signal.
TEST(MasterSubFrame, FoldsItsContentAndHidingForGoodIsFinal)
{
  QWidget host;
  auto* pane = new TSubFrame(&host);
  auto* header = new TSubFrameHeader(pane);
  auto* content = new QWidget(pane);
  pane->SetParts(header, content);
  host.show();
  EXPECT_FALSE(pane->IsPaneVisible()) << "not visible until set";
  QSignalSpy visible(pane, &TSubFrame::SignalVisible);
  pane->SetExpanded(false);
  EXPECT_FALSE(content->isVisible());
  EXPECT_TRUE(header->isVisible());
  EXPECT_FALSE(header->isChecked());
  // IsPaneVisible was false from the start, yet the signal is still expected here, with false as
  // its argument.
  pane->SetPaneVisible(false);
  ASSERT_EQ(visible.count(), 1);
  EXPECT_FALSE(visible.last().at(0).toBool());
  pane->HideForGood();
  pane->SetPaneVisible(true);
  EXPECT_FALSE(pane->isVisible());
  EXPECT_EQ(visible.count(), 1) << "a pane hidden for good tells nothing";
}

// Checks that SetState colours one widget only: the attached side button if there is one,
// otherwise the header itself.
TEST(MasterSubFrame, TheStateColoursTheSideButtonOrElseTheHeader)
{
  TSubFrameHeader withSide;
  QToolButton side;
  withSide.AttachSideButton(&side);
  EXPECT_EQ(side.size(), QSize(22, 22));
  // Code 1 comes before code 0, so the return to 0 has to undo colour 3 and clear the forced flag
  // rather than find them untouched.
  const struct
  {
    int code;
    int colour;
    bool forced;
  } cases[] = {{1, 3, true}, {0, 1, false}, {2, 2, true}, {3, 4, true}, {4, 5, true}};
  for (const auto& c : cases) {
    withSide.SetState(c.code);
    EXPECT_EQ(side.property("_zid_GroupColor").toInt(), c.colour) << c.code;
    EXPECT_EQ(side.property("_zid_GroupForcedColor").toBool(), c.forced) << c.code;
  }
  EXPECT_EQ(withSide.property("_zid_GroupColor").toInt(), 1) << "the header keeps its own";
  TSubFrameHeader alone;
  alone.SetState(1);
  EXPECT_EQ(alone.property("_zid_GroupColor").toInt(), 3);
  // The 7 is a marker written behind the header's back. If a repeated state were applied again, it
  // would be overwritten with 3.
  alone.setProperty("_zid_GroupColor", 7);
  alone.SetState(1);
  EXPECT_EQ(alone.property("_zid_GroupColor").toInt(), 7) << "the same state changes nothing";
}

namespace {

// Searches depth first: an action's own key is compared before its submenu is entered, and the
// first match wins. Plug-in entries may sit in nested menus, so the top level alone is not enough.
// Returns null when no entry carries the key.
QAction* FindKey(const QMenu* menu, const QByteArray& key)
{
  for (QAction* action : menu->actions()) {
    if (action->data().toByteArray() == key)
      return action;
    if (action->menu())
      if (QAction* inner = FindKey(action->menu(), key))
        return inner;
  }
  return nullptr;
}

} // namespace

// Five effect rows and the final row over the fixture's master section, with two gain plug-ins
// whose factors tell from the played peak which of them was heard. The rows are children of window
// and are deleted with it. As a member of this class, window goes before the base fixture is torn
// down.
class SlotRows : public MasterSectionFixture
{
protected:
  SlotRows()
  {
    half = RegisterGain("Half", 0.5f);
    quarter = RegisterGain("Quarter", 0.25f);
    window.setObjectName(QStringLiteral("rows"));
    for (int i = 0; i < 5; ++i) {
      rows[i] = new TSlot(&window);
      // Object names count from 1 and slot indexes from 0, so m_effectSlot1 is the row of slot 0.
      rows[i]->setObjectName(QStringLiteral("m_effectSlot%1").arg(i + 1));
      rows[i]->SetSlotIndex(i);
      rows[i]->setGeometry(0, i * 22, 300, 20);
    }
    final = new TSlot(&window);
    final->setObjectName(QStringLiteral("m_finalProcessingSlot1"));
    final->SetSlotIndex(kFinalSlot);
    window.resize(300, 140);
  }
  // Picks the entry of the key from the row's menu, as a click would.
  void Choose(TSlot* row, const QByteArray& key)
  {
    QMenu* menu = TPluginMenuBuilder::Instance().GetMenu(row->MenuKind(), &window);
    // Rows of one kind share a menu, so its entries must be set for this row's slot before their
    // enabled state means anything.
    TPluginMenu::PrepareForSlot(menu, row->SlotIndex());
    QAction* entry = FindKey(menu, key);
    // A failed assertion here leaves only this helper; the calling test runs on and its own checks
    // then fail as well.
    ASSERT_TRUE(entry) << key.constData();
    ASSERT_TRUE(entry->isEnabled()) << key.constData();
    TPluginMenu::ExecuteEntry(menu, entry, row->SlotIndex());
    Pump();
  }
  // Plays 32768 frames in two channels to the end and returns the largest absolute sample. The
  // source peaks at 0.9, so the result divided by 0.9 is the gain of the plug-ins that took part.
  float PlayedPeak()
  {
    const frame_t length = 8 * 4096;
    TToneSource source(length, 2);
    TStopRecordingDocument document(&m_factory, length, 2);
    TPlaybackRequest request = RampRequest(document, source);
    request.queueRoad = true; // through the master section
    const auto played = PlayToTheEnd(request);
    float peak = 0;
    for (const auto& channel : played)
      for (float v : channel)
        peak = std::max(peak, std::abs(v));
    return peak;
  }
  TPluginRef half, quarter;
  QWidget window;
  TSlot* rows[5];
  TSlot* final;
};

TEST_F(SlotRows, TheMenusOfEachKindHoldTheirCommands)
{
  QMenu* effects = TPluginMenuBuilder::Instance().GetMenu(1, &window);
  QMenu* finals = TPluginMenuBuilder::Instance().GetMenu(2, &window);
  EXPECT_TRUE(TPluginMenu::FindEntry(effects, "ShiftPluginsDown"));
  // The lookup goes by the key as it is spelled here, so the spelling has to stay the same as in
  // the menu.
  EXPECT_TRUE(TPluginMenu::FindEntry(effects, "ShifPluginstUp"));
  EXPECT_FALSE(TPluginMenu::FindEntry(effects, "InternalDither"));
  EXPECT_TRUE(TPluginMenu::FindEntry(finals, "InternalDither"));
  EXPECT_FALSE(TPluginMenu::FindEntry(finals, "ShiftPluginsDown"));
  // Slot 0 is empty, so there is nothing to remove or to switch on and off.
  TPluginMenu::PrepareForSlot(effects, 0);
  EXPECT_FALSE(TPluginMenu::FindEntry(effects, "RemovePlugin")->isEnabled());
  EXPECT_FALSE(TPluginMenu::FindEntry(effects, "PluginOnOff")->isEnabled());
  EXPECT_FALSE(TPluginMenu::FindEntry(effects, "PluginOnOff")->isChecked());
  TPluginMenu::PrepareForSlot(finals, kFinalSlot);
  EXPECT_TRUE(TPluginMenu::FindEntry(finals, "InternalDither")->isEnabled());
  // A new plug-in organisation rebuilds a menu once, at its next request.
  const int builds = TPluginMenuBuilder::Instance().BuildCount();
  // Counts are compared with a starting value because earlier tests have used the same builder.
  // The menu of kind 1 was already fetched above, so this request builds nothing.
  TPluginMenuBuilder::Instance().GetMenu(1, &window);
  EXPECT_EQ(TPluginMenuBuilder::Instance().BuildCount(), builds);
  // The notice itself does not have to build. Of the two requests after it the first rebuilds and
  // the second reuses, which makes builds + 1.
  TPluginMenuBuilder::Instance()._UpdatedPluginOrganization();
  TPluginMenuBuilder::Instance().GetMenu(1, &window);
  TPluginMenuBuilder::Instance().GetMenu(1, &window);
  EXPECT_EQ(TPluginMenuBuilder::Instance().BuildCount(), builds + 1);
}

// The menu belongs to the window it was requested for and dies with it, which the QPointer shows
// by turning null. The builder must notice this too, or the next request would hand out a deleted
// menu.
TEST_F(SlotRows, AMenuOfAWindowThatWentIsMadeAgain)
{
  auto* parent = new QWidget;
  QPointer<TPluginMenu> first = TPluginMenuBuilder::Instance().GetMenu(3, parent);
  ASSERT_TRUE(first);
  delete parent;
  EXPECT_FALSE(first);
  TPluginMenu* again = TPluginMenuBuilder::Instance().GetMenu(3, &window);
  ASSERT_TRUE(again);
  EXPECT_TRUE(TPluginMenu::FindEntry(again, "RemovePlugin"));
}

TEST_F(SlotRows, FillingBypassingMovingAndClearingFromTheRowsChangeTheChain)
{
  Choose(rows[0], half.GetKey());
  Choose(rows[1], quarter.GetKey());
  ASSERT_TRUE(master->SlotAt(0));
  EXPECT_EQ(master->SlotAt(0)->GetName(), "Half");
  EXPECT_EQ(master->SlotAt(1)->GetName(), "Quarter");
  EXPECT_EQ(rows[0]->NameLabel()->toolTip(), "Half");
  EXPECT_EQ(rows[0]->ImageIndex(), 1);
  rows[1]->BypassButton()->click();
  Pump();
  EXPECT_TRUE(master->QuerySlotFlag(1));
  EXPECT_TRUE(rows[1]->BypassButton()->isChecked());
  // With Quarter bypassed only Half acts, giving 0.45; with both active the peak would be 0.1125.
  EXPECT_NEAR(PlayedPeak(), 0.9f * 0.5f, 1e-4);

  // Quarter dragged onto row 4, switched back on, Half removed.
  QMimeData data;
  // The payload is the index of the source slot as text, counted from 0: "1" is the second row,
  // where Quarter sits.
  data.setData(TSlot::DragFormat(), "1");
  rows[3]->_Drop(&data);
  Pump();
  EXPECT_FALSE(master->SlotAt(1));
  ASSERT_TRUE(master->SlotAt(3));
  EXPECT_EQ(master->SlotAt(3)->GetName(), "Quarter");
  rows[3]->_Bypass(false);
  Choose(rows[0], "RemovePlugin");
  EXPECT_FALSE(master->SlotAt(0));
  EXPECT_EQ(rows[0]->NameLabel()->toolTip(), "");
  // Only Quarter is left and active, giving 0.225. Had its bypass stayed on, the peak would be
  // 0.9.
  EXPECT_NEAR(PlayedPeak(), 0.9f * 0.25f, 1e-4);
}

TEST_F(SlotRows, OnOffFromTheMenuAndTheLabelAndADropOfAnotherKindChangesNothing)
{
  Choose(rows[2], half.GetKey());
  // The same entry toggles: the first choice switches the plug-in off, the next one switches it on
  // again.
  Choose(rows[2], "PluginOnOff");
  EXPECT_FALSE(master->IsSlotActive(2));
  EXPECT_FALSE(rows[2]->BypassButton()->isEnabled()) << "a switched-off plug-in cannot be bypassed";
  EXPECT_EQ(rows[2]->NameLabel()->toolTip(), "Half") << "its name stays";
  Choose(rows[2], "PluginOnOff");
  EXPECT_TRUE(master->IsSlotActive(2));
  // A control-click on the name switches it off and ends its bypass.
  rows[2]->_Bypass(true);
  Pump();
  window.show();
  // Only a release is sent, without a press, so the label has to act on the release.
  QTest::mouseRelease(rows[2]->NameLabel(), Qt::LeftButton, Qt::ControlModifier);
  Pump();
  EXPECT_FALSE(master->IsSlotActive(2));
  EXPECT_FALSE(master->QuerySlotFlag(2));
  // An effect dropped onto the final row stays where it is.
  QMimeData data;
  data.setData(TSlot::DragFormat(), "2");
  // Both ends are checked below, since a refused drop must neither empty slot 2 nor fill the final
  // slot.
  final->_Drop(&data);
  Pump();
  EXPECT_TRUE(master->SlotAt(2));
  EXPECT_FALSE(master->GetSlotElement(kFinalSlot));
  // Locked slots show their name in brackets.
  master->SetSlotLocked(2, true);
  // Called directly instead of pumping, so the label is refreshed at once.
  rows[2]->_UpdateControls();
  EXPECT_EQ(rows[2]->NameLabel()->toolTip(), "[Half]");
}

TEST_F(SlotRows, TheAddRowShowsOnlyItsAddButtonAndAMasterSectionOffGreysEveryRow)
{
  rows[2]->SetRowState(TSlot::kAddRow);
  // Qt's isVisible is false for any child of a hidden window, so the window has to be shown before
  // these checks say anything.
  window.show();
  EXPECT_TRUE(rows[2]->AddButton()->isVisible());
  EXPECT_FALSE(rows[2]->BypassButton()->isVisible());
  EXPECT_FALSE(rows[2]->SoloButton()->isVisible());
  EXPECT_FALSE(rows[2]->NameLabel()->isVisible());
  EXPECT_EQ(rows[2]->ImageIndex(), 0);
  EXPECT_FALSE(rows[0]->AddButton()->isVisible()) << "a normal row shows it only on hover";
  EXPECT_FALSE(rows[0]->SoloButton()->isEnabled()) << "nothing to solo in an empty slot";
  for (TSlot* row : rows)
    row->_OnOff(false);
  // An empty row has image 0 while the section is on; image 3 is the greyed one and takes
  // precedence over it.
  EXPECT_EQ(rows[0]->ImageIndex(), 3);
}

TEST_F(SlotRows, TheAddButtonShowsAPlusOnAnAddRowAndIsRemadeOnlyWhenThatChanges)
{
  // Compares the drawn pixels, so two icons made separately still count as equal when they look
  // alike.
  const auto image = [](TSlot* row) { return row->AddButton()->icon().pixmap(16, 16).toImage(); };
  const QImage options = image(rows[1]);
  rows[0]->SetRowState(TSlot::kAddRow);
  const QImage add = image(rows[0]);
  EXPECT_NE(add, options);
  // The section's updates come after each of its changes; one that leaves
  // the row's kind as it was keeps the icon made for it.
  const qint64 made = rows[0]->AddButton()->icon().cacheKey();
  rows[0]->_UpdateControls();
  master->SetSlotLocked(0, true);
  Pump();
  EXPECT_EQ(rows[0]->AddButton()->icon().cacheKey(), made);
  rows[0]->SetRowState(TSlot::kNormalRow);
  EXPECT_EQ(image(rows[0]), options);
  rows[0]->SetRowState(TSlot::kAddRow);
  EXPECT_EQ(image(rows[0]), add);
}

TEST_F(SlotRows, TheButtonsCarryTheirTipsAndHelpAndOnlyTheSwitchesStartVisible)
{
  // Row 0 becomes an add row while row 1 stays normal, so the table can check both tips of the add
  // button.
  rows[0]->SetRowState(TSlot::kAddRow);
  const struct
  {
    QToolButton* button;
    const char* tip;
    const char* help;
    bool checkable;
  } cases[] = {
      {rows[0]->BypassButton(), "Bypass Processing",
       "If this option is activated, the plug-in is bypassed during playback. If \"Exclude bypassed "
       "plug-ins\" "
       "is activated in the Render dialog, the plug-in is also bypassed for rendering.",
       true},
      {rows[0]->SoloButton(), "Solo (Bypass)",
       "<b>Solo</b>: if activated, all plug-ins except this one are bypassed during playback.", true},
      {rows[0]->AddButton(), "Add Effect", "Add a plug-in to this slot.", false},
      {rows[1]->AddButton(), "Effect Options",
       "Opens a context menu to remove, shift, deactive, lock or change a plug-in.", false},
      {rows[0]->findChild<QToolButton*>("Presets"), "Presets", "Save or restore a plug-in preset.", false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.button) << c.tip;
    EXPECT_EQ(c.button->toolTip(), c.tip);
    EXPECT_EQ(c.button->whatsThis(), c.help) << c.tip;
    EXPECT_EQ(c.button->isCheckable(), c.checkable) << c.tip;
    EXPECT_EQ(c.button->property("_zid_GroupColor").toInt(), 5) << c.tip;
    EXPECT_EQ(c.button->size(), QSize(20, 20)) << c.tip;
  }
  // isVisibleTo answers whether the button would show if the window did, so it works before the
  // window is shown.
  EXPECT_FALSE(rows[1]->findChild<QToolButton*>("Presets")->isVisibleTo(&window)) << "shown only on hover";
  // SoloButton returns null for the final row, so code that walks over all rows must check it
  // before use.
  EXPECT_FALSE(final->SoloButton()) << "the final row has no solo";

  // The focus frame lies over the row and lets the mouse through.
  window.show();
  Pump();
  EXPECT_FALSE(rows[1]->IsFocused());
  rows[1]->SetFocused(true);
  EXPECT_TRUE(rows[1]->IsFocused());
  // Qt takes keyboard focus away from a disabled widget, so the row's focus has to be a state of
  // its own.
  rows[1]->setEnabled(false);
  EXPECT_TRUE(rows[1]->IsFocused()) << "a disabled row keeps its focus";
  rows[1]->setEnabled(true);
  rows[1]->SetFocused(false);
  EXPECT_FALSE(rows[1]->IsFocused());
}
