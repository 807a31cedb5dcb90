/*
 * Brings the process range to a peak level or a loudness, with the options kept in a preset that
 * LoadData and SaveData exchange with the controls. The two stereo options need special care: on a
 * mono range their boxes are cleared and disabled, while m_remembered holds the choices made on
 * the last stereo range. OnTargetChanged moves the options between the boxes and that memory, and
 * SaveData skips the boxes while they are disabled. Apply saves first and then hands the whole
 * preset to NormalizeRange.
 */
#include "gui/offline/TNormalizerDialog.h"

#include "engine/offline/Normalize.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/offline/TGainDialog.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "model/document/TWave.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TNormalizerDialog::TNormalizerDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("Normalizer"),
                      QCoreApplication::translate("Normalizer", "Level Normalizer"))
{
  auto* layout = new QVBoxLayout;
  auto* group = new QGroupBox(tr("Peak Level"), this);
  group->setObjectName(QStringLiteral("groupBox"));
  m_level = new TAudioLevelEditControl(group);
  m_level->setObjectName(QStringLiteral("m_level"));
  m_level->setProperty("min", -60);
  m_level->setProperty("max", 0);
  m_level->setProperty("NumDecimals", 3);
  m_level->setWhatsThis(tr("The highest level of any audio sample."));
  (new QVBoxLayout(group))->addWidget(m_level);
  layout->addWidget(group);
  m_loudnessGroup = new QGroupBox(tr("Loudness"), this);
  m_loudnessGroup->setObjectName(QStringLiteral("m_loudnessGroup"));
  // Qt disables the contents of a checkable group while it is unchecked. SaveData reads the
  // loudness all the same, so the value survives switching the group off.
  m_loudnessGroup->setCheckable(true);
  m_loudnessGroup->setWhatsThis(tr("The integrated loudness of the range is brought to this value; the peak "
                                   "level above is then the highest a peak may reach."));
  m_loudness = new TDecimalNumberEditControl(m_loudnessGroup);
  m_loudness->setObjectName(QStringLiteral("m_loudness"));
  m_loudness->setProperty("min", -60);
  m_loudness->setProperty("max", 0);
  m_loudness->setProperty("NumDecimals", 1);
  m_loudness->setProperty("suffix", QStringLiteral("LUFS"));
  m_loudness->SetSigned(true);
  (new QVBoxLayout(m_loudnessGroup))->addWidget(m_loudness);
  layout->addWidget(m_loudnessGroup);
  m_stereoLink = new QCheckBox(tr("Stereo Link"), this);
  m_stereoLink->setObjectName(QStringLiteral("m_stereoLink"));
  m_stereoLink->setWhatsThis(tr("Both channels will have the same gain applied."));
  m_mixToMono = new QCheckBox(tr("Mix to Mono"), this);
  m_mixToMono->setObjectName(QStringLiteral("m_mixToMono"));
  m_mixToMono->setWhatsThis(tr("The left and right channels will be mixed, and the resulting mono file will "
                               "get the requested peak level (useful to ensure a clip-less mix)"));
  m_onlyIfClipping = new QCheckBox(tr("Only if Clipping"), this);
  m_onlyIfClipping->setObjectName(QStringLiteral("m_onlyIfClipping"));
  m_onlyIfClipping->setWhatsThis(tr("A gain change is only applied if the audio file is beyond the reference "
                                    "peak level at some point."));
  m_findMax = new QPushButton(tr("Find Current Peak Value"), this);
  m_findMax->setObjectName(QStringLiteral("m_findMax"));
  m_findMax->setFlat(true);
  m_findMax->setWhatsThis(tr("This function analyzes the audio range and reports its peak value."));
  for (QWidget* widget : {static_cast<QWidget*>(m_stereoLink), static_cast<QWidget*>(m_mixToMono),
                          static_cast<QWidget*>(m_onlyIfClipping), static_cast<QWidget*>(m_findMax)})
    layout->addWidget(widget);
  BuildFrame(layout, m_preset);
  // The two stereo options exclude each other, but both may be off. The signal is clicked, which
  // setChecked does not emit, so clearing the other box does not set off its handler, and neither
  // does filling the boxes in LoadData.
  connect(m_stereoLink, &QCheckBox::clicked, this, [this] {
    if (m_stereoLink->isChecked())
      m_mixToMono->setChecked(false);
  });
  connect(m_mixToMono, &QCheckBox::clicked, this, [this] {
    if (m_mixToMono->isChecked())
      m_stereoLink->setChecked(false);
  });
  connect(m_findMax, &QPushButton::clicked, this, [this] {
    if (TWave* wave = ActiveWave())
      ShowPeakValue(this, *wave, 0, ActiveDisplayType());
  });
  // Must come before LoadData, which ends in OnTargetChanged: that restores the stereo boxes from
  // m_remembered and needs the preset's choices there.
  m_remembered = m_preset;
  LoadData();
  WatchPresetChangeG(m_loudnessGroup);
  WatchPresetChange(m_loudness);
  for (QObject* control : {static_cast<QObject*>(m_level), static_cast<QObject*>(m_stereoLink),
                           static_cast<QObject*>(m_mixToMono), static_cast<QObject*>(m_onlyIfClipping)})
    WatchPresetChange(control);
  SetStartFocus(m_level);
  CheckCanApply();
}

