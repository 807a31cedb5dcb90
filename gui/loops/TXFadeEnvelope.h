#pragma once
// The picture of a loop crossfade: the two sections it blends (the attack
// before the loop and the loop, or the loop and the audio after it), the
// crossfade region with its two fade curves, a handle that sets the length
// and one that sets the shape.
#include "engine/loops/TLoopProcessContext.h"

#include <QFrame>

#include <functional>
#include <vector>

class QGroupBox;
class TNumericEditControl;

class TXFadeEnvelope : public QFrame
{
  Q_OBJECT
public:
  explicit TXFadeEnvelope(QWidget* parent = nullptr);

  // kind is the crossfade pictured (ELoopCrossfadeMode).
  void Setup(TLoopTuner* host, std::function<bool()> hasLoop, QGroupBox* group, TNumericEditControl* length,
             TNumericEditControl* shape, ELoopCrossfadeMode kind);

  // The length and shape a drag to the point gives (for the tests).
  double LengthAt(int x) const;
  int ShapeAt(int y) const;
  QRect LengthHandle() const { return m_lengthHandle; }
  QRect ShapeHandle() const { return m_shapeHandle; }

signals:
  void SignalNewXFadeLenFromMouse(double v);
  void SignalNewXFadeShapeFromMouse(int v);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool IsActive() const;
  int HalfWidth() const;
  int Centre() const;

  TLoopTuner* m_host = nullptr;
  std::function<bool()> m_hasLoop;
  QGroupBox* m_group = nullptr;
  TNumericEditControl* m_length = nullptr;
  TNumericEditControl* m_shape = nullptr;
  ELoopCrossfadeMode m_kind = ELoopCrossfadeMode::kLoopEnd;
  QRect m_lengthHandle;
  QRect m_shapeHandle;
  bool m_draggingLength = false;
  bool m_draggingShape = false;
};
