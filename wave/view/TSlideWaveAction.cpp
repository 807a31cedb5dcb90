/*
 * Scrolls the scene while the pointer is dragged sideways, working from the first visible sample
 * stored at the press.
 */
#include "wave/view/TSlideWaveAction.h"

#include "wave/view/TWaveControl.h"
#include "wave/view/TWaveScene.h"

#include <cstdlib>

TSlideWaveAction::TSlideWaveAction(TWaveScene* scene, QPoint press)
    : TMouseAction(press, 0), m_scene(scene), m_firstAtPress(scene->GetFirstVisible())
{
}

void TSlideWaveAction::OnMove()
{
  if (!m_scene)
    return;
  const int dx = CurrentPoint().x() - PressPoint().x();
  // Measured from the press, not the last move, so rounding never adds up. The distance is
  // converted unsigned, so both directions round alike.
  const frame_t n = std::max<frame_t>(0, m_scene->GetZoom().PixelToSampleCeil(std::abs(dx)));
  const frame_t first = dx > 0 ? m_firstAtPress - n : m_firstAtPress + n;
  m_scene->GetControl()->ScrollToPosition(std::max<frame_t>(0, first), true);
}
