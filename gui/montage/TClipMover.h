#pragma once

#include "model/montage/TClipMoveSession.h"

#include <QPointer>

class TTrackArea;

// The montage view's move of clips: the session of the document, with the
// track area laid out and repainted at every step.
class TClipMover : public TClipMoveSession
{
public:
  TClipMover(TTrackArea* area, TClip& lead, ERippleMode ripple, const TOptions& options);
  ~TClipMover() override;

protected:
  void Repaint() override;

private:
  QPointer<TTrackArea> m_area;
};
