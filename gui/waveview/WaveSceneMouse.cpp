// How a wave scene meets the mouse: hover cursors and marker texts, the
// sample under the mouse, and the mouse action a press starts.

#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TMouseAction.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TCursorMouseAction.h"
#include "gui/waveview/TDragWaveSelectionAction.h"
#include "gui/waveview/TDrawWaveAction.h"
#include "gui/waveview/TMouseZoomingAction.h"
#include "gui/waveview/TMoveWaveMarkerAction.h"
#include "gui/waveview/TPlayToolAction.h"
#include "gui/waveview/TSelectWaveRangeAction.h"
#include "gui/waveview/TShiftWaveSelection.h"
#include "gui/waveview/TSlideWaveAction.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "model/audio/TMarker.h"
#include "model/document/TWave.h"

#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>

#include <cmath>

namespace {

// The delay is in milliseconds; the other limit cuts long marker comments so that the tooltip
// stays small.
constexpr int kMarkerTextDelayMs = 800;
constexpr int kMarkerCommentChars = 200;

} // namespace

// A marker "Verse" gives "Verse (position)", a nameless one the position alone; a comment goes on
// a new line, cut to its first 200 characters.
QString TWaveScene::MarkerHoverText(const TMarker& marker) const
{
  const QString position = m_timeFormat.FormatPosition(marker.GetPosition(), true);
  QString text = marker.GetName().isEmpty() ? position : marker.GetName() + " (" + position + ")";
  if (!marker.GetComment().isEmpty())
    text += "\n" + marker.GetComment().left(kMarkerCommentChars);
  return text;
}

bool TWaveScene::event(QEvent* event)
{
  if (event->type() == QEvent::ShortcutOverride && !KeyCommand(*static_cast<QKeyEvent*>(event)).isEmpty()) {
    // The waveform's own keys reach keyPressEvent before any window shortcut.
    event->accept();
    return true;
  }
  // Reported here and not in mouseMoveEvent(), which returns early while a mouse action runs; this
  // way listeners also follow the mouse during a drag. The event then goes on to the normal
  // dispatch.
  if (event->type() == QEvent::MouseMove && m_zoom.IsSet()) {
    const QMouseEvent* move = static_cast<QMouseEvent*>(event);
    emit SignalMouseFramePosition(this, ColumnToSample(qint64(move->pos().x())), move->pos().y());
  } else if (event->type() == QEvent::Leave) {
    // Frame -1 and y -1 tell listeners that the mouse is over no sample.
    emit SignalMouseFramePosition(this, -1, -1);
  }
  return QWidget::event(event);
}

// Hover feedback only: the cursor shape and the marker text. A running mouse action keeps its own
// cursor, so nothing is touched then.
void TWaveScene::mouseMoveEvent(QMouseEvent* event)
{
  QWidget::mouseMoveEvent(event);
  if (!m_zoom.IsSet() || m_mouseObserver.HasAction())
    return;
  const QPoint point(int(std::lround(event->localPos().x())), int(std::lround(event->localPos().y())));
  // With a button held, Qt keeps sending moves from outside the widget, where there is nothing to
  // hover over.
  if (!rect().contains(point))
    return;
  const TWaveHit hit = HitTest(point, event->modifiers());
  setCursor(hit.cursor ? *hit.cursor : QCursor(Qt::ArrowCursor));
  if ((hit.flags & TWaveHit::kMarkerGlyph) && hit.marker) {
    m_markerText = MarkerHoverText(*hit.marker);
    m_markerTextAt = event->globalPos();
    // A running timer is not restarted, so small moves on the glyph do not put the text off; the
    // text and its place still follow the latest move.
    if (!m_markerTextTimer.isActive())
      m_markerTextTimer.start(kMarkerTextDelayMs);
  } else if (!m_markerText.isEmpty()) {
    // Reached only when a text was held, so moves over the plain waveform do not hide tooltips
    // again and again.
    m_markerTextTimer.stop();
    m_markerText.clear();
    QToolTip::hideText();
  }
}

// Answers the offer to start a mouse action. The view becomes active first, so that the action or
// context menu made next already works in the active view. The action set may be null, when the
// press starts none.
void TWaveScene::customEvent(QEvent* event)
{
  if (event->type() != TMouseActionChanceEvent::EventType()) {
    QWidget::customEvent(event);
    return;
  }
  auto* chance = static_cast<TMouseActionChanceEvent*>(event);
  if (TWaveView* view = m_control->GetView())
    if (!view->IsActiveView())
      view->SetActive(true);
  chance->accept();
  chance->SetAction(CreateMouseAction(chance->Button(), chance->Point(), chance->Modifiers()));
}

