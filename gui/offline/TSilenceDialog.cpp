/*
 * Builds the silence generator's dialog and hands its settings to ApplySilence for the active
 * wave. The controls and m_preset exchange values in LoadData and SaveData, and Apply saves before
 * it processes. The wave's selection and cursor decide which destinations are open:
 * OnTargetChanged enables the buttons and checks a usable one, while m_desired keeps the user's
 * own click apart from that automatic choice.
 */
#include "gui/offline/TSilenceDialog.h"

#include "engine/offline/SilenceGeneration.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/document/TWave.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both limits are in milliseconds, with a floor of 1 ms so that a zero length is outside the
// range. The callers pass 600000 (ten minutes) for the silence and 2000 (two seconds) for the
// fade.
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
  auto* duration = new QGroupBox(tr("Silence Duration"), this);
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
  // The position in this table becomes the button's id in m_destinations. That id is compared with
  // the TSilenceConfig destination constants and stored in the preset, so the order of the rows
  // must follow the values of those constants.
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
  }
  layout->addWidget(mode);
  BuildFrame(layout, m_preset);
  // The silence generator's presets stay inside it.
  PresetBox()->hide();
  connect(m_canFade, &QCheckBox::toggled, m_fadeTime, &QWidget::setEnabled);
  connect(m_asSelection, &QCheckBox::toggled, this, [this] { EnableLength(); });
  // idClicked comes from a user's click and not from setChecked, so the automatic choice in
  // OnTargetChanged leaves m_desired alone. The length box is shut for kUntilCursor because the
  // gap between file end and cursor then sets the length.
  connect(m_destinations, &QButtonGroup::idClicked, this, [this, duration](int id) {
    m_desired = id;
    duration->setEnabled(id != TSilenceConfig::kUntilCursor);
  });
  for (QObject* control : {static_cast<QObject*>(m_asSelection), static_cast<QObject*>(m_silenceLength),
                           static_cast<QObject*>(m_canFade), static_cast<QObject*>(m_fadeTime)})
    WatchPresetChange(control);
  LoadData();
  CheckCanApply();
}

QRadioButton* TSilenceDialog::DestinationButton(int destination) const
{
  return qobject_cast<QRadioButton*>(m_destinations->button(destination));
}

void TSilenceDialog::EnableLength()
{
  TWave* wave = ActiveWave();
  // The length is locked only when a selection exists and "As Selection" is checked. With the box
  // checked but nothing selected there is no length to copy, so the field stays open for typing.
  m_silenceLength->setEnabled(!(wave && wave->HasSelection()) || !m_asSelection->isChecked());
}

void TSilenceDialog::LoadData()
{
  m_silenceLength->SetInitValueInt64(m_preset.m_length);
  m_fadeTime->SetMs(m_preset.m_fadeTime);
  m_canFade->setChecked(m_preset.m_fades);
  // Set directly because toggled is not emitted when the check state stays the same: a preset
  // without fades loaded into an unchecked box would otherwise leave the fade time enabled.
  m_fadeTime->setEnabled(m_preset.m_fades);
  m_asSelection->setChecked(m_preset.m_asSelection);
  // Comes last because it settles the length field from the check just loaded. It also sets the
  // destination from m_desired and the wave, overwriting the one in the preset.
  OnTargetChanged();
}

void TSilenceDialog::SaveData()
{
  CommitData();
  m_preset.m_length = m_silenceLength->GetSafeValueInt64();
  // The cast drops fractions of a millisecond, so 12.7 ms is stored as 12.
  m_preset.m_fadeTime = int(m_fadeTime->GetMs());
  m_preset.m_fades = m_canFade->isChecked();
  m_preset.m_asSelection = m_asSelection->isChecked();
  m_preset.m_kind = 0;
  // checkedId() is -1 when no button is checked; the destination clicked last then stands in.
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
  // A cursor exactly at the end does not count as beyond it: with a length of 1000, cursor 1000
  // still inserts, while 1001 opens "until cursor" and closes "insert". These two are enabled in
  // opposition, so one of them is available whatever the selection, and also without a wave.
  const bool beyondEnd = wave && wave->GetCursor() > wave->GetLength();
  DestinationButton(TSilenceConfig::kReplaceSelection)->setEnabled(selection);
  m_asSelection->setEnabled(selection);
  DestinationButton(TSilenceConfig::kInsertAtCursor)->setEnabled(!beyondEnd);
  DestinationButton(TSilenceConfig::kUntilCursor)->setEnabled(beyondEnd);
  EnableLength();
  int chosen = m_desired;
  // Falls back to the enabled button with the lowest id. m_desired is not changed here, so the
  // clicked destination returns at the next call in which the wave allows it.
  if (!m_destinations->button(chosen)->isEnabled())
    for (int i = 0; i < 3; ++i)
      if (m_destinations->button(i)->isEnabled()) {
        chosen = i;
        break;
      }
  m_destinations->button(chosen)->setChecked(true);
  m_preset.m_destination = chosen;
}

void ShowSilenceDialog(QWidget* parent)
{
  ShowToolDialog<TSilenceDialog>(parent, QStringLiteral("Silence"));
}
