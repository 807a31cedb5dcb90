/*
 * Checks the transport bar's buttons, menus and option sets while its commands are replaced by
 * counters, so a click shows up as a key in a map and no playback is needed. The fixture installs
 * the transport globals, and Bar() builds the bar at its first call, which leaves a test room to
 * set flags or register a view beforehand. The tests then switch the document kind, trigger menu
 * entries or call setters, and compare the option set behind CurrentOptions() with what the
 * controls show. Flags and the wave and montage sets are globals shared by test and bar, so the
 * bar must go before they do.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TLabelWithPixmapBackground.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportBarMenus.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/TransportCommands.h"
#include "gui/transport/TransportSettings.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/transport/tests/TransportBarPoints.h"
#include "gui/transport/tests/TransportTestGlobals.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWhatsThis>

#include <gtest/gtest.h>

#include <optional>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// Counts every command the bar hands on.
class TRecordingCommands : public ITransportCommands
{
public:
  void BroadcastPlaybackRange(TTransportBar& bar) override
  {
    // Counted before the hook runs, so a hook that looks at the counters finds its own call
    // included.
    ++calls["range hints"];
    // Calling an empty std::function throws, and most of the fixture's life the hook is not set.
    if (onRangeHints)
      onRangeHints(bar);
  }
  void BroadcastPlaybackAnchor(TTransportBar&) override { ++calls["anchor hints"]; }
  void ResetAnchorCache(TTransportBar&) override { ++calls["reset anchors"]; }
  void PlayRange(TTransportBar&, bool clicked) override
  {
    // The flag becomes part of the key, so a press of the button and a call from the program are
    // counted apart. The two anchor commands below ignore theirs.
    ++calls[clicked ? "play range clicked" : "play range"];
  }
  void PlayFromAnchor(TTransportBar&, bool) override { ++calls["play from"]; }
  void PlayUntilAnchor(TTransportBar&, bool) override { ++calls["play until"]; }
  void Play(TTransportBar&) override { ++calls["play"]; }
  void Stop(TTransportBar&) override { ++calls["stop"]; }
  void Record(TTransportBar&) override { ++calls["record"]; }
  void GotoStart(TTransportBar&) override { ++calls["start"]; }
  void GotoEnd(TTransportBar&) override { ++calls["end"]; }
  void StartRewind(TTransportBar&) override { ++calls["rewind"]; }
  void StartForward(TTransportBar&) override { ++calls["forward"]; }
  void AfterRewindOrForward(TTransportBar&) override { ++calls["released"]; }
  void RestartWithDefaultRange(TTransportBar&) override { ++calls["restart"]; }

  // Reading with operator[] adds a missing key with 0, so a command that did not run compares as 0
  // instead of failing the lookup.
  std::map<std::string, int> calls;
  std::function<void(TTransportBar&)> onRangeHints;
};

// Flattens a menu into its texts in order, with "-" for a separator, so that one comparison covers
// wording, order and grouping. Hidden and disabled entries are in the list too, since actions()
// returns them whatever their state.
QStringList Texts(const QMenu* menu)
{
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

// Compares the whole text, punctuation included, and returns the first match, or nullptr when no
// entry has it. Tests that call trigger() directly on the result need a text the menu really
// holds.
QAction* Entry(const QMenu* menu, const QString& text)
{
  for (QAction* action : menu->actions()) {
    if (action->text() == text)
      return action;
  }
  return nullptr;
}

// Each test gets its own registry, globals, counters and bar. The bar receives pointers to the
// registry and the counters, so both must outlive it.
class TransportBar : public ::testing::Test
{
protected:
  void SetUp() override { m_globals.emplace(m_registry); }
  void TearDown() override
  {
    // The bar goes while the globals still exist, because its current options can be one of the
    // global sets. The registry and the counters are plain members and last until the fixture
    // itself is destroyed.
    m_bar.reset();
    m_globals.reset();
  }

  // Builds and sets up the bar at the first call and hands out the same one afterwards. After
  // m_bar.reset() the next call builds a new bar, which is how one test can look at the form under
  // two flag values.
  TTransportBar& Bar()
  {
    if (!m_bar) {
      m_bar = std::make_unique<TTransportBar>(nullptr, &m_registry, &m_commands);
      m_bar->SetUp(nullptr);
    }
    return *m_bar;
  }
  // Goes through Bar() and so creates the bar when there is none. Fetch it again after
  // m_bar.reset(), since the form belongs to the bar that is gone.
  Ui_TransportBar& Form() { return *Bar().Form(); }

  // The order of the members matters: they are destroyed from the bottom up, so the bar goes
  // before the commands and the registry it points to.
  TActionRegistry m_registry{QStringLiteral("TransportTest")};
  std::optional<TTransportTestGlobals> m_globals;
  TRecordingCommands m_commands;
  std::unique_ptr<TTransportBar> m_bar;
};

// An active montage view, as the montage signaler reports it.
class TActiveMontage
{
public:
  // The function given to the signaler turns an object into its view; qobject_cast yields nullptr
  // for an object that is no TView.
  TActiveMontage()
      : m_signaler(QStringLiteral("AudioMontage"), [](QObject* view) { return qobject_cast<TView*>(view); })
  {
    // All members are built by the time this body runs, so the signaler is registered with its
    // view ready to be activated.
    RegisterDocumentSignaler(&m_signaler);
  }
  // A destructor's body runs before its members are destroyed, so the signaler is withdrawn while
  // the view it may still report exists.
  ~TActiveMontage() { UnregisterDocumentSignaler(&m_signaler); }
  // Switching off reports no view at all; the view object stays alive and can be activated again.
  void Activate(bool on) { m_signaler.SetActiveView(on ? &m_view : nullptr); }

private:
  TDocumentSignaler m_signaler;
  // The document takes the factory and the view takes the document, so these three must stay in
  // this order; destruction then runs from the view back to the factory.
  TTextFactory m_factory{"AudioMontage", 2, "200"};
  TTextDocument m_document{&m_factory};
  TView m_view{&m_document};
};

// Builds one bar per flag value with the signal spies attached beforehand, so that even a signal
// sent while the bar is set up would be counted.
TEST_F(TransportBar, FormFollowsTheExtensionFlagWithoutTriggeringItsCommand)
{
  for (bool extension : {false, true}) {
    g_transportFlags.showTransportExtension = extension;
    TAction* command = m_registry.CreateAction("ActToggleTransportExtension");
    QSignalSpy toggled(command, &QAction::toggled);
    QSignalSpy triggered(command, &QAction::triggered);
    // Drops the bar of the previous pass so that Form() builds one under the flag just set. In the
    // first pass there is nothing to drop.
    m_bar.reset();
    Ui_TransportBar& form = Form();
    // The bar is not shown here, so isVisible() would be false for its children in both passes;
    // isHidden() tells whether the widget itself was hidden.
    EXPECT_EQ(!form.m_presetBox->isHidden(), extension);
    EXPECT_EQ(!form.m_firstExtensionGroup->isHidden(), extension);
    EXPECT_EQ(!form.m_secondExtensionGroup->isHidden(), extension);
    EXPECT_EQ(form.m_extendButton->isChecked(), extension);
    EXPECT_EQ(command->isChecked(), extension);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(triggered.count(), 0);
  }
}

TEST_F(TransportBar, FormButtonsHaveTheirSizesTextsAndOrder)
{
  Ui_TransportBar& f = Form();
  EXPECT_EQ(f.m_stopButton->toolTip(), "Stop Playback\n0");
  EXPECT_TRUE(f.m_playButton->toolTip().startsWith("Start Playback from Cursor\n"));
  // The second part of the tip is left open, but a single line break is required, so the tip has
  // two lines.
  EXPECT_EQ(f.m_playButton->toolTip().count('\n'), 1);
  EXPECT_EQ(f.m_extendButton->objectName(), "ExtendTransportBarButton");
  EXPECT_EQ(f.m_extendButton->toolTip(), "Extend Transport Bar");
  // A held button repeats its click at this interval, given in milliseconds: 200 means five steps
  // a second once the initial delay is over.
  EXPECT_EQ(f.m_previousAnchorButton->autoRepeatInterval(), 200);
  EXPECT_TRUE(f.m_nextAnchorButton->autoRepeat());
  EXPECT_EQ(f.m_playButton->size(), QSize(38, 25));
  EXPECT_EQ(f.m_toStartButton->size(), QSize(25, 25));
  EXPECT_EQ(f.m_skipButton->size(), QSize(25, 25));
  EXPECT_EQ(f.m_recordButton->property("_zid_GroupColor").toInt(), 4);
  EXPECT_EQ(f.m_skipButton->property("_zid_GroupColor").toInt(), 5);
  EXPECT_EQ(f.m_playButton->property("_zid_GroupColor").toInt(), 3);
  EXPECT_TRUE(f.m_loopButton->property("_zid_HoverOnlyPopupMenuArrow").toBool());
  EXPECT_EQ(f.m_timeDisplay->width(), Ui_TransportBar::GetTimeDisplayWidth());
  EXPECT_EQ(f.m_presetBox->width(), Ui_TransportBar::GetTimeDisplayWidth());
  // Left to right: preset box, extension, toggle, playback buttons, time display.
  Bar().resize(1400, 40);
  Bar().show();
  g_transportFlags.showTransportExtension = true;
  // Run after the flag is set, so that the extension is laid out too; the events processed next
  // let the layout settle before positions are read.
  Bar().ConfigureForDocType(TTransportBar::kDocWave);
  QApplication::processEvents();
  const QList<QWidget*> order = {f.m_presetBox,       f.m_skipButton,           f.m_postRollButton,
                                 f.m_playRangeButton, f.m_playTillAnchorButton, f.m_extendButton,
                                 f.m_toStartButton,   f.m_previousAnchorButton, f.m_loopButton,
                                 f.m_stopButton,      f.m_playButton,           f.m_recordButton,
                                 f.m_timeDisplay};
  // The widgets sit in different groups, so their own x() values cannot be compared; mapTo()
  // brings each origin into the bar's coordinates. The loop starts at 1 because each widget is
  // held against its left neighbour, and two at the same x fail as well.
  for (int i = 1; i < order.size(); ++i)
    EXPECT_LT(order[i - 1]->mapTo(&Bar(), QPoint()).x(), order[i]->mapTo(&Bar(), QPoint()).x()) << i;
}

TEST_F(TransportBar, EachKindHasItsOwnOptionsAndControls)
{
  TTransportBar& bar = Bar();
  // Before a kind is configured the bar works on the set for other kinds, which is reached through
  // the bar and is neither of the two global sets.
  EXPECT_EQ(bar.CurrentOptions(), &bar.OtherKindOptions());
  bar.ConfigureForDocType(TTransportBar::kDocWave);
  EXPECT_EQ(bar.CurrentOptions(), g_waveTransportConfig);
  EXPECT_FALSE(Entry(bar.Menus()->PlayRangeMenu(), "Solo Track When Editing")->isEnabled());
  EXPECT_FALSE(Entry(bar.Menus()->NavigationMenu(), "Clip Start")->isEnabled());
  // Chooses the short pre-roll for audio files alone: their set then holds 0, while the montage
  // set below still holds 1, the medium one.
  Entry(bar.Menus()->PreRollMenu(), "Short Pre-Roll")->trigger();
  EXPECT_EQ(g_waveTransportConfig->m_preRollTime, 0);

  bar.ConfigureForDocType(TTransportBar::kDocMontage);
  EXPECT_EQ(bar.CurrentOptions(), g_montageTransportConfig);
  EXPECT_EQ(g_montageTransportConfig->m_preRollTime, 1);
  // The kinds share one menu, so switching has to move the check mark from Short to Medium without
  // either option set changing.
  EXPECT_TRUE(Entry(bar.Menus()->PreRollMenu(), "Medium Pre-Roll")->isChecked());
  EXPECT_TRUE(Entry(bar.Menus()->PlayRangeMenu(), "Solo Track When Editing")->isEnabled());
  for (const char* clip : {"Clip Start", "Clip End", "Clip Start/End"})
    EXPECT_TRUE(Entry(bar.Menus()->NavigationMenu(), clip)->isEnabled()) << clip;

  bar.ConfigureForDocType(TTransportBar::kDocNone);
  EXPECT_EQ(bar.CurrentOptions(), &bar.OtherKindOptions());
  // The detour over montage and no document must not cost the audio files their choice: Short,
  // picked at the start, is checked again.
  bar.ConfigureForDocType(TTransportBar::kDocWave);
  EXPECT_TRUE(Entry(bar.Menus()->PreRollMenu(), "Short Pre-Roll")->isChecked());
}

TEST_F(TransportBar, PodcastDisablesThePlaybackButtonsAndAnAudioFileRestoresThem)
{
  g_transportFlags.showTransportExtension = true;
  TTransportBar& bar = Bar();
  Ui_TransportBar& f = Form();
  const QList<QWidget*> buttons = {f.m_toStartButton,    f.m_toEndButton,  f.m_previousAnchorButton,
                                   f.m_nextAnchorButton, f.m_recordButton, f.m_loopButton};
  // A podcast hides the extension even though its flag is on, and takes the menus off the stop and
  // play buttons. The list above holds the buttons that are disabled as well; stop and play are
  // checked by their menus only.
  bar.ConfigureForDocType(TTransportBar::kDocPodcast);
  EXPECT_TRUE(f.m_extendButton->isHidden());
  EXPECT_TRUE(f.m_presetBox->isHidden());
  EXPECT_TRUE(f.m_firstExtensionGroup->isHidden());
  EXPECT_EQ(f.m_stopButton->menu(), nullptr);
  EXPECT_EQ(f.m_playButton->menu(), nullptr);
  for (QWidget* button : buttons)
    EXPECT_FALSE(button->isEnabled());

  bar.ConfigureForDocType(TTransportBar::kDocWave);
  EXPECT_FALSE(f.m_extendButton->isHidden());
  EXPECT_FALSE(f.m_secondExtensionGroup->isHidden());
  // The very same menu objects have to come back, not copies, so the pointers are compared.
  EXPECT_EQ(f.m_stopButton->menu(), bar.Menus()->StopMenu());
  EXPECT_EQ(f.m_playButton->menu(), bar.Menus()->LeadSequenceMenu());
  for (QWidget* button : buttons)
    EXPECT_TRUE(button->isEnabled());

  // Kinds the bar knows nothing of hide the extension and leave the rest.
  bar.ConfigureForDocType(TTransportBar::kDocDvdAudio);
  EXPECT_TRUE(f.m_extendButton->isHidden());
  EXPECT_EQ(f.m_stopButton->menu(), bar.Menus()->StopMenu());
  EXPECT_TRUE(f.m_recordButton->isEnabled());
}

// The icon depends on two options together. Cycle on with the initial navigation shows
// fast_forward, cycle on with All Markers shows next_looped, and cycle off with All Markers shows
// fast_forward again.
TEST_F(TransportBar, NavigationMenuCycleAndForwardIcon)
{
  TTransportBar& bar = Bar();
  EXPECT_EQ(Texts(bar.Menus()->NavigationMenu()),
            QStringList({"No Anchor (Free Move)", "Time Selection Borders", "All Markers", "Region Start",
                         "Region End", "Region Start/End", "Clip Start", "Clip End", "Clip Start/End", "-",
                         "Cycle"}));
  QAction* cycle = Entry(bar.Menus()->NavigationMenu(), "Cycle");
  // Writing into the option set tells the bar nothing, so the update in the next step is needed to
  // bring the controls in line.
  bar.CurrentOptions()->m_cycle = true;
  bar.UpdateControlsFromOptions();
  // The signal is sent by hand in place of opening the menu, which would wait for a user. Cycle
  // stays checked but cannot be changed until an anchor kind is chosen.
  emit bar.Menus()->NavigationMenu()->aboutToShow();
  EXPECT_FALSE(cycle->isEnabled());
  EXPECT_TRUE(cycle->isChecked());
  EXPECT_EQ(Form().m_nextAnchorButton->property("_sonmira_IconName").toString(), "fast_forward 16");

  Entry(bar.Menus()->NavigationMenu(), "All Markers")->trigger();
  EXPECT_EQ(bar.CurrentOptions()->m_navigation, 16);
  emit bar.Menus()->NavigationMenu()->aboutToShow();
  EXPECT_TRUE(cycle->isEnabled());
  EXPECT_EQ(Form().m_nextAnchorButton->property("_sonmira_IconName").toString(), "next_looped 16");
  cycle->trigger();
  EXPECT_FALSE(bar.CurrentOptions()->m_cycle);
  EXPECT_EQ(Form().m_nextAnchorButton->property("_sonmira_IconName").toString(), "fast_forward 16");

  // Playback markers have no entry: none is checked.
  bar.SetNavigation(512);
  EXPECT_EQ(bar.CurrentOptions()->m_navigation, 512);
  // Indices 0 to 8 are the nine anchor entries in front of the separator; Cycle, behind it, is not
  // part of this check.
  for (int i = 0; i < 9; ++i)
    EXPECT_FALSE(bar.Menus()->NavigationMenu()->actions()[i]->isChecked()) << i;
}

TEST_F(TransportBar, MontageEntriesShowOnlyWithAnActiveMontage)
{
  // Local to the test body, so it is unregistered and destroyed before TearDown() drops the bar.
  // It reports no active view until Activate(true).
  TActiveMontage montage;
  TTransportBar& bar = Bar();
  QAction* timeSelection = Entry(bar.Menus()->NavigationMenu(), "Time Selection Borders");
  QAction* clipStart = Entry(bar.Menus()->NavigationMenu(), "Clip Start");
  QAction* crossfade = Entry(bar.Menus()->PlayRangeMenu(), "Crossfade");
  QAction* envelopePoint =
      Entry(bar.Menus()->PlayUntilAnchorMenu(), "Selected Envelope Point in Active Clip");
  // Entry() answers nullptr for a text the menu lacks, so the test stops here before the loop uses
  // the pointers.
  ASSERT_TRUE(timeSelection && clipStart && crossfade && envelopePoint);
  // The active pass comes first, so that the second one proves the montage entries disappear again
  // from menus that have already shown them.
  for (bool active : {true, false}) {
    montage.Activate(active);
    // The navigation menu announces itself by aboutToShow, the play menus by a signal of their
    // own. All three are sent after the switch, because the entries are brought up to date when
    // their menu is about to show.
    emit bar.Menus()->NavigationMenu()->aboutToShow();
    emit bar.Menus()->PlayRangeMenu()->SignalAboutToShowModalMenu();
    emit bar.Menus()->PlayUntilAnchorMenu()->SignalAboutToShowModalMenu();
    EXPECT_EQ(timeSelection->isVisible(), !active);
    EXPECT_EQ(clipStart->isVisible(), active);
    EXPECT_EQ(crossfade->isVisible(), active);
    EXPECT_EQ(envelopePoint->isVisible(), active);
    // Not to be confused with the navigation menu's "Time Selection Borders", which gives way to
    // the clip entries; this one stays in both passes.
    EXPECT_TRUE(Entry(bar.Menus()->PlayRangeMenu(), "Time Selection")->isVisible());
  }
}

TEST_F(TransportBar, PlayMenusHoldTheirCommandsInOrder)
{
  TTransportBar& bar = Bar();
  EXPECT_EQ(Texts(bar.Menus()->PlayRangeMenu()),
            QStringList({"Auto Select Range", "-", "Time Selection", "Region Between Marker Pairs", "Clip",
                         "Crossfade", "Fade In", "Fade Out", "-", "Auto Replay While Editing",
                         "Solo Track When Editing"}));
  const QStringList anchors = {"Auto Select Anchor",
                               "-",
                               "Edit Cursor",
                               "Start of File",
                               "Start of Selected Time Range",
                               "End of Selected Time Range",
                               "Any Marker",
                               "Region Start Marker",
                               "Region End Marker",
                               "Clip Start",
                               "Clip End",
                               "Selected Envelope Point in Active Clip",
                               "-",
                               "Auto Replay While Editing",
                               "Solo Track When Editing"};
  EXPECT_EQ(Texts(bar.Menus()->PlayFromAnchorMenu()), anchors);
  EXPECT_EQ(Texts(bar.Menus()->PlayUntilAnchorMenu()), anchors);
  // One exclusive group across both anchor menus, with the registry's commands.
  QAction* start = Entry(bar.Menus()->PlayFromAnchorMenu(), "Start of File");
  // Both menus hold the same QAction, not two with equal texts, so a choice made in one is checked
  // in the other.
  EXPECT_EQ(start, Entry(bar.Menus()->PlayUntilAnchorMenu(), "Start of File"));
  EXPECT_EQ(start, m_registry.Find("ActTranspAnchBof"));
  EXPECT_FALSE(start->isIconVisibleInMenu());
  EXPECT_EQ(Texts(bar.Menus()->StopMenu()),
            QStringList({"After Standard Playback", "After Automated Playback"}));
  EXPECT_EQ(Texts(bar.Menus()->LeadSequenceMenu()), QStringList({"Start", "Resume from Last Interruption"}));
  EXPECT_EQ(Texts(bar.Menus()->LoopMenu()),
            QStringList({"Play Continuously", "Play Twice", "Play 3 Times", "Play 4 Times", "Play 5 Times"}));
}

TEST_F(TransportBar, RollMenusKeepTheirGroupsApartAndShareTheEditEntry)
{
  TTransportBar& bar = Bar();
  EXPECT_EQ(Texts(bar.Menus()->PostRollMenu()),
            QStringList({"Use for \"Play Audio Range\"", "Use for \"Play From\"", "Use for \"Play To\"", "-",
                         "Short Post-Roll", "Medium Post-Roll", "Long Post-Roll", "-",
                         "Edit Pre-Roll and Post-Roll Times..."}));
  EXPECT_EQ(
      Entry(bar.Menus()->PreRollMenu(), "Use for \"Play From\"")->whatsThis(),
      "If this option <b>and</b> the pre-roll button are activated, pre-roll is performed for the command "
      "\"Play From\".");
  // Picking the long pre-roll and then two post-rolls must leave Long checked in one menu and
  // Medium in the other. A single group across both menus would have lost the pre-roll's mark at
  // the second trigger.
  Entry(bar.Menus()->PreRollMenu(), "Long Pre-Roll")->trigger();
  Entry(bar.Menus()->PostRollMenu(), "Short Post-Roll")->trigger();
  Entry(bar.Menus()->PostRollMenu(), "Medium Post-Roll")->trigger();
  EXPECT_FALSE(Entry(bar.Menus()->PostRollMenu(), "Short Post-Roll")->isChecked());
  EXPECT_TRUE(Entry(bar.Menus()->PostRollMenu(), "Medium Post-Roll")->isChecked());
  EXPECT_FALSE(Entry(bar.Menus()->PostRollMenu(), "Long Post-Roll")->isChecked());
  EXPECT_TRUE(Entry(bar.Menus()->PreRollMenu(), "Long Pre-Roll")->isChecked());
  EXPECT_EQ(bar.CurrentOptions()->m_preRollTime, 2);
  EXPECT_EQ(bar.CurrentOptions()->m_postRollTime, 1);

  QAction* edit = Entry(bar.Menus()->PreRollMenu(), "Edit Pre-Roll and Post-Roll Times...");
  // One action serves both menus, so a change of its text or state shows in both.
  EXPECT_EQ(edit, Entry(bar.Menus()->PostRollMenu(), "Edit Pre-Roll and Post-Roll Times..."));

  // "Use for" entries: each menu entry sets its own option only.
  Entry(bar.Menus()->PostRollMenu(), "Use for \"Play To\"")->trigger();
  // The option starts on, so one trigger turns it off. The pre-roll option for the same command
  // and the post-roll option for "Play From" must both keep their value.
  EXPECT_FALSE(bar.CurrentOptions()->m_postRollForTo);
  EXPECT_TRUE(bar.CurrentOptions()->m_preRollForTo);
  EXPECT_TRUE(bar.CurrentOptions()->m_postRollForFrom);
  bar.CurrentOptions()->m_preRollForRange = false;
  bar.UpdateControlsFromOptions();
  EXPECT_FALSE(Entry(bar.Menus()->PreRollMenu(), "Use for \"Play Audio Range\"")->isChecked());
  EXPECT_TRUE(Entry(bar.Menus()->PreRollMenu(), "Use for \"Play From\"")->isChecked());

  // A stored length no entry stands for leaves the entries as they were.
  bar.SetPreRollTime(7);
  EXPECT_EQ(bar.CurrentOptions()->m_preRollTime, 7);
  EXPECT_TRUE(Entry(bar.Menus()->PreRollMenu(), "Long Pre-Roll")->isChecked());
}

TEST_F(TransportBar, LoopCountChecksItsEntryAndDrawsTheCountIntoTheIcon)
{
  TTransportBar& bar = Bar();
  Ui_TransportBar& f = Form();
  EXPECT_TRUE(Entry(bar.Menus()->LoopMenu(), "Play Continuously")->isChecked());
  // QIcon's cacheKey() identifies the content of an icon, so a different key after the choice
  // means that the button got another picture. What is drawn in it is not looked at.
  const qint64 plain = f.m_loopButton->icon().cacheKey();
  Entry(bar.Menus()->LoopMenu(), "Play 3 Times")->trigger();
  EXPECT_EQ(bar.CurrentOptions()->m_loopCount, 3);
  EXPECT_TRUE(Entry(bar.Menus()->LoopMenu(), "Play 3 Times")->isChecked());
  EXPECT_FALSE(Entry(bar.Menus()->LoopMenu(), "Play Continuously")->isChecked());
  EXPECT_FALSE(f.m_loopButton->icon().isNull());
  EXPECT_NE(f.m_loopButton->icon().cacheKey(), plain);
  // The menu goes from continuous straight to twice, so no entry stands for 1 and the whole group
  // ends up unchecked. SetPreRollTime() behaves differently with a length that has no entry: there
  // the former mark stays.
  bar.SetLoopCount(1);
  for (QAction* entry : bar.Menus()->LoopMenu()->actions())
    EXPECT_FALSE(entry->isChecked()) << entry->text().toStdString();
}

TEST_F(TransportBar, RangeSelectionAndTheReentryGuard)
{
  TTransportBar& bar = Bar();
  // Selecting a kind returns it and resets the anchor cache once. The two calls with false that
  // follow add one reset between them, which brings the count to 2.
  EXPECT_EQ(bar.SelectPlaybackRange(4, true), 4);
  EXPECT_EQ(m_commands.calls["reset anchors"], 1);
  // Taking back 16 while 4 is selected leaves 0, no range kind, and not the earlier 4.
  EXPECT_EQ(bar.SelectPlaybackRange(16, false), 0);
  EXPECT_EQ(bar.CurrentOptions()->m_range, 0);
  EXPECT_EQ(bar.SelectPlaybackRange(0, false), 0);
  EXPECT_EQ(m_commands.calls["reset anchors"], 2);

  // The range hints sent while the controls are updated ask for another
  // update; it returns at once.
  int nested = 0;
  m_commands.onRangeHints = [&](TTransportBar& b) {
    ++nested;
    EXPECT_TRUE(b.IsUpdating());
    b.UpdateControlsFromOptions();
  };
  // Drops the counts gathered before the hook was set, so that the comparison with nested covers
  // exactly one update.
  m_commands.calls.clear();
  bar.UpdateControlsFromOptions();
  EXPECT_FALSE(bar.IsUpdating());
  EXPECT_EQ(m_commands.calls["range hints"], nested);
  EXPECT_GE(nested, 1);
  // Without the guard each hint would start an update that sends the next hint, and so on without
  // end. The bound catches that while leaving open how many hints one update sends.
  EXPECT_LT(nested, 10);
}

TEST_F(TransportBar, PlayButtonToolTipsNameTheCurrentKind)
{
  TTransportBar& bar = Bar();
  Ui_TransportBar& f = Form();
  EXPECT_EQ(bar._ToolTipRequest(f.m_playRangeButton, nullptr),
            "Play Audio Range<br><br>Current: <b>None</b>");
  bar.SelectPlaybackRange(2, true);
  EXPECT_EQ(bar._ToolTipRequest(f.m_playRangeButton, nullptr),
            "Play Audio Range<br><br>Current: <b>Time Selection</b>");
  // Written straight into the set without an update call: the tip is put together when it is asked
  // for, so it names the option as it is at that moment.
  bar.CurrentOptions()->m_anchor = 32;
  EXPECT_EQ(bar._ToolTipRequest(f.m_playFromAnchorButton, nullptr),
            "Play from Anchor<br><br>Current: <b>Region Start Marker</b>");
  bar.CurrentOptions()->m_anchor = 0;
  EXPECT_EQ(bar._ToolTipRequest(f.m_playTillAnchorButton, nullptr),
            "Play until Anchor<br><br>Current: <b>None</b>");
  EXPECT_EQ(bar._ToolTipRequest(f.m_stopButton, nullptr), "");
  EXPECT_TRUE(f.m_playRangeButton->property("_zid_DynamicToolTip").toBool());
}

TEST_F(TransportBar, SkipModeKeepsTheExtensionInSight)
{
  TTransportBar& bar = Bar();
  bar.ConfigureForDocType(TTransportBar::kDocWave);
  Ui_TransportBar& f = Form();
  // The extension has to start hidden, or its appearance below would prove nothing about skip
  // mode.
  ASSERT_TRUE(f.m_presetBox->isHidden());
  bar.SetSkipMode(true);
  EXPECT_TRUE(bar.CurrentOptions()->m_skip);
  EXPECT_TRUE(g_transportFlags.showTransportExtension);
  EXPECT_FALSE(f.m_presetBox->isHidden());
  // While skipping, the toggle is disabled, so a user cannot fold away the extension that skip
  // mode has opened.
  EXPECT_FALSE(f.m_extendButton->isEnabled());
  EXPECT_EQ(m_commands.calls["restart"], 1);
  // Ending skip mode frees the toggle but does not fold the extension; that takes the explicit
  // call further down.
  bar.SetSkipMode(false);
  EXPECT_TRUE(f.m_extendButton->isEnabled());
  EXPECT_FALSE(f.m_presetBox->isHidden());

  bar._ShowTransportExtension(false);
  EXPECT_FALSE(g_transportFlags.showTransportExtension);
  EXPECT_TRUE(f.m_secondExtensionGroup->isHidden());
}

TEST_F(TransportBar, ButtonsReachTheCommands)
{
  Ui_TransportBar& f = Form();
  Bar().ConfigureForDocType(TTransportBar::kDocWave);
  const struct
  {
    QToolButton* button;
    const char* command;
  } cases[] = {{f.m_playButton, "play"},
               {f.m_stopButton, "stop"},
               {f.m_recordButton, "record"},
               {f.m_toStartButton, "start"},
               {f.m_toEndButton, "end"},
               {f.m_playRangeButton, "play range clicked"},
               {f.m_playFromAnchorButton, "play from"},
               {f.m_playTillAnchorButton, "play until"}};
  // The cases have keys of their own, so a count of 1 shows both that the right command ran and
  // that a click did not reach it twice.
  for (const auto& c : cases) {
    c.button->click();
    EXPECT_EQ(m_commands.calls[c.command], 1) << c.command;
  }
  // Press and release are sent separately because they lead to two commands, one that starts
  // moving forward and one for letting go.
  QTest::mousePress(f.m_nextAnchorButton, Qt::LeftButton);
  QTest::mouseRelease(f.m_nextAnchorButton, Qt::LeftButton);
  EXPECT_EQ(m_commands.calls["forward"], 1);
  EXPECT_EQ(m_commands.calls["released"], 1);
  // Pre-roll and loop are switches: a click changes the option set in use, and no counter takes
  // part.
  f.m_preRollButton->click();
  EXPECT_TRUE(Bar().CurrentOptions()->m_preRoll);
  f.m_loopButton->click();
  EXPECT_TRUE(Bar().CurrentOptions()->m_loop);
  EXPECT_EQ(f.m_loopButton->menu(), Bar().Menus()->LoopMenu());
}

TEST_F(TransportBar, PresetsAreSavedFromAndLoadedIntoTheSetInUse)
{
  TTransportBar& bar = Bar();
  TPresetBox* box = Form().m_presetBox;
  box->ResetPath(TTestEnvironment::NewFolder("Transport presets"));
  // Answers the question for a preset name. The same text with ".dat" is the file loaded further
  // down.
  box->SetNameRequest([] { return QStringLiteral("Loop Three"); });
  bar.ConfigureForDocType(TTransportBar::kDocWave);
  Entry(bar.Menus()->LoopMenu(), "Play 3 Times")->trigger();
  g_waveTransportConfig->m_autoReplay = true;
  ASSERT_TRUE(box->Save(true));

  bar.ConfigureForDocType(TTransportBar::kDocMontage);
  // Saving from the audio files' set must have left the montage set at 0, so the 3 seen after
  // loading comes from the preset.
  ASSERT_EQ(g_montageTransportConfig->m_loopCount, 0);
  // The preset was saved from the audio files' set but lands in the montage set, because loading
  // writes to the set of the kind in use now.
  ASSERT_TRUE(box->LoadPresetAndSignal(box->PresetFolder() + "Loop Three.dat"));
  EXPECT_EQ(g_montageTransportConfig->m_loopCount, 3);
  EXPECT_TRUE(g_montageTransportConfig->m_autoReplay);
  EXPECT_TRUE(Entry(bar.Menus()->LoopMenu(), "Play 3 Times")->isChecked());
  EXPECT_TRUE(Entry(bar.Menus()->PlayRangeMenu(), "Auto Replay While Editing")->isChecked());
  // The snapshot taken before the preset loaded holds the previous options.
  EXPECT_EQ(bar.PresetSnapshot().m_loopCount, 0);
}

TEST_F(TransportBar, BackgroundFollowsThePosition)
{
  TTransportBar& bar = Bar();
  EXPECT_EQ(bar.BackgroundState(), 0);
  bar.SetBackgroundState(1);
  EXPECT_TRUE(bar.autoFillBackground());
  // The color comes from the palette's Dark role and not from a fixed value, so it follows the
  // palette in use.
  EXPECT_EQ(bar.palette().color(bar.backgroundRole()), bar.palette().color(QPalette::Dark));
  bar.SetBackgroundState(0);
  EXPECT_FALSE(bar.autoFillBackground());
}

} // namespace

TEST_F(TransportBar, ARightClickOnTheBarOffersItsHelpWhichExplainsTheControlClickedNext)
{
  Bar().resize(1200, 40);
  Bar().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar()));
  const QPoint background = TransportBarBackgroundPoint(Bar());
  // The helper answers (-1, -1) when controls cover the whole middle line, and the test cannot go
  // on without a free point.
  ASSERT_GE(background.x(), 0);
  // Takes over running modal menus for the rest of the test: it notes the texts offered and
  // answers with the first, so the help menu does not wait for a user.
  TScriptedModalRunner menus;
  menus.onMenu = [](const QStringList& texts) { return texts.value(0); };
  // The point can lie on a plain child such as a group, and a real click would go to that child.
  // The event is therefore sent there, with the point converted to its coordinates.
  QWidget* under = Bar().childAt(background) ? Bar().childAt(background) : &Bar();
  QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&Bar(), background));
  // Lets queued events run first, so that a menu requested with a delay would be noticed.
  QCoreApplication::processEvents();
  EXPECT_TRUE(menus.menus.isEmpty()) << "a left click asks for nothing";

  QTest::mouseClick(under, Qt::RightButton, {}, under->mapFrom(&Bar(), background));
  // The menu need not open within the click itself, so the test waits for it while events go on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !menus.menus.isEmpty(); }));
  EXPECT_EQ(menus.menus[0], QStringList{"Help About the Transport Bar"});
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  // This mode holds for the whole application and would otherwise still be on in the tests that
  // follow.
  QWhatsThis::leaveWhatsThisMode();
}
