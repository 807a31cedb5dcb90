#pragma once

#include <QPoint>
#include <QWidget>

// A small labelled arrow that floats over a view and points at a spot, such
// as the magnet a drag snapped to. It never takes the focus.
class TPopupArrow : public QWidget
{
  Q_OBJECT
public:
  // Shows a new arrow with its tip at the global anchor: shape 0 points
  // right (the label stands left of the anchor), 1 points left. colour is
  // a number of the modern style's colours.
  static TPopupArrow* Show(const QString& text, int shape, int color, QPoint globalAnchor, int argument,
                           bool transparentForMouse, QPoint offset);
  // Deletes a shown arrow (null is allowed).
  static void Delete(TPopupArrow* arrow);

  const QString& Text() const { return m_text; }
  int Shape() const { return m_shape; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TPopupArrow(const QString& text, int shape, int color);

  QString m_text;
  int m_shape;
  int m_color;
};
