/*
 * Builds the drop-down menus of the transport bar's buttons, routes their entries to the bar's
 * operations and mirrors the option state in their checks. SetUpAutoReplayActions must run first,
 * because the anchor and range menus insert the two actions it creates; the button and option
 * menus follow. Entries come either from the action registry by command name or from plain actions
 * connected to the bar. The Show methods push state into checks and enabled flags, and need the
 * menus they touch to be built. Montage-dependent visibility is worked out afresh each time a menu
 * opens.
 */
#include "gui/transport/TTransportBarMenus.h"

#include "framework/shell/TDocumentSignaler.h"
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

// The bar is the QObject parent and so deletes this object. Nothing is built here: the menu and
// action pointers stay null until the SetUp methods run, and the form's buttons must exist by
// then.
TTransportBarMenus::TTransportBarMenus(TTransportBar& bar, Ui_TransportBar& form, TActionRegistry* registry)
    : QObject(&bar), m_bar(bar), m_form(form), m_registry(registry)
{
}

// The anchor and range menus add m_autoReplayAction and m_autoSoloAction, so
// SetUpAutoReplayActions has to come before this call.
void TTransportBarMenus::SetUpButtonMenus()
{
  SetUpLeadSequenceMenu();
  SetUpStopMenu();
  SetUpPlayAnchorMenus();
  SetUpPlayRangeMenu();
}

// Pre-roll must precede post-roll: SetUpPreRollMenu creates m_editRollTimesAction, which
// SetUpPostRollMenu adds to its own menu.
void TTransportBarMenus::SetUpOptionMenus()
{
  SetUpNavigationMenu();
  SetUpLoopMenu();
  SetUpPreRollMenu();
  SetUpPostRollMenu();
}

// The menu gets the bar as parent because QToolButton::setMenu takes no ownership. That also lets
// two buttons share one menu, as the anchor navigation buttons do.
TMenu* TTransportBarMenus::NewMenu(const QString& caption)
{
  auto* menu = new TMenu(&m_bar);
  menu->setTitle(caption);
  menu->setProperty("_zid_MenuContext", 1);
  return menu;
}

// With a null menu the action is created but placed nowhere, which suits actions that several
// menus add later. Its parent is the bar, not a menu, since QWidget::addAction does not take
// ownership.
QAction* TTransportBarMenus::NewEntry(TMenu* menu, const QString& text, const QString& help, bool checkable)
{
  auto* action = new QAction(text, &m_bar);
  action->setWhatsThis(help);
  action->setStatusTip(help);
  action->setCheckable(checkable);
  if (menu)
    menu->addAction(action);
  return action;
}

// Asks the registry for the command and falls back to a placeholder when there is no registry or
// it returns null, so callers always get an action they can configure. Unlike NewEntry, this needs
// a non-null menu on both paths.
QAction* TTransportBarMenus::RegistryEntry(TMenu* menu, const char* command, bool hideIcon)
{
  TAction* action = m_registry ? m_registry->CreateAction(command) : nullptr;
  if (!action) {
    // Without a registry the entry still shows, but does nothing.
    const TAction::TSeed* seed = TAction::FindSeed(command);
    // The text is the translated seed text if the command has a seed, else the bare command name,
    // so an unknown command shows up as, for example, "ActMoveCursorBack".
    auto* placeholder = new QAction(
        seed ? QCoreApplication::translate("TAction", seed->text) : QString::fromLatin1(command), &m_bar);
    placeholder->setObjectName(QString::fromLatin1(command));
    // A command without a seed gives a placeholder that is not checkable; callers that need a
    // check set it themselves afterwards.
    placeholder->setCheckable(seed && (seed->flags & TAction::kCheckable));
    menu->addAction(placeholder);
    return placeholder;
  }
  action->setObjectName(QString::fromLatin1(command));
  // Only the menu display loses the icon; the action keeps it for other places that show it.
  if (hideIcon)
    action->setIconVisibleInMenu(false);
  menu->addAction(action);
  return action;
}

