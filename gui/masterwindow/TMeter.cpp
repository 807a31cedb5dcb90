#include "gui/masterwindow/TMeter.h"

#include "engine/meters/TLevelMeter.h"
#include "engine/meters/TLevelMeterConfig.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/masterwindow/TLevelSliderHost.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"
#include "model/audio/LevelMath.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyle>

namespace MasterSection {

namespace {

TMeter::TZoneColours& Colours()
{
  static TMeter::TZoneColours colours;
  return colours;
}

QColor Background()
{
  return ModernStyleData::Color(ModernStyleData::kRulerBackground);
}

} // namespace

TMeter::TMeter(QWidget* parent) : QFrame(parent)
{
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  setMinimumSize(18, 100);
}

void TMeter::SetLabelText(const QString& text)
{
  if (text != m_labelText) {
    m_labelText = text;
    update();
  }
}

void TMeter::SetLevels(float level, float peakHold)
{
  if (level == m_level && peakHold == m_peakHold)
    return;
  m_level = level;
  m_peakHold = peakHold;
  update(contentsRect());
}

void TMeter::SetZoneColours(const TZoneColours& colours)
{
  Colours() = colours;
}

TMeter::TZoneColours TMeter::ZoneColours()
{
  // Looked up again whenever the window is gone; it may open later.
  static QPointer<TLevelMeterWindow> levelMeter;
  if (!levelMeter && g_windowManager)
    levelMeter = qobject_cast<TLevelMeterWindow*>(g_windowManager->RegisteredTabPanel("LevelMeterWindow"));
  if (!levelMeter || !levelMeter->LevelPane())
    return Colours();
  const TLevelMeterConfig& settings = levelMeter->LevelPane()->LevelMeter().Settings();
  return TZoneColours{settings.cgz, settings.cyz, settings.crz};
}

QString TMeter::GrooveKey(int width, int height)
{
  const TZoneColours c = ZoneColours();
  return QStringLiteral("ms_meter_groove%1%2%3_%4x%5")
      .arg(c.green.name(QColor::HexArgb), c.red.name(QColor::HexArgb), c.yellow.name(QColor::HexArgb))
      .arg(width)
      .arg(height);
}

void TMeter::_UpdateSliderMetrics(int hSlider, int sliderMoveRange)
{
  if (hSlider == m_faderHeight && sliderMoveRange == m_travel)
    return;
  m_faderHeight = hSlider;
  m_travel = sliderMoveRange;
  update();
}

QPixmap TMeter::Groove(int offset) const
{
  const int w = width();
  const int rows = m_faderHeight - offset;
  const QString key = GrooveKey(w, rows);
  QPixmap groove;
  if (QPixmapCache::find(key, &groove))
    return groove;
  // The image uses the meter's own rows; what lies above the travel's
  // start is never copied.
  QImage image(w, m_faderHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Background());
  QPainter painter(&image);
  const QColor back = Background();
  painter.setPen(back.darker(110));
  painter.setBrush(back);
  painter.drawRect(QRect(QPoint(0, offset), QPoint(w - 2, m_faderHeight - 2)));
  const TZoneColours c = ZoneColours();
  const int zero = FaderPixelOfLevel(m_travel, offset, 0.0);
  const auto stop = [&](double dB) { return double(FaderPixelOfLevel(m_travel, offset, dB)) / rows; };
  QLinearGradient gradient(0, 0, 0, rows);
  gradient.setColorAt(0, c.yellow);
  gradient.setColorAt(qBound(0.0, stop(-1.5), 1.0), c.yellow);
  gradient.setColorAt(qBound(0.0, stop(-2.0), 1.0), c.green);
  gradient.setColorAt(1, c.green.darker(250));
  painter.setPen(Qt::NoPen);
  painter.fillRect(QRect(QPoint(2, zero), QPoint(w - 3, rows - 1)), gradient);
  painter.fillRect(QRect(QPoint(2, 2), QPoint(w - 3, zero)), c.red);
  painter.end();
  groove = QPixmap::fromImage(image);
  QPixmapCache::insert(key, groove);
  return groove;
}

void TMeter::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QColor back = Background();
  painter.fillRect(rect(), back);
  if (!m_labelText.isEmpty()) {
    painter.setPen(ModernStyleData::Color(ModernStyleData::kRulerForeground).lighter(150));
    painter.drawText(QRect(0, 2, width(), fontMetrics().height()), Qt::AlignHCenter | Qt::AlignTop,
                     m_labelText);
  }
  if (m_faderHeight <= 0 || m_travel <= 0)
    return;
  const int offset = (m_faderHeight - m_travel) / 2;
  painter.setPen(back.darker(110));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(QPoint(0, offset), QPoint(width() - 2, height() - 2)));
  // The bar and the line line up with the fader only at its own height.
  if (height() != m_faderHeight)
    return;
  const QPixmap groove = Groove(offset);
  const auto rowOf = [&](float gain) {
    return offset + QStyle::sliderPositionFromValue(0, kFaderTop, FaderPositionOfGain(gain), m_travel, true);
  };
  if (m_level > 0) {
    const int top = rowOf(m_level);
    painter.drawPixmap(QRect(0, top, width(), m_faderHeight - offset - top), groove,
                       QRect(0, top, width(), m_faderHeight - offset - top));
  }
  if (m_peakHold > 0) {
    const int row = rowOf(m_peakHold);
    painter.drawPixmap(QRect(0, row, width(), 2), groove, QRect(0, row, width(), 2));
  }
}

} // namespace MasterSection
