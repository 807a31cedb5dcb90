// The transport bar's menus, their preparation before they open, and the
// tool tips of the three play buttons.

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/TransportKindNames.h"
#include "gui/transport/Ui_TransportBar.h"

#include <QActionGroup>
#include <QCoreApplication>

// The bar is the parent, so it owns the menu and deletes it. Callers only keep the pointer.
TMenu* TTransportBar::NewMenu(const QString& caption)
{
  auto* menu = new TMenu(this);
  menu->setTitle(caption);
  menu->setProperty("_zid_MenuContext", 1);
  return menu;
}

// With a null menu the action belongs to the bar but sits in no menu yet. SetUpAutoReplayActions()
// relies on this to build actions that several menus share. The help text serves as both the
// What's This text and the status tip.
QAction* TTransportBar::NewEntry(TMenu* menu, const QString& text, const QString& help, bool checkable)
{
  auto* action = new QAction(text, this);
  action->setWhatsThis(help);
  action->setStatusTip(help);
  action->setCheckable(checkable);
  if (menu)
    menu->addAction(action);
  return action;
}

// Does not return null, so callers can set properties on the result without testing it. Unlike
// NewEntry(), it needs a real menu, because both branches add the action to it. The placeholder
// branch also covers a registry that returns no action for the command.
QAction* TTransportBar::RegistryEntry(TMenu* menu, const char* command, bool hideIcon)
{
  TAction* action = m_registry ? m_registry->CreateAction(command) : nullptr;
  if (!action) {
    // Without a registry the entry still shows, but does nothing.
    const TAction::TSeed* seed = TAction::FindSeed(command);
    // The seed supplies the text, translated in the "TAction" context. Without a seed the raw
    // command name is shown, for example "ActMoveCursorBack", and the entry is not checkable.
    auto* placeholder = new QAction(
        seed ? QCoreApplication::translate("TAction", seed->text) : QString::fromLatin1(command), this);
    placeholder->setObjectName(QString::fromLatin1(command));
    placeholder->setCheckable(seed && (seed->flags & TAction::kCheckable));
    menu->addAction(placeholder);
    return placeholder;
  }
  // The object name is the command name in both branches, so an entry can be identified the same
  // way with or without a registry.
  action->setObjectName(QString::fromLatin1(command));
  if (hideIcon)
    action->setIconVisibleInMenu(false);
  menu->addAction(action);
  return action;
}

// Must run before SetUpPlayAnchorMenus() and SetUpPlayRangeMenu(), which add these two actions to
// their menus. The play-from, play-until and play-range menus then hold the same action objects,
// so a check mark set in one shows in the others.
void TTransportBar::SetUpAutoReplayActions()
{
  m_autoReplayAction = NewEntry(
      nullptr, tr("Auto Replay While Editing"),
      tr("If this option is activated, the following applies:") + QStringLiteral("<br>") +
          tr("If you trigger playback for an anchor or a range using one of the shortcuts, playback will "
             "restart automatically when you adjust the length of the range or the anchor position while "
             "holding the mouse button pressed."),
      true);
  connect(m_autoReplayAction, &QAction::triggered, this, &TTransportBar::_AutoPlaySelected);
  m_autoSoloAction =
      NewEntry(nullptr, tr("Solo Track When Editing"),
               tr("If this option is activated and you are editing an anchor or range with the "
                  "mouse, the guided playback functions only apply to the corresponding <b>Audio "
                  "Montage</b> track."),
               true);
  connect(m_autoSoloAction, &QAction::triggered, this, &TTransportBar::_AutoSoloSelected);
}

void TTransportBar::SetUpLeadSequenceMenu()
{
  m_leadSequenceMenu = NewMenu(tr("Lead Sequence"));
  RegistryEntry(m_leadSequenceMenu, "ActStartLeadSequence");
  RegistryEntry(m_leadSequenceMenu, "ActResumeLeadSequence");
  m_form->m_playButton->setMenu(m_leadSequenceMenu);
  // The lambda reads m_registry when the menu opens, not now, so the entries are refreshed from
  // the state at that moment and the step is skipped if there is no registry then.
  connect(m_leadSequenceMenu, &TMenu::SignalAboutToShowModalMenu, this, [this] {
    if (m_registry)
      m_registry->UpdateActionsOf(m_leadSequenceMenu);
  });
  connect(m_form->m_playButton, &QToolButton::clicked, this, &TTransportBar::_Play);
}

