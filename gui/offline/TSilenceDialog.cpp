#include "gui/offline/TSilenceDialog.h"

#include "engine/offline/SilenceGeneration.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TFileNameControl.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/document/TWave.h"
#include "model/document/WaveFileFilters.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

TTimeEditControl* LengthControl(QWidget* parent, const char* name, double maximum)
{
  auto* control = new TTimeEditControl(parent);
  control->setObjectName(QLatin1String(name));
  control->SetTimeContext(TTimeEditControl::k_audioRange);
  control->SetMinMilliseconds(1);
  control->SetMaxMilliseconds(maximum);
  return control;
}

} // namespace

TSilenceDialog::TSilenceDialog(QWidget* parent)
    : TWaveBaseDialog(parent, QStringLiteral("Silence"),
                      QCoreApplication::translate("Silence", "Silence Generator"))
{
  auto* layout = new QVBoxLayout;
  layout->addWidget(BuildTypeOfSilence());
  auto* duration = new QGroupBox(tr("Silence Duration"), this);
  m_durationBox = duration;
  duration->setObjectName(QStringLiteral("m_durationBox"));
  auto* durationLayout = new QVBoxLayout(duration);
  m_asSelection = new QCheckBox(tr("As Selection"), duration);
  m_asSelection->setObjectName(QStringLiteral("m_asSelection"));
  m_asSelection->setWhatsThis(
      tr("If activated, the silence range will be the same as the active audio selection."));
  m_silenceLength = LengthControl(duration, "m_silenceLength", 600000);
  m_silenceLength->setWhatsThis(
      tr("If the above selection is deactivated, you specify here the desired silence length."));
  m_silenceLength->ConnectToSupplier(this);
  durationLayout->addWidget(m_asSelection);
  durationLayout->addWidget(m_silenceLength);
  layout->addWidget(duration);
  auto* edges = new QGroupBox(tr("Edges"), this);
  edges->setObjectName(QStringLiteral("m_labelsilEdges"));
  edges->setWhatsThis(
      tr("If this is activated, a crossfade will be performed at the start and end of the silence "
         "region for a smoother transition. You can specify the crossfade time."));
  auto* edgesLayout = new QVBoxLayout(edges);
  m_canFade = new QCheckBox(tr("Fade In/Out"), edges);
  m_canFade->setObjectName(QStringLiteral("m_canFade"));
  m_fadeTime = LengthControl(edges, "m_fadeTime", 2000);
  m_fadeTime->SetFormat(TTimeEditControl::k_clock_ms);
  m_fadeTime->SetFormatLocked(true);
  m_fadeTime->ConnectToSupplier(this);
  edgesLayout->addWidget(m_canFade);
  edgesLayout->addWidget(m_fadeTime);
  layout->addWidget(edges);
  auto* mode = new QGroupBox(tr("Destination"), this);
  mode->setObjectName(QStringLiteral("m_mode"));
  mode->setFlat(true);
  auto* modeLayout = new QVBoxLayout(mode);
  m_destinations = new QButtonGroup(this);
  const struct
  {
    const char* name;
    QString text;
    QString help;
  } buttons[] = {
      {"m_replaceSel", tr("Replace Selection"),
       tr("The current audio selection will be replaced by the silence defined above (which can be shorter "
          "or "
          "longer). This option is disabled if there is no active audio selection.")},
      {"m_insert", tr("Insert at Cursor"), tr("The silence will be inserted from the edit cursor.")},
      {"m_untilCursor", tr("From End of File until Cursor"),
       tr("The Audio File will be extended with silence until the edit cursor position.\n\nActivating this "
          "option also defines the silence length, hence the <b>Silence Duration</b> setting above is "
          "ignored.\n\nThis option is only available if the edit cursor is beyond the end of the file.")}};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(buttons[i].text, mode);
    button->setObjectName(QLatin1String(buttons[i].name));
    button->setWhatsThis(buttons[i].help);
    m_destinations->addButton(button, i);
    modeLayout->addWidget(button);
    connect(button, &QRadioButton::clicked, this, &TSilenceDialog::_DesiredDestination);
  }
  layout->addWidget(mode);
  BuildFrame(layout, m_preset);
  // The silence generator's presets stay inside it.
  PresetBox()->hide();
  connect(m_canFade, &QCheckBox::toggled, m_fadeTime, &QWidget::setEnabled);
  connect(m_asSelection, &QCheckBox::toggled, this, [this] { EnableLength(); });
  connect(m_destinations, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked)
      m_durationBox->setEnabled(id != TSilenceConfig::kUntilCursor);
  });
  for (QObject* control :
       {static_cast<QObject*>(m_trueSilence), static_cast<QObject*>(m_asFile), static_cast<QObject*>(m_gain),
        static_cast<QObject*>(m_asSelection), static_cast<QObject*>(m_silenceLength),
        static_cast<QObject*>(m_canFade), static_cast<QObject*>(m_fadeTime)})
    WatchPresetChange(control);
  connect(m_noiseFileName, &TFileNameControl::SignalFileNameChanged, this, [this] { OnPresetChanged(); });
  LoadData();
  CheckCanApply();
}

