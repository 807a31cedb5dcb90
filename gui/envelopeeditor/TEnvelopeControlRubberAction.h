#pragma once

#include "gui/appkit/TMouseAction.h"

#include <QPointer>
#include <QRect>

class QRubberBand;
class TWaveEnvelopeScene;

// A press on empty space of the envelope scene: a rubber band that selects
// the points whose handles it covers (never the first or last point of a
// volume envelope). Selection only: no undo step.
class TEnvelopeControlRubberAction : public TMouseAction
{
public:
  TEnvelopeControlRubberAction(TWaveEnvelopeScene* scene, QPoint press);
  ~TEnvelopeControlRubberAction() override;

  void OnMove() override;
  int OnEnd() override;

  QRect Rect() const { return m_rect; }

private:
  void SelectCovered();

  QPointer<TWaveEnvelopeScene> m_scene;
  QRect m_rect;
  QPointer<QRubberBand> m_band;
};
