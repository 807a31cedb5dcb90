#pragma once

#include <QColor>
#include <QPushButton>

// A button that shows a colour and lets the user pick another.
class QtColorPicker : public QPushButton
{
  Q_OBJECT
public:
  explicit QtColorPicker(QWidget* parent = nullptr);
  QColor currentColor() const { return m_color; }
  void setCurrentColor(const QColor& color);

signals:
  void colorChanged(const QColor& color);

private:
  void Pick();
  QColor m_color;
};
