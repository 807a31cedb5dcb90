// Playing and stopping from the transport: the guided play commands with
// their rolls, skip and loops, plain play, auto replay while editing,
// presets that play and later restore the options, and lead sequences.

#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/GlobalPlayback.h"
#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/PlaybackQueryHint.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/shell/AppHooks.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/TView.h"
#include "gui/transport/TAutoReplayScope.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/TTransportWindowCommands.h"
#include "gui/transport/TransportSettings.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/viewbase/IFocusedViewPlayer.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace {

using C = TTransportCommands;

constexpr int kMessageMs = 2000;

QString Tr(const char* text)
{
  return QCoreApplication::translate("TTransportBar", text);
}

TTransportConfig& Options(TTransportBar& bar)
{
  return *bar.CurrentOptions();
}

// Starts a playback; a refusal of the playback layer is shown, not thrown
// through the event loop.
void SetLoop(const TTransportConfig& o, TPlayRange& request, qint32 endMode)
{
  request.SetEndMode(endMode);
  // A count of 0 means endless. Any other count is passed on less one, so 3 becomes 2 and 1
  // becomes 0.
  request.SetLoopCount(o.m_loopCount == 0 ? TPlayRange::kEndlessLoops : o.m_loopCount - 1);
}

// The three guided commands differ in their button, request, message and
// replay state.
struct TGuided
{
  // A pointer to member lets one constant table serve any bar; ButtonOf applies it to the bar's
  // form.
  TTransportToolButton* Ui_TransportBar::*button;
  bool (*build)(TTransportBar&, TAudioObject*, TPlayRange&);
  // Kept untranslated here and put through Tr when it is shown.
  const char* message;
  int replayState;
};

const TGuided kRange = {&Ui_TransportBar::m_playRangeButton, &C::BuildRangePlayRange,
                        QT_TRANSLATE_NOOP("TTransportBar", "The playback range cannot be determined."),
                        TTransportState::kReplayRange};
const TGuided kFromAnchor = {
    &Ui_TransportBar::m_playFromAnchorButton, &C::BuildFromAnchorPlayRange,
    QT_TRANSLATE_NOOP("TTransportBar", "The anchor for playback start cannot be determined."),
    TTransportState::kReplayFromAnchor};
const TGuided kUntilAnchor = {
    &Ui_TransportBar::m_playTillAnchorButton, &C::BuildUntilAnchorPlayRange,
    QT_TRANSLATE_NOOP("TTransportBar", "The anchor for playback end cannot be determined."),
    TTransportState::kReplayUntilAnchor};

QToolButton* ButtonOf(TTransportBar& bar, const TGuided& command)
{
  // Null for a bar without a form; PlayGuided then plays without touching an icon.
  return bar.Form() ? bar.Form()->*command.button : nullptr;
}

void PlayGuided(TTransportBar& bar, const TGuided& command, bool clicked)
{
  QToolButton* button = ButtonOf(bar, command);
  // Read before StopPlayback, because PlayStopEvent restores the play icons once a playback has
  // ended.
  const bool showsStop = button && button->property("_zid_StopIcon").toBool();
  StopPlayback();
  // Replays and presets pass clicked as false, so for them a stop icon does not end the command
  // and playback starts again.
  if (clicked && showsStop)
    return; // a play button that shows the stop icon stops
  TAudioObject* document = GetCurrentAudioObject();
  if (!document)
    return;
  TPlayRange request;
  if (!command.build(bar, document, request)) {
    AutoCloseMessage_Info(Tr(command.message), kMessageMs);
    return;
  }
  // Another guided button may still show the stop icon from the playback just ended, so all are
  // reset before this one is marked.
  bar.RestorePlayIcons();
  // A range the user changes while it plays is the command's again.
  TAnchorRangeSource again = [bar = QPointer<TTransportBar>(&bar),
                              build = command.build](TAudioObject& played) -> std::optional<TPlayRange> {
    TPlayRange range;
    // The callback can outlive the bar. QPointer turns null when the bar is destroyed, and no
    // range is then given. The document comes in as an argument and is not held here.
    if (!bar || !bar->CurrentOptions() || !build(*bar, &played, range))
      return std::nullopt;
    return range;
  };
  ShowPlaybackRefusal(StartPlayingDocumentRange(*document, request, std::move(again)));
  // A refused start leaves the play icon in place, so the next click plays instead of stopping.
  if (button && IsPlaybackRunning()) {
    button->setIcon(Icon(QStringLiteral("stop 16")));
    button->setProperty("_zid_StopIcon", true);
  }
  TTransportState& state = TTransportState::Of(bar);
  // An armed replay takes on this command's state, so that Replay repeats the same command after
  // the playback ends. In other states nothing changes, and a plain click does not begin
  // replaying.
  if (state.replayState == TTransportState::kReplayArmed)
    state.SetReplayState(command.replayState);
}

