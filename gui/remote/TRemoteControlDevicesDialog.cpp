#include "gui/remote/TRemoteControlDevicesDialog.h"

#include "engine/remote/ConditionNames.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteControlAnswers.h"
#include "engine/remote/RemoteControlSettings.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteControlManager.h"
#include "framework/appkit/TAppIdentity.h"
#include "gui/appkit/ComboBox.h"
#include "gui/preferences/TDialogAdapter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kEditedEntry = "midiControlDevice1";

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRemoteControlDevicesDialog", text);
}
QString FormTr(const char* text)
{
  return QCoreApplication::translate("RemoteControlDevices", text);
}
QString ManagerTr(const char* text)
{
  return QCoreApplication::translate("TRemoteControlManager", text);
}

QString ContextTitle(const QString& context)
{
  if (context == Remote::kGlobalContext)
    return ManagerTr("Global");
  if (context == Remote::kMontageContext)
    return ManagerTr("Audio Montage");
  if (context == Remote::kWaveContext)
    return ManagerTr("Audio File");
  if (context == Remote::kWaveOrMontageContext)
    return ManagerTr("Audio File and Montage");
  if (context == Remote::kStudioEqContext)
    return ManagerTr("Studio EQ");
  return QString();
}

QString IoText(const TMidiControl& control)
{
  if (control.Sends() && control.Receives())
    return ManagerTr("In/Out");
  return control.Receives() ? ManagerTr("Out") : control.Sends() ? ManagerTr("In") : QString();
}

// Fills a port box with the names and, for outputs, "Unused" last; the
// item of the wanted port is made current.
void FillPortCombo(QComboBox* combo, const QStringList& ports, const QString& wanted, bool withUnused)
{
  const QSignalBlocker blocker(combo);
  combo->clear();
  for (const QString& port : ports)
    combo->addItem(port, port);
  if (withUnused)
    combo->addItem(QCoreApplication::translate("UI", "Unused"), QString());
  ComboBox::SelectFromVariant(combo, wanted);
}

} // namespace

TRemoteControlDevicesDialog::TRemoteControlDevicesDialog(QWidget* parent, bool embedded,
                                                         TRemoteControlManager* manager)
    : TDialog(parent, embedded ? Qt::Widget
                               : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint),
      m_manager(manager)
{
  setObjectName("RemoteControlDevices");
  setWindowTitle(Tr("Remote Device"));
  resize(578, 679);
  setSizeGripEnabled(!embedded);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("tabWidget");
  (new QVBoxLayout(this))->addWidget(tabs);

  auto* editing = new QWidget;
  editing->setObjectName("tab");
  auto* layout = new QVBoxLayout(editing);
  m_active = new QCheckBox(FormTr("Active"));
  m_active->setObjectName("m_active");
  m_active->setWhatsThis(FormTr("The selected device is only used if this option is activated."));
  layout->addWidget(m_active);
  auto* ports = new QFormLayout;
  m_midiIn = new QComboBox;
  m_midiIn->setObjectName("m_midiIn");
  m_midiIn->setMaxVisibleItems(30);
  m_midiIn->setWhatsThis(FormTr("Select a MIDI input port."));
  m_labInPort = new QLabel(FormTr("In-Port"));
  m_labInPort->setBuddy(m_midiIn);
  ports->addRow(m_labInPort, m_midiIn);
  m_midiOut = new QComboBox;
  m_midiOut->setObjectName("m_midiOut");
  m_midiOut->setMaxVisibleItems(30);
  m_midiOut->setWhatsThis(FormTr("Select a MIDI output port."));
  m_labOutPort = new QLabel(FormTr("Out-Port"));
  m_labOutPort->setBuddy(m_midiOut);
  ports->addRow(m_labOutPort, m_midiOut);
  layout->addLayout(ports);

  m_controlMap = new QWidget;
  m_controlMap->setObjectName("m_controlMap");
  auto* map = new QVBoxLayout(m_controlMap);
  map->setContentsMargins(0, 0, 0, 0);
  auto* nameRow = new QFormLayout;
  m_name = new QLineEdit;
  m_name->setObjectName("m_name");
  m_name->setWhatsThis(FormTr("Map name (optional)."));
  auto* labName = new QLabel(FormTr("Name"));
  labName->setBuddy(m_name);
  nameRow->addRow(labName, m_name);
  map->addLayout(nameRow);
  m_onlyShowAssignments = new QCheckBox(FormTr("Only Display Assignments"));
  m_onlyShowAssignments->setObjectName("m_onlyShowAssignments");
  m_onlyShowAssignments->setChecked(true);
  m_onlyShowAssignments->setWhatsThis(FormTr(
      "If this option is activated, the folder tree displays only the parameters that are associated with a "
      "remote control."));
  map->addWidget(m_onlyShowAssignments);
  m_treeView = new QTreeWidget;
  m_treeView->setObjectName("m_treeView");
  m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_treeView->header()->setStretchLastSection(false);
  m_treeView->setHeaderLabels(
      {ManagerTr("$APP_NAME$ Action").replace("$APP_NAME$", TAppIdentity::Current().displayName),
       ManagerTr("Control Name"), ManagerTr("I/O"), ManagerTr("Message"), ManagerTr("Cond.1"),
       ManagerTr("Cond.2")});
  m_treeView->setWhatsThis(FormTr("This folder tree lists the parameters that can be remotely controlled."));
  map->addWidget(m_treeView, 1);
  layout->addWidget(m_controlMap, 1);
  tabs->addTab(editing, FormTr("Device Editing"));

  auto* options = new QWidget;
  options->setObjectName("tab_2");
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->setContentsMargins(20, 20, -1, -1);
  auto* group = new QGroupBox(FormTr("AI Editing"));
  group->setObjectName("groupBox");
  auto* groupLayout = new QVBoxLayout(group);
  m_emulateMouseWheel = new QCheckBox(FormTr("Emulate Mouse Wheel"));
  m_emulateMouseWheel->setObjectName("m_emulateMouseWheel");
  m_editNumFields = new QCheckBox(FormTr("Edit Focused Numeric Field"));
  m_editNumFields->setObjectName("m_editNumFields");
  groupLayout->addWidget(m_emulateMouseWheel);
  groupLayout->addWidget(m_editNumFields);
  optionsLayout->addWidget(group);
  optionsLayout->addStretch();
  tabs->addTab(options, FormTr("Options"));

  connect(m_active, &QCheckBox::toggled, this, &TRemoteControlDevicesDialog::_Activate);
  connect(m_midiIn, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TRemoteControlDevicesDialog::_NewSelectedInputPort);
  connect(m_midiOut, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TRemoteControlDevicesDialog::_NewSelectedOutputPort);
  connect(m_name, &QLineEdit::textEdited, this, &TRemoteControlDevicesDialog::_TextEdited);
  connect(m_onlyShowAssignments, &QCheckBox::clicked, this,
          &TRemoteControlDevicesDialog::_OnlyShowAssignments);

  const TRemoteControlSettings& settings = RemoteControlSettings::Current();
  m_emulateMouseWheel->setChecked(settings.knobEmulatesMouseWheel);
  m_editNumFields->setChecked(settings.knobEditsNumericControls);
  LoadDevice();
}

