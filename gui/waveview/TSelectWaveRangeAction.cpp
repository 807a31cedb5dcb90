/*
 * Turns a mouse drag into a sample selection or a zoom band, by the mode fixed in the constructor.
 * When selecting, OnStart handles the press, OnStartDrag fixes the anchor that stays put, and each
 * OnMove spans the range from the anchor to the pointer. The document's cursor is kept at the
 * moving edge and read back by the next move to tell the direction. When zooming, moves shape a
 * band in scene columns, which ApplyZoomBand converts to samples for the main control. OnEnd does
 * the final snapping, cursor placing and clean-up.
 */
#include "gui/waveview/TSelectWaveRangeAction.h"

#include "gui/viewbase/TAutoReplaySignaler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TWave.h"
#include "model/document/TWaveZeroCrossing.h"
#include "model/document/WaveEditorPreferences.h"

#include <QRubberBand>

#include <algorithm>

namespace {

constexpr int kMagnetSelectionEnd = 4;
constexpr int kMagnetSelectionStart = 8;
// How far beside the scene the zoom band still follows the pointer.
constexpr int kBandReach = 100;
// A band this narrow made this quickly on the overview is a click.
constexpr int kClickBandWidth = 9;
constexpr int kClickMs = 199;

// A secondary control answers its partner, any other control itself; callers check the result for
// null before using it.
TWaveControl* MainControlOf(TWaveScene& scene)
{
  TWaveControl* control = scene.GetControl();
  return control->IsSecondary() ? control->GetPartnerControl() : control;
}

} // namespace

TSelectWaveRangeAction::TSelectWaveRangeAction(TWaveScene* scene, QPoint press, int hitFlags,
                                               bool keyboardCreated, int mode)
    : TMouseAction(press, (hitFlags & TWaveHit::kEdgeBits) || keyboardCreated ? 0 : -1), m_scene(scene),
      m_flags(hitFlags),
      m_mode(mode >= 0 ? mode
                       : (scene->GetControl()->GetMouseTool() == TWaveView::kToolZoom ? kZoom : kSelect)),
      m_keyboardCreated(keyboardCreated), m_magnetic(scene, true),
      m_replayScope(BeginAutoReplay(kSelectionEditAnchors, kSelectionEditRanges))
{
  // ApplyZoomBand measures from here to tell a quick click from a band.
  m_pressTime.start();
  const TWave* document = scene->GetDocument();
  m_hadSelection = document && document->HasSelection();
  // Kept so that OnEnd hands the selection to the loop only when the gesture really changed it.
  if (document)
    m_selectionAtPress = document->GetSelection();
  if (TWaveView* view = scene->GetControl()->GetView())
    view->SetTemporaryTool(m_mode);
  if (TWaveControl* main = MainControlOf(*scene)) {
    const TWaveScene* mainScene = main->GetScene();
    m_mainRangeAtPress = mainScene->GetVisibleRange();
    // The main control's visible range in this scene's columns. Drags of the range or its edges
    // are worked out from this rectangle, so it is taken once, before the range begins to move.
    if (hitFlags & TWaveHit::kRangeBits)
      m_pressRect =
          QRect(QPoint(int(scene->SampleToColumn(m_mainRangeAtPress.first, TWaveScene::kClampWide)), 0),
                QPoint(int(scene->SampleToLastColumn(m_mainRangeAtPress.last, TWaveScene::kClampWide)),
                       scene->height() - 1));
  }
}

// Undoes the temporary tool set by the constructor and removes the snap mark, unless the scene was
// destroyed first.
TSelectWaveRangeAction::~TSelectWaveRangeAction()
{
  TWaveScene* scene = Scene();
  if (!scene)
    return;
  if (TWaveView* view = scene->GetControl()->GetView())
    view->SetTemporaryTool(-1);
  scene->SetSnapIndicator(0, 0);
  scene->update();
}