void Replay(TTransportBar& bar)
{
  // Runs when the replay timer fires. The idle and armed states name no command and fall through
  // to the default.
  switch (TTransportState::Of(bar).replayState) {
  case TTransportState::kReplayFromAnchor:
    PlayGuided(bar, kFromAnchor, false);
    break;
  case TTransportState::kReplayUntilAnchor:
    PlayGuided(bar, kUntilAnchor, false);
    break;
  case TTransportState::kReplayRange:
    PlayGuided(bar, kRange, false);
    break;
  default:
    break;
  }
}

void RestoreOptions(TTransportBar& bar)
{
  TTransportState& state = TTransportState::Of(bar);
  // Stopped first so that the timer does not keep firing.
  state.restoreTimer.Stop();
  // If a new playback has begun, the pending mark stays set and PlayStopEvent starts the timer
  // again when that playback ends.
  if (!state.restorePending || IsPlaybackRunning())
    return;
  *bar.CurrentOptions() = bar.PresetSnapshot();
  // The controls are refreshed after the saved options are back, as they are drawn from them.
  bar.UpdateControlsFromOptions();
  state.ResetCaches();
  state.restorePending = false;
}

// The entries of the roll table: three pre-rolls, then three post-rolls.
constexpr int kAveragePostRollIndex = 3 + kRollMedium;

int ModifierPreRollIndex()
{
  // Shift wins when both keys are held; with neither, the medium roll is used.
  return IsShiftPressed() ? kRollLong : IsAltPressed() ? kRollShort : kRollMedium;
}

frame_t RollStep(int index, int sampleRate, double* seconds)
{
  // The table is in milliseconds. An entry of 250 at 44100 samples per second gives 0.25 seconds
  // and 11025 frames; a fraction of a frame is dropped.
  const double s = RollTimeTable[index] * 0.001;
  if (seconds)
    *seconds = s;
  return frame_t(std::trunc(sampleRate * s));
}

} // namespace

void TTransportCommands::SetUp(TTransportBar& bar)
{
  TTransportState& state = TTransportState::Of(bar);
  // The state object is the context of these connections, so they end with it. They are made
  // before the test for a form, and a bar without controls can therefore still replay, restore and
  // step.
  QObject::connect(&state.replayTimer, &TClockTimer::SignalTimeout, &state, [&bar] { Replay(bar); });
  QObject::connect(&state.restoreTimer, &TClockTimer::SignalTimeout, &state, [&bar] { RestoreOptions(bar); });
  QObject::connect(&state.stepTimer, &TClockTimer::SignalTimeout, &state, [&bar] { StepCursor(bar); });
  // The bar connects its own buttons; connecting them here as well would run
  // every click twice (a guided play would start and at once stop again).
  if (!bar.Form())
    return;
  SetUpTimeDisplay(bar);
  // An existing child is looked for first, so the bar does not get a second set of window
  // commands.
  if (bar.Registry() && !bar.findChild<TTransportWindowCommands*>())
    new TTransportWindowCommands(bar, *bar.Registry());
}

void TTransportCommands::PlayRange(TTransportBar& bar, bool clicked)
{
  PlayGuided(bar, kRange, clicked);
}

