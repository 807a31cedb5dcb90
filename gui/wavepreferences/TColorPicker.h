#pragma once

#include <QColor>
#include <QWidget>

// The style editor's colour field: shows the colour as a swatch and lets
// the user pick another with the colour dialog on a click. Setting a part
// or the whole colour from code tells colorChanged as the user's pick does,
// so the red, green and blue edits can drive it.
class TColorPicker : public QWidget
{
  Q_OBJECT
public:
  explicit TColorPicker(QWidget* parent = nullptr);

  QColor color() const { return m_color; }
  QSize sizeHint() const override { return {200, 200}; }

public slots:
  void setColor(const QColor& color);
  void setRed(double value);
  void setGreen(double value);
  void setBlue(double value);

signals:
  void colorChanged(const QColor& color);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QColor m_color;
};