QWidget* TSilenceDialog::BuildTypeOfSilence()
{
  auto* ambiance = new QGroupBox(tr("Type of Silence"), this);
  ambiance->setObjectName(QStringLiteral("m_ambiance"));
  auto* layout = new QVBoxLayout(ambiance);
  m_trueSilence = new QRadioButton(tr("True Silence"), ambiance);
  m_trueSilence->setObjectName(QStringLiteral("m_trueSilence"));
  m_trueSilence->setChecked(true);
  m_trueSilence->setWhatsThis(
      tr("If this is activated, the result will be \"digital silence\", i.e. completely muted sound."));
  m_asFile = new QRadioButton(tr("Background Noise (File Will Be Looped If Needed)"), ambiance);
  m_asFile->setObjectName(QStringLiteral("m_asFile"));
  m_asFile->setWhatsThis(
      tr("This option allows you to select an Audio File containing ambient noise, and use "
         "this as the source for the silence operation."));
  auto* widget = new QWidget(ambiance);
  widget->setObjectName(QStringLiteral("widget"));
  widget->setEnabled(false);
  auto* noiseLayout = new QGridLayout(widget);
  noiseLayout->setContentsMargins(20, 0, 0, 0);
  m_noiseFileName = new TFileNameControl(widget);
  m_noiseFileName->setObjectName(QStringLiteral("m_noiseFileName"));
  m_noiseFileName->setWhatsThis(tr(
      "The file you specify must have the same properties (stereo/mono, sample rate etc.) as the file to be "
      "silenced. The file can be any length - if the silence region is longer than the file it will be "
      "looped."));
  TFileNameFilterSet filters;
  BuildWaveOpenFilter(filters);
  m_noiseFileName->SetupForOpening(filters, QStringLiteral("NoiseFiles"),
                                   QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
  auto* label = new QLabel(tr("Gain to Apply to This File"), widget);
  label->setObjectName(QStringLiteral("m_labelGain"));
  m_gain = new TAudioLevelEditControl(widget);
  m_gain->setObjectName(QStringLiteral("m_gain"));
  m_gain->setProperty("min", -48);
  m_gain->setProperty("max", 48);
  m_gain->setWhatsThis(tr("This allows you to lower or raise the gain of the Background noise source file."));
  label->setBuddy(m_gain);
  noiseLayout->addWidget(m_noiseFileName, 0, 0, 1, 2);
  noiseLayout->addWidget(label, 1, 0);
  noiseLayout->addWidget(m_gain, 1, 1);
  layout->addWidget(m_trueSilence);
  layout->addWidget(m_asFile);
  layout->addWidget(widget);
  connect(m_asFile, &QRadioButton::toggled, widget, &QWidget::setEnabled);
  return ambiance;
}

QRadioButton* TSilenceDialog::DestinationButton(int destination) const
{
  return qobject_cast<QRadioButton*>(m_destinations->button(destination));
}

void TSilenceDialog::EnableLength()
{
  TWave* wave = ActiveWave();
  m_silenceLength->setEnabled(!(wave && wave->HasSelection()) || !m_asSelection->isChecked());
}

void TSilenceDialog::_DesiredDestination()
{
  if (auto* button = qobject_cast<QAbstractButton*>(sender()))
    m_desired = m_destinations->id(button);
}

void TSilenceDialog::LoadData()
{
  (m_preset.m_kind == TSilenceConfig::kBackgroundNoise ? m_asFile : m_trueSilence)->setChecked(true);
  m_noiseFileName->SetFileName(m_preset.m_noiseFile);
  m_gain->SetGain(m_preset.m_noiseGain);
  m_silenceLength->SetInitValueInt64(m_preset.m_length);
  m_fadeTime->SetMs(m_preset.m_fadeTime);
  m_canFade->setChecked(m_preset.m_fades);
  m_fadeTime->setEnabled(m_preset.m_fades);
  m_asSelection->setChecked(m_preset.m_asSelection);
  OnTargetChanged();
}

void TSilenceDialog::SaveData()
{
  CommitData();
  m_preset.m_length = m_silenceLength->GetSafeValueInt64();
  m_preset.m_fadeTime = int(m_fadeTime->GetMs());
  m_preset.m_fades = m_canFade->isChecked();
  m_preset.m_asSelection = m_asSelection->isChecked();
  m_preset.m_kind = m_asFile->isChecked() ? TSilenceConfig::kBackgroundNoise : TSilenceConfig::kTrueSilence;
  m_preset.m_noiseFile = m_noiseFileName->GetFileName();
  m_preset.m_noiseGain = float(m_gain->GetGain());
  m_preset.m_destination = m_destinations->checkedId() >= 0 ? m_destinations->checkedId() : m_desired;
}

void TSilenceDialog::Apply()
{
  TWave* wave = ActiveWave();
  if (!wave)
    return;
  SaveData();
  ShowIfFailed(ApplySilence(*wave, m_preset, ActiveDisplayType()));
}

void TSilenceDialog::OnTargetChanged()
{
  TWave* wave = ActiveWave();
  const bool selection = wave && wave->HasSelection();
  const bool beyondEnd = wave && wave->GetCursor() > wave->GetLength();
  DestinationButton(TSilenceConfig::kReplaceSelection)->setEnabled(selection);
  m_asSelection->setEnabled(selection);
  DestinationButton(TSilenceConfig::kInsertAtCursor)->setEnabled(!beyondEnd);
  DestinationButton(TSilenceConfig::kUntilCursor)->setEnabled(beyondEnd);
  EnableLength();
  if (m_destinations->button(m_desired)->isEnabled())
    m_destinations->button(m_desired)->setChecked(true);
  const int chosen = RadioGroup::SelectFirstEnabled(*m_destinations);
  if (chosen >= 0)
    m_preset.m_destination = chosen;
}

void ShowSilenceDialog(QWidget* parent)
{
  ShowToolDialog<TSilenceDialog>(parent, QStringLiteral("Silence"));
}
