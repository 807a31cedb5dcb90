#include "gui/offline/TWaveBaseDialog.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/PresetLinks.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/TWaveView.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveSignaler.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TWaveBaseDialog::TWaveBaseDialog(QWidget* parent, const QString& objectName, const QString& title)
    : TAudioObjectDialog(parent, false)
{
  setObjectName(objectName);
  setWindowTitle(title);
  // A tool window: it stays above the main window and closes by its frame
  // (its button box hides its Close button).
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  setAttribute(Qt::WA_DeleteOnClose, false);
  TWaveSignaler& signaler = TWaveSignaler::Instance();
  connect(&signaler, &TWaveSignaler::SignalUpdatedWave, this, &TWaveBaseDialog::_TargetChanged);
  connect(&signaler, &TWaveSignaler::SignalWaveSelectionChanged, this, &TWaveBaseDialog::_TargetChanged);
  connect(&signaler, &TWaveSignaler::SignalNewActiveWave, this, &TWaveBaseDialog::_TargetChanged);
  connect(&signaler, &TWaveSignaler::SignalNoActiveWave, this, &TWaveBaseDialog::_TargetChanged);
  connect(&TDocManager::Instance(), &TDocManager::SignalDocumentRemoved, this,
          &TWaveBaseDialog::_DestroyedDocument);
}

TWaveBaseDialog::~TWaveBaseDialog()
{
  disconnect(&TWaveSignaler::Instance(), nullptr, this, nullptr);
  disconnect(&TDocManager::Instance(), nullptr, this, nullptr);
  // A field that has the focus finishes its edit when the window hides.
  for (QObject* child : findChildren<QObject*>())
    disconnect(child, nullptr, this, nullptr);
}

TWave* TWaveBaseDialog::ActiveWave()
{
  return TWaveSignaler::Instance().GetActiveWave();
}

bool TWaveBaseDialog::ActiveWaveHasProcessRange()
{
  TWave* wave = ActiveWave();
  return wave && TWaveProcessRules::HasProcessRange(*wave);
}

bool TWaveBaseDialog::TakeTarget(TTarget& target)
{
  target.wave = ActiveWave();
  if (!target.wave || !TWaveProcessRules::HasProcessRange(*target.wave) ||
      !ShowIfFailed(target.wave->CanStartProcessing()))
    return false;
  bool whole = false;
  target.range = target.wave->GetProcessRange(whole);
  target.channels = target.wave->GetEditChannels();
  return true;
}

int TWaveBaseDialog::ActiveDisplayType()
{
  TWave* wave = ActiveWave();
  return wave ? GetWaveDisplayType(wave) : 0;
}

TTimeFormatSupplier* TWaveBaseDialog::MainSupplier() const
{
  return dynamic_cast<TTimeFormatSupplier*>(parentWidget());
}

bool TWaveBaseDialog::FetchTimeFormat(ETimeFormat& timeFormat, TTimeMetrics& timeMetrics,
                                      const QObject* requester)
{
  TTimeFormatSupplier* main = MainSupplier();
  return main && main->FetchTimeFormat(timeFormat, timeMetrics, requester);
}

QString TWaveBaseDialog::LengthToText(frame_t length)
{
  TTimeFormatSupplier* main = MainSupplier();
  return main ? main->LengthToText(length) : QString::number(length);
}

QString TWaveBaseDialog::PositionToText(frame_t position, bool useOffset)
{
  TTimeFormatSupplier* main = MainSupplier();
  return main ? main->PositionToText(position, useOffset) : QString::number(position);
}

void TWaveBaseDialog::BuildFrame(QLayout* controls, TAbstractPreset& preset)
{
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  m_presetBox = new TPresetBox(this);
  m_presetBox->setProperty("TempPresetsAllowed", true);
  m_presetBox->Init(this, preset, true);
  // Its title marks every edit of the controls as it happens.
  SetMainPresetBox(m_presetBox);
  connect(m_presetBox, &TPresetBox::SignalStartMenuOpportunity, this,
          [this](TMenu* menu, bool*) { AddPresetMenuEntries(menu); });
  layout->addWidget(m_presetBox);
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Help | QDialogButtonBox::Close, this);
  buttons->setObjectName(QStringLiteral("m_buttonBox"));
  m_applyButton = buttons->button(QDialogButtonBox::Apply);
  SetApplyButton(m_applyButton);
  // Return in any of the tool's fields applies it.
  buttons->button(QDialogButtonBox::Apply)->setDefault(true);
  connect(m_applyButton, &QAbstractButton::clicked, this, &TWaveBaseDialog::ApplyIfAllowed);
  layout->addWidget(buttons);
  HideCloseButton();
  InitModeless();
}

