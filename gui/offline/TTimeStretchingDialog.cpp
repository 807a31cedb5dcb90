#include "gui/offline/TTimeStretchingDialog.h"

#include "engine/offline/PresetCurves.h"
#include "engine/offline/StretchProcessing.h"
#include "framework/appkit/TDecimalNumberEditControl.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/document/TWave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum EField
{
  kDuration = 1,
  kTempo = 2,
  kPercentage = 4
};

TDecimalNumberEditControl* TempoControl(QWidget* parent, const char* name)
{
  auto* control = new TDecimalNumberEditControl(parent);
  control->setObjectName(QLatin1String(name));
  control->SetMinMax(1, 3000);
  control->SetDecimals(4);
  control->SetSuffix(QStringLiteral(" bpm"));
  return control;
}

QGroupBox* CheckableGroup(QWidget* parent, const QString& title, const char* name, bool checked)
{
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QLatin1String(name));
  group->setCheckable(true);
  group->setChecked(checked);
  return group;
}

} // namespace

void FillStretchQualityCombo(QComboBox* box)
{
  const QSignalBlocker blocker(box);
  box->clear();
  box->addItem(QCoreApplication::translate("Audio", "Quick Process"), 0);
  box->addItem(QCoreApplication::translate("Audio", "Standard Quality"), 1);
  box->setWhatsThis(QCoreApplication::translate(
      "Audio", "Select whether you want to favour speed of processing or quality of processing."));
}

TTimeStretchingDialog::TTimeStretchingDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("TimeStretching"),
                      QCoreApplication::translate("TimeStretching", "Time Stretching"))
{
  auto* layout = new QVBoxLayout;
  auto* source = new QGroupBox(tr("Source (Audio Selection)"), this);
  source->setObjectName(QStringLiteral("m_timeSource"));
  auto* sourceForm = new QFormLayout(source);
  m_sourceTime = new QLabel(source);
  m_sourceTime->setObjectName(QStringLiteral("m_sourceTime"));
  sourceForm->addRow(tr("Duration:"), m_sourceTime);
  m_sourceTempo = TempoControl(source, "m_sourceTempo");
  sourceForm->addRow(tr("Tempo"), m_sourceTempo);
  layout->addWidget(source);

  auto* result = new QGroupBox(tr("Result"), this);
  result->setObjectName(QStringLiteral("m_timeResult"));
  auto* resultLayout = new QVBoxLayout(result);
  m_desiredFinalTime = CheckableGroup(result, tr("Target Duration"), "m_desiredFinalTime", false);
  m_finalTime = new TTimeEditControl(m_desiredFinalTime);
  m_finalTime->setObjectName(QStringLiteral("m_finalTime"));
  m_finalTime->SetFormat(TTimeEditControl::k_samples);
  m_finalTime->SetFormatLocked(true);
  m_finalTime->SetTimeContext(TTimeEditControl::k_audioRange);
  (new QHBoxLayout(m_desiredFinalTime))->addWidget(m_finalTime);
  m_desiredFinalTempo = CheckableGroup(result, tr("Target Tempo"), "m_desiredFinalTempo", false);
  m_desiredFinalTempo->setWhatsThis(
      tr("If you want the audio to adopt a certain tempo, specify it here. $APP_NAME$ can only compute the "
         "proper stretch factor if you also specify the original tempo or the number of bars and beats."));
  m_finalTempo = TempoControl(m_desiredFinalTempo, "m_finalTempo");
  (new QHBoxLayout(m_desiredFinalTempo))->addWidget(m_finalTempo);
  m_desiredPercentage = CheckableGroup(result, tr("Target Stretch Factor"), "m_desiredPercentage", true);
  m_factor = new TDecimalNumberEditControl(m_desiredPercentage);
  m_factor->setObjectName(QStringLiteral("m_factor"));
  m_factor->SetMinMax(50, 200);
  m_factor->SetDecimals(5);
  m_factor->SetSuffix(QStringLiteral(" %"));
  m_resetFactor = new QToolButton(m_desiredPercentage);
  m_resetFactor->setObjectName(QStringLiteral("m_resetFactor"));
  m_resetFactor->setText(tr("Reset"));
  auto* factorRow = new QHBoxLayout(m_desiredPercentage);
  factorRow->addWidget(m_factor);
  factorRow->addWidget(m_resetFactor);
  resultLayout->addWidget(m_desiredFinalTime);
  resultLayout->addWidget(m_desiredFinalTempo);
  resultLayout->addWidget(m_desiredPercentage);
  layout->addWidget(result);

  auto* method = new QGroupBox(tr("Method"), this);
  method->setObjectName(QStringLiteral("m_method"));
  auto* methodLayout = new QVBoxLayout(method);
  m_preservePitch = new QCheckBox(tr("Preserve Pitch"), method);
  m_preservePitch->setObjectName(QStringLiteral("m_preservePitch"));
  m_preservePitch->setWhatsThis(
      tr("When this is activated, the pitch of the audio material will not be affected when you apply Time "
         "stretch. This is the normal mode of operation. If you deactivate this, the pitch will change "
         "proportionally with the Time stretch ratio, much like when speeding up or slowing down a tape "
         "recorder."));
  m_quality = new QComboBox(method);
  m_quality->setObjectName(QStringLiteral("m_quality"));
  FillStretchQualityCombo(m_quality);
  methodLayout->addWidget(m_preservePitch);
  methodLayout->addWidget(m_quality);
  layout->addWidget(method);
  BuildFrame(layout, m_preset);

  m_sourceTempo->SetInitValue(m_sourceTempoValue);
  ReadSourceLength();
  LoadData();
  WatchPresetChange(m_factor);
  WatchPresetChange(m_preservePitch);
  WatchPresetChange(m_quality);
  connect(m_factor, &TDecimalNumberEditControl::SignalValueChanged, this, &TTimeStretchingDialog::_NewFactor);
  connect(m_finalTime, &TTimeEditControl::SignalValueChanged, this, &TTimeStretchingDialog::_NewFinalTime);
  connect(m_finalTempo, &TDecimalNumberEditControl::SignalValueChanged, this,
          &TTimeStretchingDialog::_NewFinalTempo);
  connect(m_sourceTempo, &TDecimalNumberEditControl::SignalValueChanged, this,
          &TTimeStretchingDialog::_NewSourceTempo);
  connect(m_resetFactor, &QToolButton::clicked, this, &TTimeStretchingDialog::_ResetPercentage);
  connect(m_desiredFinalTime, &QGroupBox::toggled, this, &TTimeStretchingDialog::_EditFinalTime);
  connect(m_desiredFinalTempo, &QGroupBox::toggled, this, &TTimeStretchingDialog::_EditFinalTempo);
  connect(m_desiredPercentage, &QGroupBox::toggled, this, &TTimeStretchingDialog::_EditPercentage);
  CheckCanApply();
}