void TSelectWaveRangeAction::OnStart()
{
  TWaveScene* scene = Scene();
  if (!scene)
    return;
  TWave* document = scene->GetDocument();
  if (m_mode != kSelect || !document)
    return;
  const quint64 mask = EditMaskFromHit(*scene, m_flags);
  const frame_t pressed = scene->ColumnToSample(qint64(PressPoint().x()));
  // A count of 1 selects the marker range around the press; with Shift it is joined to the
  // selection, so 100..200 and a range 300..400 give 100..400. The joined range becomes
  // m_firstRange, below which a following drag cannot shrink the selection.
  if (ClickCount() == 1) {
    TFrameRange range = MarkerRangeAround(*document, pressed);
    if (!range.IsEmpty()) {
      if ((Modifiers() & Qt::ShiftModifier) && document->HasSelection()) {
        range.first = std::min(range.first, document->GetSelectionStart());
        range.last = std::max(range.last, document->GetSelectionEnd());
      }
      document->SetSelection(range.first, range.last, mask, true, true);
      m_markerRange = true;
      m_firstRange = range;
    }
    return;
  }
  if (ClickCount() >= 2) {
    document->SetSelection(0, document->GetLength() - 1, mask, true, true);
    return;
  }
  if (m_flags & TWaveHit::kEdgeBits) {
    if (document->HasSelection()) {
      // The distance from the pointer to the edge grabbed, added back on every move so the edge
      // does not jump to the pointer. An edge at column 120 pressed at 117 gives 3.
      const qint64 edge =
          (m_flags & TWaveHit::kSelectionStartEdge)
              ? scene->SampleToColumn(document->GetSelectionStart(), TWaveScene::kClampWide)
              : scene->SampleToLastColumn(document->GetSelectionEnd(), TWaveScene::kClampWide);
      m_grabOffset = int(edge) - PressPoint().x();
    }
    return;
  }
  // Shift extends the selection at the press itself, without waiting for movement. Dragging has to
  // begin first, since OnMove does nothing outside a drag.
  if (Modifiers() & Qt::ShiftModifier) {
    StartDraggingNow();
    OnMove();
    return;
  }
  document->ClearSelection(true, true);
  // The old selection is gone, so OnEnd treats a drag from here as a new one and snaps both of its
  // edges to zero crossings.
  m_hadSelection = false;
  document->SetCursor(mask, pressed, false, true);
  RestartSceneCursorBlink(*scene);
}

void TSelectWaveRangeAction::OnStartDrag()
{
  TWaveScene* scene = Scene();
  // A marker range needs no anchor: MoveSelection grows it from m_firstRange.
  if (!scene || m_mode != kSelect || !scene->GetDocument() || m_markerRange)
    return;
  const TWave* document = scene->GetDocument();
  const bool selected = document->HasSelection();
  const frame_t start = document->GetSelectionStart(), end = document->GetSelectionEnd();
  const frame_t pressed = scene->ColumnToSample(qint64(PressPoint().x()));
  // The anchor is a boundary, not a selected sample: for a range growing left it is one past the
  // last sample. With 100..199 selected, grabbing the start gives anchor 200 and grabbing the end
  // gives anchor 100.
  if (m_flags & TWaveHit::kEdgeBits) {
    if (!selected) {
      m_anchor = document->GetCursor();
    } else if (m_flags & TWaveHit::kSelectionStartEdge) {
      m_anchor = end + 1;
      m_extendsLeft = true;
    } else {
      m_anchor = start;
      m_extendsLeft = false;
    }
  } else if (Modifiers() & Qt::ShiftModifier) {
    if (!selected) {
      m_anchor = document->GetCursor();
      m_extendsLeft = pressed < m_anchor;
    } else {
      // The edge nearer the press moves and the other is the anchor. With 100..200 selected the
      // middle is 150, so a press at 120 moves the start and anchors at 201.
      m_extendsLeft = pressed < (start + end) / 2;
      m_anchor = m_extendsLeft ? end + 1 : start;
    }
  } else {
    m_extendsLeft = CurrentPoint().x() < PressPoint().x();
    m_anchor = m_extendsLeft ? scene->ColumnToLastSampleOf(qint64(PressPoint().x()))
                             : scene->ColumnToSample(qint64(PressPoint().x()));
  }
  scene->GetControl()->EnableAutoScroll(false);
}