void TNormalizerDialog::LoadData()
{
  m_level->SetGain(m_preset.m_level);
  m_stereoLink->setChecked(m_preset.m_stereoLink);
  m_onlyIfClipping->setChecked(m_preset.m_onlyIfClipping);
  m_mixToMono->setChecked(m_preset.m_mixToMono);
  m_loudnessGroup->setChecked(m_preset.m_toLoudness);
  m_loudness->SetInitValue(m_preset.m_loudness);
  // Has to stay last. OnTargetChanged may call SaveData, which writes every control into the
  // preset; run earlier, it would replace preset values that have not reached their controls yet.
  // It also clears the stereo boxes again if the range is mono.
  OnTargetChanged();
}

void TNormalizerDialog::SaveData()
{
  CommitData();
  m_preset.m_level = float(m_level->GetGain());
  // A disabled box is unchecked because the range is mono, not because the user chose so. Skipping
  // it keeps the earlier choice in the preset; the same holds for the mix to mono below.
  if (m_stereoLink->isEnabled())
    m_preset.m_stereoLink = m_stereoLink->isChecked();
  m_preset.m_onlyIfClipping = m_onlyIfClipping->isChecked();
  if (m_mixToMono->isEnabled())
    m_preset.m_mixToMono = m_mixToMono->isChecked();
  m_preset.m_toLoudness = m_loudnessGroup->isChecked();
  m_preset.m_loudness = float(m_loudness->Value());
}

void TNormalizerDialog::Apply()
{
  SaveData();
  TTarget t;
  if (!TakeTarget(t))
    return;
  ShowIfFailed(
      NormalizeRange(*t.wave, t.channels, t.range.first, t.range.last, m_preset, ActiveDisplayType()));
}

void TNormalizerDialog::OnTargetChanged()
{
  TWave* wave = ActiveWave();
  if (!wave)
    return;
  // An enabled box still shows the user's own choice, so it is stored before the lines below
  // change it; this test must therefore precede setEnabled. For example, with "Mix to Mono" on, a
  // change from stereo to mono remembers true and clears the box. A further mono range finds the
  // box disabled and leaves the memory alone, and the next stereo range checks the box again.
  if (m_mixToMono->isEnabled()) {
    SaveData();
    m_remembered = m_preset;
  }
  const bool stereo = wave->HasStereoProcessRange();
  m_stereoLink->setEnabled(stereo);
  m_mixToMono->setEnabled(stereo);
  m_stereoLink->setChecked(stereo && m_remembered.m_stereoLink);
  m_mixToMono->setChecked(stereo && m_remembered.m_mixToMono);
}

void ShowNormalizerDialog(QWidget* parent)
{
  ShowToolDialog<TNormalizerDialog>(parent, QStringLiteral("Normalizer"));
}
