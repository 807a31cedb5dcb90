/*
 * Passes each repaint of a clip move on to the track area, as long as that area exists.
 */
#include "gui/montage/TClipMover.h"

#include "gui/montage/TTrackArea.h"

TClipMover::TClipMover(TTrackArea* area, TClip& lead, ERippleMode ripple, const TOptions& options)
    : TClipMoveSession(lead, ripple, options), m_area(area)
{
}

TClipMover::~TClipMover()
{
  // Done here, while a virtual call still reaches this class's Repaint.
  RestoreIfDropped();
}

void TClipMover::Repaint()
{
  if (!m_area)
    return;
  m_area->SetNeedsLayout();
  m_area->RequestRepaint(true);
}
