#pragma once

#include <QMenu>
#include <QPointer>
#include <QToolButton>

// The tool button of every transport control. Its menu opens with the right
// mouse button only, above the button; a left press is a plain press (with
// auto-repeat where enabled), however long the button is held.
class TTransportToolButton : public QToolButton
{
  Q_OBJECT
public:
  using QToolButton::QToolButton;
  ~TTransportToolButton() override;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // The menu taken off the button during a left press.
  QPointer<QMenu> m_heldMenu;
};