void TTransportCommands::PlayFromAnchor(TTransportBar& bar, bool clicked)
{
  PlayGuided(bar, kFromAnchor, clicked);
}

void TTransportCommands::PlayUntilAnchor(TTransportBar& bar, bool clicked)
{
  PlayGuided(bar, kUntilAnchor, clicked);
}

bool TTransportCommands::BuildRangePlayRange(TTransportBar& bar, TAudioObject* document, TPlayRange& request)
{
  const TTransportConfig& o = Options(bar);
  IMontageClip* clip = nullptr;
  int track = -1;
  // Fills in the clip and track behind the range, which SoloTrack needs further down.
  const TFrameRange range = ComputePlaybackRange(bar, document, &clip, &track);
  if (range.IsEmpty())
    return false;
  request.ResetModes();
  request.SetStartMode(kPlayStartExplicit);
  // The range is inclusive and the request's end is one past it: 1000..1999 is passed as 1000 and
  // 2000.
  request.Init(request, range.first, range.last + 1, 0);
  request.anchorKind = kOriginRange;
  request.trackIndex = SoloTrack(bar, document, clip, track);
  // A roll needs both its main switch and the switch for this command; 0 means no roll.
  request.preRoll = o.m_preRoll && o.m_preRollForRange ? PreRollFrames(o, document) : 0;
  if (o.m_postRoll && o.m_postRollForRange) {
    request.postRoll = PostRollFrames(o, document);
    if (request.postRoll != 0) {
      request.SetEndMode(kPlayEndExplicit);
      request.end = range.last + 1;
    }
  }
  // Skipping leaves out the range between the two rolls, so both must have a length other than
  // zero.
  const bool skip = o.m_skip && request.preRoll != 0 && request.postRoll != 0;
  // The loop mode depends on skip, which is why skip is worked out first.
  if (o.m_loop)
    SetLoop(o, request, skip ? kPlayLoopComputed : kPlayLoopExplicit);
  if (skip)
    request.SetSkipMode(kPlaySkipExplicit);
  // Stored on success only; a failed build leaves the earlier cached range.
  TTransportState::Of(bar).cachedRange = range;
  return true;
}

bool TTransportCommands::BuildFromAnchorPlayRange(TTransportBar& bar, TAudioObject* document,
                                                  TPlayRange& request)
{
  const TTransportConfig& o = Options(bar);
  IMontageClip* clip = nullptr;
  int track = -1;
  const frame_t anchor = ResolveAnchor(bar, document, &clip, &track);
  // A negative frame means no anchor. The request has not been touched at this point.
  if (anchor < 0)
    return false;
  request.ResetModes();
  request.SetStartMode(kPlayStartExplicit);
  request.Init(request, anchor, 0, 0);
  request.anchorKind = kOriginFromAnchor;
  request.trackIndex = SoloTrack(bar, document, clip, track);
  request.preRoll = o.m_preRoll && o.m_preRollForFrom ? PreRollFrames(o, document) : 0;
  // Without a post-roll, playback runs on to the end of the file, so the end of 0 given to Init
  // does not count.
  request.SetEndMode(kPlayEndFile);
  if (o.m_postRoll && o.m_postRollForFrom) {
    request.postRoll = PostRollFrames(o, document);
    if (request.postRoll != 0) {
      request.SetEndMode(kPlayEndExplicit);
      // The end becomes the anchor itself, with the post-roll carried separately, so what is heard
      // is the stretch around the anchor.
      request.end = anchor;
    }
  }
  // Looping needs a roll of some length; without one there is no bounded stretch to repeat.
  if (o.m_loop && (request.preRoll != 0 || request.postRoll != 0))
    SetLoop(o, request, kPlayLoopComputed);
  return true;
}