void TSelectWaveRangeAction::OnMove()
{
  if (!IsDragging() || !Scene())
    return;
  if (m_mode == kZoom)
    MoveZoomBand();
  else
    MoveSelection();
}

void TSelectWaveRangeAction::MoveSelection()
{
  TWaveScene* scene = Scene();
  TWave* document = scene->GetDocument();
  if (!document)
    return;
  const QPoint point = CurrentPoint();
  const TWaveHit hit = scene->HitTest(point, Modifiers());
  // The low four bits follow the band under the pointer, so the channel mask can change during the
  // drag; the higher bits keep what was grabbed at the press.
  if (hit.flags & TWaveHit::kChannelBits)
    m_flags = (m_flags & ~0xf) | (hit.flags & 0xf);
  const quint64 mask = EditMaskFromHit(*scene, m_flags);
  // Whole marker ranges are joined: starting in 100..199 and pointing into 300..399 selects
  // 100..399.
  if (m_markerRange) {
    const TFrameRange here = MarkerRangeAround(*document, scene->ColumnToSample(qint64(point.x())));
    const frame_t first = std::min(here.first, m_firstRange.first);
    const frame_t last = std::max(here.last, m_firstRange.last);
    if (last >= first)
      document->SetSelection(first, last, mask, true, true);
    return;
  }
  const int column = point.x() + m_grabOffset;
  const bool selected = document->HasSelection();
  if (selected) {
    const frame_t cursor = document->GetCursor();
    const frame_t start = document->GetSelectionStart(), end = document->GetSelectionEnd();
    // The cursor was left at the moving edge by the previous move, so it tells the direction. With
    // 100..199 selected, cursor 100 means left and 200 means right; anywhere else, the half it
    // lies in decides.
    m_extendsLeft = cursor == start || (cursor != end + 1 && cursor < (start + end) / 2);
  }
  const int band = std::max(0, scene->GetLayout().HitTestLane(point));
  const bool lastSample = m_extendsLeft;
  frame_t u;
  if (IsSnappingAllowed(*scene)) {
    const TWaveMagnet* magnet =
        scene->GetMagnets().FindMagnet(m_extendsLeft ? kMagnetSelectionStart : kMagnetSelectionEnd, column, 0,
                                       0, nullptr, band, -1, nullptr);
    u = m_magnetic.Snap(QPoint(column, point.y()), magnet, lastSample, scene->rect(),
                        m_keyboardCreated ? 1000 : 0, true, nullptr);
  } else {
    u = lastSample ? scene->ColumnToLastSampleOf(qint64(column)) : scene->ColumnToSample(qint64(column));
  }
  const frame_t v = m_anchor;
  // Pointer and anchor meet, so nothing is left between them: the selection becomes a cursor
  // there.
  if (selected && u == v) {
    document->ClearSelection(true, true);
    if (u >= 0)
      document->SetCursor(mask, u, false, true);
    return;
  }
  TFrameRange range;
  // Passing the anchor turns the direction over. Here u was resolved as a last sample, so it is
  // included: anchor 200 and u 250 give 200..250. In the ordinary rightward case below u is one
  // past the end, and anchor 100 with u 150 gives 100..149.
  if (m_extendsLeft) {
    if (u > v) {
      m_extendsLeft = false;
      range = {v, u};
    } else {
      range = {u, v - 1};
    }
  } else if (u < v) {
    m_extendsLeft = true;
    range = {u, v - 1};
  } else {
    range = {v, u - 1};
  }
  if (range.IsEmpty()) {
    document->ClearSelection(true, true);
    if (u >= 0)
      document->SetCursor(mask, u, false, true);
    return;
  }
  const frame_t last = document->GetLength() - 1;
  range.last = std::min(range.last, last);
  document->SetSelection(range.first, range.last, mask, true, true);
  // This must stay at the moving edge, one past the last sample when growing right, because the
  // next move reads its direction from it.
  document->SetCursor(mask, m_extendsLeft ? range.first : range.last + 1, false, true);
  HandSelectionToLoop(*document, m_replayScope.get());
}

