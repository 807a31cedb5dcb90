/*
 * Connects an audio-file view to the signals its document sends through ViewRequests. Several
 * views can listen to one document, so the handlers ask CurrentControl first and do nothing unless
 * their view is the current one. The memento handler is the exception: there a view that is not
 * current adds its snapshot too. View state travels in a circle: SnapshotOf wraps it for an undo
 * step or memento, and the restore handler casts it back and applies it to the control.
 */
#include "gui/waveview/WaveDocumentRequests.h"

#include "gui/waveview/TOp_ApplyWaveControlSnapshot.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveControlSnapshot.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/document/TWave.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/WaveEditorPreferences.h"

namespace {

// The main control of the view when it is the document's current view: the
// one the document's requests are meant for.
TWaveControl* CurrentControl(TWaveView& view, const TWave& document)
{
  // Null also when the current view has no main control, so callers need only one test.
  return document.GetCurrentView() == &view ? view.GetMainControl() : nullptr;
}

// Wraps the state in the same type the restore handler casts to; the two must change together.
std::unique_ptr<IWaveViewSnapshot> SnapshotOf(const TWaveControl& control)
{
  return std::make_unique<TWaveViewSnapshot>(TWaveControlSnapshot(control, true, 2));
}

// Scrolls back to the stored position if keepView is set and there is one; 0 counts, as only
// negative values mean none. Otherwise it centres on the current position, except that keepView
// with scrollOnPlay at 0 leaves the view alone. Without keepView it centres even if, say, 500 is
// stored.
void ReturnAfterPlayback(TWaveView& view, bool keepView)
{
  const frame_t stored = view.GetStoredViewPosition();
  if (keepView && stored >= 0)
    view.ScrollToViewPosition(stored);
  else if (!(keepView && WaveEditorPreferences().scrollOnPlay == 0))
    view.CentreOnCurrentPosition();
  // Cleared on every path, so that a later stop does not return to this playback's position.
  view.SetStoredViewPosition(-1);
}

} // namespace

// Passing the view as context object makes Qt drop the connections when it is destroyed, which
// keeps the captured reference valid. Each call adds a full set, so a second one for the same pair
// would answer every request twice.
void AnswerDocumentRequests(TWaveView& view, TWave& document)
{
  TWave* wave = &document;
  QObject::connect(&wave->ViewRequests(), &TWaveViewRequests::SignalZoomToRangeRequested, &view,
                   [&view, wave](frame_t first, frame_t last, int) {
                     if (TWaveControl* control = CurrentControl(view, *wave))
                       control->SetVisibleRange(TFrameRange(first, last), 0, false, true);
                   });
  QObject::connect(&wave->ViewRequests(), &TWaveViewRequests::SignalZoomFactorRequested, &view,
                   [&view, wave](double samplesPerPixel) {
                     if (TWaveControl* control = CurrentControl(view, *wave))
                       control->SetHorizontalZoom(samplesPerPixel);
                   });
  QObject::connect(&wave->ViewRequests(), &TWaveViewRequests::SignalPositionVisibleRequested, &view,
                   [&view, wave](frame_t position, bool force) {
                     if (TWaveControl* control = CurrentControl(view, *wave))
                       control->EnsurePositionVisible(position, force);
                   });
  QObject::connect(&wave->ViewRequests(), &TWaveViewRequests::SignalPlaybackStoppedInView, &view,
                   [&view, wave](bool keepView) {
                     // A hidden view skips the whole return, so its stored position stays as it
                     // is.
                     if (CurrentControl(view, *wave) && view.isVisible())
                       ReturnAfterPlayback(view, keepView);
                   });
  QObject::connect(&wave->ViewRequests(), &TWaveViewRequests::SignalRecordingViewState, &view,
                   [&view, wave](TWaveUndoMemento& step) {
                     if (TWaveControl* control = CurrentControl(view, *wave))
                       step.SetUndoViewSnapshot(SnapshotOf(*control));
                   });
  QObject::connect(&wave->ViewRequests(), &TWaveViewRequests::SignalViewStateRestored, &view,
                   [&view, wave](const IWaveViewSnapshot& snapshot) {
                     TWaveControl* control = CurrentControl(view, *wave);
                     // The pointer cast gives null for a snapshot of another kind, which is then
                     // ignored.
                     const auto* kept = dynamic_cast<const TWaveViewSnapshot*>(&snapshot);
                     if (!control || !kept)
                       return;
                     // Selection, visible range and cursor come back; no navigation step.
                     control->ApplySnapshot(kept->m_snapshot,
                                            TOp_ApplyWaveControlSnapshot::kSelection |
                                                TOp_ApplyWaveControlSnapshot::kVisibleRange |
                                                TOp_ApplyWaveControlSnapshot::kCursor);
                   });
  QObject::connect(&wave->ViewRequests(), &TWaveViewRequests::SignalMementoGrabbed, &view,
                   [&view, wave](TWaveMemento& memento) {
                     // Asked of the view directly, not through CurrentControl, because views that
                     // are not current contribute as well.
                     const TWaveControl* control = view.GetMainControl();
                     if (!control)
                       return;
                     // The current view's snapshot comes first: a reopened file's view
                     // takes that one.
                     if (wave->GetCurrentView() == &view) {
                       // Only the current view sets this. With views A, B and C answering in turn,
                       // B current and the list empty at first, the snapshots end up as B, A, C.
                       memento.AssignSubWindowMemento(view.GrabMemento());
                       memento.m_snapshots.emplace(memento.m_snapshots.begin(), SnapshotOf(*control));
                     } else {
                       memento.m_snapshots.emplace_back(SnapshotOf(*control));
                     }
                   });
}
