/*
 * Handles a press on the time ruler: moving along it places the edit cursor, moving off it up or
 * down zooms around that cursor, and playback may follow as scrubbing. The constructor decides
 * whether the gesture scrubs, and OnStart places the cursor or starts playback. OnMove only notes
 * the wanted playback position in m_pendingScrub; OnTimer sends it on at a limited rate. OnEnd
 * settles the final cursor position and brings playback in line with it. A double click sets
 * m_cancelled, which makes the later steps do nothing.
 */
#include "gui/waveview/TMouseZoomingAction.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/ZoomGestures.h"
#include "model/document/TWave.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

namespace {

constexpr int kMagnetCursor = 16;
// One doubling of the zoom per this many pixels.
constexpr double kPixelsPerDoubling = 20;
// A press held this long counts as the user placing the cursor.
constexpr qint64 kDeliberatePressMs = 500;

// True while any document plays, not only the one in this scene.
bool IsPlaybackRunning()
{
  return GetPlayingDocument() != nullptr;
}

} // namespace

TMouseZoomingAction::TMouseZoomingAction(TWaveScene* scene, QPoint press)
    : TMouseAction(press, 0), m_scene(scene), m_pressZoom(scene->GetZoom().m_samplesPerPixel),
      m_pressed(std::max<frame_t>(0, scene->ColumnToSample(qint64(press.x())))),
      m_guard(std::make_unique<TWaveControlUpdateGuard>(scene->GetControl(), true, false)),
      m_magnetic(scene, true)
{
  m_pressTime.start();
  TWave* document = scene->GetDocument();
  if (document && scene->GetControl()->GetMouseTool() == TWaveView::kToolPlay) {
    // m_playbackStarted keeps OnStart from starting playback a second time.
    m_scrubbing = m_playbackStarted = true;
    // Past the file's end there is nothing to play (a start there would be
    // taken as the file's start).
    if (m_pressed < document->GetLength())
      WarnOfPlaybackRefusal(StartPlayingDocument(*document, true, EPlayKind::kFromHintToEnd, m_pressed, 0));
    // Playback starts at the pressed sample already: scrubbing waits for the
    // pointer to move, its delay counted from here (sending playback to the
    // pressed sample again would play its first moments twice).
    m_lastScrubMove.start();
    QApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
    return;
  }
  QApplication::setOverrideCursor(QCursor(Qt::SizeAllCursor));
  // With the other tools a press joins playback that is already running, unless the preference
  // keeps scrubbing to the play tool.
  if (IsPlaybackRunning() && !WaveViewPreferences().scrubberOnlyForPlayTool) {
    m_scrubbing = true;
    ArmScrubbing();
  }
}

TMouseZoomingAction::~TMouseZoomingAction()
{
  if (m_overrideCursor)
    QApplication::restoreOverrideCursor();
}

void TMouseZoomingAction::ArmScrubbing()
{
  // The pressed sample becomes the first target, so the next timer call moves playback there even
  // if the mouse stays still.
  m_pendingScrub = m_pressed;
}

void TMouseZoomingAction::PlayFrom(frame_t position)
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return;
  WarnOfPlaybackRefusal(StartPlayingDocument(*document, true, EPlayKind::kDefault, position, 0));
}

// Distance 1 gives a factor of 1, so the zoom does not jump as the pointer leaves the ruler; 21
// pixels give 2 and 41 give 4. Positive distances, above the ruler, raise the samples per pixel
// and so zoom out.
double TMouseZoomingAction::ZoomForDistance(double pressZoom, int distance)
{
  if (distance == 0)
    return pressZoom;
  const double factor = std::pow(2.0, (std::abs(distance) - 1) / kPixelsPerDoubling);
  return distance > 0 ? pressZoom * factor : pressZoom / factor;
}

// Counts the rows outside the neutral zone, positive above and negative below. With a zone from 20
// to 40, row 19 gives 1, row 30 gives 0 and row 40 gives -1. In mode 1 the zone begins at the
// widget's top, otherwise below the first ruler row.
int TMouseZoomingAction::DistanceFromRuler(int y) const
{
  const TWaveLayout& layout = m_scene->GetLayout();
  const int mode = m_scene->GetControl()->GetColorScheme().timeRuler.mode;
  const int top = mode == 1 ? 0 : layout.rulerRowHeight;
  const int bottom = layout.rulerHeight; // exclusive
  if (y < top)
    return top - y;
  if (y >= bottom)
    return -(y - (bottom - 1));
  return 0;
}

frame_t TMouseZoomingAction::PositionAt(QPoint point, bool snap)
{
  if (snap && IsSnappingAllowed(*m_scene)) {
    const int band = std::max(0, m_scene->GetLayout().HitTestLane(point));
    const TWaveMagnet* magnet =
        m_scene->GetMagnets().FindMagnet(kMagnetCursor, point.x(), 0, 0, nullptr, band, -1, nullptr);
    // m_magnetic remembers whether it snapped and where; OnEnd reads that back as the release
    // position.
    return m_magnetic.Snap(point, magnet, false, m_scene->rect(), 0, false, nullptr);
  }
  return m_scene->ColumnToSample(qint64(point.x()));
}

