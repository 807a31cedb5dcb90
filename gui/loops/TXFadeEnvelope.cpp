/*
 * Draws a loop crossfade and turns mouse drags on it into a new length or shape. The widget holds
 * no crossfade values of its own: paintEvent reads them from the controls given to Setup and the
 * loop from the host, and leaves behind the two handle rectangles that the mouse methods test. A
 * drag is reported by signal, and the receiver has to write the value into the control, or the
 * next paint shows the old one. Setup must come first; until then the picture says that there is
 * no loop and the mouse does nothing.
 */
#include "gui/loops/TXFadeEnvelope.h"

#include "gui/appkit/TNumericEditControl.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kPaleYellow(0xffffffce);
const QColor kLightOrange(0xffffce94);
const QColor kPaleGreen(0xffe6ffe6);
const QColor kGreen(0xff8cdead);
const QColor kPaleBlue(0xffdcf0ff);
const QColor kOrange(0xffffc800);
const QColor kDarkGreen(0xff008000);
const QColor kBlue(0xff0000ff);
// Height of the strip above the two sections, which holds the arc and the length handle.
constexpr int kBand = 30;

} // namespace

TXFadeEnvelope::TXFadeEnvelope(QWidget* parent) : QFrame(parent)
{
  setFrameShape(QFrame::StyledPanel);
  setFocusPolicy(Qt::NoFocus);
  setMinimumSize(200, 100);
  // Without tracking, move events would arrive just while a button is held, and the cursor could
  // not change over a handle beforehand.
  setMouseTracking(true);
}

// The pointers are kept but not owned, so the host and the controls have to outlive their use
// here.
void TXFadeEnvelope::Setup(TLoopTuner* host, std::function<bool()> hasLoop, QGroupBox* group,
                           TNumericEditControl* length, TNumericEditControl* shape, ELoopCrossfadeMode kind)
{
  m_host = host;
  m_hasLoop = std::move(hasLoop);
  m_group = group;
  m_length = length;
  m_shape = shape;
  m_kind = kind;
}

bool TXFadeEnvelope::IsActive() const
{
  // The function object is tested before it is called, since calling an empty std::function
  // throws.
  return m_host && m_hasLoop && m_hasLoop() && m_group && m_group->isChecked();
}

int TXFadeEnvelope::HalfWidth() const
{
  const QRect inner = contentsRect();
  // At least 1, because LengthAt divides by it.
  return std::max(1, (inner.right() - inner.left() - 3) / 2);
}

int TXFadeEnvelope::Centre() const
{
  return contentsRect().left() + HalfWidth();
}

// Inverse of the handle position in paintEvent. With a centre at 100 and a half width of 100, x =
// 175 is 75 percent to the right: kAfterLoop gives 75, kLoopEnd measures from the right end and
// gives 25, and kBeforeLoop gives -75, clamped to 0.
double TXFadeEnvelope::LengthAt(int x) const
{
  double value = (x - Centre()) * 100.0 / HalfWidth();
  if (m_kind == ELoopCrossfadeMode::kLoopEnd)
    value = 100.0 - value;
  else if (m_kind == ELoopCrossfadeMode::kBeforeLoop)
    value = -value;
  return std::clamp(value, 0.0, 100.0);
}

int TXFadeEnvelope::ShapeAt(int y) const
{
  const QRect inner = contentsRect();
  const int curves = inner.bottom() - inner.top() - kBand;
  // The handle rides on the middle of the fade-out curve, which lies at 0.5 of the height for
  // shape 0 and at about 0.7 for shape 100, so 0.5 and 0.3 measured from the top. With 200 pixels
  // of curves, a is 60 and b is 100: y = 130 gives 0, y = 110 gives 50 and y = 90 gives 100.
  const int a = int(0.3f * curves), b = int(0.5f * curves);
  if (b == a)
    return 0;
  const int g = (y - kBand - a) * 100 / (b - a);
  return std::clamp(100 - g, 0, 100);
}