// Creates the two toggles without a menu. The play-from, play-until and play-range menus each add
// these same action objects, so a check made in one menu shows in all three.
void TTransportBarMenus::SetUpAutoReplayActions()
{
  m_autoReplayAction = NewEntry(
      nullptr, TTransportBar::tr("Auto Replay While Editing"),
      TTransportBar::tr("If this option is activated, the following applies:") + QStringLiteral("<br>") +
          TTransportBar::tr(
              "If you trigger playback for an anchor or a range using one of the shortcuts, playback will "
              "restart automatically when you adjust the length of the range or the anchor position while "
              "holding the mouse button pressed."),
      true);
  // The entries report through triggered, which Qt emits on a user's choice but not on setChecked.
  // ShowOptions can therefore set the checks without calling back into the bar.
  connect(m_autoReplayAction, &QAction::triggered, &m_bar, &TTransportBar::_AutoPlaySelected);
  m_autoSoloAction = NewEntry(
      nullptr, TTransportBar::tr("Solo Track When Editing"),
      TTransportBar::tr("If this option is activated and you are editing an anchor or range with the "
                        "mouse, the guided playback functions only apply to the corresponding <b>Audio "
                        "Montage</b> track."),
      true);
  connect(m_autoSoloAction, &QAction::triggered, &m_bar, &TTransportBar::_AutoSoloSelected);
}

void TTransportBarMenus::SetUpLeadSequenceMenu()
{
  m_leadSequenceMenu = NewMenu(TTransportBar::tr("Lead Sequence"));
  RegistryEntry(m_leadSequenceMenu, "ActStartLeadSequence");
  RegistryEntry(m_leadSequenceMenu, "ActResumeLeadSequence");
  m_form.m_playButton->setMenu(m_leadSequenceMenu);
  // The refresh runs as the menu is about to show. The registry is tested again here because
  // m_registry is a QPointer and turns null if the registry is destroyed after setup.
  connect(m_leadSequenceMenu, &TMenu::SignalAboutToShowModalMenu, this, [this] {
    if (m_registry)
      m_registry->UpdateActionsOf(m_leadSequenceMenu);
  });
  connect(m_form.m_playButton, &QToolButton::clicked, &m_bar, &TTransportBar::_Play);
}

void TTransportBarMenus::SetUpStopMenu()
{
  m_stopMenu = NewMenu(TTransportBar::tr("Move Cursor Back to Start Position"));
  RegistryEntry(m_stopMenu, "ActMoveCursorBack");
  // Kept in a member because ShowOptions and ShowCursorBackAutomated both set its check.
  m_afterAutomatedAction = NewEntry(
      m_stopMenu, TTransportBar::tr("After Automated Playback"),
      TTransportBar::tr(
          "If this option is activated, the cursor jumps back to the start position when any of these "
          "playback functions is stopped: \"Playback To\", \"Playback From\", and \"Playback Range\"."),
      true);
  connect(m_afterAutomatedAction, &QAction::triggered, &m_bar,
          &TTransportBar::_MoveCursorBackForLocalPlayback);
  m_form.m_stopButton->setMenu(m_stopMenu);
  connect(m_form.m_stopButton, &QToolButton::clicked, &m_bar, &TTransportBar::_Stop);
}

// True only if an "AudioMontage" signaler is found and it has an active view; a missing signaler
// counts as no montage.
bool TTransportBarMenus::HasActiveMontage() const
{
  const TDocumentSignaler* montage = FindDocumentSignaler(QStringLiteral("AudioMontage"));
  return montage && montage->ActiveView();
}

// Runs before a play menu opens. Visibility is set in both directions, so entries hidden earlier
// come back once a montage is active. Hiding an entry does not clear its check, so the chosen kind
// survives a switch to another document.
void TTransportBarMenus::PreparePlayMenu(TMenu* menu, const QList<QAction*>& montageOnly)
{
  const bool montage = HasActiveMontage();
  for (QAction* action : montageOnly)
    action->setVisible(montage);
  if (m_registry)
    m_registry->UpdateActionsOf(menu);
}