void TMouseZoomingAction::OnStart()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return;
  if (ClickCount() != 0) {
    // A double click plays from the edit cursor; the gesture ends there.
    if (!m_playbackStarted)
      PlayFrom(document->GetCursor());
    m_cancelled = true;
    return;
  }
  // Another document is playing: the press switches playback to this one instead of just moving
  // the cursor.
  if (IsPlaybackRunning() && !document->IsBeingPlayed()) {
    if (!m_playbackStarted)
      PlayFrom(m_pressed);
    return;
  }
  document->MoveCursor(m_pressed, true);
  RestartSceneCursorBlink(*m_scene);
}

void TMouseZoomingAction::OnMove()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || !IsDragging() || m_cancelled)
    return;
  TWaveControl* control = m_scene->GetControl();
  control->EnableAutoScroll(true);
  const QPoint point = CurrentPoint();
  const int distance = DistanceFromRuler(point.y());
  if (distance != 0) {
    // Computed from the zoom at the press, not the current one, so returning to the same height
    // gives the same zoom again.
    const double zoom = ClampZoomStep(control->GetScrollableLength(false), m_scene->width(),
                                      ZoomForDistance(m_pressZoom, distance));
    if (zoom != m_scene->GetZoom().m_samplesPerPixel) {
      const frame_t cursor = document->GetCursor();
      // The cursor keeps its column while the zoom changes. If it is scrolled out of view, the
      // nearest edge column is used.
      const qint64 column =
          std::clamp<qint64>(m_scene->SampleToColumn(cursor, TWaveScene::kNoClamp), 0, m_scene->width() - 1);
      control->ZoomAround(cursor, column, false, true, zoom);
    }
  }
  // Shift zooms without moving the cursor or the playback position.
  if (!(Modifiers() & Qt::ShiftModifier)) {
    const frame_t position = PositionAt(point, true);
    document->MoveCursor(position, true);
    m_pendingScrub = position;
    control->ScrollIntoView(position, -1);
  } else {
    RestartSceneCursorBlink(*m_scene);
  }
  if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
    control->OptimizeVerticalZoom();
}

void TMouseZoomingAction::OnTimer()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || !m_scrubbing || m_cancelled || m_pendingScrub < 0)
    return;
  // Limits how often playback jumps. With a delay of 100 ms, moves after 30, 60 and 90 ms end in
  // one jump to the latest position.
  if (m_lastScrubMove.isValid() && m_lastScrubMove.elapsed() < WaveViewPreferences().scrubberDelayMs)
    return;
  if (m_pendingScrub != m_lastScrub) {
    document->MovePlaybackTo(m_pendingScrub);
    m_lastScrubMove.start();
    m_lastScrub = m_pendingScrub;
  }
  m_pendingScrub = -1;
}

// Lets Control act without a mouse move; OnMove covers the key being held during the drag.
bool TMouseZoomingAction::OnKey(QKeyEvent* event)
{
  if (event->key() != Qt::Key_Control || !m_scene)
    return false;
  m_scene->GetControl()->OptimizeVerticalZoom();
  return true;
}

int TMouseZoomingAction::OnEnd()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document || m_cancelled)
    return 1;
  TWaveControl* control = m_scene->GetControl();
  control->DisableAutoScroll();
  // The snap result is read before Stop ends the snapping.
  const bool snapped = m_magnetic.IsSnapped();
  const frame_t snappedAt = m_magnetic.GetPosition();
  m_magnetic.Stop(false);
  QApplication::restoreOverrideCursor();
  // Override cursors form a stack, so a second restore in the destructor would remove one set by
  // someone else.
  m_overrideCursor = false;
  // A drag released off the ruler was a zoom, so the cursor stays where the last move put it.
  if (IsDragging() && DistanceFromRuler(CurrentPoint().y()) != 0)
    return 1;
  const frame_t position = snapped ? snappedAt : m_scene->ColumnToSample(qint64(CurrentPoint().x()));
  document->MoveCursor(position, true);
  control->ScrollIntoView(position, -1);
  if (IsPlaybackRunning() && (!m_scrubbing || IsDragging())) {
    // Playback stops, and the cursor goes to the last position scrubbed to, which replaces the
    // release position set above.
    if (WaveViewPreferences().stopAfterPlaybackScrub && m_lastScrub >= 0) {
      StopPlayingDocument();
      document->MoveCursor(m_lastScrub, true);
    } else if (position != m_lastScrub) {
      // Reached only if playback has not already been sent to this position, which would play its
      // first moments again.
      PlayFrom(position);
      document->SetCursorMovedByUser(m_pressTime.elapsed() >= kDeliberatePressMs);
      m_scrubbing = true;
      m_pendingScrub = -1;
    }
  }
  return ClickCount() == 0 && !IsDragging() ? 0 : 1;
}
