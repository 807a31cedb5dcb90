/*
 * Follows an edit of a waveform style from the dialog to the views. FanOut turns one edited place
 * into the list of places it applies to, the SetElement functions write a value into a colour
 * scheme under that element's rules, and the dialog changes the shared WaveStyleList at once and
 * signals a repaint. The first two tests work on local values. The others edit the live list
 * through a dialog, where an element has to be selected in the tree before a colour is set, and
 * then check what Cancel, OK, a theme switch or a reset leaves behind.
 */
#include "gui/wavepreferences/tests/WavePreferencesFixture.h"

#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/wavepreferences/TColorPicker.h"
#include "gui/wavepreferences/WaveStyleElements.h"
#include "gui/waveview/TWaveStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Walks the tree including nested items and compares the place packed into column 0's user data,
// so the lookup does not depend on item texts or order. Returns nullptr when no item carries the
// place.
QTreeWidgetItem* ItemOf(QTreeWidget* tree, TElementPlace place)
{
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toInt() == ElementItemData(place))
      return *it;
  return nullptr;
}

// Makes the place the sole selection, so that the next colour edit starts from it alone. A failed
// ASSERT returns from this helper only: the calling test records the failure and goes on.
void Select(TWavePreferencesDialog& dialog, TElementPlace place)
{
  QTreeWidgetItem* item = ItemOf(dialog.m_elementTree, place);
  ASSERT_NE(item, nullptr);
  dialog.m_elementTree->clearSelection();
  item->setSelected(true);
}

// Reads the live list anew on each call, so it shows an edit as soon as the dialog has made it.
// Indices are not checked.
QColor Wave(int style, int view, int channel)
{
  return WaveStyleList()[size_t(style)].schemes[view].lanes[channel].wave.nor;
}

} // namespace

// Where an edit goes, for the choices of the two boxes.
TEST(StyleEditFanOut, ReachesTheChosenChannelsAndViews)
{
  // A place is view, channel, element: view 0 is the main view and 1 the overview, channel 0 is
  // left and 1 right.
  const TElementPlace wave{0, 0, kElementWave};
  using P = std::vector<TElementPlace>;
  // The first flag asks for both channels and the second for both views. With the channel flag
  // off, the wave goes from {0, 0} to {1, 0} alone.
  EXPECT_EQ(FanOut(wave, false, true, true), (P{wave, {1, 0, kElementWave}}));
  // Vectors compare in order, so the sequence matters too: the edited place, its other channel,
  // then the other view's other channel and same channel.
  EXPECT_EQ(FanOut(wave, true, true, true),
            (P{wave, {0, 1, kElementWave}, {1, 1, kElementWave}, {1, 0, kElementWave}}));
  EXPECT_EQ(FanOut(wave, false, false, true), (P{wave}));
  const TElementPlace background{0, 0, kElementBackTop};
  // With the last flag set, a background stays in its own channel although both were asked for.
  // With it clear, as in the next check, channel 1 follows.
  EXPECT_EQ(FanOut(background, true, true, true), (P{background, {1, 0, kElementBackTop}}));
  EXPECT_EQ(FanOut(background, true, false, false), (P{background, {0, 1, kElementBackTop}}));
  // A scheme holds one play cursor for both lanes, so there is no second channel to reach, just
  // the other view.
  const TElementPlace cursor{1, 0, kElementPlayCursor};
  EXPECT_EQ(FanOut(cursor, true, true, true), (P{cursor, {0, 0, kElementPlayCursor}}));
}