void TTransportBarMenus::SetUpPlayAnchorMenus()
{
  static const char* const kAnchors[] = {"ActTranspAnchCursor",    "ActTranspAnchBof",
                                         "ActTranspAnchSelStart",  "ActTranspAnchSelEnd",
                                         "ActTranspAnchAnyMarker", "ActTranspAnchRegionStart",
                                         "ActTranspAnchRegionEnd", "ActTranspAnchClipStart",
                                         "ActTranspAnchClipEnd",   "ActTranspAnchEnvPoint"};
  // One exclusive group spans both anchor menus, so choosing an anchor for "play from" also
  // replaces the choice seen in "play until": there is one anchor, not one per button.
  m_anchorGroup = new QActionGroup(&m_bar);
  m_anchorGroup->setExclusive(true);
  m_playFromMenu = NewMenu(TTransportBar::tr("Play From Anchor"));
  m_playUntilMenu = NewMenu(TTransportBar::tr("Play Until Anchor"));
  for (TMenu* menu : {m_playFromMenu, m_playUntilMenu}) {
    RegistryEntry(menu, "ActAutoSelectAnchor");
    menu->addSeparator();
    for (int i = 0; i < 10; ++i) {
      QAction* action = RegistryEntry(menu, kAnchors[i], true);
      // Set for every anchor whatever the registry or seed gave, since the exclusive group works
      // on checkable actions.
      action->setCheckable(true);
      m_anchorGroup->addAction(action);
      // Indexes 7 to 9 of kAnchors are clip start, clip end and envelope point, the anchors that
      // depend on a montage. Reordering the table means adjusting this bound.
      if (menu == m_playFromMenu && i >= 7)
        m_montageAnchorEntries.append(action);
    }
    menu->addSeparator();
    menu->addAction(m_autoReplayAction);
    menu->addAction(m_autoSoloAction);
    // The menu is captured by value because the loop variable changes. The entry list is a member
    // read when the menu opens, so it holds whatever was collected by the end of setup.
    connect(menu, &TMenu::SignalAboutToShowModalMenu, this,
            [this, menu] { PreparePlayMenu(menu, m_montageAnchorEntries); });
  }
  m_form.m_playFromAnchorButton->setMenu(m_playFromMenu);
  m_form.m_playTillAnchorButton->setMenu(m_playUntilMenu);
  for (QToolButton* button : {m_form.m_playFromAnchorButton, m_form.m_playTillAnchorButton}) {
    button->setProperty("_zid_DynamicToolTip", true);
    // The bar is the event filter, so it sees these buttons' events before the buttons do.
    button->installEventFilter(&m_bar);
  }
  connect(m_form.m_playFromAnchorButton, &QToolButton::clicked, &m_bar,
          &TTransportBar::_PlayFromAnchorClicked);
  connect(m_form.m_playTillAnchorButton, &QToolButton::clicked, &m_bar,
          &TTransportBar::_PlayTillAnchorClicked);
}

void TTransportBarMenus::SetUpPlayRangeMenu()
{
  static const char* const kRanges[] = {"ActTranspRangeSel",    "ActTranspRangeMarkers",
                                        "ActTranspRangeClip",   "ActTranspRangeXFade",
                                        "ActTranspRangeFadeIn", "ActTranspRangeFadeOut"};
  m_playRangeMenu = NewMenu(TTransportBar::tr("Play Audio Range"));
  RegistryEntry(m_playRangeMenu, "ActAutoSelectRange");
  m_playRangeMenu->addSeparator();
  // This group is separate from m_anchorGroup, so a range kind and an anchor kind can be checked
  // at the same time.
  auto* group = new QActionGroup(&m_bar);
  group->setExclusive(true);
  for (int i = 0; i < 6; ++i) {
    QAction* action = RegistryEntry(m_playRangeMenu, kRanges[i], true);
    action->setCheckable(true);
    group->addAction(action);
    // Indexes 0 and 1, selection and markers, stay visible for every document. Indexes 2 to 5,
    // clip, crossfade and the two fades, are collected for hiding while no montage is active.
    if (i >= 2)
      m_montageRangeEntries.append(action);
  }
  m_playRangeMenu->addSeparator();
  m_playRangeMenu->addAction(m_autoReplayAction);
  m_playRangeMenu->addAction(m_autoSoloAction);
  connect(m_playRangeMenu, &TMenu::SignalAboutToShowModalMenu, this,
          [this] { PreparePlayMenu(m_playRangeMenu, m_montageRangeEntries); });
  m_form.m_playRangeButton->setMenu(m_playRangeMenu);
  connect(m_form.m_playRangeButton, &QToolButton::clicked, &m_bar, &TTransportBar::_PlayRangeClicked);
  m_form.m_playRangeButton->setProperty("_zid_DynamicToolTip", true);
  m_form.m_playRangeButton->installEventFilter(&m_bar);
}

