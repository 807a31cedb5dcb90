#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/envelopeeditor/TEnvelopeHit.h"
#include "model/audio/TEnvelopeSet.h"

#include <QPointer>

class TWaveEnvelopeScene;

// A press on an envelope point or segment, to its release: double clicks
// create and remove points, clicks select, drags move the point, the
// selected points, one segment or the whole curve. The completed gesture is
// one undo step when it changed the envelopes. The scene may go during the
// gesture; it is then left alone.
class TCurveControlAction : public TMouseAction
{
public:
  TCurveControlAction(TWaveEnvelopeScene* scene, const TEnvelopeHit& hit, QPoint press,
                      Qt::KeyboardModifiers modifiers, int clickCount);
  ~TCurveControlAction() override;

  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

private:
  TEnvelope* Envelope() const;
  void PressOnPoint(TEnvelope& envelope);
  void PressOnSegment(TEnvelope& envelope);
  void Drag(TEnvelope& envelope);

  QPointer<TWaveEnvelopeScene> m_scene;
  int m_envelopeIndex;
  int m_pointIndex;
  double m_insertFrame = 0; // where a double click on a segment puts a point
  TEnvelope m_selection;    // as at the press, to put the selection back
  TEnvelope m_working;      // each move starts again from it
  TEnvelopeSet m_before;    // the whole list at the press
  int m_selectedCount = 0;
  Qt::KeyboardModifiers m_pressModifiers;
  int m_pressClicks;
  bool m_onPoint;
  bool m_newlySelected = false;
  bool m_restoreSelection = false;
  bool m_wasSelected = false;
  bool m_singleSegment = false;
};