TEST(StyleEditValues, KeepTheTransparencyRulesAndTheLineBits)
{
  TWaveColorScheme scheme;
  const int markerAlpha = scheme.rulerMarkLine.alpha();
  EXPECT_TRUE(SetElementColor(scheme, 0, kElementMarkerLine, QColor(10, 20, 30, 255)));
  // The marker line takes red, green and blue but keeps its own alpha, so the 255 passed in is
  // dropped.
  EXPECT_EQ(scheme.rulerMarkLine, QColor(10, 20, 30, markerAlpha));
  EXPECT_TRUE(SetElementColor(scheme, 0, kElementPlayCursor, QColor(1, 2, 3, 40)));
  // The play cursor is forced opaque: alpha 40 is stored as 255.
  EXPECT_EQ(scheme.playbackCursor.alpha(), 255);
  // The stored colour is already (1, 2, 3) with alpha 255, so nothing changes and the result is
  // false.
  EXPECT_FALSE(SetElementColor(scheme, 0, kElementPlayCursor, QColor(1, 2, 3)));
  // Transparency is the complement of alpha: 255 - 100 = 155.
  EXPECT_TRUE(SetElementTransparency(scheme, kElementCursor, 100));
  EXPECT_EQ(scheme.cursorFocused.alpha(), 155);
  EXPECT_FALSE(SetElementTransparency(scheme, kElementEndOfFile, 100));

  // 22 becomes 24: the dotted pair 2 and 4 is cleared, the hide bit 8 is set, and 16 stays because
  // no option here covers it.
  scheme.lanes[1].levelLineStyle = 6 | 16;
  TElementOptions options;
  options.dotted = false;
  options.hide = true;
  EXPECT_TRUE(SetElementOptions(scheme, 1, kElementLevelLines, options));
  EXPECT_EQ(scheme.lanes[1].levelLineStyle, 8 | 16) << "solid, hidden, the other bits kept";
  // Starting from fresh options keeps hide from the previous step out of the axis check.
  options = {};
  options.dotted = true;
  EXPECT_TRUE(SetElementOptions(scheme, 0, kElementMainAxis, options));
  EXPECT_EQ(scheme.lanes[0].axisStyle, 2 | 4);
  options = {};
  options.transparent = true;
  options.size = 1;
  EXPECT_TRUE(SetElementOptions(scheme, 0, kElementTimeRulerStyle, options));
  EXPECT_EQ(scheme.timeRuler.mode, 1);
  // Masked to the two lowest bits, which is where the transparent option shows; the remaining
  // flags are not under test.
  EXPECT_EQ(scheme.timeRuler.flags & 3, 2);
  options = {};
  options.hide = true;
  EXPECT_TRUE(SetElementOptions(scheme, 0, kElementLevelRulerStyle, options));
  // The level ruler has no separate hide bit: style 0 means hidden, and ElementOptions reads it
  // back that way.
  EXPECT_EQ(scheme.levelRuler.style, 0);
  EXPECT_EQ(ElementOptions(scheme, 0, kElementLevelRulerStyle).hide, true);
}

TEST_F(TWavePreferencesFixture, ColourEditsReachTheViewsAtOnceAndCancelPutsThemBack)
{
  // A copy, because the dialog edits the list in place and Cancel is compared with this state.
  const std::vector<TWaveStyle> opening = WaveStyleList();
  QSignalSpy repaints(m_app.get(), &TSonmiraApplication::SignalUpdatedWaveStyle);
  QSignalSpy conditions(m_app.get(), &TSonmiraApplication::SignalUpdatedWaveStyleCondition);
  TWavePreferencesDialog dialog(nullptr, 2, false);
  ASSERT_TRUE(dialog.m_colorControls->isEnabled()) << "the custom theme can be edited";
  dialog.m_waveStyleComboBox->setCurrentIndex(0);
  EXPECT_FALSE(dialog.StylesChanged()) << "showing a style changes nothing";
  Select(dialog, {0, 0, kElementWave});
  // With the both-channels box unticked, the edit reaches the left lane of the main view and of
  // the overview.
  dialog.m_colorTriangle->setColor(Qt::red);
  EXPECT_EQ(Wave(0, 0, 0), QColor(Qt::red));
  EXPECT_EQ(Wave(0, 1, 0), QColor(Qt::red)) << "the overview follows";
  EXPECT_EQ(Wave(0, 0, 1), opening[0].schemes[0].lanes[1].wave.nor) << "the right channel stays";
  EXPECT_GE(repaints.count(), 1);
  EXPECT_TRUE(dialog.StylesChanged());

  dialog.m_changeBothChannels->setChecked(true);
  dialog.m_colorTriangle->setColor(Qt::green);
  for (int view : {0, 1})
    for (int channel : {0, 1})
      EXPECT_EQ(Wave(0, view, channel), QColor(Qt::green));
  // The both-channels box is still ticked, yet the right lane keeps its background; just the
  // overview follows.
  Select(dialog, {0, 0, kElementBackTop});
  dialog.m_colorTriangle->setColor(Qt::blue);
  EXPECT_EQ(WaveStyleList()[0].schemes[1].lanes[0].backTop.nor, QColor(Qt::blue));
  EXPECT_EQ(WaveStyleList()[0].schemes[0].lanes[1].backTop.nor, opening[0].schemes[0].lanes[1].backTop.nor);

  EXPECT_FALSE(dialog.m_paste->isEnabled()) << "nothing copied yet";
  dialog.m_copy->click();
  EXPECT_TRUE(dialog.m_paste->isEnabled());

  // Cleared so that the counts below belong to Cancel alone.
  conditions.clear();
  repaints.clear();
  dialog.reject();
  EXPECT_EQ(WaveStyleList(), opening);
  EXPECT_EQ(conditions.count(), 1);
  EXPECT_GE(repaints.count(), 1);
}