// Builds one entry per row of the table. The row order is a contract: ShowNavigation pairs rows
// with kNavigationKinds by index, and PrepareNavigationMenu and ShowDocType address rows 1 and 6
// to 8 directly.
void TTransportBarMenus::SetUpNavigationMenu()
{
  const struct
  {
    const char* text;
    const char* help;
    // Passed to SetNavigation. The combined rows are the sums of their parts: Region Start/End is
    // 32 + 64 = 96 and Clip Start/End is 128 + 256 = 384.
    int kind;
  } entries[] = {
      {QT_TRANSLATE_NOOP("TTransportBar", "No Anchor (Free Move)"),
       QT_TRANSLATE_NOOP("TTransportBar", "The button operates as a traditional fast forward/rewind button."),
       0},
      {QT_TRANSLATE_NOOP("TTransportBar", "Time Selection Borders"),
       QT_TRANSLATE_NOOP("TTransportBar", "Jump between the two borders of the selected time range."), 12},
      {QT_TRANSLATE_NOOP("TTransportBar", "All Markers"),
       QT_TRANSLATE_NOOP("TTransportBar", "Navigate among markers regardless of their type."), 16},
      {QT_TRANSLATE_NOOP("TTransportBar", "Region Start"),
       QT_TRANSLATE_NOOP("TTransportBar", "Navigate among start markers only."), 32},
      {QT_TRANSLATE_NOOP("TTransportBar", "Region End"),
       QT_TRANSLATE_NOOP("TTransportBar", "Navigate among end markers only."), 64},
      {QT_TRANSLATE_NOOP("TTransportBar", "Region Start/End"),
       QT_TRANSLATE_NOOP("TTransportBar", "Navigate among start and end markers."), 96},
      {QT_TRANSLATE_NOOP("TTransportBar", "Clip Start"),
       QT_TRANSLATE_NOOP("TTransportBar", "Navigate among clip start positions."), 128},
      {QT_TRANSLATE_NOOP("TTransportBar", "Clip End"),
       QT_TRANSLATE_NOOP("TTransportBar", "Navigate among clip end positions."), 256},
      {QT_TRANSLATE_NOOP("TTransportBar", "Clip Start/End"),
       QT_TRANSLATE_NOOP("TTransportBar", "Navigate among clip start and end positions."), 384},
  };
  m_navigationMenu = NewMenu(TTransportBar::tr("Navigation Anchors"));
  auto* group = new QActionGroup(&m_bar);
  group->setExclusive(true);
  for (const auto& entry : entries) {
    QAction* action =
        NewEntry(m_navigationMenu, TTransportBar::tr(entry.text), TTransportBar::tr(entry.help), true);
    group->addAction(action);
    // The kind is copied into the lambda because the table is local and gone once this method
    // returns.
    connect(action, &QAction::triggered, &m_bar,
            [bar = &m_bar, kind = entry.kind] { bar->SetNavigation(kind); });
    m_navigationEntries.append(action);
  }
  m_navigationMenu->addSeparator();
  m_cycleAction = NewEntry(
      m_navigationMenu, TTransportBar::tr("Cycle"),
      TTransportBar::tr("If this option is activated and you click \"Move to next anchor\", when the last "
                        "anchor is reached, the cursor jumps to the first anchor. When the first anchor is "
                        "selected and you click \"Move to previous anchor\", the cursor jumps to the last "
                        "anchor."),
      true);
  connect(m_cycleAction, &QAction::triggered, &m_bar, &TTransportBar::_WrapAnchorsSelected);
  // The menu's content depends on the active document and the current options, so it is adjusted
  // at each opening rather than when either changes.
  connect(m_navigationMenu, &QMenu::aboutToShow, this, &TTransportBarMenus::PrepareNavigationMenu);
  m_form.m_nextAnchorButton->setMenu(m_navigationMenu);
  // Both buttons share the one menu, so the direction lies in the button clicked while the anchor
  // kind and Cycle apply to both.
  m_form.m_previousAnchorButton->setMenu(m_navigationMenu);
}

