/*
 * Lays out and paints a level meter for up to two channels: peak and optional VU rows mirrored
 * around a decibel scale, with an optional pan meter after them. UpdateLayout computes rows, fonts
 * and scale in unrotated coordinates; PaintBackground draws the fixed parts, and PaintContent
 * draws bars and readouts from the meter's shown state. PositionOfDb is the mapping they share, so
 * bars, marks and zone limits line up. Painting relies on a layout computed for the current size
 * and settings.
 */
#include "gui/meters/TLevelMeterPane.h"

#include "engine/meters/TAudioMeterManager.h"
#include "foundation/core/NumberTexts.h"
#include "model/audio/LevelMath.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <cmath>

QByteArray TLevelMeterPane::s_geometries[2];

namespace {

// Zero and negative values get a floor of -144, as they have no logarithm; 0.5 gives about -6.02.
double DbOf(float value)
{
  return value > 0.0f ? 20.0 * std::log10(double(value)) : -144.0;
}

QFont FontOfHeight(int pixels)
{
  // Qt rejects pixel sizes of zero or less, and a very narrow pane can ask for a readout font of
  // size 0.
  QFont font;
  font.setPixelSize(std::max(1, pixels));
  return font;
}

} // namespace

QString LevelMeterFrozenPeakText(float value, int unit)
{
  switch (unit) {
  case 1:
    return QStringFromAudioLevel(value, 1, 0x202);
  case 4:
    return QString::number(double(value) * 100.0, 'f', 2) + QStringLiteral(" %");
  case 8:
  case 16:
  case 32:
  case 64: {
    // The largest value of the format stands for full scale and above.
    const int bits = unit == 8 ? 8 : unit == 16 ? 16 : unit == 32 ? 20 : 24;
    // For 16 bits top is 32767: 0.5 becomes 0.5 * 32768 = 16384, while 1.0 would give 32768 and is
    // held at 32767. Only the upper end is limited.
    const qint64 top = (qint64(1) << (bits - 1)) - 1;
    return QString::number(std::min(top, qint64(std::llround(double(value) * double(top + 1)))));
  }
  default:
    return QString::number(double(value), 'f', 6);
  }
}

// The base is constructed before m_meter and gets just its address, so the base constructor must
// not use the meter yet.
TLevelMeterPane::TLevelMeterPane(QWidget* parent, TAudioMeterManager* manager, int orientation,
                                 const TLevelMeterConfig* settings)
    : TMeterPane(parent, 0, &m_meter, orientation), m_meter(manager, this, settings)
{
  // The static array outlives the pane; the destructor passes the same one to GetSettings.
  SetSettings(s_geometries, 2);
  UpdateSizePolicy();
}

TLevelMeterPane::~TLevelMeterPane()
{
  GetSettings(s_geometries, 2);
  // Detaches the meter from the pane while both still exist; m_meter is destroyed only after this
  // body.
  m_meter.SetPane(nullptr);
}

QSize TLevelMeterPane::sizeHint() const
{
  return Orientation() == 1 ? QSize(200, 550) : QSize(550, 200);
}

QSize TLevelMeterPane::minimumSizeHint() const
{
  return Orientation() == 1 ? QSize(150, 350) : QSize(350, 150);
}