void TXFadeEnvelope::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inner = contentsRect();
  if (!m_host || !m_hasLoop || !m_hasLoop()) {
    painter.fillRect(inner, Qt::white);
    painter.drawText(inner, Qt::AlignCenter, tr("No Loop"));
    return;
  }
  if (!m_group || !m_group->isChecked()) {
    painter.fillRect(inner, QColor(0xffe1e1e1));
    painter.drawText(inner, Qt::AlignCenter, tr("No Crossfade"));
    return;
  }
  const int left = inner.left(), right = inner.right(), top = inner.top(), bottom = inner.bottom();
  const int h = HalfWidth();
  const int centre = left + h;
  const frame_t start = m_host->Ask(ELoopTunerRequest::ltrLoopStart);
  const frame_t end = m_host->Ask(ELoopTunerRequest::ltrLoopEnd);
  const frame_t fileLength = m_host->Ask(ELoopTunerRequest::ltrFileLength);
  // At least one frame, as the file limits below divide by it.
  const frame_t loop = std::max<frame_t>(end - start, 1);
  const double length = m_length ? m_length->GetSafeValue() : 0.0;
  // Width of the crossfade in pixels, from whole percents: a length of 25.7 with a half width of
  // 150 gives 25 * 150 / 100 = 37.
  const int t = int(std::trunc(length)) * h / 100;
  int from = 0, to = 0; // the region [from, to)
  switch (m_kind) {
  case ELoopCrossfadeMode::kBeforeLoop:
    from = centre - t, to = centre;
    break;
  case ELoopCrossfadeMode::kLoopEnd:
    from = left + 2 * h - t + 1, to = left + 2 * h + 1;
    break;
  case ELoopCrossfadeMode::kAfterLoop:
    from = centre + 1, to = centre + t + 1;
    break;
  }
  const QRect sections(left, top + kBand, right - left + 1, bottom - top - kBand + 1);
  painter.fillRect(inner, Qt::white);
  const bool afterLoop = m_kind == ELoopCrossfadeMode::kAfterLoop;
  // The two halves.
  painter.fillRect(QRect(left, sections.top(), h, sections.height()), afterLoop ? kPaleGreen : kPaleYellow);
  painter.fillRect(QRect(centre, sections.top(), right - centre + 1, sections.height()),
                   afterLoop ? kPaleBlue : kPaleGreen);
  // What the crossfade blends in, hatched.
  QRect source;
  if (m_kind == ELoopCrossfadeMode::kLoopEnd)
    source = QRect(centre - t, sections.top(), t, sections.height());
  else if (m_kind == ELoopCrossfadeMode::kBeforeLoop)
    source = QRect(right - t + 1, sections.top(), t, sections.height());
  else
    source = QRect(left, sections.top(), t, sections.height());
  painter.fillRect(source,
                   QBrush(m_kind == ELoopCrossfadeMode::kLoopEnd ? kLightOrange : kGreen, Qt::BDiagPattern));
  // The left half stands for one loop length before the loop, so a file that begins later than
  // that leaves part of it empty. With start 1000, a loop of 4000 frames and h = 100, the file
  // begins 25 pixels left of the centre.
  if (!afterLoop && start < loop) {
    const int fileStart = centre - int(std::trunc(double(h) * start / loop));
    painter.fillRect(QRect(left, sections.top(), fileStart - left, sections.height()),
                     QBrush(kPaleYellow.darker(115), Qt::DiagCrossPattern));
    painter.setPen(Qt::gray);
    painter.drawLine(fileStart, sections.top(), fileStart, bottom);
  }
  // The same for the right half, when fewer frames than one loop length follow the loop end.
  if (afterLoop && fileLength - end < loop) {
    const int fileEnd = centre + int(std::trunc(double(fileLength - end) / loop * (right - centre))) + 1;
    painter.fillRect(QRect(fileEnd, sections.top(), right - fileEnd + 1, sections.height()),
                     QBrush(kPaleBlue.darker(115), Qt::DiagCrossPattern));
    painter.setPen(Qt::gray);
    painter.drawLine(fileEnd, sections.top(), fileEnd, bottom);
  }
  painter.setPen(QPen(afterLoop ? kDarkGreen : kOrange, 2));
  painter.drawLine(left, top + kBand, centre, top + kBand);
  painter.setPen(QPen(afterLoop ? kBlue : kDarkGreen, 2));
  painter.drawLine(centre, top + kBand, right, top + kBand);
  painter.setPen(QColor(Qt::lightGray));
  painter.drawLine(centre, top + kBand, centre, bottom);

  // An empty rectangle contains no point, so a crossfade narrower than a pixel leaves no old shape
  // handle to grab.
  m_shapeHandle = QRect();
  if (t >= 1) {
    const int shape = m_shape ? m_shape->GetSafeValueInt() : 50;
    // The exponent runs from 1, where the two gains add up to 1, to 0.5, where their squares do.
    // The inner division is an integer one, so the drawn curve changes in steps: shapes 0 to 33
    // give 1, 34 to 66 give 5/6, 67 to 99 give 4/6 and 100 gives 0.5.
    const double p = (6 - (3 * shape) / 100) / 6.0;
    const int j = bottom - top - kBand;
    std::vector<int> fadeOut(size_t(t) + 1), fadeIn(size_t(t) + 1);
    for (int i = 0; i <= t; ++i) {
      const double down = std::max(0.0, 1.0 - double(i) / t), up = double(i) / t;
      fadeOut[i] = bottom - int(std::trunc(std::pow(down, p) * j + 1.5)) - 1;
      fadeIn[i] = bottom - int(std::trunc(std::pow(up, p) * j + 1.5)) - 1;
    }
    if (t >= 3) {
      for (int i = 0; i < t; ++i) {
        const int upper = std::min(fadeOut[i], fadeIn[i]);
        painter.fillRect(QRect(from + i, upper, 1, bottom - upper + 1), i < t / 2 ? kPaleGreen : kPaleYellow);
      }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    auto curve = [&](const std::vector<int>& values, const QColor& colour) {
      QPainterPath path(QPointF(from, values[0]));
      for (int i = 1; i <= t; ++i)
        path.lineTo(from + i, values[i]);
      painter.setPen(QPen(colour, 1.5));
      painter.drawPath(path);
    };
    curve(fadeOut, m_kind == ELoopCrossfadeMode::kBeforeLoop ? kOrange : kDarkGreen);
    curve(fadeIn, m_kind == ELoopCrossfadeMode::kLoopEnd      ? kOrange
                  : m_kind == ELoopCrossfadeMode::kBeforeLoop ? kDarkGreen
                                                              : kBlue);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Half of the region's width: length 50 with h = 100 gives 25 of t = 50. The clamp keeps the
    // index inside fadeOut, which has t + 1 entries.
    const int index = std::clamp(int(length * h / 200), 0, t);
    m_shapeHandle = QRect(from + index - 4, fadeOut[index] - 4, 8, 8);
    painter.setPen(Qt::black);
    painter.drawRect(m_shapeHandle);
  }
  // The movable edge of the region. This handle is drawn even at length 0, so that a crossfade can
  // be dragged open.
  const int u = m_kind == ELoopCrossfadeMode::kBeforeLoop ? centre - t
                : m_kind == ELoopCrossfadeMode::kLoopEnd  ? left + 2 * h - t + 1
                                                          : centre + t + 1;
  m_lengthHandle = QRect(u - 4, top + 26, 8, 8);
  painter.setPen(Qt::black);
  painter.drawRect(m_lengthHandle);
  if (length != 0.0) {
    // An arc from what is blended in to where it goes.
    const int sourceMiddle = source.left() + source.width() / 2;
    const int regionMiddle = (from + to) / 2;
    // The source may lie on either side of the region, hence the minimum and the absolute width.
    // Angles count in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse.
    const QRect arc(std::min(sourceMiddle, regionMiddle), top + 8, std::abs(regionMiddle - sourceMiddle), 40);
    painter.drawArc(arc, 0, 180 * 16);
  }
  QFont labels = font();
  labels.setPointSizeF(std::max(6.0, labels.pointSizeF() * 0.9));
  painter.setFont(labels);
  const QRect leftLabel(left, bottom - 20, h, 20), rightLabel(centre, bottom - 20, right - centre, 20);
  painter.drawText(leftLabel, Qt::AlignCenter, afterLoop ? tr("Loop") : tr("Attack"));
  painter.drawText(rightLabel, Qt::AlignCenter, afterLoop ? tr("Post-Loop") : tr("Loop"));
}

