#pragma once

#include <QTimer>
#include <QWidget>

// A small turning arc that says a long operation runs on what it sits
// beside (a tab, a status bar). It turns only while it is shown.
class TBusySpinner : public QWidget
{
  Q_OBJECT
public:
  explicit TBusySpinner(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {12, 12}; }
  // The arc's start, in sixteenths of a degree; advances each tick.
  int Angle() const { return m_angle; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QTimer m_timer;
  int m_angle = 0;
};