void TSelectWaveRangeAction::MoveZoomBand()
{
  TWaveScene* scene = Scene();
  const int x = CurrentPoint().x();
  if (m_flags & TWaveHit::kRangeBits) {
    const int dx = x - PressPoint().x();
    // Each move starts again from the rectangle at the press and adds the whole distance, so steps
    // do not add up errors and clamping at the left border is undone when the pointer returns.
    QRect band = m_pressRect;
    if (m_flags & TWaveHit::kRangeBody) {
      band.translate(dx, 0);
      if (band.left() < 0)
        band.moveLeft(0);
    } else if (m_flags & TWaveHit::kRangeLeftEdge) {
      band.setLeft(band.left() + dx);
    } else {
      band.setRight(band.right() + dx);
    }
    // An edge dragged past the opposite one turns the rectangle over; ApplyZoomBand detects that
    // by comparing positions.
    m_zoomBand = band.normalized();
  } else {
    const int top = scene->GetControl()->IsSecondary() ? 0 : scene->GetLayout().top;
    m_zoomBand = QRect(QPoint(PressPoint().x(), top), QPoint(x, scene->height() - 1)).normalized();
  }
  const bool near = x >= -kBandReach && x < scene->width() + kBandReach;
  ShowBand(near);
  const TWaveView* view = scene->GetControl()->GetView();
  // On the secondary control the main view follows the band during the drag; otherwise the band is
  // applied only at the release.
  if (near && scene->GetControl()->IsSecondary() && !(view && view->IsPaintingSuspended()))
    ApplyZoomBand();
}

void TSelectWaveRangeAction::ShowBand(bool shown)
{
  TWaveScene* scene = Scene();
  // OnEnd reads this flag: a band hidden because the pointer went too far away is not applied at
  // the release.
  m_bandVisible = shown;
  if (!shown) {
    if (m_rubberBand)
      m_rubberBand->hide();
    return;
  }
  if (!m_rubberBand)
    m_rubberBand = std::make_unique<QRubberBand>(QRubberBand::Rectangle, scene);
  m_rubberBand->setGeometry(m_zoomBand.intersected(scene->rect()));
  m_rubberBand->show();
}

void TSelectWaveRangeAction::ApplyZoomBand()
{
  TWaveScene* scene = Scene();
  TWaveControl* main = MainControlOf(*scene);
  if (!main)
    return;
  const int a = m_zoomBand.left();
  const int b = m_zoomBand.right() + 1;
  frame_t start = scene->ColumnToSample(qint64(a));
  frame_t end = scene->ColumnToLastSampleOf(qint64(b - 1));
  if (m_flags & TWaveHit::kRangeBody) {
    // The length comes from the samples at the press, not from the band's columns, so moving the
    // range never changes the zoom: 1000..1999 moved to start at 1500 ends at 2499.
    end = start + (m_mainRangeAtPress.last - m_mainRangeAtPress.first);
  } else if (m_flags & TWaveHit::kRangeLeftEdge) {
    // The edge not grabbed keeps its place; past it the band turned over.
    if (m_zoomBand.left() == m_pressRect.left() + (CurrentPoint().x() - PressPoint().x()))
      end = m_mainRangeAtPress.last;
    else
      start = m_mainRangeAtPress.last;
  } else if (m_flags & TWaveHit::kRangeRightEdge) {
    if (m_zoomBand.right() == m_pressRect.right() + (CurrentPoint().x() - PressPoint().x()))
      start = m_mainRangeAtPress.first;
    else
      end = m_mainRangeAtPress.first;
  }
  if (end < start)
    return;
  if (!m_bandApplied && std::abs(b + 1 - a) <= 1)
    return;
  // The time runs from the press, so a band 6 columns wide is ignored after 120 ms and applied
  // after 300 ms. A narrow range being dragged is held back for the same time.
  if (scene->GetControl()->IsSecondary() && b - a <= kClickBandWidth && m_pressTime.elapsed() <= kClickMs)
    return;
  m_bandApplied = true;
  // The band stands in for the range indicator until OnEnd shows it again.
  scene->SetRangeIndicatorShown(false);
  main->SetVisibleRange({start, end}, 0, false, false);
}

