#pragma once

#include "model/montage/TClipMoveSession.h"

#include <QPointer>

class TTrackArea;

// Which clips a move carries along besides the selected ones: none, the
// unlocked clips after a moved clip on its track, or on every track; or
// whatever the montage's own setting says.
enum class ERippleMode : int
{
  kOff = 0,
  kTrack = 1,
  kAllTracks = 2,
  kMontage = 3
};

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
