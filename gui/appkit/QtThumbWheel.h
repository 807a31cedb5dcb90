#pragma once

#include <QAbstractSlider>

// A thumb wheel: a slider drawn as a ribbed wheel seen edge-on, turned by
// dragging along its axis (one position per pixel). It reports double
// clicks, and carries a direction hint that whoever triggers one of its
// actions may set for the receiver of the resulting value change (the zoom
// wheels learn that a mouse wheel asked to zoom in or out).
class QtThumbWheel : public QAbstractSlider
{
  Q_OBJECT
public:
  explicit QtThumbWheel(QWidget* parent = nullptr);
  QtThumbWheel(Qt::Orientation orientation, QWidget* parent = nullptr);

  // 0 none, 1 in, 2 out; valid while the action it accompanies runs.
  void SetDirectionHint(int hint) { m_directionHint = hint; }
  int DirectionHint() const { return m_directionHint; }
  // Triggers the action with the hint set around it.
  void TriggerWithHint(SliderAction action, int hint);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void SignalDoubleClick();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  int AlongAxis(const QPoint& p) const;

  int m_directionHint = 0;
  bool m_dragging = false;
  int m_pressCoordinate = 0;
  int m_pressValue = 0;
};