void TWaveBaseDialog::ApplyIfAllowed()
{
  if (CanApply())
    Apply();
  CheckCanApply();
}

void TWaveBaseDialog::_DestroyedDocument(TDocument* document)
{
  // Told from the document's destructor: only its base part is left, so
  // the kind is its factory's.
  if (document && document->GetFactory() && document->GetFactory()->TypeName() == "Wave")
    OnDestroyedWave(document->GetId());
}

void TWaveBaseDialog::_TargetChanged()
{
  CheckCanApply();
  OnTargetChanged();
}

bool TWaveBaseDialog::CommitData()
{
  // While an edit is being taken into the preset the user is still typing:
  // finishing the field then would rewrite its text under the cursor (a
  // lone "-" becomes the old value again).
  return m_takingControls || TDialogBase::CommitData();
}

void TWaveBaseDialog::OnPresetChanged()
{
  // SaveData commits the focused field, which may count as another edit.
  if (m_takingControls)
    return;
  m_takingControls = true;
  SaveData();
  m_takingControls = false;
}

void TWaveBaseDialog::AddPresetMenuEntries(TMenu* menu)
{
  // What the controls show is what a save from this menu stores.
  OnPresetChanged();
  if (m_presetBox)
    m_presetBox->UpdateTitleHL();
  // An option: cleared, the preset's command leaves the Commands menu.
  QAction* entry = menu->addAction(tr("Make This Preset a Command"));
  entry->setObjectName(QStringLiteral("MakePresetACommand"));
  entry->setCheckable(true);
  entry->setChecked(IsPresetACommand(PresetCommandKey(), kContextWaveEditor));
  entry->setEnabled(CanMakePresetACommand());
  connect(entry, &QAction::triggered, this, [this](bool made) {
    if (made)
      MakePresetACommand();
    else
      (void)TActionRegistry::RemoveStoredCustomAction(PresetCommandKey());
  });
  menu->addSeparator();
}

namespace {

TActionRegistry* MainRegistry(const QWidget* dialog)
{
  auto* window = qobject_cast<TMainWindow*>(dialog->parentWidget());
  return window ? window->GetActionRegistry() : nullptr;
}

} // namespace

bool TWaveBaseDialog::CanMakePresetACommand() const
{
  const TAbstractPreset* preset = m_presetBox ? m_presetBox->Preset() : nullptr;
  return preset && MainRegistry(this) && FindPresetLinkOfKind(preset->Kind()) &&
         (preset->Type() == TAbstractPreset::kUserPreset ||
          preset->Type() == TAbstractPreset::kFactoryPreset) &&
         !preset->GetRelativeFileName().isEmpty() && !m_presetBox->IsModified();
}

QByteArray TWaveBaseDialog::PresetCommandKey() const
{
  const TAbstractPreset* preset = m_presetBox ? m_presetBox->Preset() : nullptr;
  const TPresetLink* link = preset ? FindPresetLinkOfKind(preset->Kind()) : nullptr;
  if (!link || preset->GetRelativeFileName().isEmpty())
    return {};
  return CreateArgumentedKeyName(link->explicitCommand, preset->GetRelativeFileName());
}

QByteArray TWaveBaseDialog::MakePresetACommand()
{
  if (!CanMakePresetACommand())
    return {};
  const TAbstractPreset& preset = *m_presetBox->Preset();
  const QString file = preset.GetRelativeFileName();
  TAction* command = LinkedPresetCommand(*MainRegistry(this), *FindPresetLinkOfKind(preset.Kind()), file);
  if (!command)
    return {};
  // Kept for later runs too, with the audio-file editor's commands.
  (void)TActionRegistry::StoreCustomAction(command->Key(), kContextWaveEditor, file);
  return command->Key();
}
