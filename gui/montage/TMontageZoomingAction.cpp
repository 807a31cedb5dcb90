#include "gui/montage/TMontageZoomingAction.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "gui/viewbase/TAbstractMagnetArray.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QGuiApplication>

#include <cmath>

namespace {

// Every this many pixels away from the ruler the zoom doubles or halves.
constexpr double kPixelsPerDoubling = 20;
TMontageView* ViewOf(TMontage* montage)
{
  return montage ? qobject_cast<TMontageView*>(montage->GetAttachedView()) : nullptr;
}

} // namespace

TMontageZoomingAction::TMontageZoomingAction(TTrackArea* area, QPoint press)
    : TMouseAction(press, 0), TMagneticAction(area, false, false), m_area(area),
      m_montage(area->GetMontage()), m_pressZoom(area->GetZoom().m_samplesPerPixel)
{
  // The whole gesture is one view undo step.
  if (TMontageView* view = ViewOf(m_montage))
    m_guard = std::make_unique<TMontageView::UpdateGuard>(view, true, false);
  QGuiApplication::setOverrideCursor(Qt::SizeAllCursor);
  m_overrideCursor = true;
  m_pressTime.start();
}

TMontageZoomingAction::~TMontageZoomingAction()
{
  RestoreCursor();
}

double TMontageZoomingAction::ZoomForY(double z0, int y, int markerBandHeight, int rowsTop)
{
  if (y < markerBandHeight)
    return z0 * std::exp2((markerBandHeight - y - 1) / kPixelsPerDoubling);
  if (y > rowsTop)
    return z0 / std::exp2((y - rowsTop - 1) / kPixelsPerDoubling);
  return z0;
}

void TMontageZoomingAction::RestoreCursor()
{
  if (m_overrideCursor)
    QGuiApplication::restoreOverrideCursor();
  m_overrideCursor = false;
}

void TMontageZoomingAction::PlayFrom(frame_t position)
{
  WarnOfPlaybackRefusal(
      StartPlayingDocument(*m_montage, true, EPlayKind::kFromHintToEnd, std::max<frame_t>(0, position), 0));
  m_playbackStarted = true;
}

void TMontageZoomingAction::PlaceCursor(frame_t position)
{
  m_montage->SetCursorPosition(std::max<frame_t>(0, position), true);
  if (TMontageView* view = ViewOf(m_montage))
    view->RestartCursorBlink(true);
}

void TMontageZoomingAction::OnStart()
{
  if (!m_area || !m_montage)
    return;
  if (ClickCount() == 1 && !m_playbackStarted) {
    // A double click plays from the edit cursor and ends the gesture.
    PlayFrom(m_montage->GetCursor());
    m_cancelled = true;
    RestoreCursor();
    return;
  }
  const frame_t pressed = std::max<frame_t>(0, m_area->XToFrame(PressPoint().x()));
  // While another document plays, this montage plays from the press.
  if (ClickCount() == 0 && GetPlayingDocument() && GetPlayingDocument() != m_montage && !m_playbackStarted)
    PlayFrom(pressed);
  PlaceCursor(pressed);
}

void TMontageZoomingAction::OnMove()
{
  if (m_cancelled || !m_area || !m_montage)
    return;
  // The time scrolls on while the pointer is held beside the area.
  m_area->StartAutoScroll();
  const QPoint point = CurrentPoint();
  const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  const double wanted =
      ZoomForY(m_pressZoom, point.y(), m_area->MarkerBandHeight(), m_area->GetLayout()->top);
  if (wanted != m_area->GetZoom().m_samplesPerPixel) {
    // The anchor keeps its column: the edit cursor with Shift, else the
    // time under the pointer.
    const frame_t anchor = shift ? m_montage->GetCursor() : std::max<frame_t>(0, m_area->XToFrame(point.x()));
    const int column = int(std::clamp<qint64>(m_area->FrameToX(anchor), 0, std::max(0, m_area->width() - 1)));
    m_area->SetZoom(anchor, column, wanted);
  }
  if (shift)
    return;
  // The cursor follows the pointer, caught by the magnets unless a pixel
  // holds less than half a sample and the preference says no.
  frame_t position = std::max<frame_t>(0, m_area->XToFrame(point.x()));
  if (!(WaveViewPreferences().noSnapIfHyperZoom && m_area->GetZoom().m_samplesPerPixel < 0.5)) {
    const TMagnetHit hit =
        m_area->Magnets().FindMagnet(TAbstractMagnetArray::kCursor, point.x(), nullptr, -1, -1);
    position = Show(point, hit.magnet, 0);
  }
  PlaceCursor(position);
}

int TMontageZoomingAction::OnEnd()
{
  if (m_area)
    m_area->StopAutoScroll();
  Clear();
  RestoreCursor();
  if (m_playbackStarted || !m_area || !m_montage)
    return 1;
  if (!IsDragging()) {
    const frame_t position = std::max<frame_t>(0, m_area->XToFrame(CurrentPoint().x()));
    PlaceCursor(position);
    if (GetPlayingDocument() && !m_playbackStarted) {
      PlayFrom(position);
      // The view may have gone with the playback's start.
      if (!m_area)
        return 1;
      m_montage->SetCursorMovedByUser(m_pressTime.elapsed() >= kDeliberatePressMs);
    }
  }
  if (ClickCount() == 1)
    return 1;
  if (IsDragging() && m_guard)
    m_guard->End();
  return 0;
}
