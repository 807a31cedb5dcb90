#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QTimer>

// A scroll bar over 64-bit positions (a view's pixels across a long file
// exceed the 32 bits of Qt's bars): it keeps its own metrics and scales them
// onto the bar. It reports double clicks, can let the user resize the shown
// range by dragging the ends of its slider, and can scroll by itself while
// a mouse drag in another widget goes past that widget's edges.
class TScrollBar : public QScrollBar
{
  Q_OBJECT
public:
  // The end of the range that stays where it is while the other is dragged.
  enum EAbsolutePosition
  {
    kFixedStart = 1,
    kFixedEnd = 2
  };
  Q_ENUM(EAbsolutePosition)

  struct TMetrics
  {
    qint64 position = 0;
    qint64 total = 0;
    qint64 page = 0;
    qint64 singleStep = 0;
    bool IsNull() const { return total == 0 && page == 0; }
    bool operator==(const TMetrics&) const = default;
  };

  explicit TScrollBar(QWidget* parent = nullptr);
  TScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  // total is the whole extent, page the part shown; the position runs from
  // 0 to total - page. Emits SignalNewScrollPosition once when the position
  // changed.
  void SetMetrics(qint64 position, qint64 total, qint64 page, qint64 singleStep);
  void SetMetrics(const TMetrics& metrics);
  const TMetrics& GetMetrics() const { return m_metrics; }
  qint64 Position() const { return m_metrics.position; }
  qint64 MaximumPosition() const;
  // Moves to the middle of the range (a centred view).
  void ScrollToMiddle();
  // Moves by a number of single steps (negative: back).
  void StepBy(qint64 steps);

  void SetRangeResizable(bool on) { m_rangeResizable = on; }
  bool IsRangeResizable() const { return m_rangeResizable; }
  // Counts the presses that grabbed an end of the slider, so that a
  // receiver can tell the moves of one drag from those of the next.
  int RangeResizeCount() const { return m_resizeCount; }
  bool IsResizingRange() const { return m_resizing != 0; }

  // While enabled, the bar steps towards the pointer whenever it is inside
  // the sensitive rectangle (in the area's coordinates) but left or right
  // of the area.
  void EnableAutoScroll(QWidget* area, const QRect& sensitive);
  void DisableAutoScroll();
  bool IsAutoScrolling() const { return m_autoScrollTimer.isActive(); }

signals:
  void SignalNewScrollPosition(qint64 position);
  // fraction: the new shown range as a part of the whole (1 is all of it).
  void SignalResizedRange(TScrollBar::EAbsolutePosition fixedEdge, double fraction);
  void SignalDoubleClick();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void Init();
  void ApplyToBar();
  void OnBarValue(int value);
  void OnAutoScrollTick();
  QRect SliderRect() const;
  int GrooveLength() const;

  TMetrics m_metrics;
  qint64 m_scale = 1;
  bool m_applying = false;
  bool m_rangeResizable = false;
  int m_resizing = 0; // the fixed edge while an end is dragged
  int m_resizeCount = 0;
  int m_pressCoordinate = 0;
  int m_pressLength = 0;
  QTimer m_autoScrollTimer;
  QPointer<QWidget> m_autoScrollArea;
  QRect m_autoScrollRect;
};
