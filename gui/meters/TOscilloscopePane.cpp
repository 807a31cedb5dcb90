/*
 * Splits the pane into one or two channel lanes and draws each channel's samples as a line.
 * UpdateLayout computes the lanes and PaintContent relies on them, so a change of size,
 * orientation or channel count needs a new layout before painting. Both work in an unrotated
 * frame, with width and height swapped when rotated, and RotatePainter maps it to the widget.
 */
#include "gui/meters/TOscilloscopePane.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

QByteArray TOscilloscopePane::s_geometries[2];

TOscilloscopePane::TOscilloscopePane(QWidget* parent, TAudioMeterManager* manager, int orientation)
    : TMeterPane(parent, 0, &m_scope, orientation), m_scope(manager, this)
{
  SetSettings(s_geometries, 2);
  // Called here because a virtual call from the base constructor would not reach this class's
  // override.
  UpdateSizePolicy();
}

TOscilloscopePane::~TOscilloscopePane()
{
  GetSettings(s_geometries, 2);
  // m_scope is destroyed only after this body, so it must let go of the pane first.
  m_scope.SetPane(nullptr);
}

QSize TOscilloscopePane::sizeHint() const
{
  return Orientation() == 1 ? QSize(200, 300) : QSize(300, 200);
}

QSize TOscilloscopePane::minimumSizeHint() const
{
  return QSize(150, 150);
}

void TOscilloscopePane::UpdateSizePolicy()
{
  if (Orientation() == 0)
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  else
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void TOscilloscopePane::UpdateLayout()
{
  const int n = std::clamp(m_scope.ChannelCount(), 1, 2);
  const int w = IsRotated() ? height() : width();
  const int s = IsRotated() ? width() : height();
  const int t = s / n;
  for (int i = 0; i < 2; ++i) {
    // The last lane takes the rounding remainder: 201 rows for two channels give lanes of 100 and
    // 101. With one channel the second rectangle lies outside the pane and is not painted.
    const int end = i == n - 1 ? s : (i + 1) * t;
    m_lanes[i] = QRect(0, i * t, w, end - i * t);
  }
  SetReady(true);
}

int TOscilloscopePane::RowOfSample(int top, int bottom, float sample, float gain)
{
  const int mid = (top + bottom) / 2;
  // The 1 taken off keeps full scale inside the lane: for rows 0 to 100 at gain 1, samples 1, 0
  // and -1 land on rows 1, 50 and 99.
  const float scale = float(bottom - top) * 0.5f * gain - 1.0f;
  return int(float(mid) - sample * scale);
}

void TOscilloscopePane::PaintContent(QPainter& painter)
{
  RotatePainter(painter);
  const TOscilloscopeConfig& settings = m_scope.Settings();
  const TOscilloscopeFrame& source = m_scope.ShownFrame();
  const TOscilloscopeFrame* drawn = &source;
  const TMeterChannelLabels& labels = m_scope.Labels();
  const int n = std::min(std::clamp(m_scope.ChannelCount(), 1, 2), source.buffers.GetChannelCount());
  QStringList texts;
  for (int c = 0; c < n; ++c)
    texts << (c < labels.size() ? labels[c].text : QString());
  if (settings.difference && n == 2 && !labels.isEmpty() && labels[0].isPair) {
    // The sums go into a member copy, so the engine's shown frame stays as captured.
    CopyOscilloscopeFrame(m_difference, source);
    if (source.frames > 0)
      for (int i = 0; i < source.frames; ++i) {
        const float l = source.buffers[0][i];
        const float r = source.buffers[1][i];
        m_difference.buffers[0][i] = l + r;
        m_difference.buffers[1][i] = r - l;
      }
    texts[0] = texts[0] + QStringLiteral(" + ") + texts[1];
    // Built from the labels, because texts[0] already holds the joined "L + R" text.
    texts[1] = (labels.size() > 1 ? labels[1].text : QString()) + QStringLiteral(" - ") +
               (labels.isEmpty() ? QString() : labels[0].text);
    drawn = &m_difference;
  }
  float gain = 1.0f;
  if (settings.autoZoom && source.frames > 0) {
    // One peak across all drawn channels gives them a common gain, so their relative heights stay
    // true. A peak of 0.25 gives gain 4; silence keeps 1 and avoids a division by zero.
    float peak = 0.0f;
    for (int c = 0; c < n; ++c)
      for (int i = 0; i < source.frames; ++i)
        peak = std::max(peak, std::fabs(drawn->buffers[c][i]));
    gain = peak > 0.0f ? 1.0f / peak : 1.0f;
  }
  QFont font;
  font.setPixelSize(10);
  painter.setFont(font);
  painter.setBackgroundMode(Qt::TransparentMode);
  const int ascent = QFontMetrics(font).ascent();
  for (int c = 0; c < n; ++c) {
    const QRect& lane = m_lanes[c];
    painter.fillRect(lane, settings.background);
    painter.setPen(settings.marks);
    painter.drawText(lane.left() + 4, lane.top() + ascent + 4, texts[c]);
  }
  painter.setPen(settings.grid);
  for (int c = 0; c < n; ++c) {
    // QRect::bottom() is the last row inside, hence the + 1; the line then falls on the row
    // RowOfSample gives for 0.
    const int mid = (m_lanes[c].top() + m_lanes[c].bottom() + 1) / 2;
    painter.drawLine(m_lanes[c].left(), mid, m_lanes[c].right(), mid);
  }
  if (source.frames == 0)
    return;
  for (int c = 0; c < n; ++c) {
    const QRect& lane = m_lanes[c];
    const int count = std::min(lane.width(), source.frames);
    QPolygon line(count);
    for (int j = 0; j < count; ++j)
      line.setPoint(j, j, RowOfSample(lane.top(), lane.bottom() + 1, drawn->buffers[c][j], gain));
    const bool pair = c < labels.size() && labels[c].isPair;
    const QColor colour =
        pair ? (labels[c].positionInGroup == 1 ? settings.waveRight : settings.waveLeft) : settings.waveMono;
    painter.setPen(QPen(colour, 1));
    painter.drawPolyline(line);
  }
}
