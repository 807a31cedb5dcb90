/*
 * Turns the slots named "_Act..." into actions and carries out their commands on the bar, the
 * playback and the documents. The constructor finds the slots through the meta-object and
 * registers each under its name without the underscore. A slot called by the registry passes its
 * enabled and checked state through Runs and goes on only if that answers true. The start, toggle
 * and stop commands of the bar post their work to the event loop. "ActStop" is also refreshed by
 * playback and document signals.
 */
#include "gui/transport/TTransportWindowCommands.h"

#include "engine/processing/GlobalPlayback.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackSignaler.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportState.h"
#include "gui/transport/TransportSettings.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/audio/TAudioObject.h"

#include <QMetaMethod>

namespace {

using C = TTransportCommands;

// A slot that runs for a null registry or once the registry executes it.
bool Runs(const TActionRegistry* r, bool enabled = true, bool checked = false)
{
  // A null registry skips the enabled check as well, so slots that need a document test for it
  // themselves.
  return !r || r->IsExecuteContext(enabled, checked);
}

} // namespace

TTransportWindowCommands::TTransportWindowCommands(TTransportBar& bar, TActionRegistry& registry)
    : QObject(&bar), m_bar(bar)
{
  setObjectName(QStringLiteral("TransportWindowCommands"));
  QList<QByteArray> keys;
  const QMetaObject* meta = metaObject();
  // Starting at methodOffset leaves out the methods inherited from QObject.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QByteArray name = meta->method(i).name();
    // The test for one parameter drops the extra entries moc makes for default arguments, and the
    // type test drops _ActGlobalPlay(int). "_ActStop" becomes "ActStop", the key RefreshStop uses.
    if (name.startsWith("_Act") && meta->method(i).parameterCount() == 1 &&
        meta->method(i).parameterType(0) != QMetaType::Int && !keys.contains(name.mid(1))) {
      keys << name.mid(1);
      registry.CreateAction(name.mid(1));
    }
  }
  registry.AddToActionMap(this, keys);
  // The bar lies in the main window, so their keys work wherever it has the focus.
  for (const QByteArray& key : keys)
    if (TAction* action = registry.Find(key); action && !action->shortcuts().isEmpty())
      bar.addAction(action);
  // "ActStop" follows every start and stop and every change of the active
  // document; made once, so showing the window again adds no refreshes. The
  // bar is made before the playback engine at start-up, so the engine's
  // reports are connected once it is made.
  m_registry = &registry;
  ConnectPlaybackEngine();
  connect(&TPlaybackSignaler::Instance(), &TPlaybackSignaler::SignalPlaybackEngineMade, this,
          &TTransportWindowCommands::ConnectPlaybackEngine);
  connect(&registry, &TActionRegistry::SignalActiveDocChange, this, &TTransportWindowCommands::RefreshStop);
}

