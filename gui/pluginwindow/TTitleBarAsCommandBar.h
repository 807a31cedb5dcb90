#pragma once

#include <QLabel>
#include <QPoint>
#include <QScrollArea>
#include <QToolBar>

class TPluginWindow;

// The title bar that a frameless plug-in window draws itself: its icon and
// title, the close, help and fold buttons and the plug-in menu button. A
// press activates the window, a drag moves it, a double click folds it.
class TTitleBarAsCommandBar : public QToolBar
{
  Q_OBJECT

public:
  explicit TTitleBarAsCommandBar(TPluginWindow* window);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  TPluginWindow* m_window;
  QPoint m_dragOffset;
  bool m_dragging = false;
};

// The title text, which a long title shrinks down to 20 pixels.
class TTitleLabel : public QLabel
{
  Q_OBJECT

public:
  explicit TTitleLabel(QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
};

// The scroll area of generated editors: as small as the editor allows.
class TMinScrollArea : public QScrollArea
{
  Q_OBJECT

public:
  using QScrollArea::QScrollArea;
  QSize minimumSizeHint() const override;
};
