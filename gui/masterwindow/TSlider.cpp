/*
 * Connects a vertical slider to the master section's channel gain. A move goes through
 * valueChanged to _SliderChanged, which asks the shared scale host for the gain at that position
 * and hands it to the section. SetValueAndNotify takes the same path and then reports to the
 * controllers. A height change makes the host lay out its ticks again, and the host's two tick
 * signals are passed on as the slider's own.
 */
#include "gui/masterwindow/TSlider.h"

#include "engine/master/TMasterSection.h"
#include "framework/appkit/ModernStyleData.h"
#include "framework/shell/AppHooks.h"
#include "gui/masterwindow/TLevelSliderHost.h"
#include "gui/masterwindow/TMasterSectionFaderParameter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionSlider>

#include <algorithm>

namespace MasterSection {

TSlider::TSlider(QWidget* parent) : QSlider(Qt::Vertical, parent), m_host(TLevelSliderHost::Instance())
{
  setRange(0, kFaderTop);
  setSingleStep(10);
  setPageStep(100);
  setMinimumSize(18, 100);
  setProperty("_zid_DarkBackground", true);
  setAttribute(Qt::WA_NoMousePropagation);
  connect(this, &QSlider::valueChanged, this, &TSlider::_SliderChanged);
  connect(this, &TSlider::SignalResetValueRequest, this, &TSlider::_ResetSlider);
  if (m_host) {
    connect(m_host, qOverload<>(&TLevelSliderHost::SignalTicksUpdated), this,
            qOverload<>(&TSlider::SignalTicksUpdated));
    connect(m_host, qOverload<int, int>(&TLevelSliderHost::SignalTicksUpdated), this,
            qOverload<int, int>(&TSlider::SignalTicksUpdated));
  }
}

void TSlider::SetLabelText(const QString& text)
{
  if (text != m_labelText) {
    m_labelText = text;
    update();
  }
}

int TSlider::TravelLength() const
{
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  return style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, this);
}

void TSlider::SetValueAndNotify(int position)
{
  // setValue clamps to the range and, when the position changes, runs _SliderChanged first, so the
  // gain is set before the controllers are told. A position of 12000 is reported as 9999.
  setValue(position);
  if (m_feedbackHeld)
    return;
  // The controllers' faders follow; a motorised one that moved this fader
  // is not sent its own move back (the manager knows which device moves).
  g_shellRemoteServices->NotifyParameterValue(
      QString::fromLatin1(TMasterSectionFaderControllableParameter::kContext),
      QString::fromLatin1(TMasterSectionFaderControllableParameter::kName), m_channel,
      RemoteValueOfFaderPosition(value()));
}

void TSlider::_ResetSlider()
{
  // A gain factor of 1.0 is 0 dB. Channel -1 stands for the linked channels together; an unlinked
  // fader resets just its own.
  if (TMasterSection* master = TMasterSection::Global())
    master->SetChannelGain(m_unlinked ? m_channel : -1, 1.0f);
}

void TSlider::_Link(bool state)
{
  m_unlinked = state;
}

void TSlider::_SliderChanged(int value)
{
  TMasterSection* master = TMasterSection::Global();
  // The channel is -1 until SetChannel is called, so earlier moves change no gain.
  if (!master || !m_host || m_channel < 0)
    return;
  const double gain = m_host->GainAt(std::clamp(value, 0, kFaderTop));
  master->SetLinkedChannelGain(m_channel, !m_unlinked, float(gain));
}

void TSlider::resizeEvent(QResizeEvent* event)
{
  QSlider::resizeEvent(event);
  const int height = event->size().height();
  // A change of width alone leaves the scale as it is.
  if (m_host && height > 100 && height != event->oldSize().height())
    m_host->UpdateTicks(height, TravelLength());
}

void TSlider::paintEvent(QPaintEvent* event)
{
  // Drawn before the base class paints, so the groove and handle lie over the text.
  if (!m_labelText.isEmpty()) {
    QPainter painter(this);
    painter.setPen(ModernStyleData::Color(ModernStyleData::kRulerForeground).lighter(150));
    painter.drawText(QRect(0, 2, width(), fontMetrics().height()), Qt::AlignHCenter | Qt::AlignTop,
                     m_labelText);
  }
  QSlider::paintEvent(event);
}

void TSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
  // Kept from QSlider, which would treat the second press as an ordinary press on the groove or
  // handle.
  if (event->button() == Qt::LeftButton && isEnabled()) {
    emit SignalResetValueRequest();
    event->accept();
    return;
  }
  QSlider::mouseDoubleClickEvent(event);
}

} // namespace MasterSection