TMidiDeviceEntry* TRemoteControlDevicesDialog::Entry() const
{
  return MidiDeviceEntries::FindMidiDeviceEntry(kEditedEntry);
}

TMidiControlDevice* TRemoteControlDevicesDialog::Device() const
{
  return m_manager && Entry() ? m_manager->FindDevice(Entry()->key) : nullptr;
}

void TRemoteControlDevicesDialog::LoadDevice()
{
  TMidiDeviceEntry* entry = Entry();
  const QStringList inputs = m_manager ? m_manager->Ports().ListMidiInputPorts() : QStringList();
  const QStringList outputs = m_manager ? m_manager->Ports().ListMidiOutputPorts() : QStringList();
  FillPortCombo(m_midiIn, inputs, entry ? entry->inputPort : QString(), false);
  FillPortCombo(m_midiOut, outputs, entry ? entry->outputPort : QString(), true);
  {
    const QSignalBlocker blocker(m_active);
    m_active->setChecked(entry && entry->active);
  }
  if (m_active->isChecked())
    ApplyDeviceEntry();
  else
    ShowDevice(Device());
}

void TRemoteControlDevicesDialog::ApplyDeviceEntry()
{
  TMidiDeviceEntry* entry = Entry();
  if (!entry || !m_manager)
    return;
  TMidiControlDevice* device = Device();
  if (device && !entry->inputPort.isEmpty()) {
    device->ReopenPorts(*entry);
  } else {
    if (device)
      m_manager->RemoveDeviceObject(device);
    device = nullptr;
    // Every chosen input gets its device, whether or not a known model
    // is on its other end: a controller the program has no map for is
    // mapped by the user.
    if (!entry->inputPort.isEmpty() && (device = m_manager->AddDevice(*entry, true, false)))
      m_manager->UpdateFeedbackForCurrentDocument();
  }
  ShowDevice(device);
}

void TRemoteControlDevicesDialog::ShowDevice(TMidiControlDevice* device)
{
  const QSignalBlocker blocker(m_name);
  m_name->setText(device ? device->MapName() : QString());
  FillTree(device);
  UpdateDeviceEnabling();
}

