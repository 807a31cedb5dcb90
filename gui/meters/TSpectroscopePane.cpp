/*
 * Draws a strip of 60 coloured bars per channel over a background of labels and grid lines.
 * UpdateLayout derives the bar rectangles and the pixels per decibel from the widget's size and
 * the level range, and both paint methods depend on these values. The range is not owned: the pane
 * points to one of two static ranges, so after a change to that range UpdateLayout must run again.
 * Scale and labels belong to the background, which is therefore marked dirty at each layout.
 */
#include "gui/meters/TSpectroscopePane.h"

#include "engine/meters/TAudioMeterManager.h"
#include "foundation/core/NumberTexts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMutexLocker>
#include <QPainter>

#include <climits>
#include <cmath>

TSpectroscopeLevelRange TSpectroscopePane::s_playRange;
TSpectroscopeLevelRange TSpectroscopePane::s_recordRange;
QByteArray TSpectroscopePane::s_geometries[2];
bool TSpectroscopePane::s_hideFrame = false;

namespace {
const QColor kBackground(19, 19, 19);
const QColor kText(150, 150, 150);
const QColor kTick(40, 40, 40);
const QColor kGrid(50, 50, 50);
} // namespace

QColor SpectrumColor(int value)
{
  // Adding 1200 after the first remainder brings negative values into the cycle, as % keeps the
  // sign in C++: -1 becomes 1199, which gives hue 299. Hues stop short of 300, so the top end does
  // not run back into red.
  const int hue = ((value % 1200) + 1200) % 1200 * 300 / 1200;
  return QColor::fromHsv(hue, 220, 240);
}

QString SpectroscopeFrequencyText(float frequency)
{
  float f = frequency;
  // Above 5000 the value is rounded to hundreds, above 95 to tens: 6270 becomes 6300 and 172
  // becomes 170. The unit is chosen after rounding, so 996 becomes 1000 and is labelled in kHz.
  if (f > 5000)
    f = float((int(f) + 50) / 100 * 100);
  else if (f > 95)
    f = float((int(f) + 5) / 10 * 10);
  if (f < 10)
    return QStringFromFloat(f, 16 + 0) + QCoreApplication::translate("Audio", "Hz");
  if (f >= 1000)
    return QStringFromFloat(f / 1000, 16) + QCoreApplication::translate("Audio", "kHz");
  return QString::number(int(f)) + QCoreApplication::translate("Audio", "Hz");
}

TSpectroscopePane::TSpectroscopePane(QWidget* parent, TAudioMeterManager* manager, int orientation,
                                     bool recording)
    : TMeterPane(parent, 0, &m_engine, orientation), m_engine(manager, this),
      m_range(recording ? &s_recordRange : &s_playRange)
{
  m_font.setPixelSize(10);
  SetSettings(s_geometries, 2);
  UpdateSizePolicy();
  m_engine.WriteCoefficients();
}

TSpectroscopePane::~TSpectroscopePane()
{
  GetSettings(s_geometries, 2);
  m_engine.SetPane(nullptr);
}

QSize TSpectroscopePane::sizeHint() const
{
  return Orientation() == 1 ? QSize(250, 500) : QSize(500, 250);
}

QSize TSpectroscopePane::minimumSizeHint() const
{
  return Orientation() == 1 ? QSize(150, 300) : QSize(300, 150);
}