void TXFadeEnvelope::mousePressEvent(QMouseEvent* event)
{
  m_draggingLength = m_draggingShape = false;
  if (!IsActive())
    return;
  // The length handle is tested first and wins where the two overlap.
  if (m_lengthHandle.contains(event->pos()))
    m_draggingLength = true;
  else if (m_shapeHandle.contains(event->pos()))
    m_draggingShape = true;
}

void TXFadeEnvelope::mouseMoveEvent(QMouseEvent* event)
{
  if (!IsActive())
    return;
  if (m_lengthHandle.contains(event->pos()))
    setCursor(Qt::SizeHorCursor);
  else if (m_shapeHandle.contains(event->pos()))
    setCursor(Qt::SizeVerCursor);
  else
    setCursor(Qt::ArrowCursor);
  if (m_draggingLength) {
    // The drag goes on when the pointer leaves the handle, because the flag set by the press
    // decides and not the position. Update follows the signal, so the paint reads what the
    // receiver has stored.
    emit SignalNewXFadeLenFromMouse(LengthAt(event->pos().x()));
    update();
  } else if (m_draggingShape) {
    emit SignalNewXFadeShapeFromMouse(ShapeAt(event->pos().y()));
    update();
  }
}

void TXFadeEnvelope::mouseReleaseEvent(QMouseEvent*)
{
  m_draggingLength = m_draggingShape = false;
}