bool TTransportCommands::BuildUntilAnchorPlayRange(TTransportBar& bar, TAudioObject* document,
                                                   TPlayRange& request)
{
  const TTransportConfig& o = Options(bar);
  IMontageClip* clip = nullptr;
  int track = -1;
  const frame_t anchor = ResolveAnchor(bar, document, &clip, &track);
  if (anchor < 0)
    return false;
  const frame_t cursor = document->GetCursor();
  // With the pre-roll on, the start is the anchor and the roll supplies the lead-in. Otherwise
  // playback runs from a cursor that lies before the anchor. Failing that, the start is the anchor
  // if a post-roll follows, or else one pre-roll length earlier, not below 0. With the anchor at
  // 100000, a cursor at 40000 starts there; a cursor at 120000 and a roll of 44100 frames start at
  // 55900.
  frame_t start = anchor;
  if (o.m_preRoll)
    start = anchor;
  else if (cursor < anchor)
    start = cursor;
  else if (o.m_postRoll && o.m_postRollForTo)
    start = anchor;
  else
    start = std::max<frame_t>(anchor - PreRollFrames(o, document), 0);
  request.ResetModes();
  request.SetStartMode(kPlayStartExplicit);
  // The anchor is the end of the request. The loop option is not consulted for this command.
  request.Init(request, start, anchor, 0);
  request.anchorKind = kOriginUntilAnchor;
  request.trackIndex = SoloTrack(bar, document, clip, track);
  request.preRoll = o.m_preRoll && o.m_preRollForTo ? PreRollFrames(o, document) : 0;
  if (o.m_postRoll && o.m_postRollForTo) {
    request.postRoll = PostRollFrames(o, document);
    if (request.postRoll != 0)
      request.SetEndMode(kPlayEndExplicit);
  }
  TTransportState::Of(bar).cachedAnchor = anchor;
  return true;
}

bool TTransportCommands::GetCommandPlayRange(TTransportBar& bar, EPlayAnchor origin, TAudioObject* document,
                                             TPlayRange& request)
{
  // Lets a caller obtain a command's range without starting it. Any other origin returns false and
  // leaves the request alone.
  switch (origin) {
  case kOriginRange:
    return BuildRangePlayRange(bar, document, request);
  case kOriginFromAnchor:
    return BuildFromAnchorPlayRange(bar, document, request);
  case kOriginUntilAnchor:
    return BuildUntilAnchorPlayRange(bar, document, request);
  default:
    return false;
  }
}

namespace {

// The focused widget or its nearest ancestor inside its window or dock that
// plays what it shows.
QString InvokePlayOfFocusedView(const QString& key, EPlayRangeOptions options, bool* found)
{
  *found = false;
  // Climbs from the focused widget through its parents. A window or dock is itself tried as a
  // player before the climb ends there, so a view in one dock does not reach a player outside it.
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
    if (auto* player = dynamic_cast<IFocusedViewPlayer*>(widget)) {
      *found = true;
      return player->_Play(key, options);
    }
    if (widget->isWindow() || qobject_cast<QDockWidget*>(widget))
      break;
  }
  // An empty answer can also come from a player, so found is what tells the two cases apart.
  return {};
}

} // namespace

bool TTransportCommands::PlayInFocusedView(const QString& key, EPlayRangeOptions options)
{
  bool found = false;
  const QString answer = InvokePlayOfFocusedView(key, options, &found);
  if (!found)
    return false;
  // Stored even when empty, which replaces the key of an earlier play. An empty answer returns
  // false, and Play then falls back to the active document.
  PlayContextKey() = answer;
  return !answer.isEmpty();
}

QString TTransportCommands::QueryPlayHintOfFocusedView(EPlayRangeOptions options)
{
  bool found = false;
  // Takes the same route as a real play but passes the query key, and leaves the play context key
  // unchanged.
  return InvokePlayOfFocusedView(ks_playbackQueryHint, options, &found);
}

void TTransportCommands::PlayDocument(TAudioObject* document, EPlayRangeOptions options)
{
  if (document)
    ShowPlaybackRefusal(GlobalStartPlayback(document, TView::Of(document->GetCurrentView()), options));
}

void TTransportCommands::SetPlayContextKey(const QString& key)
{
  PlayContextKey() = key;
}