// Combines a registry command with an action of the bar's own: the first is handled by the
// registry, the second calls _MoveCursorBackForLocalPlayback() directly.
void TTransportBar::SetUpStopMenu()
{
  m_stopMenu = NewMenu(tr("Move Cursor Back to Start Position"));
  RegistryEntry(m_stopMenu, "ActMoveCursorBack");
  m_afterAutomatedAction = NewEntry(
      m_stopMenu, tr("After Automated Playback"),
      tr("If this option is activated, the cursor jumps back to the start position when any of these "
         "playback functions is stopped: \"Playback To\", \"Playback From\", and \"Playback Range\"."),
      true);
  connect(m_afterAutomatedAction, &QAction::triggered, this, &TTransportBar::_MoveCursorBackForLocalPlayback);
  m_form->m_stopButton->setMenu(m_stopMenu);
  connect(m_form->m_stopButton, &QToolButton::clicked, this, &TTransportBar::_Stop);
}

// Runs each time one of the three play menus is about to open, because the active document may
// have changed since the last time. Entries in montageOnly are hidden unless a montage is active.
// Without a registry, adjusting that visibility is all it does.
void TTransportBar::PreparePlayMenu(TMenu* menu, const QList<QAction*>& montageOnly)
{
  const bool montage = HasActiveMontage();
  for (QAction* action : montageOnly)
    action->setVisible(montage);
  if (m_registry)
    m_registry->UpdateActionsOf(menu);
}

void TTransportBar::SetUpPlayAnchorMenus()
{
  // The order matters: the loop treats index 7 and up, the clip start, clip end and envelope
  // point, as montage entries. Inserting a command earlier means moving that limit, and any change
  // in length means changing the loop bound of 10.
  static const char* const kAnchors[] = {"ActTranspAnchCursor",    "ActTranspAnchBof",
                                         "ActTranspAnchSelStart",  "ActTranspAnchSelEnd",
                                         "ActTranspAnchAnyMarker", "ActTranspAnchRegionStart",
                                         "ActTranspAnchRegionEnd", "ActTranspAnchClipStart",
                                         "ActTranspAnchClipEnd",   "ActTranspAnchEnvPoint"};
  m_anchorGroup = new QActionGroup(this);
  m_anchorGroup->setExclusive(true);
  m_playFromMenu = NewMenu(tr("Play From Anchor"));
  m_playUntilMenu = NewMenu(tr("Play Until Anchor"));
  for (TMenu* menu : {m_playFromMenu, m_playUntilMenu}) {
    RegistryEntry(menu, "ActAutoSelectAnchor");
    menu->addSeparator();
    for (int i = 0; i < 10; ++i) {
      QAction* action = RegistryEntry(menu, kAnchors[i], true);
      // Set here whatever the registry or the placeholder chose, because an exclusive group can
      // only track a choice among checkable actions.
      action->setCheckable(true);
      m_anchorGroup->addAction(action);
      if (menu == m_playFromMenu && i >= 7)
        m_montageAnchorEntries.append(action);
    }
    menu->addSeparator();
    menu->addAction(m_autoReplayAction);
    menu->addAction(m_autoSoloAction);
    // The menu pointer is captured by value, since the loop variable changes on the next pass. The
    // entry list is reached through the bar and read on opening, so entries appended after this
    // connection count too.
    connect(menu, &TMenu::SignalAboutToShowModalMenu, this,
            [this, menu] { PreparePlayMenu(menu, m_montageAnchorEntries); });
  }
  m_form->m_playFromAnchorButton->setMenu(m_playFromMenu);
  m_form->m_playTillAnchorButton->setMenu(m_playUntilMenu);
  for (QToolButton* button : {m_form->m_playFromAnchorButton, m_form->m_playTillAnchorButton}) {
    // These two buttons and the play range button get this property and the event filter, and they
    // are the same three that _ToolTipRequest() answers for.
    button->setProperty("_zid_DynamicToolTip", true);
    button->installEventFilter(this);
  }
  connect(m_form->m_playFromAnchorButton, &QToolButton::clicked, this,
          &TTransportBar::_PlayFromAnchorClicked);
  connect(m_form->m_playTillAnchorButton, &QToolButton::clicked, this,
          &TTransportBar::_PlayTillAnchorClicked);
}