void TTransportBarMenus::PrepareNavigationMenu()
{
  // Kind 0 is free movement with no anchors to wrap around, so Cycle is disabled but keeps its
  // check.
  m_cycleAction->setEnabled(m_bar.CurrentOptions()->m_navigation != 0);
  const bool montage = HasActiveMontage();
  // Rows 6 to 8 are the clip entries, shown only with a montage; row 1, the time selection
  // borders, is shown only without one.
  for (int i = 6; i < 9; ++i)
    m_navigationEntries[i]->setVisible(montage);
  m_navigationEntries[1]->setVisible(!montage);
}

// Builds one entry per repeat count. The order of the rows must match the counts array in
// ShowLoopCount, which finds entries by index.
void TTransportBarMenus::SetUpLoopMenu()
{
  const struct
  {
    const char* text;
    const char* help;
    // 0 stands for endless repetition, and the other rows give the number of passes. No row has 1,
    // so SetLoopCount never receives 1 from this menu.
    int count;
  } entries[] = {
      {QT_TRANSLATE_NOOP("TTransportBar", "Play Continuously"),
       QT_TRANSLATE_NOOP("TTransportBar", "The loop is repeated continuously."), 0},
      {QT_TRANSLATE_NOOP("TTransportBar", "Play Twice"),
       QT_TRANSLATE_NOOP("TTransportBar", "The loop is played twice."), 2},
      {QT_TRANSLATE_NOOP("TTransportBar", "Play 3 Times"),
       QT_TRANSLATE_NOOP("TTransportBar", "The loop is played three times."), 3},
      {QT_TRANSLATE_NOOP("TTransportBar", "Play 4 Times"),
       QT_TRANSLATE_NOOP("TTransportBar", "The loop is played four times."), 4},
      {QT_TRANSLATE_NOOP("TTransportBar", "Play 5 Times"),
       QT_TRANSLATE_NOOP("TTransportBar", "The loop is played five times."), 5},
  };
  m_loopMenu = NewMenu(TTransportBar::tr("Loop Mode"));
  auto* group = new QActionGroup(&m_bar);
  group->setExclusive(true);
  for (const auto& entry : entries) {
    QAction* action =
        NewEntry(m_loopMenu, TTransportBar::tr(entry.text), TTransportBar::tr(entry.help), true);
    group->addAction(action);
    connect(action, &QAction::triggered, &m_bar,
            [bar = &m_bar, count = entry.count] { bar->SetLoopCount(count); });
    m_loopEntries.append(action);
  }
  // Starts with continuous looping checked. As setChecked does not emit triggered, the bar's
  // SetLoopCount is not called here.
  m_loopEntries.first()->setChecked(true);
  m_form.m_loopButton->setMenu(m_loopMenu);
  connect(m_form.m_loopButton, &QToolButton::clicked, &m_bar, &TTransportBar::_LoopModeSelected);
}

// Works on the enabled state, while PrepareNavigationMenu works on the visibility of the same clip
// entries; a clip entry can be chosen only when both allow it.
void TTransportBarMenus::ShowDocType(bool wave, bool montage)
{
  m_autoSoloAction->setEnabled(!wave);
  for (int i = 6; i < 9; ++i)
    m_navigationEntries[i]->setEnabled(montage);
}

// Copies the stored flags into the checks of the stop, auto-replay and roll menus. Both roll menus
// must already be built, since their entry arrays hold null pointers before that. Roll length,
// loop count, cycle and navigation have their own Show methods.
void TTransportBarMenus::ShowOptions(const TTransportConfig& o)
{
  m_afterAutomatedAction->setChecked(o.m_cursorBackAutomated);
  m_autoReplayAction->setChecked(o.m_autoReplay);
  m_autoSoloAction->setChecked(o.m_autoSolo);
  const bool preUses[3] = {o.m_preRollForFrom, o.m_preRollForTo, o.m_preRollForRange};
  const bool postUses[3] = {o.m_postRollForFrom, o.m_postRollForTo, o.m_postRollForRange};
  // Maps the flag order above to the entry order of BuildRollEntries, which puts play range first.
  // So preUses[0], the play-from flag, goes to entry 1, preUses[1] to entry 2, and preUses[2], the
  // range flag, to entry 0.
  const int useOrder[3] = {1, 2, 0}; // play from, play to, play range
  for (int i = 0; i < 3; ++i) {
    m_preRollUse[useOrder[i]]->setChecked(preUses[i]);
    m_postRollUse[useOrder[i]]->setChecked(postUses[i]);
  }
}