void TSpectroscopePane::UpdateSizePolicy()
{
  if (Orientation() == 0)
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  else
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

int TSpectroscopePane::StripTop(int channel) const
{
  const int t = IsRotated() ? width() : height();
  return channel * t / StripCount();
}

void TSpectroscopePane::UpdateLayout()
{
  const QFontMetrics metrics(m_font);
  m_leftMargin = metrics.horizontalAdvance(QStringLiteral("-48dB")) + 4;
  const int l = IsRotated() ? height() : width();
  const int t = IsRotated() ? width() : height();
  // Room is kept below the bars for the tick and the line of frequency labels.
  m_stripHeight = std::max(1, t / StripCount() - 2 - metrics.height());
  const int pitch = std::max(2, (l - m_leftMargin) / 60);
  // The corner points are both inside the rectangle, so a bar is pitch - gap + 1 wide: pitch 7
  // gives 6 pixels and 1 free, pitch 8 gives 5 and 3 free.
  const int gap = pitch > 7 ? 4 : 2;
  for (int i = 0; i < 60; ++i)
    m_bars[i] = QRect(QPoint(m_leftMargin + i * pitch, 0),
                      QPoint(m_leftMargin + i * pitch + (pitch - gap), m_stripHeight));
  // A hand-edited range whose top is not above its bottom is shown one dB high.
  const int range = std::max(1, m_range->max - m_range->min);
  // At least one pixel per dB: a strip of 40 rows for 60 dB shows only the upper 40 dB, and the
  // paint methods cut off the rest at the strip's bottom.
  m_pixelsPerDb = std::max(1.0f, float(m_stripHeight) / float(range));
  m_engine.SetShownFloor(m_range->min);
  SetReady(true);
  SetBackgroundDirty();
}

void TSpectroscopePane::PaintBackground(QPainter& painter)
{
  // Filled before the painter is rotated, because rect() is in widget coordinates.
  painter.fillRect(rect(), kBackground);
  RotatePainter(painter);
  painter.setFont(m_font);
  const QFontMetrics metrics(m_font);
  const TMeterChannelLabels& labels = m_engine.Labels();
  const TSpectroscopeBandMap& map = m_engine.BandMap();
  for (int c = 0; c < StripCount(); ++c) {
    const int top = StripTop(c);
    const int bottom = top + m_stripHeight;
    painter.setPen(kText);
    if (c < labels.size())
      painter.drawText(m_leftMargin, bottom - metrics.descent(), labels[c].text);
    int boundary = INT_MAX;
    // Labels are placed from the highest band downwards, and one is skipped if its centre comes
    // too close to the last one drawn. A label 40 wide at x 500 sets the boundary to 460, so a
    // centre at 470 is left out.
    for (int band = 59; band >= 0; band -= 6) {
      const int x = (m_bars[band].left() + m_bars[band].right()) / 2;
      if (x > boundary)
        continue;
      const QString text = SpectroscopeFrequencyText(float(map.centres[band]));
      const int w = metrics.horizontalAdvance(text);
      painter.setPen(kText);
      painter.drawText(x - w / 2, bottom + metrics.height() + 1 - metrics.descent(), text);
      boundary = x - w;
      painter.setPen(kTick);
      painter.drawLine(x, bottom + 1, x, bottom);
    }
    for (int level = -12; level >= m_range->min; level -= 12) {
      const int y = top + int(std::lround((m_range->max - level) * m_pixelsPerDb));
      if (y >= bottom)
        break;
      painter.setPen(kText);
      painter.drawText(1, y + metrics.height() / 2 - metrics.descent(),
                       QString::number(level) + QCoreApplication::translate("Audio", "dB"));
      painter.setPen(kGrid);
      painter.drawLine(m_leftMargin, y, m_bars[59].right(), y);
    }
  }
}

void TSpectroscopePane::PaintContent(QPainter& painter)
{
  RotatePainter(painter);
  const bool follows = FollowsStream(m_engine.Source());
  // Runs over the channels really shown, while the background keeps at least one strip; with no
  // channels the empty scale remains.
  for (int c = 0; c < m_engine.ShownChannels(); ++c) {
    const TSpectroscopeBandRecord& record = m_engine.ShownRecord(c);
    const int offset = StripTop(c);
    for (int i = 0; i < 60; ++i) {
      const QRect bar = m_bars[i].translated(0, offset);
      // The 60 bars span values 0 to 1000, that is hues 0 to 250.
      const QColor colour = SpectrumColor(i * 1000 / 59);
      const auto topOf = [&](float level) {
        // The factor is 10 / ln 10, so this is 10 * log10(level): 0.01 gives -20 dB. Zero has no
        // logarithm and gets a fixed low value. The row is limited at the bottom only; levels
        // above max give rows above the bar, which the callers limit.
        const double db = level > 0.0f ? std::log(double(level)) * 4.3429448190325175 : -144.0;
        return std::min(int(std::lround((m_range->max - db) * m_pixelsPerDb)) + offset, bar.bottom());
      };
      const int top = topOf(record[i].level);
      // Each bar's column is repainted whole, background above and colour below, which wipes a
      // taller bar from an earlier paint. The bottom row is left out, since the background's tick
      // reaches into it.
      if (top > bar.top())
        painter.fillRect(QRect(QPoint(bar.left(), bar.top()), QPoint(bar.right(), top - 1)), kBackground);
      const int from = std::max(top, bar.top());
      if (bar.bottom() - 1 >= from)
        painter.fillRect(QRect(QPoint(bar.left(), from), QPoint(bar.right(), bar.bottom() - 1)), colour);
      if (follows) {
        const int peakTop = topOf(record[i].peak);
        if (peakTop < bar.bottom())
          painter.fillRect(QRect(bar.left(), std::max(peakTop, bar.top()), bar.width(), 1), colour);
      }
    }
  }
}
