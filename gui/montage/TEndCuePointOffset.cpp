/*
 * Shows one time field that takes and returns the offset in samples, and converts between those
 * samples and milliseconds at a given rate.
 */
#include "gui/montage/TEndCuePointOffset.h"

#include "foundation/core/TTimeMetrics.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <cmath>

TEndCuePointOffset::TEndCuePointOffset(QWidget* parent, qint64 offsetSamples, int sampleRate)
    : TDialog(parent)
{
  setObjectName(QStringLiteral("EndCuePointOffset"));
  setWindowTitle(tr("End Cue Point Offset"));
  resize(255, 69);
  auto* layout = new QVBoxLayout(this);
  m_offset = new TTimeEditControl(this);
  m_offset->setObjectName(QStringLiteral("m_offset"));
  m_offset->setWhatsThis(tr("Fixed position of the cue point, from the end of the clip."));
  // The limit is in milliseconds, one hour, and is given before the rate. The value comes last,
  // once limit, format and rate are in place.
  m_offset->SetMaxMilliseconds(3600000);
  m_offset->SetFormat(TTimeEditControl::k_clock_sec_ms);
  m_offset->SetTimeContext(TTimeEditControl::k_audioPosition);
  // Then the montage's rate, which scales the limit to its samples.
  m_offset->_SetTimeFormat(kTimeFormatDefault, TTimeMetrics(sampleRate));
  m_offset->SetInitValueInt64(offsetSamples);
  layout->addWidget(m_offset);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setCenterButtons(true);
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setFixedHeight(sizeHint().height());
}

qint64 TEndCuePointOffset::OffsetSamples() const
{
  return m_offset->GetSafeValueInt64();
}

qint64 EndCueMillisecondsToSamples(int milliseconds, int sampleRate)
{
  // The double factor comes first, so the product is never formed in int: one hour at 48000 Hz
  // passes through 172,800,000,000 before the scaling.
  return std::llround(double(milliseconds) * sampleRate * 0.001);
}

int EndCueSamplesToMilliseconds(qint64 samples, int sampleRate)
{
  // A rate of zero or less gives 0 instead of a division by zero. 66150 samples at 44100 Hz give
  // 1500.
  return sampleRate > 0 ? int(samples * 1000 / sampleRate) : 0;
}