int TSelectWaveRangeAction::OnEnd()
{
  TWaveScene* scene = Scene();
  if (!scene)
    return 0;
  TWave* document = scene->GetDocument();
  TWaveControl* control = scene->GetControl();
  if (m_replayScope && !IsDragging() && ClickCount() == 0)
    m_replayScope->Stop();
  if (m_mode == kZoom) {
    // Without a visible band nothing more is applied, but ranges already applied by earlier moves
    // on the secondary control remain.
    if (m_bandVisible)
      ApplyZoomBand();
    ShowBand(false);
    scene->SetRangeIndicatorShown(true);
    scene->update();
    // A plain click on the secondary control outside the range marks the column and scrolls the
    // main control to its sample.
    if (control->IsSecondary() && !(m_flags & TWaveHit::kRangeBits) && !IsDragging() && ClickCount() == 0) {
      const int x = PressPoint().x();
      scene->SetSnapIndicator(x, 3);
      scene->repaint();
      if (TWaveControl* main = MainControlOf(*scene))
        main->ScrollToPositionClamped(scene->ColumnToSample(qint64(x)), true);
    }
    return 0;
  }
  if (document && IsDragging() && !m_markerRange && document->HasSelection()) {
    control->DisableAutoScroll();
    // A magnet's hold takes precedence over zero crossings. An extended selection has only its
    // moved side snapped, a new one both. This comes before the comparison and cursor placing
    // below, which need the final edges.
    if (WaveEditorPreferences().snapToZeroCrossing && IsSnappingAllowed(*scene) && !m_magnetic.IsSnapped()) {
      if (m_hadSelection)
        TWaveZeroCrossing::SnapSelectionToZeroCrossings(*document, m_extendsLeft, !m_extendsLeft, 0);
      else
        TWaveZeroCrossing::SnapSelectionToZeroCrossings(*document, true, true, 0);
    }
    if (document->GetSelection() != m_selectionAtPress)
      HandSelectionToLoop(*document, m_replayScope.get());
    if ((!document->IsPlaying() || m_keyboardCreated) && document->HasSelection()) {
      const frame_t position =
          m_extendsLeft ? document->GetSelectionStart() : document->GetSelectionEnd() + 1;
      document->SetCursor(EditMaskFromHit(*scene, m_flags), position, false, true);
      RestartSceneCursorBlink(*scene);
    }
  } else if (document && !IsDragging() && document->HasSelection() && (m_flags & TWaveHit::kEdgeBits)) {
    const frame_t position = (m_flags & TWaveHit::kSelectionStartEdge) ? document->GetSelectionStart()
                                                                       : document->GetSelectionEnd() + 1;
    document->MoveCursor(position, true);
    RestartSceneCursorBlink(*scene);
  } else if (IsDragging()) {
    control->DisableAutoScroll();
  }
  // Stopped last, since the zero crossing test above still asks whether the magnet holds.
  m_magnetic.Stop(m_keyboardCreated);
  return ClickCount() >= 2 ? 1 : 0;
}