void TTimeStretchingDialog::ReadSourceLength()
{
  TWave* wave = ActiveWave();
  frame_t length = 0;
  if (wave && wave->HasProcessRange()) {
    bool whole = false;
    const TFrameRange range = wave->GetProcessRange(whole);
    length = range.last + 1 - range.first;
  }
  m_sourceLength = length > 0 ? length : wave ? wave->GetSampleRate() : 44100;
  m_sourceTime->setText(tr("%1 samples").arg(m_sourceLength));
}

void TTimeStretchingDialog::UpdateResultFields(int skip)
{
  if (m_rewriting)
    return;
  ++m_rewriting;
  if (!(skip & kDuration)) {
    const QSignalBlocker blocker(m_finalTime);
    m_finalTime->SetMinMax(0.5 * double(m_sourceLength), 2.0 * double(m_sourceLength));
    m_finalTime->SetInitValueInt64(qRound64(double(m_sourceLength) * m_factorValue));
  }
  if (!(skip & kTempo)) {
    const QSignalBlocker blocker(m_finalTempo);
    m_finalTempo->SetInitValue(m_sourceTempoValue / m_factorValue);
  }
  if (!(skip & kPercentage)) {
    const QSignalBlocker blocker(m_factor);
    m_factor->SetInitValue(100.0 * m_factorValue);
  }
  --m_rewriting;
  CheckCanApply();
}

void TTimeStretchingDialog::_NewFactor()
{
  if (m_rewriting)
    return;
  m_factorValue = m_factor->GetSafeValue() / 100.0;
  UpdateResultFields(kPercentage);
}

void TTimeStretchingDialog::_NewFinalTime()
{
  if (m_rewriting || !m_desiredFinalTime->isChecked() || m_sourceLength <= 0)
    return;
  m_factorValue = m_finalTime->GetSafeValue() / double(m_sourceLength);
  UpdateResultFields(kDuration);
}