void TTransportBar::SetUpPlayRangeMenu()
{
  // The position in this list is not the range kind. Index 2, the clip range, is selected as kind
  // 8 by its command. The loop uses the index only to mark entries 2 to 5, the clip, crossfade and
  // fade ranges, as montage entries.
  static const char* const kRanges[] = {"ActTranspRangeSel",    "ActTranspRangeMarkers",
                                        "ActTranspRangeClip",   "ActTranspRangeXFade",
                                        "ActTranspRangeFadeIn", "ActTranspRangeFadeOut"};
  m_playRangeMenu = NewMenu(tr("Play Audio Range"));
  RegistryEntry(m_playRangeMenu, "ActAutoSelectRange");
  m_playRangeMenu->addSeparator();
  // Exclusive, so checking one range clears the one checked before. The auto-select entry above
  // stays outside the group and can be on together with any range.
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  for (int i = 0; i < 6; ++i) {
    QAction* action = RegistryEntry(m_playRangeMenu, kRanges[i], true);
    action->setCheckable(true);
    group->addAction(action);
    if (i >= 2)
      m_montageRangeEntries.append(action);
  }
  m_playRangeMenu->addSeparator();
  // These are the actions already placed in the anchor menus, not copies, so no second connection
  // to their slots is needed.
  m_playRangeMenu->addAction(m_autoReplayAction);
  m_playRangeMenu->addAction(m_autoSoloAction);
  connect(m_playRangeMenu, &TMenu::SignalAboutToShowModalMenu, this,
          [this] { PreparePlayMenu(m_playRangeMenu, m_montageRangeEntries); });
  m_form->m_playRangeButton->setMenu(m_playRangeMenu);
  connect(m_form->m_playRangeButton, &QToolButton::clicked, this, &TTransportBar::_PlayRangeClicked);
  m_form->m_playRangeButton->setProperty("_zid_DynamicToolTip", true);
  m_form->m_playRangeButton->installEventFilter(this);
}

// PrepareNavigationMenu() addresses these entries by index, so their order is fixed: 1 is the time
// selection and 6 to 8 are the clip entries. A new entry placed before them would shift which ones
// get hidden.
void TTransportBar::SetUpNavigationMenu()
{
  const struct
  {
    const char* text;
    const char* help;
    void (TTransportBar::*slot)();
  } entries[] = {
      {QT_TR_NOOP("No Anchor (Free Move)"),
       QT_TR_NOOP("The button operates as a traditional fast forward/rewind button."),
       &TTransportBar::_NavFree},
      {QT_TR_NOOP("Time Selection Borders"),
       QT_TR_NOOP("Jump between the two borders of the selected time range."), &TTransportBar::_NavTimeSel},
      {QT_TR_NOOP("All Markers"), QT_TR_NOOP("Navigate among markers regardless of their type."),
       &TTransportBar::_NavMarkers},
      {QT_TR_NOOP("Region Start"), QT_TR_NOOP("Navigate among start markers only."),
       &TTransportBar::_NavRegionStart},
      {QT_TR_NOOP("Region End"), QT_TR_NOOP("Navigate among end markers only."),
       &TTransportBar::_NavRegionEnd},
      {QT_TR_NOOP("Region Start/End"), QT_TR_NOOP("Navigate among start and end markers."),
       &TTransportBar::_NavRegionStartEnd},
      {QT_TR_NOOP("Clip Start"), QT_TR_NOOP("Navigate among clip start positions."),
       &TTransportBar::_NavClipStart},
      {QT_TR_NOOP("Clip End"), QT_TR_NOOP("Navigate among clip end positions."), &TTransportBar::_NavClipEnd},
      {QT_TR_NOOP("Clip Start/End"), QT_TR_NOOP("Navigate among clip start and end positions."),
       &TTransportBar::_NavClipStartEnd},
  };
  m_navigationMenu = NewMenu(tr("Navigation Anchors"));
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  for (const auto& entry : entries) {
    // QT_TR_NOOP above only marks the strings for extraction; the translation happens here, when
    // the menu is built.
    QAction* action = NewEntry(m_navigationMenu, tr(entry.text), tr(entry.help), true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, entry.slot);
    m_navigationEntries.append(action);
  }
  m_navigationMenu->addSeparator();
  m_cycleAction =
      NewEntry(m_navigationMenu, tr("Cycle"),
               tr("If this option is activated and you click \"Move to next anchor\", when the last "
                  "anchor is reached, the cursor jumps to the first anchor. When the first anchor is "
                  "selected and you click \"Move to previous anchor\", the cursor jumps to the last "
                  "anchor."),
               true);
  connect(m_cycleAction, &QAction::triggered, this, &TTransportBar::_WrapAnchorsSelected);
  // Plain aboutToShow is enough here: the menu has no registry entries, so there is nothing to
  // refresh through UpdateActionsOf().
  connect(m_navigationMenu, &QMenu::aboutToShow, this, &TTransportBar::PrepareNavigationMenu);
  // Both buttons share one menu, so the chosen anchor type applies to stepping in either
  // direction.
  m_form->m_nextAnchorButton->setMenu(m_navigationMenu);
  m_form->m_previousAnchorButton->setMenu(m_navigationMenu);
}