void TLevelMeterPane::UpdateSizePolicy()
{
  if (Orientation() == 1)
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  else
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The top of the range lands on the last bar pixel: with m_barEnd 442, max 0 and 7.03 pixels per
// dB, 0 dB gives 441 and -30 dB gives 230. Results are not limited to the bar, so callers check or
// clamp them.
int TLevelMeterPane::PositionOfDb(double db) const
{
  return int(std::lround(m_barEnd - 1 - (m_meter.Settings().max - db) * m_pixelsPerDb));
}

void TLevelMeterPane::UpdateLayout()
{
  const TLevelMeterConfig& settings = m_meter.Settings();
  const int length = Length();
  const int across = Across();
  const int groups = 1;
  m_labelFont = FontOfHeight(across > 100 ? 12 : 10);
  const int fh = QFontMetrics(m_labelFont).height();
  const int rows = settings.rms ? 4 : 2;
  // The pan meter needs a stereo pair among the channels. The labels change
  // with a reset of the meters, which may run on the recording thread under
  // the analysis lock.
  bool pair = false;
  {
    QMutexLocker analysis(&m_meter.AnalysisLock());
    const TMeterChannelLabels& labels = m_meter.Labels();
    pair = std::any_of(labels.begin(), labels.end(), [](const TMeterChannelLabel& l) { return l.isPair; });
  }
  const int pairs = settings.pan && pair ? 1 : 0;
  const int titleSpace = pairs > 0 ? fh + 8 : 0;
  // What gaps, scale and titles leave over is divided among the rows. With across 200, fh 15 and
  // the VU meter on, this is (200 - 43) / 4 = 39; with the pan meter as well, (200 - 25 - 43) / 6
  // = 22.
  m_thickness = std::max(2, (across - pairs * (titleSpace + 2) - groups * (rows + fh + 24)) /
                                (groups * rows + 2 * pairs));
  // The readouts take the largest font that fits the bars.
  const int readoutPixels = std::min(m_thickness - 2, 13);
  // A bar must be at least 9 pixels thick to carry text; below that the text widths count as zero
  // and the bars take the space.
  m_hasReadoutFont = readoutPixels >= 7;
  m_readoutFont = FontOfHeight(readoutPixels);
  const int w1 =
      m_hasReadoutFont ? QFontMetrics(m_readoutFont).horizontalAdvance(QStringLiteral("+16.00 dB (100)")) : 0;
  const int w2 =
      m_hasReadoutFont ? QFontMetrics(m_readoutFont).horizontalAdvance(QStringLiteral("+44.00")) : 0;
  const int e = m_thickness;
  m_group =
      QRect(0, 0, length, pairs > 0 ? titleSpace + fh + 24 + (e + 1) * (rows + 2) : fh + 24 + (e + 1) * rows);
  // 28 is the left margin of 20 for the channel letters plus the gap of 8 before the readout, for
  // which w1 is reserved at the right.
  m_barLength = std::max(1, length - w1 - 28);
  m_barEnd = m_barLength + 20;
  // The rows run peak, VU, scale, VU, peak, so the second channel mirrors the first. Without the
  // VU meter its rectangles are empty and the peak rows close up to the scale.
  int y = 10;
  m_peakRow[0] = QRect(20, y, m_barLength, e);
  y += e + 1;
  if (settings.rms) {
    m_vuRow[0] = QRect(20, y, m_barLength, e);
    y += e + 1;
  } else {
    m_vuRow[0] = QRect();
  }
  m_scaleTop = y;
  int h = y + fh + 4;
  m_scaleBottom = h;
  if (settings.rms) {
    m_vuRow[1] = QRect(20, h, m_barLength, e);
    h += e;
  } else {
    m_vuRow[1] = QRect();
  }
  m_peakRow[1] = QRect(20, h + 1, m_barLength, e);
  const int range = std::max(1, settings.max - settings.min);
  // Never less than one pixel per dB: on a bar shorter than the range, low levels fall off the
  // left end instead of being squeezed.
  m_pixelsPerDb = std::max(1.0f, float(m_barLength) / float(range));
  m_pan = {};
  m_pan.shown = pairs > 0;
  if (m_pan.shown) {
    m_pan.left = w1 + w2 + 28;
    const int width = length - 2 * (w1 + w2) - 16;
    m_pan.centre = m_pan.left + width / 2;
    const int top = m_peakRow[1].bottom() + 1 + fh + 8;
    m_pan.peakRow = QRect(m_pan.left, top, std::max(0, width), e);
    m_pan.vuRow = QRect(m_pan.left, top + e + 1, std::max(0, width), e);
    m_pan.range = std::max(1, settings.pdr);
    m_pan.pixelsPerDb = std::max(1.0f, float((m_pan.centre - m_pan.left) / m_pan.range));
    m_pan.group = m_group;
    m_pan.barEnd = m_barEnd;
  }
  // Pixel limits for PaintBar: the first two belong to the peak bars, the last two to the VU bars.
  m_zone[0] = PositionOfDb(settings.pyl);
  m_zone[1] = PositionOfDb(settings.prl);
  m_zone[2] = PositionOfDb(settings.ryl);
  m_zone[3] = PositionOfDb(settings.rrl);
  SetReady(true);
  SetBackgroundDirty();
}

// A level exactly on a limit belongs to the lower zone: with limits -12 and -3, -12 is low, -3 is
// mid and -2 is high.
QColor TLevelMeterPane::ZoneColour(double db, double yellowDb, double redDb, const QColor& low,
                                   const QColor& mid, const QColor& high) const
{
  return db <= yellowDb ? low : db <= redDb ? mid : high;
}

void TLevelMeterPane::PaintBackground(QPainter& painter)
{
  const TLevelMeterConfig& settings = m_meter.Settings();
  // Filled before the rotation, since rect() is in widget coordinates while the drawing below uses
  // those of the layout.
  painter.fillRect(rect(), settings.cbk);
  RotatePainter(painter);
  painter.setFont(m_labelFont);
  painter.setPen(settings.cmk);
  const QFontMetrics metrics(m_labelFont);
  const TMeterChannelLabels& labels = m_meter.Labels();
  const int shown = std::min(int(labels.size()), 2);
  for (int i = 0; i < shown; ++i) {
    const int row = labels[i].positionInGroup == 1 ? 1 : 0;
    painter.drawText(1, m_peakRow[row].top() + metrics.ascent() - 2, labels[i].text);
  }
  // Marks stand at least 30 pixels apart: at 7.03 pixels per dB that is 30 / 7.03 rounded up, 5
  // dB. A positive top can stretch the step: 12 gives 12 / (12 / 5) = 6, so the marks 12, 6 and 0
  // include zero.
  const int s0 = int(std::ceil(30.0 / m_pixelsPerDb));
  int step =
      settings.max > 0 && settings.max / std::max(1, s0) >= 1 ? settings.max / (settings.max / s0) : s0;
  step = std::max(1, step);
  // Shifts only the printed numbers; the marks stay at their unshifted positions.
  const int offset = settings.rmm == 1 ? 12 : settings.rmm == 2 ? 14 : settings.rmm == 3 ? 20 : 0;
  bool first = true;
  for (int v = settings.max;; v -= step) {
    const int x = PositionOfDb(v);
    if (x < 20)
      break;
    painter.drawLine(x, 7, x, 10);
    painter.drawLine(x, m_scaleTop, x, m_scaleTop + 2);
    painter.drawLine(x, m_scaleBottom - 2, x, m_scaleBottom);
    painter.drawLine(x, m_peakRow[1].bottom() + 1, x, m_peakRow[1].bottom() + 3);
    QString text = QStringFromFloat(v + offset, 512);
    if (first)
      text += QLatin1Char(' ') + QCoreApplication::translate("Audio", "dB");
    first = false;
    painter.drawText(x - metrics.horizontalAdvance(text) / 2, m_scaleTop + metrics.ascent() + 2, text);
  }
  if (settings.rms) {
    painter.setPen(settings.cgr);
    painter.drawLine(20, m_peakRow[0].bottom() + 1, m_barEnd, m_peakRow[0].bottom() + 1);
    painter.drawLine(20, m_vuRow[1].bottom() + 1, m_barEnd, m_vuRow[1].bottom() + 1);
  }
  PaintPanScale(painter, m_pan, settings, FontOfHeight(12), m_labelFont);
}

// Fills the row from the left in up to three segments. With limits -12 and -3 at pixels 357 and
// 420 and a level of -2 dB at 427, low covers 20 to 357, mid goes on to 420 and high to 427.
void TLevelMeterPane::PaintBar(QPainter& painter, const QRect& row, float value, int middle, int top,
                               double yellowDb, double redDb, const QColor& low, const QColor& mid,
                               const QColor& high)
{
  const QColor background = m_meter.Settings().cbk;
  const int right = m_group.right();
  if (value <= 0.0f) {
    painter.fillRect(QRect(QPoint(row.left(), row.top()), QPoint(right, row.bottom())), background);
    return;
  }
  const double db = DbOf(value);
  const int x = std::clamp(PositionOfDb(db), row.left(), m_barEnd);
  int from = row.left();
  const auto fill = [&](int to, const QColor& colour) {
    if (to > from) {
      painter.fillRect(QRect(from, row.top(), to - from, row.height()), colour);
      from = to;
    }
  };
  fill(std::min(x, middle), low);
  if (db > yellowDb)
    fill(std::min(x, top), mid);
  if (db > redDb)
    fill(std::min(x, m_barEnd), high);
  // The wipe runs past the bar to the group's right edge and so clears the readout there too; hold
  // lines and texts must be drawn after the bar.
  painter.fillRect(QRect(QPoint(from, row.top()), QPoint(right, row.bottom())), background);
}

void TLevelMeterPane::PaintContent(QPainter& painter)
{
  const TLevelMeterConfig& settings = m_meter.Settings();
  const TLevelMeterDisplayState& state = m_meter.ShownState();
  const bool frozen = m_meter.IsFrozen();
  RotatePainter(painter);
  painter.setFont(m_readoutFont);
  const QFontMetrics metrics(m_readoutFont);
  const TMeterChannelLabels& labels = m_meter.Labels();
  const int channels = std::min(state.channelCount, 2);
  for (int c = 0; c < channels; ++c) {
    // The second channel takes the lower row; the first does so only if its label has position 1,
    // and without labels it takes the upper one.
    const int row = c < labels.size() && labels[c].positionInGroup == 1 ? 1 : (c == 1 ? 1 : 0);
    const TLevelMeterPeakTrack& peak = state.levelPeak[c];
    const QRect peakRow = m_peakRow[row];
    PaintBar(painter, peakRow, peak.bar, m_zone[0], m_zone[1], settings.pyl, settings.prl, settings.cgz,
             settings.cyz, settings.crz);
    const int baseline = (peakRow.top() + peakRow.bottom() - metrics.height()) / 2 + metrics.ascent();
    // Marks where the hold text ends, so that the maximum readout is left out when the two would
    // overlap.
    int holdEnd = 0;
    if (peak.hold != 0.0f && peak.holdCountdown != 0) {
      const double db = DbOf(peak.hold);
      const int x = PositionOfDb(db);
      const QColor colour =
          ZoneColour(db, settings.pyl, settings.prl, settings.cgz, settings.cyz, settings.crz);
      // A hold below the scale's low end is not drawn over the channel letters.
      if (x >= peakRow.left() && x < m_barEnd) {
        painter.fillRect(QRect(x, peakRow.top(), 1, peakRow.height()), colour);
        if (m_hasReadoutFont) {
          // While running, the hold is shown in dB whatever the chosen unit; frozen, a unit other
          // than dB shows riseValue instead of the held level.
          const QString text = !frozen            ? QStringFromAudioLevel(peak.hold, 1, 0x2202)
                               : settings.pu == 1 ? LevelMeterFrozenPeakText(peak.hold, 1)
                                                  : LevelMeterFrozenPeakText(peak.riseValue, settings.pu);
          painter.setPen(colour);
          painter.drawText(x + 4, baseline, text);
          holdEnd = x + 8 + metrics.horizontalAdvance(text);
        }
      }
    }
    if (m_hasReadoutFont && peak.maximum != 0.0f && !frozen && holdEnd < m_barEnd + 8) {
      const double db = DbOf(peak.maximum);
      QString text = QStringFromAudioLevel(peak.maximum, 1, 0x202);
      // The relaxed load gives a whole count but no ordering with the other fields of the state.
      if (const int over = state.longestOver[c].load(std::memory_order_relaxed); over != 0)
        text += QStringLiteral(" (%1)").arg(over);
      painter.setPen(ZoneColour(db, settings.pyl, settings.prl, settings.cgz, settings.cyz, settings.crz));
      painter.drawText(m_barEnd + 8, baseline, text);
    }
    if (!settings.rms)
      continue;
    const TLevelMeterVuTrack& vu = state.levelVu[c];
    const int unit = settings.rmm == 0 ? 10 : 0;
    const QRect vuRow = m_vuRow[row];
    PaintBar(painter, vuRow, ScaleLevelForAes17(unit, vu.value), m_zone[2], m_zone[3], settings.ryl,
             settings.rrl, settings.rgr, settings.rye, settings.rrd);
    // Raises the VU numbers by the same 12, 14 or 20 dB as the scale labels; bars and lines use
    // the unraised level.
    const double kGain = settings.rmm == 1   ? DbToGain(12)
                         : settings.rmm == 2 ? DbToGain(14)
                         : settings.rmm == 3 ? DbToGain(20)
                                             : 1.0;
    const int vuBaseline = (vuRow.top() + vuRow.bottom() - metrics.height()) / 2 + metrics.ascent();
    if (m_hasReadoutFont && !frozen && vu.maximum != 0.0f) {
      painter.setPen(settings.rgr);
      painter.drawText(m_barEnd + 8, vuBaseline,
                       QStringFromAudioLevel(ScaleLevelForAes17(unit, vu.maximum * kGain), 1, 0x202));
    }
    if (!FollowsStream(m_meter.Source()))
      continue;
    // The recent range of the VU level: the maximum line with its readout to
    // its right, the minimum line with the width of the range to its left.
    const double maxDb = DbOf(ScaleLevelForAes17(unit, float(vu.recentMaximum)));
    if (vu.recentMaximum > 0.0) {
      const int x = PositionOfDb(maxDb);
      if (x >= 20 && x < m_barEnd) {
        const QColor colour =
            ZoneColour(maxDb, settings.ryl, settings.rrl, settings.rgr, settings.rye, settings.rrd);
        painter.fillRect(QRect(x, vuRow.top(), 1, vuRow.height()), colour);
        if (m_hasReadoutFont) {
          painter.setPen(colour);
          painter.drawText(x + 4, vuBaseline,
                           QStringFromAudioLevel(ScaleLevelForAes17(unit, float(vu.recentMaximum * kGain)), 1,
                                                 frozen ? 0x202 : 0x2202));
        }
      }
    }
    // A recent maximum of -10 dB and a minimum of -16 dB give a width of 6 dB. Line and text take
    // the background colour to show against the filled bar.
    if (vu.recentMinimum > 0.0) {
      const double minDb = DbOf(ScaleLevelForAes17(unit, float(vu.recentMinimum)));
      const int xMin = PositionOfDb(minDb);
      if (xMin < m_barEnd) {
        if (xMin >= 20)
          painter.fillRect(QRect(xMin, vuRow.top(), 1, vuRow.height()), settings.cbk);
        if (m_hasReadoutFont && vu.recentMaximum > 0.0) {
          const QString range = QLatin1Char('[') + QStringFromFloat(maxDb - minDb, 1) + QLatin1Char(' ') +
                                QCoreApplication::translate("Audio", "dB") + QLatin1Char(']');
          // Inside the bar, never over the channel letters at its left.
          painter.setPen(settings.cbk);
          painter.drawText(std::max(vuRow.left(), xMin - 4 - metrics.horizontalAdvance(range)), vuBaseline,
                           range);
        }
      }
    }
  }
  // One pan meter serves both channels, so it is painted once, after the loop.
  PaintPanMeter(painter, m_pan, state, settings, m_readoutFont, m_hasReadoutFont, frozen);
}
