/*
 * Builds a frameless tooltip-like widget that paints a label with a pointing triangle and places
 * it so that the triangle's tip lies on a given screen point. Show creates, places and shows it
 * and hands the pointer to the caller, who gives it back to Delete. The side chosen by the shape
 * must agree in Show and paintEvent, since one places the tip and the other draws it.
 */
#include "gui/appkit/TPopupArrow.h"

#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/TCommonFontSet.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kArrowWidth = 6;
constexpr int kPadding = 4;

} // namespace

TPopupArrow::TPopupArrow(const QString& text, int shape, int color)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_text(text),
      m_shape(shape), m_color(color)
{
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TranslucentBackground);
  setFont(TCommonFontSet::Font(4));
  const QFontMetrics metrics(font());
  // The arrow's width is part of the widget: a text 40 wide gives 40 + 8 + 6 = 54.
  resize(metrics.horizontalAdvance(text) + 2 * kPadding + kArrowWidth, metrics.height() + 2 * kPadding);
}

TPopupArrow* TPopupArrow::Show(const QString& text, int shape, int color, QPoint globalAnchor,
                               int /*argument*/, bool transparentForMouse, QPoint offset)
{
  auto* arrow = new TPopupArrow(text, shape, color);
  arrow->setAttribute(Qt::WA_TransparentForMouseEvents, transparentForMouse);
  const QPoint tip = globalAnchor + offset;
  // With shape 0 the tip is the right edge: for a tip at 300 and a width of 54 the widget starts
  // at 246.
  const int x = shape == 0 ? tip.x() - arrow->width() : tip.x();
  arrow->move(x, tip.y() - arrow->height() / 2);
  arrow->show();
  return arrow;
}

void TPopupArrow::Delete(TPopupArrow* arrow)
{
  if (arrow) {
    arrow->hide();
    // Deletion waits for the event loop, so a handler of the arrow itself may still be running.
    arrow->deleteLater();
  }
}

void TPopupArrow::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = m_shape == 0 ? QRectF(0, 0, width() - kArrowWidth, height())
                                   : QRectF(kArrowWidth, 0, width() - kArrowWidth, height());
  QPainterPath path;
  path.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  const double mid = height() / 2.0;
  QPolygonF arrow;
  if (m_shape == 0)
    arrow << QPointF(body.right(), mid - 4) << QPointF(width(), mid) << QPointF(body.right(), mid + 4);
  else
    arrow << QPointF(body.left(), mid - 4) << QPointF(0, mid) << QPointF(body.left(), mid + 4);
  path.addPolygon(arrow);
  painter.fillPath(path.simplified(), ModernStyleData::Color(m_color));
  painter.setPen(Qt::white);
  painter.drawText(body, Qt::AlignCenter, m_text);
}
