/*
 * Turns a drag that starts on the time ruler into cursor moves and zooming. Each move reads the
 * pointer twice: its vertical distance from the ruler band gives the zoom, its column gives the
 * edit cursor. The zoom is worked out from the value at the press and not from the last one, so
 * going back to a distance goes back to its zoom. The scene may disappear during the gesture, so
 * the handlers test the pointer to it first.
 */
#include "wave/view/TMouseZoomingAction.h"

#include "wave/TWave.h"
#include "wave/view/TWaveColorScheme.h"
#include "wave/view/TWaveControl.h"
#include "wave/view/TWaveScene.h"
#include "wave/view/ZoomGestures.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

namespace {

constexpr int kMagnetCursor = 16;
// One doubling of the zoom per this many pixels.
constexpr double kPixelsPerDoubling = 20;

} // namespace

// The zoom and the frame under the pointer are taken at the press, because a later zoom or scroll
// changes which frame a column stands for.
TMouseZoomingAction::TMouseZoomingAction(TWaveScene* scene, QPoint press)
    : TMouseAction(press, 0), m_scene(scene), m_pressZoom(scene->GetZoom().m_samplesPerPixel),
      m_pressed(scene->ColumnToSample(qint64(press.x()))),
      m_guard(std::make_unique<TWaveControlUpdateGuard>(scene->GetControl(), true, false)),
      m_magnetic(scene, true)
{
  QApplication::setOverrideCursor(QCursor(Qt::SizeAllCursor));
}

TMouseZoomingAction::~TMouseZoomingAction()
{
  // Qt stacks override cursors, so each one set must be restored just once. OnEnd clears the flag
  // when it has done so; this covers a gesture that ends without it.
  if (m_overrideCursor)
    QApplication::restoreOverrideCursor();
}

double TMouseZoomingAction::ZoomForDistance(double pressZoom, int distance)
{
  if (distance == 0)
    return pressZoom;
  // The first pixel gives 2^0 = 1, so the zoom starts without a jump. At 21 pixels the factor is
  // 2^(20/20) = 2: a press zoom of 100 becomes 200 above the ruler and 50 below it.
  const double factor = std::pow(2.0, (std::abs(distance) - 1) / kPixelsPerDoubling);
  return distance > 0 ? pressZoom * factor : pressZoom / factor;
}

int TMouseZoomingAction::DistanceFromRuler(int y) const
{
  const TWaveLayout& layout = m_scene->GetLayout();
  const int mode = m_scene->GetControl()->GetColorScheme().timeRuler.mode;
  const int top = mode == 1 ? 0 : layout.rulerRowHeight;
  const int bottom = layout.rulerHeight; // exclusive
  // With a band from 20 to 50, y = 17 gives 3, y = 49 still gives 0 and y = 50 gives -1.
  if (y < top)
    return top - y;
  if (y >= bottom)
    return -(y - (bottom - 1));
  return 0;
}

frame_t TMouseZoomingAction::PositionAt(QPoint point, bool snap)
{
  // Snapping goes through m_magnetic, which lets OnEnd ask later whether the pointer had snapped
  // and where.
  if (snap && IsSnappingAllowed(*m_scene)) {
    const int band = std::max(0, m_scene->GetLayout().HitTestLane(point));
    const TWaveMagnet* magnet =
        m_scene->GetMagnets().FindMagnet(kMagnetCursor, point.x(), 0, 0, nullptr, band, -1, nullptr);
    return m_magnetic.Snap(point, magnet, false, m_scene->rect(), 0, false, nullptr);
  }
  return m_scene->ColumnToSample(qint64(point.x()));
}

void TMouseZoomingAction::OnStart()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || ClickCount() != 0)
    return;
  document->MoveCursor(m_pressed, true);
  RestartSceneCursorBlink(*m_scene);
}

void TMouseZoomingAction::OnMove()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || !IsDragging())
    return;
  TWaveControl* control = m_scene->GetControl();
  control->EnableAutoScroll(true);
  const QPoint point = CurrentPoint();
  const int distance = DistanceFromRuler(point.y());
  if (distance != 0) {
    const double zoom = ClampZoomStep(control->GetScrollableLength(false), m_scene->width(),
                                      ZoomForDistance(m_pressZoom, distance));
    if (zoom != m_scene->GetZoom().m_samplesPerPixel) {
      const frame_t cursor = document->GetCursor();
      // A cursor outside the view is anchored at the nearer edge: column 950 in a scene 800 wide
      // becomes 799.
      const qint64 column =
          std::clamp<qint64>(m_scene->SampleToColumn(cursor, TWaveScene::kNoClamp), 0, m_scene->width() - 1);
      control->ZoomAround(cursor, column, false, true, zoom);
    }
  }
  // Shift leaves the cursor at its frame, so the drag only zooms. Without it the position is
  // looked up after the zoom, since the frame under a column depends on it.
  if (!(Modifiers() & Qt::ShiftModifier)) {
    const frame_t position = PositionAt(point, true);
    document->MoveCursor(position, true);
    control->ScrollIntoView(position, -1);
  } else {
    RestartSceneCursorBlink(*m_scene);
  }
  if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
    control->OptimizeVerticalZoom();
}

bool TMouseZoomingAction::OnKey(QKeyEvent* event)
{
  // Control takes effect as soon as it is pressed, without waiting for the next mouse move.
  if (event->key() != Qt::Key_Control || !m_scene)
    return false;
  m_scene->GetControl()->OptimizeVerticalZoom();
  return true;
}

int TMouseZoomingAction::OnEnd()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return 1;
  TWaveControl* control = m_scene->GetControl();
  control->DisableAutoScroll();
  // The snap is read before Stop, so the result does not depend on what stopping does to it.
  const bool snapped = m_magnetic.IsSnapped();
  const frame_t snappedAt = m_magnetic.GetPosition();
  m_magnetic.Stop(false);
  QApplication::restoreOverrideCursor();
  m_overrideCursor = false;
  // A drag released beyond the band was a zoom: the cursor stays where the last move left it.
  if (IsDragging() && DistanceFromRuler(CurrentPoint().y()) != 0)
    return 1;
  const frame_t position = snapped ? snappedAt : m_scene->ColumnToSample(qint64(CurrentPoint().x()));
  document->MoveCursor(position, true);
  control->ScrollIntoView(position, -1);
  return ClickCount() == 0 && !IsDragging() ? 0 : 1;
}