// Runs again whenever an engine is reported, and does nothing if there is none or it is the one
// connected before.
void TTransportWindowCommands::ConnectPlaybackEngine()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (!engine || m_connectedEngine == engine.get())
    return;
  m_connectedEngine = engine.get();
  // Queued delivery runs RefreshStop in this object's thread, whichever thread the engine reports
  // from.
  connect(engine.get(), &TPlaybackEngine::SignalPlayStopChange, this, &TTransportWindowCommands::RefreshStop,
          Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void TTransportWindowCommands::RefreshStop()
{
  if (m_registry)
    m_registry->UpdateAction("ActStop");
}

void TTransportWindowCommands::_ActStartPlayback(const TActionRegistry* r)
{
  // Queued, as every play and stop command of the bar: the command runs
  // after what the user did before it (a cursor move) reached the document.
  if (Runs(r))
    QMetaObject::invokeMethod(
        this, [this] { _ActGlobalPlayStart(); }, Qt::QueuedConnection);
}

void TTransportWindowCommands::_ActTogglePlayback(const TActionRegistry* r)
{
  // The 0 means no range options, which is what lets _ActGlobalPlay stop a running playback. With
  // this object as context, Qt drops the call if the object is destroyed first.
  if (Runs(r))
    QMetaObject::invokeMethod(
        this, [this] { _ActGlobalPlay(0); }, Qt::QueuedConnection);
}

void TTransportWindowCommands::_ActStopPlayback(const TActionRegistry* r)
{
  if (Runs(r))
    QMetaObject::invokeMethod(
        this, [this] { _ActGlobalPlayStop(); }, Qt::QueuedConnection);
}

void TTransportWindowCommands::_ActRecordButton(const TActionRegistry* r)
{
  if (Runs(r))
    emit m_bar.SignalRecordRequested(true);
}

void TTransportWindowCommands::_ActGlobalPlayStart(const TActionRegistry* r)
{
  if (!Runs(r))
    return;
  // The focused view has the first say; the current document plays only when the view does not
  // take the command.
  if (!C::PlayInFocusedView(QString(), {}))
    C::PlayDocument(GetCurrentAudioObject(), {});
}

void TTransportWindowCommands::_ActGlobalPlay(int playRangeOptions)
{
  const EPlayRangeOptions options(QFlag{playRangeOptions});
  if (C::PlayInFocusedView(PlayContextKey(), options))
    return;
  // Only a call without options toggles. With options, PlayDocument is called even while playback
  // runs.
  if (!options && IsPlaybackRunning())
    StopPlayback();
  else
    C::PlayDocument(GetCurrentAudioObject(), options);
}

void TTransportWindowCommands::_ActGlobalPlayStop(const TActionRegistry* r)
{
  if (Runs(r))
    GlobalPlayStop(GetActiveAudioObject());
}

void TTransportWindowCommands::_ActStop(const TActionRegistry* r)
{
  // Disabled while nothing plays, unlike _ActGlobalPlayStop, which also takes the active document
  // rather than the current one.
  if (Runs(r, IsPlaybackRunning()))
    GlobalPlayStop(GetCurrentAudioObject());
}

void TTransportWindowCommands::_ActPlayRange(const TActionRegistry* r)
{
  if (Runs(r))
    m_bar._PlayRange();
}

void TTransportWindowCommands::_ActPlayFrom(const TActionRegistry* r)
{
  if (Runs(r))
    m_bar._PlayFromAnchor();
}

void TTransportWindowCommands::_ActPlayTo(const TActionRegistry* r)
{
  if (Runs(r))
    m_bar._PlayTillAnchor();
}

void TTransportWindowCommands::_ActLoopPlayback(const TActionRegistry* r)
{
  if (Runs(r))
    m_bar.ToggleLoop();
}

void TTransportWindowCommands::_ActLoop(const TActionRegistry* r)
{
  // The same toggle as _ActLoopPlayback, but with a checked state that follows m_loop.
  if (Runs(r, true, m_bar.CurrentOptions()->m_loop))
    m_bar.ToggleLoop();
}

void TTransportWindowCommands::_ActPrevAnchor(const TActionRegistry* r)
{
  if (Runs(r))
    m_bar._PrevAnchor();
}

void TTransportWindowCommands::_ActNextAnchor(const TActionRegistry* r)
{
  if (Runs(r))
    m_bar._NextAnchor();
}

void TTransportWindowCommands::_ActTogglePreRoll(const TActionRegistry* r)
{
  if (Runs(r, true, m_bar.CurrentOptions()->m_preRoll))
    m_bar.TogglePreRoll();
}

void TTransportWindowCommands::_ActTogglePostRoll(const TActionRegistry* r)
{
  if (Runs(r, true, m_bar.CurrentOptions()->m_postRoll))
    m_bar.TogglePostRoll();
}

void TTransportWindowCommands::_ActToggleTransportExtension(const TActionRegistry* r)
{
  if (Runs(r, true, g_transportFlags.showTransportExtension))
    m_bar.ShowExtension(!g_transportFlags.showTransportExtension);
}

void TTransportWindowCommands::SelectRange(const TActionRegistry* r, int kind)
{
  // Checked for the one kind in force, so a group of these commands reads like radio buttons.
  if (!Runs(r, true, m_bar.CurrentOptions()->m_range == kind))
    return;
  m_bar.SelectPlaybackRange(kind, true);
  // A range picked by hand ends automatic selection, under which TTransportConfig::Compare ignores
  // the range value.
  C::SetAutoSelectRange(m_bar, false);
}

void TTransportWindowCommands::SelectAnchor(const TActionRegistry* r, int kind)
{
  if (!Runs(r, true, m_bar.CurrentOptions()->m_anchor == kind))
    return;
  C::SetAnchor(m_bar, kind, true);
  C::SetAutoSelectAnchor(m_bar, false);
}

void TTransportWindowCommands::_ActAutoSelectRange(const TActionRegistry* r)
{
  // Read once, so that the state reported and the one reversed are the same.
  const bool on = m_bar.CurrentOptions()->m_autoSelectRange;
  if (Runs(r, true, on))
    C::SetAutoSelectRange(m_bar, !on);
}

void TTransportWindowCommands::_ActAutoSelectAnchor(const TActionRegistry* r)
{
  const bool on = m_bar.CurrentOptions()->m_autoSelectAnchor;
  if (Runs(r, true, on))
    C::SetAutoSelectAnchor(m_bar, !on);
}

void TTransportWindowCommands::_ActMoveCursorBack(const TActionRegistry* r)
{
  if (Runs(r, true, m_bar.CurrentOptions()->m_cursorBackStandard))
    m_bar.ToggleMoveCursorBack();
}

void TTransportWindowCommands::_ActSkipMode(const TActionRegistry* r)
{
  const bool on = m_bar.CurrentOptions()->m_skip;
  if (Runs(r, true, on))
    m_bar.SetSkipMode(!on);
}

// Reverses a preference in place through the reference and repaints the active document's views.
// The key must be the action's own, the slot name without its underscore, or the wrong action is
// refreshed.
void TTransportWindowCommands::ToggleViewFlag(const TActionRegistry* r, bool& flag, const char* key)
{
  if (!Runs(r, true, flag))
    return;
  flag = !flag;
  if (TActionRegistry* registry = m_bar.Registry())
    registry->UpdateAction(key);
  // The panes inside a view paint themselves.
  if (TAudioObject* document = GetActiveAudioObject())
    for (IDocumentView* shown : document->GetViews()) {
      TView* view = TView::Of(shown);
      if (!view)
        continue;
      // update() only schedules a paint, so repeated calls for one pane merge into one.
      view->update();
      for (QWidget* pane : view->findChildren<QWidget*>())
        pane->update();
    }
}

void TTransportWindowCommands::_ActShowPlaybackRange(const TActionRegistry* r)
{
  ToggleViewFlag(r, WaveViewPreferences().showPlaybackRange, "ActShowPlaybackRange");
}

void TTransportWindowCommands::_ActShowPlaybackAnchor(const TActionRegistry* r)
{
  ToggleViewFlag(r, WaveViewPreferences().showPlaybackAnchor, "ActShowPlaybackAnchor");
}

void TTransportWindowCommands::_ActShowPlaybackRollTimes(const TActionRegistry* r)
{
  ToggleViewFlag(r, WaveViewPreferences().showPlaybackRollTimes, "ActShowPlaybackRollTimes");
}

void TTransportWindowCommands::_ActApplyTransportPreset(const TActionRegistry* r)
{
  // Unlike the slots that use Runs, this one refuses a null registry, since the preset's file name
  // is taken from it.
  if (!r || !r->IsExecuteContext(true))
    return;
  // The file the command carries ("%factory%/Standard.dat" for ">0").
  m_bar.ApplyPreset(ExtractActionPresetFileName(r));
}

void TTransportWindowCommands::_ActStartLeadSequence(const TActionRegistry* r)
{
  TAudioObject* document = GetActiveAudioObject();
  // The second test is needed for a null registry, where Runs answers true even without a
  // document.
  if (!Runs(r, document != nullptr) || !document)
    return;
  document->ResetResumePosition();
  // Lead sequences are cleared here only when nothing plays, so a start during playback leaves
  // them in place.
  if (!IsPlaybackRunning())
    C::ClearLeadSequences();
  C::StartLeadSequenceAt(document, document->GetCursor());
}

void TTransportWindowCommands::_ActResumeLeadSequence(const TActionRegistry* r)
{
  TAudioObject* document = GetActiveAudioObject();
  // A negative position means there is nothing to resume, while 0, the very start, counts.
  const bool enabled = document && document->GetResumePosition() >= 0 && !C::IsLeadSequencePlaying(document);
  // The flag is tested again because Runs passes a null registry regardless; this also keeps a
  // null document from being used.
  if (Runs(r, enabled) && enabled)
    C::StartLeadSequenceAt(document, document->GetResumePosition());
}
