/*
 * Moves the document's cursor along with a mouse drag. The constructor notes the channels and sets
 * an override cursor, each OnMove works out position and channels anew, and OnEnd stops the
 * scrolling and snapping and takes the override back.
 */
#include "gui/waveview/TCursorMouseAction.h"

#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/document/TWave.h"

#include <QApplication>

namespace {
constexpr int kMagnetCursor = 16;
}

TCursorMouseAction::TCursorMouseAction(TWaveScene* scene, QPoint press, int hitFlags)
    : TMouseAction(press, 0), m_scene(scene), m_pressChannels(EditMaskFromHit(*scene, hitFlags)),
      m_magnetic(scene, true)
{
  // The channels from the hit count only without a document.
  if (const TWave* document = scene->GetDocument())
    m_pressChannels = document->GetSelectedChannels();
  QApplication::setOverrideCursor(QCursor(Qt::SizeHorCursor));
}

TCursorMouseAction::~TCursorMouseAction()
{
  if (m_overrideCursor)
    QApplication::restoreOverrideCursor();
}

void TCursorMouseAction::OnMove()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  if (!document)
    return;
  m_scene->GetControl()->EnableAutoScroll(true);
  const QPoint point = CurrentPoint();
  const int band = m_scene->GetLayout().HitTestLane(point);
  frame_t position;
  if (IsSnappingAllowed(*m_scene)) {
    // Outside the lanes the band is negative, and the search falls back to lane 0.
    const TWaveMagnet* magnet = m_scene->GetMagnets().FindMagnet(kMagnetCursor, point.x(), 0, 0, nullptr,
                                                                 std::max(0, band), -1, nullptr);
    position = m_magnetic.Snap(point, magnet, false, m_scene->rect(), 0, false, nullptr);
  } else {
    position = m_scene->ColumnToSample(qint64(point.x()));
  }
  quint64 channels = m_pressChannels;
  // A forced stereo selection wins over the lane under the mouse; outside the lanes the channels
  // of the press stay.
  if (document->HasSelection() && WaveViewPreferences().forceStereoSelection)
    channels = document->GetSelectedChannels();
  else if (band >= 0)
    channels = EditMaskFromHit(*m_scene, m_scene->HitTest(point, Modifiers()).flags);
  document->SetCursor(channels, position, false, true);
  RestartSceneCursorBlink(*m_scene);
}

int TCursorMouseAction::OnEnd()
{
  if (m_scene)
    m_scene->GetControl()->DisableAutoScroll();
  m_magnetic.Stop(false);
  // Qt stacks override cursors, so the one set must be restored exactly once; clearing the flag
  // keeps the destructor from doing it again.
  QApplication::restoreOverrideCursor();
  m_overrideCursor = false;
  return 1;
}