// The index is the one SetPreRollTime and SetPostRollTime receive from the menu: 0 short, 1
// medium, 2 long. An index outside 0 to 2 returns early, so the previous check stays.
void TTransportBarMenus::ShowRollLength(bool preRoll, int index)
{
  if (index < 0 || index > 2)
    return;
  QAction* const* lengths = preRoll ? m_preRollLength : m_postRollLength;
  for (int i = 0; i < 3; ++i)
    lengths[i]->setChecked(i == index);
}

// Checks the entry whose count is equal and clears the others. A count of 3 checks index 2; a
// count without an entry, such as 7, leaves all five unchecked, which is why exclusivity is lifted
// while the checks are written.
void TTransportBarMenus::ShowLoopCount(int count)
{
  const int counts[5] = {0, 2, 3, 4, 5};
  QActionGroup* group = m_loopEntries.first()->actionGroup();
  group->setExclusive(false);
  for (int i = 0; i < 5; ++i)
    m_loopEntries[i]->setChecked(counts[i] == count);
  group->setExclusive(true);
}

void TTransportBarMenus::ShowCycle(bool cycle)
{
  m_cycleAction->setChecked(cycle);
}

void TTransportBarMenus::ShowNavigation(int kind)
{
  // An exclusive group keeps one entry checked; a kind no entry stands for checks none.
  QActionGroup* group = m_navigationEntries.first()->actionGroup();
  group->setExclusive(false);
  // Kinds are compared for equality, not as bits: 96 checks Region Start/End alone and not Region
  // Start (32) or Region End (64) as well. kNavigationKinds must have at least as many elements as
  // there are entries.
  for (int i = 0; i < m_navigationEntries.size(); ++i)
    m_navigationEntries[i]->setChecked(kNavigationKinds[i] == kind);
  group->setExclusive(true);
}

// Fills the part the pre-roll and post-roll menus have in common. The array parameters are
// pointers to the caller's members, so the actions are stored straight into m_preRollUse or
// m_postRollUse and the matching length array. The texts, the uses array and rollSlots.uses must
// all follow the order play range, play from, play to.
void TTransportBarMenus::BuildRollEntries(TMenu* menu, const TRollMenuTexts& texts, QAction* uses[3],
                                          QAction* lengths[3], const TRollSlots& rollSlots)
{
  const char* const commands[3] = {QT_TRANSLATE_NOOP("TTransportBar", "Play Audio Range"),
                                   QT_TRANSLATE_NOOP("TTransportBar", "Play From"),
                                   QT_TRANSLATE_NOOP("TTransportBar", "Play To")};
  for (int i = 0; i < 3; ++i) {
    // The command name is translated on its own and then inserted into the translated sentence,
    // giving Use for "Play Audio Range" at index 0. These entries join no group, so any
    // combination of the three can be checked.
    uses[i] = NewEntry(menu, TTransportBar::tr("Use for \"%1\"").arg(TTransportBar::tr(commands[i])),
                       texts.useHelp.arg(TTransportBar::tr(commands[i])), true);
    connect(uses[i], &QAction::triggered, &m_bar, rollSlots.uses[i]);
  }
  menu->addSeparator();
  const char* const lengthNames[3] = {QT_TRANSLATE_NOOP("TTransportBar", "short"),
                                      QT_TRANSLATE_NOOP("TTransportBar", "medium"),
                                      QT_TRANSLATE_NOOP("TTransportBar", "long")};
  // The lengths do exclude each other, and each menu has its own group, so pre-roll can be long
  // while post-roll is short.
  auto* group = new QActionGroup(&m_bar);
  group->setExclusive(true);
  for (int i = 0; i < 3; ++i) {
    lengths[i] =
        NewEntry(menu, texts.lengths[i], texts.lengthHelp.arg(TTransportBar::tr(lengthNames[i])), true);
    group->addAction(lengths[i]);
    // The member pointer and the index are copied, as rollSlots belongs to the caller and is gone
    // by the time the entry is clicked.
    connect(lengths[i], &QAction::triggered, &m_bar,
            [bar = &m_bar, setLength = rollSlots.setLength, i] { (bar->*setLength)(i); });
  }
  // Closes the length block, because both callers append the entry for editing the roll times
  // right after this method returns.
  menu->addSeparator();
}