void TTimeStretchingDialog::_NewFinalTempo()
{
  if (m_rewriting || !m_desiredFinalTempo->isChecked() || m_finalTempo->GetSafeValue() <= 0)
    return;
  m_factorValue = m_sourceTempoValue / m_finalTempo->GetSafeValue();
  UpdateResultFields(kTempo);
}

void TTimeStretchingDialog::_NewSourceTempo()
{
  m_sourceTempoValue = m_sourceTempo->GetSafeValue();
  if (m_desiredFinalTempo->isChecked() && m_finalTempo->GetSafeValue() > 0) {
    m_factorValue = m_sourceTempoValue / m_finalTempo->GetSafeValue();
    UpdateResultFields(kTempo);
  } else {
    UpdateResultFields(0);
  }
}

void TTimeStretchingDialog::_ResetPercentage()
{
  m_factorValue = 1.0;
  UpdateResultFields(0);
}

// One way of giving the result is checked at a time; unchecking the only
// one checks it again.
void TTimeStretchingDialog::_EditFinalTime(bool on)
{
  const QSignalBlocker a(m_desiredFinalTempo), b(m_desiredPercentage), c(m_desiredFinalTime);
  if (on) {
    m_desiredFinalTempo->setChecked(false);
    m_desiredPercentage->setChecked(false);
  } else if (!m_desiredFinalTempo->isChecked() && !m_desiredPercentage->isChecked()) {
    m_desiredFinalTime->setChecked(true);
  }
}

void TTimeStretchingDialog::_EditFinalTempo(bool on)
{
  const QSignalBlocker a(m_desiredFinalTempo), b(m_desiredPercentage), c(m_desiredFinalTime);
  if (on) {
    m_desiredFinalTime->setChecked(false);
    m_desiredPercentage->setChecked(false);
  } else if (!m_desiredFinalTime->isChecked() && !m_desiredPercentage->isChecked()) {
    m_desiredFinalTempo->setChecked(true);
  }
}

void TTimeStretchingDialog::_EditPercentage(bool on)
{
  const QSignalBlocker a(m_desiredFinalTempo), b(m_desiredPercentage), c(m_desiredFinalTime);
  if (on) {
    m_desiredFinalTime->setChecked(false);
    m_desiredFinalTempo->setChecked(false);
  } else if (!m_desiredFinalTime->isChecked() && !m_desiredFinalTempo->isChecked()) {
    m_desiredPercentage->setChecked(true);
  }
}

void TTimeStretchingDialog::LoadData()
{
  m_preservePitch->setChecked(m_preset.m_keepPitch);
  m_quality->setCurrentIndex(qBound(0, m_preset.m_quality, 1));
  // The percentage control's range clamps a stored factor.
  {
    const QSignalBlocker blocker(m_factor);
    m_factor->SetInitValue(100.0 * m_preset.m_ratio);
  }
  m_factorValue = m_factor->GetSafeValue() / 100.0;
  UpdateResultFields(kPercentage);
}

void TTimeStretchingDialog::SaveData()
{
  CommitData();
  m_preset.m_ratio = qBound(0.5, m_factorValue, 2.0);
  m_preset.m_keepPitch = m_preservePitch->isChecked();
  m_preset.m_quality = m_quality->currentData().toInt();
  m_preset.m_engine = 1;
}

bool TTimeStretchingDialog::CanApply() const
{
  return m_factorValue >= 0.5 && m_factorValue <= 2.0 && m_factorValue != 1.0 && ActiveWaveHasProcessRange();
}

void TTimeStretchingDialog::Apply()
{
  TWave* wave = ActiveWave();
  if (!wave || !wave->HasProcessRange())
    return;
  SaveData();
  if (m_preset.m_useEnvelope && IsNeutralCurve(m_preset.m_envelopes)) {
    ExclamMessage(tr("The envelope is flat and does not change the stretching factor. Processing has no "
                     "effect."));
    return;
  }
  bool whole = false;
  const TFrameRange range = wave->GetProcessRange(whole);
  ShowIfFailed(TimeStretchRange(*wave, wave->GetProcessChannels(), range.first, range.last, m_preset,
                                ActiveDisplayType()));
}

void TTimeStretchingDialog::OnTargetChanged()
{
  const frame_t before = m_sourceLength;
  ReadSourceLength();
  if (before != m_sourceLength)
    UpdateResultFields(0);
}

void ShowTimeStretchingDialog(QWidget* parent)
{
  ShowToolDialog<TTimeStretchingDialog>(parent, QStringLiteral("TimeStretching"));
}
