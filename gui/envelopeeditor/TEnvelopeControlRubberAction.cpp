/*
 * Selects envelope points with a rubber band while the mouse is dragged over the scene. Each move
 * updates the rectangle and applies it to the points of all displayed curves, so the selection
 * follows the band as it grows or shrinks.
 */
#include "gui/envelopeeditor/TEnvelopeControlRubberAction.h"

#include "gui/envelopeeditor/TWaveEnvelopeScene.h"

#include <QRubberBand>

TEnvelopeControlRubberAction::TEnvelopeControlRubberAction(TWaveEnvelopeScene* scene, QPoint press)
    : TMouseAction(press), m_scene(scene)
{
}

TEnvelopeControlRubberAction::~TEnvelopeControlRubberAction()
{
  // The band is a child of the scene, which may have deleted it already; the QPointer is then null
  // and the delete does nothing.
  delete m_band;
  if (m_scene)
    emit m_scene->SignalEnvelopeChange();
}

void TEnvelopeControlRubberAction::OnMove()
{
  if (!m_scene || !IsDragging())
    return;
  // Normalized so that dragging up or to the left also gives a valid rectangle.
  m_rect = QRect(PressPoint(), CurrentPoint()).normalized();
  if (!m_band)
    m_band = new QRubberBand(QRubberBand::Rectangle, m_scene);
  m_band->setGeometry(m_rect);
  m_band->show();
  SelectCovered();
}

int TEnvelopeControlRubberAction::OnEnd()
{
  if (m_band)
    m_band->hide();
  // A press without a drag leaves the selection as it was.
  if (m_scene && IsDragging())
    SelectCovered();
  return 0;
}

// Callers check m_scene first, since it is used here without a test.
void TEnvelopeControlRubberAction::SelectCovered()
{
  TEnvelopeSet* envelopes = m_scene->GetEnvelopes();
  if (!envelopes)
    return;
  const auto& curves = m_scene->DisplayCurves();
  for (size_t j = 0; j < envelopes->size() && j < curves.size(); ++j) {
    TEnvelope& envelope = (*envelopes)[j];
    const TEnvelopePolyline& curve = curves[j];
    const bool volume = IsVolumeFunction(envelope.GetFunction());
    const int last = envelope.PointCount() - 1;
    for (int i = 0; i < curve.handlePoints.size(); ++i) {
      // Handles are counted from the curve's first displayed point: with firstPoint 3, handle 2 is
      // point 5.
      const int index = curve.firstPoint + i;
      if (index < 0 || index > last || !envelope.IsPointEditable(index))
        continue;
      const bool covered =
          m_rect.contains(curve.handlePoints[i]) && !(volume && (index == 0 || index == last));
      qint32& flags = envelope.Points()[size_t(index)].flags;
      // Points outside the band lose their selection; those skipped above keep theirs.
      flags = covered ? flags | kPointSelected : flags & ~kPointSelected;
    }
  }
  m_scene->Refresh();
}
