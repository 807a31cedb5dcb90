/*
 * Builds the widgets of one output strip beside itself in the same parent, and sets their
 * visibility, width, colour and texts from the master section. Gain comes in through
 * SyncFaderToGain with the fader's signals blocked, while the frame pushes levels and peaks
 * through UpdateMeter and SetPeakText. Presses on the meter and the peak label are caught by an
 * event filter and leave as SignalResetPeaksRequested.
 */
#include "gui/masterwindow/TChannel.h"

#include "engine/master/TMasterSection.h"
#include "foundation/core/NumberTexts.h"
#include "gui/masterwindow/TLevelSliderHost.h"
#include "gui/masterwindow/TMeter.h"
#include "gui/masterwindow/TRuler.h"
#include "gui/masterwindow/TSlider.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace MasterSection {

namespace {

constexpr int kExactFlags = 514;
constexpr int kDecimalFlags = 8706;

// Indexed by speaker code; ChannelName gives no name for a code outside the table.
const char* const kSpeakerNames[] = {"Lf", "Rf", "C", "lfe", "S", "Ls", "Rs"};

void SetTextColour(QLabel* label, const QColor& colour)
{
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

} // namespace

TChannel::TChannel(QWidget* parent, int channelIndex)
    : QWidget(parent), m_index(channelIndex), m_fader(new TSlider(parent)), m_meter(new TMeter(parent)),
      m_ruler(new TRuler(parent, false, channelIndex == 1 ? TRuler::kTicksRight : TRuler::kCentred)),
      m_gainLabel(new QLabel(parent)), m_peakLabel(new QLabel(parent))
{
  // The parts are created as siblings, not children, of this widget, so hiding it leaves them
  // showing.
  QWidget::setVisible(false);
  m_fader->SetChannel(channelIndex);
  m_fader->setObjectName(QStringLiteral("fader%1").arg(channelIndex));
  m_meter->SetChannel(channelIndex);
  m_meter->setObjectName(QStringLiteral("meter%1").arg(channelIndex));
  connect(this, &TChannel::SignalLinkSliders, m_fader, &TSlider::_Link);
  connect(this, &TChannel::SignalFadersLocked, m_fader, &QWidget::setDisabled);
  m_meter->installEventFilter(this);
  m_peakLabel->installEventFilter(this);
  for (QLabel* label : {m_gainLabel, m_peakLabel}) {
    label->setAlignment(Qt::AlignCenter);
    // Small enough for "-24.4 dB" over a narrow strip, and bold to stay
    // readable at that size.
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    small.setBold(true);
    label->setFont(small);
    // Done before the face palette is copied from the label below, so that copy keeps the text
    // colour.
    SetTextColour(label, palette().color(QPalette::BrightText));
    // The bright text reads on the dark face of a value display, not on
    // the window's light background.
    QPalette face = label->palette();
    face.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    label->setPalette(face);
    label->setAutoFillBackground(true);
  }
  // SetPeakText wraps its text in a font tag, which needs rich text; that is why it escapes the
  // level text first.
  m_peakLabel->setTextFormat(Qt::RichText);
  connect(m_fader, qOverload<int, int>(&TSlider::SignalTicksUpdated), m_meter, &TMeter::_UpdateSliderMetrics);
  setVisible(channelIndex < 2);
  UpdateFromMasterSection();
}

QString TChannel::ChannelName(int index, int channelCount, int speaker)
{
  // Speaker 3 of six channels is "lfe", index 0 of eight is "1", and mono and stereo strips stay
  // unnamed.
  if (channelCount >= 8)
    return QString::number(index + 1);
  if (channelCount >= 3 && speaker >= 0 && speaker < int(std::size(kSpeakerNames)))
    return QString::fromLatin1(kSpeakerNames[speaker]);
  return {};
}

QColor TChannel::ChannelColour(int index, int channelCount, int speaker)
{
  // Eight or more channels alternate by index. Below that the speaker code decides, except in
  // mono, and codes 0, 5 and the -1 used without a master section fall to the default.
  if (channelCount >= 8)
    return QColor::fromRgba(index % 2 ? 0xff4b67cbu : 0xffbb4141u);
  if (channelCount == 1)
    return QColor::fromRgba(0xff027404u);
  switch (speaker) {
  case 1:
  case 6:
    return QColor::fromRgba(0xffbb4141u);
  case 2:
  case 3:
  case 4:
    return QColor::fromRgba(0xff027404u);
  default:
    return QColor::fromRgba(0xff4b67cbu);
  }
}

QString TChannel::LevelText(float gain)
{
  return QStringFromAudioLevel(gain, kLevelFromFactor, gain == 1.0f ? kExactFlags : kDecimalFlags);
}

void TChannel::UpdateFromMasterSection()
{
  TMasterSection* master = TMasterSection::Global();
  const int channels = master ? master->ChannelCount() : 2;
  // The low four bits of the channel's map entry are its speaker code.
  const int speaker = master ? int(master->ChannelMap(m_index) & 0xF) : -1;
  const int width = channels < 3 ? kNarrowStrip : kWideStrip;
  m_gainLabel->setMinimumWidth(width);
  m_peakLabel->setMinimumWidth(width);
  m_fader->setMaximumWidth(width);
  SyncFaderToGain();
  m_fader->setProperty("_zid_Color", ChannelColour(m_index, channels, speaker));
  const QString name = ChannelName(m_index, channels, speaker);
  m_fader->SetLabelText(name);
  m_meter->SetLabelText(name);
}

void TChannel::SyncFaderToGain()
{
  TMasterSection* master = TMasterSection::Global();
  const float gain = master ? master->ChannelGain(m_index) : 1.0f;
  {
    // SetValueAndNotify would otherwise report the new position as if the user had moved the
    // fader; the gain label is therefore set here directly.
    const QSignalBlocker blocker(m_fader);
    m_fader->SetValueAndNotify(FaderPositionOfGain(gain));
  }
  m_gainLabel->setText(LevelText(gain));
}

void TChannel::SetPeakText(float peak)
{
  const QString text = LevelText(peak).toHtmlEscaped();
  // Strictly above, so a peak of exactly 1.0 keeps the normal colour.
  m_peakLabel->setText(peak > 1.0f ? QStringLiteral("<font color=\"#ff4040\">%1</font>").arg(text) : text);
}

void TChannel::UpdateMeter(float level, float hold)
{
  m_meter->SetLevels(level, hold);
}

void TChannel::setVisible(bool visible)
{
  m_partsVisible = visible;
  for (QWidget* part : std::initializer_list<QWidget*>{m_fader, m_meter, m_ruler, m_gainLabel, m_peakLabel})
    part->setVisible(visible);
  QWidget::setVisible(false);
}

bool TChannel::eventFilter(QObject* watched, QEvent* event)
{
  // A right press on the meter is swallowed without a reset; any press on the peak label resets.
  if (event->type() != QEvent::MouseButtonPress || (watched != m_meter && watched != m_peakLabel))
    return QWidget::eventFilter(watched, event);
  const auto* press = static_cast<QMouseEvent*>(event);
  if (watched == m_peakLabel || press->button() != Qt::RightButton)
    emit SignalResetPeaksRequested();
  return true;
}

} // namespace MasterSection