TEST_F(TWavePreferencesFixture, ConditionsAndNamesOnlyReachConditionalStyles)
{
  TWavePreferencesDialog dialog(nullptr, 2, false);
  dialog.m_waveStyleComboBox->setCurrentIndex(0);
  EXPECT_FALSE(dialog.m_conditionBox->isEnabled());
  EXPECT_FALSE(dialog.m_waveStyleComboBox->isEditable());
  // setChecked() works on a disabled box as well, so this tests the dialog's own guard rather than
  // Qt's.
  dialog.m_condFileExt->setChecked(true);
  EXPECT_FALSE(WaveStyleList()[0].schemes[0].condition.testExtensions);

  QSignalSpy conditions(m_app.get(), &TSonmiraApplication::SignalUpdatedWaveStyleCondition);
  dialog.m_waveStyleComboBox->setCurrentIndex(3);
  EXPECT_TRUE(dialog.m_conditionBox->isEnabled());
  EXPECT_TRUE(dialog.m_waveStyleComboBox->isEditable());
  dialog.m_condFileExt->setChecked(true);
  dialog.m_fileExt->setText(QStringLiteral("aif;wav"));
  // A reference into the live list. It is used before the preset is applied again, which may
  // replace the elements.
  const TWaveStyleCondition& c = WaveStyleList()[3].schemes[0].condition;
  EXPECT_TRUE(c.testExtensions);
  EXPECT_EQ(c.extensionWords, (QStringList{"aif", "wav"}));
  EXPECT_FALSE(WaveStyleList()[3].schemes[1].condition.testExtensions) << "the overview's is never written";
  EXPECT_GE(conditions.count(), 1);
  dialog._UpdatedStyleName(QStringLiteral("Podcasts"));
  EXPECT_EQ(WaveStyleList()[3].name, "Podcasts");
  dialog.accept();
  // OK keeps the edits in the custom theme's file.
  ASSERT_TRUE(ApplyWaveStylePreset(kThemeCustom).IsOk());
  EXPECT_EQ(WaveStyleList()[3].name, "Podcasts");
  EXPECT_TRUE(WaveStyleList()[3].schemes[0].condition.testExtensions);
}

TEST_F(TWavePreferencesFixture, ThemeSwitchSavesTheCustomListAndLocksFactoryThemes)
{
  TWavePreferencesDialog dialog(nullptr, 2, false);
  dialog.m_waveStyleComboBox->setCurrentIndex(0);
  Select(dialog, {0, 0, kElementWave});
  dialog.m_colorTriangle->setColor(Qt::magenta);
  // Attached after the magenta edit, so a counted repaint comes from the theme switch.
  QSignalSpy repaints(m_app.get(), &TSonmiraApplication::SignalUpdatedWaveStyle);
  // findData() looks the theme up by value, so the order of the entries does not matter.
  dialog.m_theme->setCurrentIndex(dialog.m_theme->findData(int(kThemeDark)));
  EXPECT_TRUE(QFileInfo::exists(UserStyleFile(QString::fromLatin1(kWaveStyleFileName), kThemeCustom)));
  EXPECT_EQ(CurrentWaveTheme(), kThemeDark);
  EXPECT_EQ(Wave(0, 0, 0), QColor(QStringLiteral("#1888C9")));
  EXPECT_FALSE(dialog.m_colorControls->isEnabled());
  EXPECT_FALSE(dialog.m_resetTheme->isEnabled());
  EXPECT_GE(repaints.count(), 1);

  dialog.m_theme->setCurrentIndex(dialog.m_theme->findData(int(kThemeCustom)));
  EXPECT_TRUE(dialog.m_colorControls->isEnabled());
  // The magenta edit was not confirmed with OK; it returns because the switch away had saved the
  // custom list.
  EXPECT_EQ(Wave(0, 0, 0), QColor(Qt::magenta));
  // Cancel after the switch keeps the list that belongs to the theme shown.
  dialog.reject();
  EXPECT_EQ(CurrentWaveTheme(), kThemeCustom);
  EXPECT_EQ(Wave(0, 0, 0), QColor(Qt::magenta));
}

TEST_F(TWavePreferencesFixture, ResetFromAFactoryThemeAsksAndWritesTheCustomFile)
{
  TWavePreferencesDialog dialog(nullptr, 2, false);
  QMenu* menu = dialog.m_resetTheme->menu();
  ASSERT_NE(menu, nullptr);
  // value() yields nullptr for a missing entry, which the ASSERT catches, where at() would be out
  // of range.
  QAction* black = menu->actions().value(1);
  ASSERT_NE(black, nullptr);
  const QString question = QStringLiteral(
      "The current theme is going to be overwritten with the colors of \"Black Theme\".\nPlease confirm.");
  {
    // The inner scope ends the first script before the second one is installed.
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, question, kMessageCancel);
    black->trigger();
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_EQ(Wave(0, 0, 0), QColor(QStringLiteral("#3C89B5"))) << "Cancel changes nothing";
  }
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kOkCancel, question, kMessageOk);
  black->trigger();
  EXPECT_EQ(Wave(0, 0, 0), QColor(QStringLiteral("#028BD2")));
  EXPECT_EQ(CurrentWaveTheme(), kThemeCustom);
  dialog.reject();
  // After Cancel the colour is loaded again from the custom theme's file, which shows that the
  // reset wrote it without waiting for OK.
  ASSERT_TRUE(ApplyWaveStylePreset(kThemeCustom).IsOk());
  EXPECT_EQ(Wave(0, 0, 0), QColor(QStringLiteral("#028BD2")));
}
