/*
 * Edits one gain value that the control shows in decibels but exchanges as a linear factor.
 * LoadData takes the factor from the preset to the control, SaveData takes it back, and Apply
 * saves before it passes the preset's factor to the sample rewriting. The peak search changes
 * nothing in the wave; it ends in ShowPeakValue, a free function that the normalizer dialog calls
 * as well.
 */
#include "gui/offline/TGainDialog.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/TWaveSampleRewriting.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QPushButton>

#include <algorithm>
#include <cmath>

TGainDialog::TGainDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("Gain"), QCoreApplication::translate("Gain", "Gain"))
{
  auto* form = new QFormLayout;
  m_gain = new TAudioLevelEditControl(this);
  m_gain->setObjectName(QStringLiteral("m_gain"));
  m_gain->setProperty("min", -60);
  m_gain->setProperty("max", 24);
  m_gain->setProperty("NumDecimals", 3);
  m_gain->setWhatsThis(tr("The audio level will be increased or decreased according to this value."));
  form->addRow(m_gain);
  m_findPeak = new QPushButton(tr("Find Current Peak Level"), this);
  m_findPeak->setObjectName(QStringLiteral("m_findPeak"));
  m_findPeak->setFlat(true);
  m_findPeak->setWhatsThis(tr("Search for the audio peak. This can give you a hint about what maximum gain "
                              "to apply without clipping."));
  connect(m_findPeak, &QPushButton::clicked, this, &TGainDialog::_FindPeak);
  form->addRow(m_findPeak);
  BuildFrame(form, m_preset);
  LoadData();
  // Connected after the first LoadData, so whatever that fill emits does not reach the watchers.
  WatchPresetChange(m_gain);
  connect(m_gain, &TAudioLevelEditControl::SignalValueChanged, this, &TGainDialog::_CheckCanApply);
  OnTargetChanged();
  CheckCanApply();
  SetStartFocus(m_gain);
}

void TGainDialog::LoadData()
{
  m_gain->SetGain(m_preset.m_gain);
}

void TGainDialog::SaveData()
{
  CommitData();
  m_preset.m_gain = float(m_gain->GetGain());
}

bool TGainDialog::CanApply() const
{
  // The factor 1.0 is 0 dB and would leave the samples as they are, so there is nothing to apply.
  return ActiveWaveHasProcessRange() && m_gain->GetGain() != 1.0;
}

void TGainDialog::Apply()
{
  SaveData();
  TTarget t;
  if (!TakeTarget(t))
    return;
  ShowIfFailed(TWaveSampleRewriting::ChangeGain(*t.wave, t.channels, t.range.first, t.range.last,
                                                ActiveDisplayType(), m_preset.m_gain));
}

void TGainDialog::OnTargetChanged()
{
  m_findPeak->setEnabled(ActiveWaveHasProcessRange());
}

void TGainDialog::_FindPeak()
{
  if (TWave* wave = ActiveWave())
    ShowPeakValue(this, *wave, 0, ActiveDisplayType());
}

void ShowPeakValue(QWidget*, TWave& document, int kind, int midSideMode)
{
  bool whole = false;
  const TFrameRange range = document.GetProcessRange(whole);
  // Both peaks start at 0, so one that is not filled in cannot win the maximum below.
  float first = 0, second = 0;
  if (!ShowIfFailed(TWaveAnalyses::FindPeaks(document, kind, document.GetEditChannels(), range.first,
                                             range.last, first, second, midSideMode)))
    return;
  const float peak = std::max(first, second);
  // The peak is linear: 0.5 gives 20 * log10(0.5), shown as "-6.02 dB". Zero has no finite
  // logarithm, so silence gets a fixed text.
  const QString level = peak > 0 ? QStringLiteral("%1 dB").arg(20.0 * std::log10(double(peak)), 0, 'f', 2)
                                 : QStringLiteral("-inf dB");
  InfoMessage(QCoreApplication::translate("Gain", "The peak value is %1").arg(level));
}

void ShowGainDialog(QWidget* parent)
{
  ShowToolDialog<TGainDialog>(parent, QStringLiteral("Gain"));
}