// Needs m_currentOptions to be set and the nine navigation entries to exist, as neither is tested.
// Cycle is greyed out while the navigation setting is 0.
void TTransportBar::PrepareNavigationMenu()
{
  m_cycleAction->setEnabled(m_currentOptions->m_navigation != 0);
  const bool montage = HasActiveMontage();
  // The time selection entry and the clip entries replace each other. With a montage active, 8 of
  // the 9 entries show, all but the time selection. Otherwise 6 show, as the three clip entries
  // are hidden.
  for (int i = 6; i < 9; ++i)
    m_navigationEntries[i]->setVisible(montage);
  m_navigationEntries[1]->setVisible(!montage);
}

void TTransportBar::SetUpLoopMenu()
{
  const struct
  {
    const char* text;
    const char* help;
    void (TTransportBar::*slot)();
  } entries[] = {
      {QT_TR_NOOP("Play Continuously"), QT_TR_NOOP("The loop is repeated continuously."),
       &TTransportBar::_PlayLoopForever},
      {QT_TR_NOOP("Play Twice"), QT_TR_NOOP("The loop is played twice."), &TTransportBar::_PlayTwice},
      {QT_TR_NOOP("Play 3 Times"), QT_TR_NOOP("The loop is played three times."),
       &TTransportBar::_Play3Times},
      {QT_TR_NOOP("Play 4 Times"), QT_TR_NOOP("The loop is played four times."), &TTransportBar::_Play4Times},
      {QT_TR_NOOP("Play 5 Times"), QT_TR_NOOP("The loop is played five times."), &TTransportBar::_Play5Times},
  };
  m_loopMenu = NewMenu(tr("Loop Mode"));
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  for (const auto& entry : entries) {
    QAction* action = NewEntry(m_loopMenu, tr(entry.text), tr(entry.help), true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, entry.slot);
    m_loopEntries.append(action);
  }
  // Gives the exclusive group a choice from the start. setChecked() does not emit triggered, so
  // _PlayLoopForever() is not called while the bar is being set up.
  m_loopEntries.first()->setChecked(true);
  m_form->m_loopButton->setMenu(m_loopMenu);
  connect(m_form->m_loopButton, &QToolButton::clicked, this, &TTransportBar::_LoopModeSelected);
}

// Shared by the pre-roll and post-roll menus, which differ only in their texts and slots. It fills
// the caller's two arrays, which must have room for three actions each. The slots are matched by
// position: range, from, to for the uses, and short, medium, long for the lengths. The closing
// separator leaves room for the edit entry that each caller adds.
void TTransportBar::BuildRollEntries(TMenu* menu, const TRollMenuTexts& texts, QAction* uses[3],
                                     QAction* lengths[3], const TRollSlots& rollSlots)
{
  const char* const commands[3] = {QT_TR_NOOP("Play Audio Range"), QT_TR_NOOP("Play From"),
                                   QT_TR_NOOP("Play To")};
  for (int i = 0; i < 3; ++i) {
    // The uses belong to no group, so pre-roll or post-roll can be on for several commands at
    // once, whereas the lengths below exclude each other. The %1 left in useHelp is filled in here
    // with the translated command name.
    uses[i] =
        NewEntry(menu, tr("Use for \"%1\"").arg(tr(commands[i])), texts.useHelp.arg(tr(commands[i])), true);
    connect(uses[i], &QAction::triggered, this, rollSlots.uses[i]);
  }
  menu->addSeparator();
  const char* const lengthNames[3] = {QT_TR_NOOP("short"), QT_TR_NOOP("medium"), QT_TR_NOOP("long")};
  auto* group = new QActionGroup(this);
  group->setExclusive(true);
  for (int i = 0; i < 3; ++i) {
    lengths[i] = NewEntry(menu, texts.lengths[i], texts.lengthHelp.arg(tr(lengthNames[i])), true);
    group->addAction(lengths[i]);
    connect(lengths[i], &QAction::triggered, this, rollSlots.lengths[i]);
  }
  menu->addSeparator();
}