void TRemoteControlDevicesDialog::FillTree(TMidiControlDevice* device)
{
  m_treeView->clear();
  if (!m_manager)
    return;
  const bool onlyAssigned = m_onlyShowAssignments->isChecked();
  QMap<QString, QTreeWidgetItem*> contexts;
  QMap<QString, QTreeWidgetItem*> groups;
  for (const auto& parameter : m_manager->Parameters()) {
    const TMidiControl* bound = nullptr;
    for (int id : parameter->BoundControls())
      if (const TMidiControl* control = m_manager->FindControl(id); control && control->Device() == device) {
        bound = control;
        break;
      }
    if (onlyAssigned && !bound)
      continue;
    QTreeWidgetItem*& context = contexts[parameter->Context()];
    if (!context)
      context = new QTreeWidgetItem(m_treeView, {ContextTitle(parameter->Context())});
    QTreeWidgetItem*& group = groups[parameter->Context() + '/' + parameter->Group()];
    if (!group)
      group = new QTreeWidgetItem(
          context,
          {QCoreApplication::translate("TRemoteControlManager", parameter->Group().toUtf8().constData())});
    QString title = parameter->Title();
    if (parameter->Index() > 0 || parameter->Name() == QLatin1String("MasterSectionFader") ||
        parameter->Name() == QLatin1String("TrackGain"))
      title += QStringLiteral(" %1").arg(parameter->Index() + 1);
    auto* item = new QTreeWidgetItem(group, {title});
    item->setData(0, Qt::UserRole, parameter->Key());
    if (bound)
      for (const auto& [column, text] :
           {std::pair{1, bound->Name()},
            {2, IoText(*bound)},
            {3, bound->Describe()},
            {4, ConditionNames::ConditionText(*m_manager, *bound, 0, false).text},
            {5, ConditionNames::ConditionText(*m_manager, *bound, 1, false).text}})
        item->setText(column, text);
  }
  m_treeView->expandAll();
  // Every column as wide as its texts; the tree scrolls sideways on a
  // narrow page rather than cutting the messages short.
  m_treeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TRemoteControlDevicesDialog::UpdateDeviceEnabling()
{
  const TMidiDeviceEntry* entry = Entry();
  const bool active = entry && entry->active;
  m_controlMap->setEnabled(m_active->isChecked() && Device());
  for (QWidget* widget : {static_cast<QWidget*>(m_labInPort), static_cast<QWidget*>(m_midiIn),
                          static_cast<QWidget*>(m_labOutPort), static_cast<QWidget*>(m_midiOut)})
    widget->setEnabled(active);
}

void TRemoteControlDevicesDialog::_Activate(bool on)
{
  if (TMidiDeviceEntry* entry = Entry())
    entry->active = on;
  LoadDevice();
}

void TRemoteControlDevicesDialog::_NewSelectedInputPort()
{
  TMidiDeviceEntry* entry = Entry();
  if (!m_active->isChecked() || !entry)
    return;
  entry->inputPort = m_midiIn->currentData().toString();
  if (entry->usage == 1) {
    // A device replaced for another port starts from its own stored map.
    if (TMidiControlDevice* device = Device())
      m_manager->RemoveDeviceObject(device);
    ApplyDeviceEntry();
    const int sameName = m_midiOut->findData(entry->inputPort);
    if (sameName >= 0)
      m_midiOut->setCurrentIndex(sameName);
  }
  UpdateDeviceEnabling();
}

void TRemoteControlDevicesDialog::_NewSelectedOutputPort()
{
  TMidiDeviceEntry* entry = Entry();
  if (!m_active->isChecked() || !entry)
    return;
  entry->outputPort = m_midiOut->currentData().toString();
  if (TMidiControlDevice* device = Device())
    device->ReopenPorts(*entry);
}

void TRemoteControlDevicesDialog::_TextEdited()
{
  if (TMidiControlDevice* device = Device())
    device->SetMapModified(true);
  UpdateDeviceEnabling();
}

void TRemoteControlDevicesDialog::_OnlyShowAssignments(bool)
{
  FillTree(Device());
}

void TRemoteControlDevicesDialog::showEvent(QShowEvent* event)
{
  if (m_manager)
    m_manager->SetRoutingSuspended(true);
  TDialog::showEvent(event);
}

void TRemoteControlDevicesDialog::hideEvent(QHideEvent* event)
{
  if (m_manager)
    m_manager->SetRoutingSuspended(false);
  TDialog::hideEvent(event);
}

void TRemoteControlDevicesDialog::SaveData()
{
  TMidiControlDevice* device = Device();
  const TMidiDeviceEntry* entry = Entry();
  if (!m_active->isChecked() || !entry || entry->usage != 1 || !device || !device->IsMapModified())
    return;
  device->RemoveIncompleteControls();
  m_manager->BindDevice(*device);
  m_manager->IndexDeviceControls(*device);
  device->UpdateEncodingFlags();
  device->SetMapName(m_name->text());
  if (device->SaveMapAsUserPreset())
    device->SetMapModified(false);
}

void TRemoteControlDevicesDialog::done(int result)
{
  if (TMidiControlDevice* device = Device()) {
    SaveData();
    device->RemoveIncompleteControls();
  }
  TRemoteControlSettings& settings = RemoteControlSettings::Current();
  settings.knobEmulatesMouseWheel = m_emulateMouseWheel->isChecked();
  settings.knobEditsNumericControls = m_editNumFields->isChecked();
  TDialog::done(result);
}

TDialogAdapter* CreateRemoteDevicesPage(QWidget* parent)
{
  return new TDialogAdapter(parent, new TRemoteControlDevicesDialog(nullptr, true, RemoteControlManager()),
                            TDialogAdapter::kAcceptOnClose);
}
