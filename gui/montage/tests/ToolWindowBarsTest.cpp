/*
 * Drives the menu bars and command bars of the CD, effects and markers windows as a user would,
 * and checks the result in the montage or in the bar itself. Small helpers turn bars into lists of
 * names, find menu commands by key and click bar buttons. The customizing tests answer the modal
 * dialog from a script and then read the bar again. Bar choices are stored outside the windows
 * under the menu bar's name, so a choice passes from one window to the next, and tests that store
 * one clear it afterwards.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/montage/CommandBarButtons.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TDspUnitModel.h"
#include "gui/montage/TMontageDspUnitControl.h"
#include "gui/montage/TMontageMarkerControl.h"
#include "gui/montage/TMontageToolBars.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/montage/tests/MontageWindowsFixture.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/montage/MarkerOperations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// The bars' entries as names: a menu by its name, a command by its key, a
// separator as "|", another widget by its object name.
QStringList MenuNames(const QMenuBar& bar)
{
  QStringList names;
  // An entry without a menu gives its text instead, so a stray action shows up in the comparison
  // rather than being skipped.
  for (QAction* entry : bar.actions())
    names << (entry->menu() ? entry->menu()->objectName() : entry->text());
  return names;
}

QStringList BarEntries(const QToolBar& bar)
{
  QStringList entries;
  // The order of the tests matters: a tool bar also has a widget for a command, namely its button,
  // so commands must be recognized before the widget is asked for.
  for (QAction* action : bar.actions()) {
    if (action->isSeparator())
      entries << QStringLiteral("|");
    else if (auto* command = qobject_cast<TAction*>(action))
      entries << QString::fromLatin1(command->Key());
    else if (QWidget* widget = bar.widgetForAction(action))
      entries << widget->objectName();
  }
  return entries;
}

// Looks one level deep, in the menus directly on the bar and not in their submenus. The first
// match wins, and nullptr means no such command.
QAction* MenuCommand(const QMenuBar& bar, const QByteArray& key)
{
  for (QAction* entry : bar.actions())
    if (entry->menu())
      for (QAction* action : entry->menu()->actions())
        if (auto* command = qobject_cast<TAction*>(action); command && command->Key() == key)
          return command;
  return nullptr;
}

// Clicks the bar's button of the command, as the user does.
bool ClickBarButton(const QToolBar& bar, const QByteArray& key)
{
  // False means either that the bar has no such button or that it is disabled. A test that clicked
  // the button before can thus read a later false as disabled.
  for (QAction* action : bar.actions())
    if (auto* command = qobject_cast<TAction*>(action); command && command->Key() == key)
      if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
          button && button->isEnabled()) {
        button->click();
        return true;
      }
  return false;
}

// Creates the folder if needed and replaces an earlier picture of the same name. A failed save
// fails the test but lets it go on.
void SaveShot(QWidget& window, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(window.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// A montage of three clips with the program's menu tables and a view
// that serves the windows' montage commands.
struct ToolWindowBars : ::testing::Test, TMontageWindowsFixture
{
  static void SetUpTestSuite()
  {
    // The static makes the registration run once per process, even when the test runner repeats
    // the suite and calls this again.
    static const bool registered = [] {
      RegisterShellActionSeeds();
      RegisterShellMenuSeeds();
      return true;
    }();
    (void)registered;
  }
  ToolWindowBars() : view(ShowView(montage)) {}
  // The view shows the base class's montage, so it is ended here, while that base is still whole.
  ~ToolWindowBars() override { view.reset(); }

  // The tests do not name it, but commands such as bypassing all effects run in this view, so it
  // must stay open throughout.
  std::unique_ptr<TMontageView> view;
};

} // namespace

TEST_F(ToolWindowBars, EachWindowHasItsMenusAndTheMarkedCommandsOnItsBar)
{
  // No montage is handed to the windows: menus and buttons have to be there without one.
  TClipListControl cd;
  TMontageDspUnitControl effects;
  TMontageMarkerControl markers;
  struct TCase
  {
    const char* window;
    // Refers into the windows declared above, which outlive the table.
    TMontageToolBars& bars;
    QStringList menus;
    QStringList bar;
  };
  // Names and order must match exactly, separators included. HostName is a widget on the effects
  // bar, not a command.
  const TCase cases[] = {
      {"cd",
       cd.Bars(),
       {"MenuMinCd", "MenuClipSelect"},
       {"ActWriteAudioCd", "ActCheckCd", "|", "ActCdWizardMin", "ActEditCdText", "ActDeselectClips"}},
      {"effects",
       effects.Bars(),
       {"MenuFunctions"},
       {"ActMonFxAdd", "ActMonFxRemove", "|", "ActMonFxCopy", "ActMonFxPaste", "|", "ActMonFxReport",
        "ActMonFxBypassAll", "|", "HostName"}},
      {"markers",
       markers.Bars(),
       {"MenuMarkerFunctions", "MenuFilterMarker"},
       {"ActDeleteSelectedMarkers", "ActAttachMarkerToClipStart", "ActAttachMarkerToClipEnd",
        "ActDetachMarker"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(MenuNames(*c.bars.MenuBar()), c.menus);
    EXPECT_EQ(BarEntries(*c.bars.CommandBar()), c.bar);
    EXPECT_TRUE(c.bars.MenuBar()->property("_zid_ToolMenuBar").toBool());
    EXPECT_FALSE(c.bars.CommandBar()->isMovable());
    EXPECT_EQ(c.bars.CommandBar()->iconSize(), QSize(16, 16));
  }
  EXPECT_EQ(effects.HostName()->toolTip(), QStringLiteral("Clip or Track Name"));
  // Every entry of the markers page's menus, its filters included.
  const QMenu* functions = markers.Bars().MenuBar()->actions().value(0)->menu();
  ASSERT_NE(functions, nullptr);
  // The title is what the user reads, while the names compared above are object names.
  EXPECT_EQ(functions->title(), QStringLiteral("Functions"));
  EXPECT_NE(MenuCommand(*markers.Bars().MenuBar(), "ActFilterLoopMarkers"), nullptr);
  EXPECT_NE(MenuCommand(*markers.Bars().MenuBar(), "ActFullClipAttachment"), nullptr);
}

TEST_F(ToolWindowBars, TheCdWindowsCommandsSelectTheMontagesClips)
{
  TClipListControl window;
  window.resize(700, 220);
  // Takes the old document first and the new one second, so null first means there was none
  // before, and null second takes the montage away.
  window._OnNewFocusedDocument(nullptr, &montage);
  window.show();
  Settle();

  QAction* selectAll = MenuCommand(*window.Bars().MenuBar(), "ActSelectAllClips");
  ASSERT_NE(selectAll, nullptr);
  // Triggering a disabled QAction does nothing, so the enabled state is brought up to date first.
  window.Bars().Registry().UpdateAction("ActSelectAllClips");
  selectAll->trigger();
  for (TClip* clip : clips)
    EXPECT_TRUE(clip->IsSelected());
  SaveShot(window, "cd-window-bars.png");

  ASSERT_TRUE(ClickBarButton(*window.Bars().CommandBar(), "ActDeselectClips"));
  for (TClip* clip : clips)
    EXPECT_FALSE(clip->IsSelected());

  // Without a montage there is nothing to run the commands on.
  window._OnNewFocusedDocument(&montage, nullptr);
  // The state does not follow by itself in this test; the refresh is what turns the entry off now
  // that the montage is gone.
  window.Bars().Registry().UpdateAction("ActSelectAllClips");
  EXPECT_FALSE(selectAll->isEnabled());
  EXPECT_FALSE(ClickBarButton(*window.Bars().CommandBar(), "ActDeselectClips"));
}

TEST_F(ToolWindowBars, TheEffectsWindowShowsChainsAndBypassesFromItsBars)
{
  montage.SetActiveClip(clips[1], false);
  // Gives the track's chain something to show and to bypass.
  AddPlugin(*montage.GetTrack(0), "Gate");
  TMontageDspUnitControl window;
  window.resize(760, 260);
  window._OnNewFocusedDocument(nullptr, &montage);
  window.show();
  Settle();
  TDspUnitModel& model = *window.Model();

  // The window's own commands run in the window, and show which chain is up.
  QAction* track = MenuCommand(*window.Bars().MenuBar(), "ActMonFxTrack");
  ASSERT_NE(track, nullptr);
  window.Bars().Registry().UpdateAction("ActMonFxTrack");
  track->trigger();
  EXPECT_EQ(model.ShownChain(), montage.GetTrack(0));
  // Refreshed again after the trigger, because the check mark reflects which chain is shown and
  // that has just changed.
  window.Bars().Registry().UpdateAction("ActMonFxTrack");
  EXPECT_TRUE(track->isChecked());
  EXPECT_FALSE(MenuCommand(*window.Bars().MenuBar(), "ActMonFxClip")->isChecked());

  // The bar's commands run in the montage view.
  ASSERT_TRUE(ClickBarButton(*window.Bars().CommandBar(), "ActMonFxBypassAll"));
  EXPECT_TRUE(montage.GetTrack(0)->IsBypassAll());
  Settle();
  SaveShot(window, "effects-window-bars.png");
  // The same button works as a switch: the first click sets the bypass, the second takes it back.
  ASSERT_TRUE(ClickBarButton(*window.Bars().CommandBar(), "ActMonFxBypassAll"));
  EXPECT_FALSE(montage.GetTrack(0)->IsBypassAll());
}

TEST_F(ToolWindowBars, TheMarkersPageDeletesTheSelectedMarkersFromItsBar)
{
  // The order of insertion counts: the newest marker is the selected one, so "Drop" must come
  // second for "Keep" to survive the deletion.
  ASSERT_TRUE(InsertMarker(montage, kMarkerGeneric, QStringLiteral("Keep"), 1000));
  ASSERT_TRUE(InsertMarker(montage, kMarkerGeneric, QStringLiteral("Drop"), 60000)); // selected as the newest
  TMontageMarkerControl page;
  page.resize(700, 220);
  page._OnNewFocusedDocument(nullptr, &montage);
  page.show();
  Settle();
  SaveShot(page, "montage-markers-bars.png");

  ASSERT_TRUE(ClickBarButton(*page.Bars().CommandBar(), "ActDeleteSelectedMarkers"));
  const TMarkerSequence& markers = *montage.GetMarkerSequence();
  // Stops the test here if the count is wrong, since the next line reads the first marker.
  ASSERT_EQ(markers.Count(), 1);
  EXPECT_EQ(markers.At(0)->GetName(), QStringLiteral("Keep"));
  // Nothing selected any more: the button waits.
  Settle();
  // The first click proved the button is on the bar, so false here means disabled.
  EXPECT_FALSE(ClickBarButton(*page.Bars().CommandBar(), "ActDeleteSelectedMarkers"));
}

namespace {

// The dialog's check boxes by their texts, as the user sets them.
void CheckCommands(QDialog& dialog, const QStringList& checked, const QStringList& unchecked)
{
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("m_commands"));
  // Leaves only this helper on failure; the calling script goes on and still closes the dialog.
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    // Items are matched by the text shown, not by command key, and those in neither list keep
    // their state. A text in both lists ends up unchecked.
    if (checked.contains(item->text()))
      item->setCheckState(Qt::Checked);
    if (unchecked.contains(item->text()))
      item->setCheckState(Qt::Unchecked);
  }
}

// Gives the texts in the list's own order. A dialog without the list gives an empty result, as the
// fatal assertions cannot be used in a function that returns a value.
QStringList CheckedCommands(const QDialog& dialog)
{
  QStringList texts;
  const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("m_commands"));
  for (int i = 0; list && i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked)
      texts << list->item(i)->text();
  return texts;
}

} // namespace

// "Customize Command Bar..." lists the menus' commands with the bar's
// buttons checked; what the user checks is the bar, in the menu's order,
// in the window and in the next one made; cancelling changes nothing, and
// the defaults come back on request.
TEST_F(ToolWindowBars, TheUserChoosesTheBarsButtonsAndTheChoiceStaysForTheNextWindow)
{
  // No stored choice means the bar follows its definition. Clearing both first keeps choices made
  // elsewhere out of this test.
  SetChosenBarButtons("MenuBarMontageAudioQueue", std::nullopt);
  SetChosenBarButtons("MenuBarMontageMarkers", std::nullopt);
  const QStringList defaults = {
      "ActMonFxAdd",    "ActMonFxRemove",    "|", "ActMonFxCopy", "ActMonFxPaste", "|",
      "ActMonFxReport", "ActMonFxBypassAll", "|", "HostName"};
  {
    TMontageDspUnitControl effects;
    effects._OnNewFocusedDocument(nullptr, &montage);
    ASSERT_EQ(BarEntries(*effects.Bars().CommandBar()), defaults);
    QAction* customize = MenuCommand(*effects.Bars().MenuBar(), "ActCustomizeMontageFxMenu");
    ASSERT_NE(customize, nullptr);
    effects.Bars().Registry().UpdateAction("ActCustomizeMontageFxMenu");
    EXPECT_TRUE(customize->isEnabled());
    EXPECT_EQ(customize->text(), QStringLiteral("Customize Command Bar..."));

    TScriptedModalRunner runner;
    // Filled inside the script, because the dialog's contents can only be read while it runs, and
    // checked after the trigger has returned.
    QStringList offered, checkedFirst;
    QString title;
    runner.onDialog = [&](QDialog& dialog) {
      title = dialog.windowTitle();
      const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("m_commands"));
      for (int i = 0; list && i < list->count(); ++i)
        offered << list->item(i)->text();
      checkedFirst = CheckedCommands(dialog);
      // Of the six default commands, unchecking three leaves Remove, Report and Bypass All; the
      // two newly checked make five. They follow the menu's order, so the new ones come first, and
      // the separators between the default groups go, leaving the one before HostName.
      CheckCommands(dialog, {"Clip Effects", "Output Effects"}, {"Add Slot", "Copy", "Paste (Insert)"});
      dialog.accept();
    };
    customize->trigger();
    EXPECT_EQ(runner.dialogs, 1);
    EXPECT_EQ(title, QStringLiteral("Command Bar Buttons"));
    EXPECT_TRUE(offered.contains(QStringLiteral("Clip Effects")));
    // The command that opens the dialog is not offered as a button itself.
    EXPECT_FALSE(offered.contains(QStringLiteral("Customize Command Bar...")))
        << offered.join(", ").toStdString();
    EXPECT_TRUE(checkedFirst.contains(QStringLiteral("Add Slot")));
    EXPECT_FALSE(checkedFirst.contains(QStringLiteral("Clip Effects")));
    const QStringList chosen = BarEntries(*effects.Bars().CommandBar());
    EXPECT_EQ(chosen, (QStringList{"ActMonFxClip", "ActMonFxMasterTrack", "ActMonFxRemove", "ActMonFxReport",
                                   "ActMonFxBypassAll", "|", "HostName"}));
    // The buttons work as the menu's entries do.
    EXPECT_TRUE(ClickBarButton(*effects.Bars().CommandBar(), "ActMonFxMasterTrack"));
    EXPECT_EQ(effects.Model()->ShownLocation().kind, TDspUnit::kOutputChain);

    // Cancelled: the bar stays.
    runner.onDialog = [](QDialog& dialog) {
      // Changes a check box before rejecting, so an unchanged bar proves that the edit was dropped
      // and not merely that nothing was edited.
      CheckCommands(dialog, {}, {"Clip Effects"});
      dialog.reject();
    };
    customize->trigger();
    EXPECT_EQ(BarEntries(*effects.Bars().CommandBar()), chosen);
    effects._OnNewFocusedDocument(&montage, nullptr);
  }
  {
    // The next window, as in the next session, has the user's bar.
    TMontageDspUnitControl again;
    // Read right after construction, without a montage: a new window builds its bar from the
    // stored choice.
    EXPECT_EQ(BarEntries(*again.Bars().CommandBar()),
              (QStringList{"ActMonFxClip", "ActMonFxMasterTrack", "ActMonFxRemove", "ActMonFxReport",
                           "ActMonFxBypassAll", "|", "HostName"}));
    TScriptedModalRunner runner;
    runner.onDialog = [](QDialog& dialog) {
      auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("m_buttonBox"));
      ASSERT_NE(buttons, nullptr);
      buttons->button(QDialogButtonBox::RestoreDefaults)->click();
      dialog.accept();
    };
    // Calls the handler directly, without going through the menu.
    again._ActCustomizeMontageFxMenu(nullptr);
    EXPECT_EQ(BarEntries(*again.Bars().CommandBar()), defaults);
    // Restoring removes the choice altogether instead of storing a copy of the defaults.
    EXPECT_FALSE(ChosenBarButtons("MenuBarMontageAudioQueue").has_value()) << "the definition's again";
  }
  // The markers page chooses its own: nothing on its bar is a choice too.
  TMontageMarkerControl markers;
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("m_commands"));
    for (int i = 0; list && i < list->count(); ++i)
      list->item(i)->setCheckState(Qt::Unchecked);
    dialog.accept();
  };
  markers._ActCustomizeMontageMarkerMenu(nullptr);
  // An empty choice is not the same as no choice: it gives an empty bar, where no choice would
  // bring back the four default buttons.
  EXPECT_TRUE(BarEntries(*markers.Bars().CommandBar()).isEmpty());
  SetChosenBarButtons("MenuBarMontageMarkers", std::nullopt);
}

// The dialog as the user sees it beside the effects window.
TEST_F(ToolWindowBars, TheCommandBarButtonsDialogLooksRight)
{
  TMontageDspUnitControl effects;
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    dialog.resize(320, 420);
    // Lets the new size and layout take effect before the picture is taken.
    QApplication::processEvents();
    SaveShot(dialog, "montage-command-bar-buttons.png");
    dialog.reject();
  };
  effects._ActCustomizeMontageFxMenu(nullptr);
  // The picture is taken in the script, so without this check the test would pass even if no
  // dialog came up.
  EXPECT_EQ(runner.dialogs, 1);
}

// The setting keeps every bar's choice, an empty one too, and a bar never
// chosen stays without one.
TEST(CommandBarButtonsSetting, EveryBarsChoiceRoundTripsInBothStreamForms)
{
  for (const auto mode : {TTaggedStream::kBinaryMode, TTaggedStream::kXmlMode}) {
    // One bar with two buttons and one with an empty list, so that the stream has to keep an empty
    // choice apart from a missing one.
    SetChosenBarButtons("MenuBarMontageAudioQueue", QList<QByteArray>{"ActMonFxClip", "ActMonFxReport"});
    SetChosenBarButtons("MenuBarMontageMarkers", QList<QByteArray>{});
    TTaggedOutputStream written(mode, QStringLiteral("Test"));
    WriteBarChoices(written);
    // Upsets the setting after writing: one choice removed, one changed and one added for a bar
    // that was not written. Matching values afterwards can only come from the stream.
    SetChosenBarButtons("MenuBarMontageAudioQueue", std::nullopt);
    SetChosenBarButtons("MenuBarMontageMarkers", QList<QByteArray>{"ActDetachMarker"});
    SetChosenBarButtons("MenuBarClipsAndCd", QList<QByteArray>{"ActCheckCd"});
    TTaggedInputStream read(written.GetMode(), written.GetAsByteArray());
    ReadBarChoices(read);
    EXPECT_EQ(ChosenBarButtons("MenuBarMontageAudioQueue"),
              std::optional<QList<QByteArray>>(QList<QByteArray>{"ActMonFxClip", "ActMonFxReport"}));
    EXPECT_EQ(ChosenBarButtons("MenuBarMontageMarkers"),
              std::optional<QList<QByteArray>>(QList<QByteArray>{}));
    // Reading replaces the whole setting rather than merging into it, so the choice added after
    // writing is gone. That is also why this bar needs no clearing below.
    EXPECT_FALSE(ChosenBarButtons("MenuBarClipsAndCd").has_value()) << "what was read is all there is";
  }
  SetChosenBarButtons("MenuBarMontageAudioQueue", std::nullopt);
  SetChosenBarButtons("MenuBarMontageMarkers", std::nullopt);
}
