#pragma once

#include <QSlider>

// The slider of a generic editor's row: a double click asks for the
// parameter's default value instead of moving the handle.
class TParameterSlider : public QSlider
{
  Q_OBJECT

public:
  explicit TParameterSlider(QWidget* parent = nullptr);

signals:
  void SignalResetValueRequest();

protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};