// Must run before SetUpPostRollMenu(), because it creates the edit action that both menus show.
void TTransportBar::SetUpPreRollMenu()
{
  m_preRollMenu = NewMenu(tr("Pre-roll"));
  const TRollMenuTexts texts = {
      tr("If this option <b>and</b> the pre-roll button are activated, pre-roll is performed for the command "
         "\"%1\"."),
      tr("If this option <b>and</b> the pre-roll button are activated, the <b>%1</b> pre-roll time is used."),
      {tr("Short Pre-Roll"), tr("Medium Pre-Roll"), tr("Long Pre-Roll")}};
  const TRollSlots rollSlots = {
      {&TTransportBar::_PreRollForPlayRange, &TTransportBar::_PreRollForPlayFrom,
       &TTransportBar::_PreRollForPlayTo},
      {&TTransportBar::_PreRollTime1, &TTransportBar::_PreRollTime2, &TTransportBar::_PreRollTime3}};
  BuildRollEntries(m_preRollMenu, texts, m_preRollUse, m_preRollLength, rollSlots);
  m_editRollTimesAction = NewEntry(m_preRollMenu, tr("Edit Pre-Roll and Post-Roll Times..."),
                                   tr("Edit pre-roll and post-roll times."));
  m_editRollTimesAction->setIcon(Icon(QStringLiteral("settings 16")));
  connect(m_editRollTimesAction, &QAction::triggered, this, &TTransportBar::_EditRollTimes);
  m_form->m_preRollButton->setMenu(m_preRollMenu);
  connect(m_form->m_preRollButton, &QToolButton::clicked, this, &TTransportBar::_PreRollSelected);
}

void TTransportBar::SetUpPostRollMenu()
{
  m_postRollMenu = NewMenu(tr("Post-roll"));
  const TRollMenuTexts texts = {
      tr("If this option <b>and</b> the post-roll button are activated, post-roll is performed for the "
         "command "
         "\"%1\"."),
      tr("If this option <b>and</b> the post-roll button are used, the <b>%1</b> post-roll time is used."),
      {tr("Short Post-Roll"), tr("Medium Post-Roll"), tr("Long Post-Roll")}};
  const TRollSlots rollSlots = {
      {&TTransportBar::_PostRollForPlayRange, &TTransportBar::_PostRollForPlayFrom,
       &TTransportBar::_PostRollForPlayTo},
      {&TTransportBar::_PostRollTime1, &TTransportBar::_PostRollTime2, &TTransportBar::_PostRollTime3}};
  BuildRollEntries(m_postRollMenu, texts, m_postRollUse, m_postRollLength, rollSlots);
  // Reuses the action made by SetUpPreRollMenu(), which already has its icon and its connection,
  // so one dialog entry serves both menus.
  m_postRollMenu->addAction(m_editRollTimesAction);
  m_form->m_postRollButton->setMenu(m_postRollMenu);
  connect(m_form->m_postRollButton, &QToolButton::clicked, this, &TTransportBar::_PostRollSelected);
}

// Builds the text anew on each request, so the "Current" line follows the options in force at that
// moment. Widgets other than the three play buttons get an empty string, as does any request made
// before the form exists.
QString TTransportBar::_ToolTipRequest(QWidget* widget, QHelpEvent* event)
{
  Q_UNUSED(event)
  if (!m_form || !widget)
    return {};
  const char* command = nullptr;
  QString current;
  if (widget == m_form->m_playRangeButton) {
    command = "ActPlayRange2";
    current = GetRangeKindName(m_currentOptions->m_range, m_registry);
  } else if (widget == m_form->m_playFromAnchorButton) {
    command = "ActPlayFromAnchor";
    // Play-from and play-until read the same m_anchor, so both tips name the same current anchor.
    current = GetAnchorKindName(m_currentOptions->m_anchor, m_registry);
  } else if (widget == m_form->m_playTillAnchorButton) {
    command = "ActPlayTillAnchor";
    current = GetAnchorKindName(m_currentOptions->m_anchor, m_registry);
  } else {
    return {};
  }
  const TAction* action = m_registry ? m_registry->Find(command) : nullptr;
  const TAction::TSeed* seed = TAction::FindSeed(command);
  // The registry's action is preferred, then the translated seed text. If neither is found the
  // title is empty, but the line with the current choice is still returned.
  const QString text = action ? action->text()
                       : seed ? QCoreApplication::translate("TAction", seed->text)
                              : QString();
  return text + QStringLiteral("<br><br>") + tr("Current: <b>%1</b>").arg(current);
}