void TTransportCommands::Play(TTransportBar& bar)
{
  // Plain play ends automatic replay, so PlayStopEvent will not repeat an earlier guided command
  // afterwards.
  TTransportState::Of(bar).SetReplayState(TTransportState::kReplayIdle);
  if (!PlayInFocusedView(QString(), {}))
    PlayDocument(GetActiveAudioObject(), {});
  // A click may have checked the button already; it is unchecked if nothing started.
  if (bar.Form() && !IsPlaybackRunning())
    bar.Form()->m_playButton->setChecked(false);
}

void TTransportCommands::Stop(TTransportBar& bar)
{
  // Set before playback is stopped. Otherwise PlayStopEvent could still find a replay state and
  // start the replay timer.
  TTransportState::Of(bar).SetReplayState(TTransportState::kReplayIdle);
  GlobalPlayStop(GetCurrentAudioObject());
}

void TTransportCommands::PlayStopEvent(TTransportBar& bar, bool rearrangeContext)
{
  WakeTimeDisplay(bar);
  // A rearrangement is no real start or stop for the user, so icons, replay and pending options
  // stay as they are.
  if (rearrangeContext)
    return;
  bar.RestorePlayIcons();
  const bool running = IsPlaybackRunning();
  if (Ui_TransportBar* form = bar.Form()) {
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    TAudioObject* playing = running && engine ? engine->GetPlayingDocument() : nullptr;
    // True when the playing document has a view but is not the active one; the play button then
    // takes another colour group.
    const bool elsewhere = playing && playing->GetCurrentView() && playing != GetActiveAudioObject();
    form->m_playButton->setProperty("_zid_GroupColor", elsewhere ? 5 : 3);
    form->m_playButton->setChecked(running);
    // Changing a dynamic property does not repaint the widget by itself.
    form->m_playButton->update();
  }
  if (running)
    return;
  TTransportState& state = TTransportState::Of(bar);
  // Replay goes before restoring, so a preset's options stay in force while its command is being
  // repeated. A timer already running is left to finish.
  if (state.replayState > 0) {
    if (!state.replayTimer.IsActive())
      state.replayTimer.Start();
  } else if (state.restorePending && !state.restoreTimer.IsActive()) {
    state.restoreTimer.Start();
  }
}

void TTransportCommands::AboutToLoadPreset(TTransportBar& bar)
{
  // While a restore is pending, the current options belong to a preset. Loading A and then B
  // therefore keeps the user's own options in the snapshot, not those of A.
  if (!TTransportState::Of(bar).restorePending)
    bar.PresetSnapshot() = *bar.CurrentOptions();
}

void TTransportCommands::PresetUpdated(TTransportBar& bar, TAbstractPreset::EType type, int context)
{
  Q_UNUSED(type);
  Q_UNUSED(context);
  TTransportState& state = TTransportState::Of(bar);
  bar.UpdateControlsFromOptions();
  const TTransportConfig& o = Options(bar);
  switch (o.m_actionOnSelect) {
  case TTransportConfig::kDoNothing:
    // A preset that starts nothing is meant to stay, so an outstanding restore is dropped.
    state.restorePending = false;
    state.restoreTimer.Stop();
    break;
  case TTransportConfig::kPlayFromCursor:
    bar._Play();
    break;
  case TTransportConfig::kPlayFromAnchor:
    PlayGuided(bar, kFromAnchor, false);
    break;
  case TTransportConfig::kPlayUntilAnchor:
    PlayGuided(bar, kUntilAnchor, false);
    break;
  case TTransportConfig::kPlayRegion:
    PlayGuided(bar, kRange, false);
    break;
  default:
    break;
  }
  state.ResetCaches();
  // Set after the playback command, so the stop inside PlayGuided is still handled under the
  // earlier value.
  if (o.m_actionOnSelect != TTransportConfig::kDoNothing)
    state.restorePending = o.m_restoreOnStop;
}

void TTransportCommands::RestartWithDefaultRange(TTransportBar& bar)
{
  Q_UNUSED(bar);
  if (TAudioObject* document = GetActiveAudioObject())
    document->RestartWithDefaultRange();
}

