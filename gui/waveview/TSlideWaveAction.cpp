/*
 * Scrolls the view by the distance between the press and the pointer, always counted from the
 * first visible sample at the press.
 */
#include "gui/waveview/TSlideWaveAction.h"

#include "gui/waveview/TMoveWaveMarkerAction.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"

#include <cstdlib>

TSlideWaveAction::TSlideWaveAction(TWaveScene* scene, QPoint press, TMarker* marker)
    : TMouseAction(press, 0), m_scene(scene), m_marker(marker), m_firstAtPress(scene->GetFirstVisible())
{
}

int TSlideWaveAction::OnEnd()
{
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  // The marker can leave the sequence while the button is down, so membership is checked before
  // the pointer is used.
  if (!m_marker || !document || !document->GetMarkerSequence()->Contains(m_marker))
    return 1;
  if (ClickCount() == 0)
    return 0;
  if (Modifiers() & Qt::ControlModifier)
    emit document->ViewRequests().SignalMarkerCommentRequest(m_marker);
  else
    RenameMarkerAtMouse(m_scene, m_marker);
  return 1;
}

void TSlideWaveAction::OnMove()
{
  if (!m_scene)
    return;
  const int dx = CurrentPoint().x() - PressPoint().x();
  // Rounded up, so a small drag already scrolls: at 4 pixels per sample, 5 pixels give 2 samples.
  const frame_t n = std::max<frame_t>(0, m_scene->GetZoom().PixelToSampleCeil(std::abs(dx)));
  const frame_t first = dx > 0 ? m_firstAtPress - n : m_firstAtPress + n;
  m_scene->GetControl()->ScrollToPosition(std::max<frame_t>(0, first), true);
}