// Turns a press into its action by a fixed order of tests: the first match wins, so moving a test
// changes what overlapping areas do. The caller gets a new action, or null when there is no
// document or zoom, or when the press opened a menu.
TMouseAction* TWaveScene::CreateMouseAction(int button, QPoint point, Qt::KeyboardModifiers modifiers)
{
  if (!m_document || !m_zoom.IsSet())
    return nullptr;
  // Comes before the hit test: StepSelection() has already chosen the edge and the channels, and
  // what lies under its made-up point must not change them.
  if (m_keyboardStepFlags >= 0)
    return new TSelectWaveRangeAction(this, point, m_keyboardStepFlags, true,
                                      TSelectWaveRangeAction::kSelect);
  TWaveHit hit = HitTest(point, modifiers);
  const int tool = m_control->GetMouseTool();
  // The menu is shown from within this call, and the press starts no action.
  if (button == 2) {
    ShowContextMenu(hit, point, modifiers);
    return nullptr;
  }
  // Button 4 acts as a press on an empty part of the marker bar wherever the mouse is, so it
  // slides or zooms by the ruler's mode and never picks up a marker.
  if (button == 4)
    hit = TWaveHit{TWaveHit::kMarkerBar, {}, nullptr, {}};
  const int rulerMode = m_control->GetColorScheme().timeRuler.mode;
  // Only these three modifiers are compared, so others, such as the keypad's, do not spoil a plain
  // Shift.
  const bool shiftAlone =
      (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
  if (hit.flags & TWaveHit::kRangeBits)
    return new TSelectWaveRangeAction(this, point, hit.flags, false, TSelectWaveRangeAction::kZoom);
  if (hit.flags & TWaveHit::kMarkerBar) {
    // Only the glyph moves its marker. A press on the label slides or zooms like the rest of the
    // bar, though sliding is told which marker was pressed.
    if ((hit.flags & TWaveHit::kMarkerGlyph) && hit.marker)
      return new TMoveWaveMarkerAction(this, point, hit.marker);
    if (rulerMode == 2)
      return new TSlideWaveAction(this, point, (hit.flags & TWaveHit::kMarkerLabel) ? hit.marker : nullptr);
    return new TMouseZoomingAction(this, point);
  }
  if (hit.flags & TWaveHit::kTimeRuler)
    return new TMouseZoomingAction(this, point);
  // The pen and play tools come after the rulers, which work alike with every tool, but before the
  // selection tests, so that they also work inside a selection.
  if (tool == TWaveView::kToolPen)
    return new TDrawWaveAction(this, point);
  if (tool == TWaveView::kToolPlay)
    return new TPlayToolAction(this, point, hit.flags);
  // Shift alone falls through to the cursor and range tests below instead of dragging the selected
  // audio. Shift with Control shifts the selection, but only with the time selection tool;
  // otherwise it drags as well.
  if ((hit.flags & TWaveHit::kInsideSelection) && !shiftAlone) {
    const bool shiftAndControl = (modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier);
    if (tool == TWaveView::kToolTimeSelection && shiftAndControl)
      return new TShiftWaveSelection(this, point);
    return new TDragWaveSelectionAction(this, point, hit.flags);
  }
  if (hit.flags & TWaveHit::kCursorLine)
    return new TCursorMouseAction(this, point, hit.flags);
  return new TSelectWaveRangeAction(this, point, hit.flags, false, -1);
}

// Picks the menu by what was hit, the marker first because its glyph or label can lie on the
// marker bar. With Alt held, the marker cases also ask for the markers window. CreateMouseAction()
// has already made sure of a document and a zoom.
void TWaveScene::ShowContextMenu(const TWaveHit& hit, QPoint point, Qt::KeyboardModifiers modifiers)
{
  const bool alt = modifiers & Qt::AltModifier;
  if ((hit.flags & (TWaveHit::kMarkerGlyph | TWaveHit::kMarkerLabel)) && hit.marker) {
    if (alt)
      emit TWaveViewWindowSignaler::Instance().SignalRevealMarkersWindow(0);
    ExecMarkerMenu(this, hit.marker, mapToGlobal(point));
    return;
  }
  if (hit.flags & TWaveHit::kMarkerBar) {
    if (alt)
      emit TWaveViewWindowSignaler::Instance().SignalRevealMarkersWindow(0);
    // The menu's commands insert where the mouse was, not at the cursor.
    QPointer<TWave> document(m_document);
    // A point left of the file's start counts as frame 0, since -1 stands for no menu position.
    // The position is taken back once the signal returns, unless the document was destroyed
    // meanwhile, which the QPointer shows.
    document->SetContextMenuPosition(std::max<frame_t>(0, ColumnToSample(qint64(point.x()))));
    emit TWaveViewWindowSignaler::Instance().SignalShowInsertMarkerMenu(mapToGlobal(point));
    if (document)
      document->SetContextMenuPosition(-1);
    return;
  }
  if (hit.flags & TWaveHit::kTimeRuler) {
    if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
      registry->ExecPopupMenu(this,
                              m_control->IsSecondary() ? "PopupMenuWaveTimeRuler2" : "PopupMenuWaveTimeRuler",
                              mapToGlobal(point));
    return;
  }
  // Everything else, inside or outside a selection, gets the audio menu.
  ExecAudioSelectionMenu(m_control);
}