void TTransportCommands::UpdateLoopFeedback(TTransportBar& bar)
{
  Q_UNUSED(bar);
  // Devices that show the loop state read the global "LoopPlayback" parameter.
  g_shellRemoteServices->NotifyParameterChanged(QStringLiteral("Global"), QStringLiteral("LoopPlayback"), 0);
}

bool TTransportCommands::CurrentReplayScope(const TTransportBar& bar, int* rangeKinds,
                                            int* extraRangeKinds) const
{
  // The cast is needed because Of takes a bar that is not const; the scope is merely read. Without
  // a scope both outputs stay unwritten.
  const TAutoReplayScope* scope = TTransportState::Of(const_cast<TTransportBar&>(bar)).scope;
  if (!scope)
    return false;
  *rangeKinds = int(scope->rangeKinds);
  *extraRangeKinds = int(scope->extraRangeKinds);
  return true;
}

void TTransportCommands::ClearReplayScopeExtraRangeKinds(TTransportBar& bar)
{
  if (TAutoReplayScope* scope = TTransportState::Of(bar).scope)
    scope->extraRangeKinds = {};
}

namespace {

// The main window keeps which document led each playback session.
QMap<int, QByteArray>*& LeadSequences()
{
  // The map belongs to the caller of SetLeadSequences and is not deleted here. The returned
  // reference lets that method replace the pointer, and users test it for null.
  static QMap<int, QByteArray>* map = nullptr;
  return map;
}

} // namespace

void TTransportCommands::SetLeadSequences(QMap<int, QByteArray>* map)
{
  LeadSequences() = map;
}

void TTransportCommands::StartLeadSequenceAt(TAudioObject* document, frame_t position)
{
  if (!document)
    return;
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  // The entry is made before the start, under the number the next session will get: 8 while
  // session 7 is current, or 1 when there is no engine. Without a map playback still starts but is
  // not recorded as a lead.
  if (QMap<int, QByteArray>* map = LeadSequences())
    (*map)[(engine ? engine->GetSessionNumber() : 0) + 1] = document->GetId().toRfc4122();
  ShowPlaybackRefusal(StartPlayingDocument(*document, true, EPlayKind::kFromHintToEnd, position, 0));
}

void TTransportCommands::RequestMasterSectionRearrange(TAudioObject* document)
{
  // A running playback is left undisturbed.
  if (!document || IsPlaybackRunning())
    return;
  ShowPlaybackRefusal(StartPlayingDocument(*document, true, EPlayKind::kRebuildChain, -1, 0));
}

bool TTransportCommands::IsLeadSequencePlaying(const TAudioObject* document)
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  const QMap<int, QByteArray>* map = LeadSequences();
  if (!document || !engine || !map || !engine->IsPlayingDocument(document))
    return false;
  // An unknown session yields an empty array, which cannot equal the 16 bytes of an id, so
  // ordinary playback of the same document gives false.
  return map->value(engine->GetSessionNumber()) == document->GetId().toRfc4122();
}

void TTransportCommands::ClearLeadSequences()
{
  if (QMap<int, QByteArray>* map = LeadSequences())
    map->clear();
}

frame_t TTransportCommands::GetModifierRollStep(int sampleRate, double* seconds)
{
  // The modifier keys are read at the moment of the call, so two calls can give different steps.
  return RollStep(ModifierPreRollIndex(), sampleRate, seconds);
}

frame_t TTransportCommands::GetAveragePostRollStep(int sampleRate, double* seconds)
{
  return RollStep(kAveragePostRollIndex, sampleRate, seconds);
}

TRollTimes TTransportCommands::RollTimesFor(EPlayRangeOptions options)
{
  // Combines a pre-roll chosen by the modifier keys with the medium post-roll, both as table
  // entries in milliseconds and not in frames.
  return RollTimesOf(options, {RollTimeTable[ModifierPreRollIndex()], RollTimeTable[kAveragePostRollIndex]});
}