void TTransportBarMenus::SetUpPreRollMenu()
{
  m_preRollMenu = NewMenu(TTransportBar::tr("Pre-roll"));
  const TRollMenuTexts texts = {TTransportBar::tr("If this option <b>and</b> the pre-roll button are "
                                                  "activated, pre-roll is performed for the command "
                                                  "\"%1\"."),
                                TTransportBar::tr("If this option <b>and</b> the pre-roll button are "
                                                  "activated, the <b>%1</b> pre-roll time is used."),
                                {TTransportBar::tr("Short Pre-Roll"), TTransportBar::tr("Medium Pre-Roll"),
                                 TTransportBar::tr("Long Pre-Roll")}};
  // The three use slots are listed as range, from, to; a different order would still compile, as
  // the signatures are the same, but would switch the wrong option.
  const TRollSlots rollSlots = {{&TTransportBar::_PreRollForPlayRange, &TTransportBar::_PreRollForPlayFrom,
                                 &TTransportBar::_PreRollForPlayTo},
                                &TTransportBar::SetPreRollTime};
  BuildRollEntries(m_preRollMenu, texts, m_preRollUse, m_preRollLength, rollSlots);
  // One action edits both kinds of roll time, so it is kept in a member for the post-roll menu to
  // add as well.
  m_editRollTimesAction = NewEntry(m_preRollMenu, TTransportBar::tr("Edit Pre-Roll and Post-Roll Times..."),
                                   TTransportBar::tr("Edit pre-roll and post-roll times."));
  m_editRollTimesAction->setIcon(Icon(QStringLiteral("settings 16")));
  connect(m_editRollTimesAction, &QAction::triggered, &m_bar, &TTransportBar::_EditRollTimes);
  m_form.m_preRollButton->setMenu(m_preRollMenu);
  connect(m_form.m_preRollButton, &QToolButton::clicked, &m_bar, &TTransportBar::_PreRollSelected);
}

void TTransportBarMenus::SetUpPostRollMenu()
{
  m_postRollMenu = NewMenu(TTransportBar::tr("Post-roll"));
  const TRollMenuTexts texts = {
      TTransportBar::tr(
          "If this option <b>and</b> the post-roll button are activated, post-roll is performed for the "
          "command "
          "\"%1\"."),
      TTransportBar::tr(
          "If this option <b>and</b> the post-roll button are used, the <b>%1</b> post-roll time is used."),
      {TTransportBar::tr("Short Post-Roll"), TTransportBar::tr("Medium Post-Roll"),
       TTransportBar::tr("Long Post-Roll")}};
  const TRollSlots rollSlots = {{&TTransportBar::_PostRollForPlayRange, &TTransportBar::_PostRollForPlayFrom,
                                 &TTransportBar::_PostRollForPlayTo},
                                &TTransportBar::SetPostRollTime};
  BuildRollEntries(m_postRollMenu, texts, m_postRollUse, m_postRollLength, rollSlots);
  // Adds the action made by SetUpPreRollMenu instead of creating a second one, so its icon and
  // connection are shared.
  m_postRollMenu->addAction(m_editRollTimesAction);
  m_form.m_postRollButton->setMenu(m_postRollMenu);
  connect(m_form.m_postRollButton, &QToolButton::clicked, &m_bar, &TTransportBar::_PostRollSelected);
}

// Reads the check of the shared action, so the answer is the same whichever menu it was set in.
// Needs SetUpAutoReplayActions to have run.
bool TTransportBarMenus::AutoReplayChecked() const
{
  return m_autoReplayAction->isChecked();
}

// Reports the check alone: ShowDocType disables the action for a wave document without clearing
// it, so this can still be true there.
bool TTransportBarMenus::AutoSoloChecked() const
{
  return m_autoSoloAction->isChecked();
}

// Updates this one check without a full ShowOptions and, being setChecked, does not call the bar's
// slot again.
void TTransportBarMenus::ShowCursorBackAutomated(bool on)
{
  m_afterAutomatedAction->setChecked(on);
}
