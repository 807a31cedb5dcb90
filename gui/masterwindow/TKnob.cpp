/*
 * Turns a dial of 0 to 1000 into a speaker gain of -18 to +18 dB and back, and paints it. A value
 * change or a reset ends in ApplySpeakerGain, which stores the gain in the streaming settings,
 * passes it to the engine and shows it in a popup. The gain belongs to the selected speaker
 * configuration, which is asked for anew at each change.
 */
#include "gui/masterwindow/TKnob.h"

#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "foundation/core/NumberTexts.h"
#include "gui/appkit/TToolTip.h"
#include "model/audio/LevelMath.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace MasterSection {

namespace {

constexpr int kCentre = 500;
constexpr float kRangeDb = 18.0f;
// Texts of a gain in dB with one decimal.
constexpr int kGainTextFlags = 513;

} // namespace

float SpeakerGainDbOfKnob(int value)
{
  return float(value - kCentre) * kRangeDb / float(kCentre);
}

// Inverse of SpeakerGainDbOfKnob, rounded to the nearest step. A gain of 2.0 is about 6.02 dB, so
// 6.02 * 500 / 18 gives 167 and the position is 667. Gains beyond 18 dB either way land on the end
// stops, as 9000 / 18 is 500.
int KnobPositionOfSpeakerGain(float gain)
{
  const double dB = GainToDb(gain, -144.0);
  double q = dB * kCentre;
  if (dB < -kRangeDb)
    q = -9000;
  else if (dB > kRangeDb)
    q = 9000;
  return int(std::lround(q / kRangeDb)) + kCentre;
}

TKnob::TKnob(QWidget* parent) : QDial(parent)
{
  setObjectName(QStringLiteral("m_speakerGain"));
  setFixedSize(28, 28);
  setRange(0, 1000);
  setSingleStep(10);
  setPageStep(100);
  // Needs the range set first, or the value would be clamped to the default maximum. It also
  // precedes the connections, so building the knob applies no gain.
  setValue(kCentre);
  setWhatsThis(QCoreApplication::translate("MasterSection", "Gain of the speaker configuration."));
  connect(this, &QDial::valueChanged, this, &TKnob::_SetSpeakerGain);
  connect(this, &TKnob::SignalResetRequested, this, &TKnob::_ResetSpeakerGain);
}

QString TKnob::GainText(float gain)
{
  return QCoreApplication::translate("MasterSection::TKnob", "Speaker Gain:") + QLatin1Char(' ') +
         QStringFromAudioLevel(gain, 1, kGainTextFlags);
}

void TKnob::ApplySpeakerGain(float gain)
{
  float current = 1.0f;
  const int config = GetSelectedSpeakerConfig(&current);
  // A configuration the settings do not hold is not stored; the engine
  // still takes the gain.
  if (TAudioStreamingConfig* settings = CurrentAudioStreamingConfig())
    if (settings->SetSpeakerGain(config, gain) == TAudioStreamingConfig::kSpeakerGainChanged)
      settings->m_changedOutsideDialog = true;
  SelectSpeakerConfig(config, gain);
  ShowGainPopup(true, gain);
}

void TKnob::_SetSpeakerGain(int x)
{
  ApplySpeakerGain(float(DbToGain(SpeakerGainDbOfKnob(x))));
}

void TKnob::_ResetSpeakerGain()
{
  ApplySpeakerGain(1.0f);
  // The gain is already applied; without the blocker, valueChanged would apply it a second time.
  const QSignalBlocker blocker(this);
  setValue(KnobPositionOfSpeakerGain(1.0f));
}

void TKnob::ShowGainPopup(bool atKnob, float gain)
{
  // A negative gain asks for that of the selected configuration.
  if (gain < 0)
    GetSelectedSpeakerConfig(&gain);
  if (!isVisible())
    return;
  const QString text = GainText(gain);
  if (atKnob)
    TToolTip::showText(mapToGlobal(QPoint(0, 0)), text, this, QRect(), QString(), 1, 0, 1000);
  else
    TToolTip::showText(mapToGlobal(rect().bottomLeft()), text, this, rect(), QString(), 0, 500, 0);
}

void TKnob::paintEvent(QPaintEvent*)
{
  // A dark cap with the gain as an arc from 0 dB and a pointer: the cap
  // turns through 300 degrees, 0 dB straight up.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF cap = QRectF(rect()).adjusted(3, 3, -3, -3);
  const QColor accent = palette().color(QPalette::Highlight);
  painter.setPen(QPen(palette().color(QPalette::Shadow), 1));
  painter.setBrush(palette().color(QPalette::Button).darker(130));
  painter.drawEllipse(cap);
  const double turn = double(value() - minimum()) / std::max(1, maximum() - minimum());
  // Qt counts arcs in sixteenths of a degree, counter-clockwise. Value 750 gives a turn of 0.75
  // and a span of -1200, which is 75 degrees clockwise from the top.
  const int span = -int(std::lround((turn - 0.5) * 300 * 16));
  painter.setPen(
      QPen(isEnabled() ? accent : palette().color(QPalette::Mid), 2.0, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(rect()).adjusted(1, 1, -1, -1), 90 * 16, span);
  const double angle = (90.0 - (turn - 0.5) * 300.0) * M_PI / 180.0;
  const QPointF centre = cap.center();
  const double radius = cap.width() / 2 - 2;
  painter.setPen(QPen(palette().color(QPalette::BrightText), 1.5, Qt::SolidLine, Qt::RoundCap));
  // The sine is negated because y grows downwards on screen.
  painter.drawLine(centre, centre + QPointF(std::cos(angle) * radius, -std::sin(angle) * radius));
}

void TKnob::mouseDoubleClickEvent(QMouseEvent* event)
{
  // The base class may move the dial on this press, so the reset comes after it.
  QDial::mouseDoubleClickEvent(event);
  emit SignalResetRequested();
}

bool TKnob::event(QEvent* event)
{
  // The tool tip is the current gain.
  if (event->type() == QEvent::ToolTip) {
    ShowGainPopup(false, -1);
    return true;
  }
  return QDial::event(event);
}

} // namespace MasterSection
