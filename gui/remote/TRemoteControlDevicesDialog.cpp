/*
 * Runs the page on which a MIDI controller is chosen, switched on and mapped to parameters. The
 * entry found by Entry names the ports; the device found under its key holds the map and its
 * modified flag. Both are looked up when needed, so replacing a device leaves no stale pointer in
 * the dialog. A new input port, undo and reset remove the device and let ApplyDeviceEntry make it
 * again, after which ShowDevice brings tree, name and buttons into line. Edits to single controls
 * come from TMidiControlEditor, and SaveData stores the map.
 */
#include "gui/remote/TRemoteControlDevicesDialog.h"

#include "engine/remote/FactoryModels.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/RemoteControlAnswers.h"
#include "engine/remote/RemoteControlSettings.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteBindingModel.h"
#include "engine/remote/TRemoteControlManager.h"
#include "foundation/core/TFile.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ColoredText.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/FileChoiceDialog.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/remote/RemoteDevicesTexts.h"
#include "gui/remote/TMidiControlEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr const char* kEditedEntry = "midiControlDevice1";
// The folder the map files were last chosen in.
constexpr const char* kMapFolderKey = "RemoteControlDevice";

using RemoteDevicesTexts::FormTr;
using RemoteDevicesTexts::Tr;

QToolButton* ToolButton(const char* name, const char* icon, const char* text, const char* whatsThis)
{
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setIcon(QIcon(QString::fromLatin1(icon)));
  button->setText(FormTr(text));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setWhatsThis(FormTr(whatsThis));
  return button;
}

// Fills a port box with the names and, for outputs, "Unused" last; the
// item of the wanted port is made current.
void FillPortCombo(QComboBox* combo, const QStringList& ports, const QString& wanted, bool withUnused)
{
  // Clearing and refilling would otherwise reach the port slots, which would store the first port
  // of the list in the entry in place of the wanted one.
  const QSignalBlocker blocker(combo);
  combo->clear();
  for (const QString& port : ports)
    combo->addItem(port, port);
  // The empty item data matches an entry whose output port is empty, which is how an unused output
  // is stored.
  if (withUnused)
    combo->addItem(QCoreApplication::translate("UI", "Unused"), QString());
  ComboBox::SelectFromVariant(combo, wanted);
}

} // namespace

// Embedded, the dialog is a plain widget inside a page; otherwise it is a window of its own. The
// manager may be null: then no model and no control editor are made, which is why methods test
// m_model and m_paramControls.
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

  layout->addWidget(MapTools());

  m_controlMap = new QWidget;
  m_controlMap->setObjectName("m_controlMap");
  auto* map = new QVBoxLayout(m_controlMap);
  map->setContentsMargins(0, 0, 0, 0);
  auto* nameRow = new QFormLayout;
  m_name = new QLineEdit;
  m_name->setObjectName("m_name");
  m_name->setWhatsThis(FormTr("Map name (optional)."));
  m_labName = new QLabel(FormTr("Name"));
  m_labName->setBuddy(m_name);
  nameRow->addRow(m_labName, m_name);
  map->addLayout(nameRow);
  auto* treeTools = new QHBoxLayout;
  m_onlyShowAssignments = new QCheckBox(FormTr("Only Display Assignments"));
  m_onlyShowAssignments->setObjectName("m_onlyShowAssignments");
  m_onlyShowAssignments->setChecked(true);
  m_onlyShowAssignments->setWhatsThis(FormTr(
      "If this option is activated, the folder tree displays only the parameters that are associated with a "
      "remote control."));
  treeTools->addWidget(m_onlyShowAssignments, 1);
  m_expandAll = ToolButton("m_expandAll", ":/icons/tree_expand 16.png", "Expand",
                           "Expand the folder tree to make all items visible.");
  m_collapseAll = ToolButton("m_collapseAll", ":/icons/tree_collapse 16.png", "Collapse",
                             "Collapse all levels of the folder tree.");
  treeTools->addWidget(m_expandAll);
  treeTools->addWidget(m_collapseAll);
  map->addLayout(treeTools);
  m_treeView = new QTreeView;
  m_treeView->setObjectName("m_treeView");
  m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The last column must not take the spare width, because ShowDevice gives it to the message
  // column.
  m_treeView->header()->setStretchLastSection(false);
  m_treeView->setWhatsThis(FormTr(
      "This folder tree lists the parameters that can be remotely controlled.\n\nThe top folders represent "
      "<b>contexts</b>. The related parameters can only be controlled if the context is active. A remote "
      "control can be used in several contexts, if these are exclusive.\n\nThe Global folder contains the "
      "parameters that can always be controlled."));
  map->addWidget(m_treeView, 1);
  // Without remote control (a program that could not start it) the page
  // shows its ports alone.
  if (m_manager) {
    m_model = new TRemoteBindingModel(*m_manager, this);
    // setModel also gives the view a new selection model, so the connection to selectionChanged is
    // made only after this.
    m_treeView->setModel(m_model);
    m_paramControls = new TMidiControlEditor(*m_manager, *m_model);
    map->addWidget(m_paramControls);
  }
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
  connect(m_expandAll, &QToolButton::clicked, m_treeView, &QTreeView::expandAll);
  connect(m_collapseAll, &QToolButton::clicked, m_treeView, &QTreeView::collapseAll);
  connect(m_editButton, &QPushButton::toggled, this, &TRemoteControlDevicesDialog::_Edit);
  connect(m_saveDevice, &QPushButton::clicked, this, &TRemoteControlDevicesDialog::_SaveEditedDevice);
  connect(m_undoDevice, &QPushButton::clicked, this, &TRemoteControlDevicesDialog::_UndoEditedDevice);
  connect(m_resetDevice, &QToolButton::clicked, this, &TRemoteControlDevicesDialog::_ResetDevice);
  connect(m_import, &QToolButton::clicked, this, &TRemoteControlDevicesDialog::_Import);
  connect(m_export, &QToolButton::clicked, this, &TRemoteControlDevicesDialog::_Export);
  if (m_model) {
    // A model reset drops the selection without a selectionChanged signal, so modelReset has to
    // reload the editor as well.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &TRemoteControlDevicesDialog::_OnSelectedParameter);
    connect(m_treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TRemoteControlDevicesDialog::_OnSelectedParameter);
    connect(m_paramControls, &TMidiControlEditor::ControlModifiedChanged, this,
            &TRemoteControlDevicesDialog::LockForControlEdit);
    connect(m_paramControls, &TMidiControlEditor::MapChanged, this, [this] { SetMapModified(true); });
    m_model->ShowAssignedParametersOnly(true);
  }

  const TRemoteControlSettings& settings = RemoteControlSettings::Current();
  m_emulateMouseWheel->setChecked(settings.knobEmulatesMouseWheel);
  m_editNumFields->setChecked(settings.knobEditsNumericControls);
  LoadDevice();
}

TMidiDeviceEntry* TRemoteControlDevicesDialog::Entry() const
{
  return MidiDeviceEntries::FindMidiDeviceEntry(kEditedEntry);
}

// Null without a manager, without an entry or as long as the entry has no device. A device in hand
// therefore also means that manager, model and editor exist, and several methods use them without
// a test.
TMidiControlDevice* TRemoteControlDevicesDialog::Device() const
{
  return m_manager && Entry() ? m_manager->FindDevice(Entry()->key) : nullptr;
}

// Brings the page in line with the stored entry. An active entry also gets its device opened or
// made; an inactive one is only shown. An absent manager gives empty port lists, and an absent
// entry an unchecked box.
void TRemoteControlDevicesDialog::LoadDevice()
{
  TMidiDeviceEntry* entry = Entry();
  const QStringList inputs = m_manager ? m_manager->Ports().ListMidiInputPorts() : QStringList();
  const QStringList outputs = m_manager ? m_manager->Ports().ListMidiOutputPorts() : QStringList();
  FillPortCombo(m_midiIn, inputs, entry ? entry->inputPort : QString(), false);
  FillPortCombo(m_midiOut, outputs, entry ? entry->outputPort : QString(), true);
  {
    // _Activate calls this method, so a change of the box by code must not call _Activate in turn.
    const QSignalBlocker blocker(m_active);
    m_active->setChecked(entry && entry->active);
  }
  if (m_active->isChecked())
    ApplyDeviceEntry();
  else
    ShowDevice(Device());
}

// Matches the device to the entry. With a device and an input port, the ports are reopened and the
// device stays; with a device and no input port, the device is removed; with an input port but no
// device, one is made and feedback is brought up to date. The result, which may be null, is then
// shown.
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
      RemoveDevice(device);
    device = nullptr;
    // Every chosen input gets its device, whether or not a known model
    // is on its other end: a controller the program has no map for is
    // mapped by the user.
    if (!entry->inputPort.isEmpty() && (device = m_manager->AddDevice(*entry, true, false)))
      m_manager->UpdateFeedbackForCurrentDocument();
  }
  ShowDevice(device);
}

QWidget* TRemoteControlDevicesDialog::MapTools()
{
  m_editBar = new QWidget;
  m_editBar->setObjectName("m_editBar");
  auto* bar = new QHBoxLayout(m_editBar);
  bar->setContentsMargins(0, 0, 0, 0);
  m_editButton = new QPushButton(QIcon(QStringLiteral(":/icons/settings 12.png")), FormTr("Edit Map"));
  m_editButton->setObjectName("m_editButton");
  m_editButton->setCheckable(true);
  m_editButton->setAutoDefault(false);
  m_editButton->setWhatsThis(FormTr(
      "To modify the MIDI control map, you need to select the <b>Edit mode</b> by clicking this button. To "
      "leave this mode, click the button again."));
  m_labModifMap = new QLabel;
  m_labModifMap->setObjectName("m_labModifMap");
  m_saveDevice = new QPushButton(QIcon(QStringLiteral(":/icons/save 16.png")), FormTr("Save"));
  m_saveDevice->setObjectName("m_saveDevice");
  m_saveDevice->setWhatsThis(FormTr(
      "If the map has been modified, click this button to make the changes permanent in order to use them "
      "in the next sessions of $APP_NAME$."));
  m_undoDevice = new QPushButton(QIcon(QStringLiteral(":/icons/undo 16.png")), FormTr("Undo"));
  m_undoDevice->setObjectName("m_undoDevice");
  m_undoDevice->setWhatsThis(
      FormTr("If the map has been modified, you can click this button to cancel all the changes."));
  for (QPushButton* button : {m_saveDevice, m_undoDevice}) {
    button->setAutoDefault(false);
    button->setEnabled(false);
  }
  m_resetDevice =
      ToolButton("m_resetDevice", ":/icons/delete 16.png", "Reset",
                 "If the map is a factory preset, this button resets all changes that have been made "
                 "to the map. If it is not, this button clears the map.");
  m_import =
      ToolButton("m_import", ":/icons/import 16.png", "Import",
                 "Click this button to import a map definition file (XML file). This kind of file can be "
                 "supplied, for instance, by a MIDI device manufacturer, or another user of $APP_NAME$.");
  m_export = ToolButton("m_export", ":/icons/export 16.png", "Export",
                        "Click this button to export a map definition file (XML file). This file can then be "
                        "sent, for instance, to another user of $APP_NAME$.");
  bar->addWidget(m_editButton);
  bar->addWidget(m_labModifMap, 1);
  for (QWidget* tool :
       std::initializer_list<QWidget*>{m_saveDevice, m_undoDevice, m_resetDevice, m_import, m_export})
    bar->addWidget(tool);
  return m_editBar;
}

void TRemoteControlDevicesDialog::ShowDevice(TMidiControlDevice* device)
{
  if (m_model) {
    m_model->SetEditedDevice(device);
    QHeaderView* header = m_treeView->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (device)
      header->setSectionResizeMode(TRemoteBindingModel::kMessageColumn, QHeaderView::Stretch);
    m_treeView->expandAll();
  }
  {
    const QSignalBlocker blocker(m_name);
    m_name->setText(device ? device->MapName() : QString());
  }
  // Writes the device's own flag back to it unchanged; the purpose is the update of the label and
  // the Save and Undo buttons.
  SetMapModified(device && device->IsMapModified());
  UpdateDeviceEnabling();
}

// The pointer must not be used afterwards. The editor comes first because its Load still ends
// listening through the old device's input handler. Callers go on to ApplyDeviceEntry or, inside
// it, to ShowDevice, so the page shows what takes the device's place.
void TRemoteControlDevicesDialog::RemoveDevice(TMidiControlDevice* device)
{
  // The model and the editor let go of the device before it goes.
  if (m_paramControls)
    m_paramControls->Load(nullptr, nullptr);
  if (m_model)
    m_model->SetEditedDevice(nullptr);
  m_manager->RemoveDeviceObject(device);
}

TControllableParameter* TRemoteControlDevicesDialog::SelectedParameter() const
{
  if (!m_model)
    return nullptr;
  const QModelIndexList rows = m_treeView->selectionModel()->selectedRows(0);
  return rows.isEmpty() ? nullptr : m_model->ParameterOf(rows.front());
}

// Loads the editor for the selected row. It runs on a new selection, after a model reset, on a
// change of the edit mode and when the page is shown. Outside edit mode the editor gets no
// parameter, so it clears itself and stops listening.
void TRemoteControlDevicesDialog::_OnSelectedParameter()
{
  if (!m_paramControls)
    return;
  const TMidiDeviceEntry* entry = Entry();
  TMidiControlDevice* device = entry && entry->usage == 1 ? Device() : nullptr;
  // Controls are made and changed in edit mode only.
  m_paramControls->Load(m_editButton->isChecked() ? SelectedParameter() : nullptr, device);
}

// Leaving edit mode drops the controls that were made for a parameter but never completed. The
// editor is emptied before that, since it may still point at one of them, and the tree is rebuilt
// afterwards to match.
void TRemoteControlDevicesDialog::_Edit(bool on)
{
  UpdateDeviceEnabling();
  if (TMidiControlDevice* device = Device(); device && !on) {
    m_paramControls->Load(nullptr, nullptr);
    device->RemoveIncompleteControls();
    m_treeView->clearSelection();
    m_model->Rebuild();
  }
  _OnSelectedParameter();
}

void TRemoteControlDevicesDialog::SetMapModified(bool modified)
{
  TMidiControlDevice* device = Device();
  if (!device)
    modified = false;
  else
    device->SetMapModified(modified);
  m_saveDevice->setEnabled(modified);
  m_undoDevice->setEnabled(modified);
  m_labModifMap->setText(
      modified ? QStringLiteral("<b>%1</b>").arg(ColoredText(Tr("The map is modified."), WarningTextColor()))
               : QString());
  UpdateDeviceEnabling();
}

void TRemoteControlDevicesDialog::LockForControlEdit(bool locked)
{
  // The selection and the map stay put under a control's unsaved edits.
  for (QWidget* widget : std::initializer_list<QWidget*>{m_editBar, m_treeView, m_labName, m_name,
                                                         m_onlyShowAssignments, m_expandAll, m_collapseAll})
    widget->setEnabled(!locked);
  // Unlocking enables all these widgets at once, even what the current state forbids, such as the
  // edit bar with no input port; this puts the finer rules back.
  if (!locked)
    UpdateDeviceEnabling();
}

// Works out from the entry, the device and the edit mode what may be used, so call it after a
// change to one of them. An active entry without an input port, for example, leaves the port boxes
// usable but disables the edit bar.
void TRemoteControlDevicesDialog::UpdateDeviceEnabling()
{
  const TMidiDeviceEntry* entry = Entry();
  const bool active = entry && entry->active;
  TMidiControlDevice* device = Device();
  m_controlMap->setEnabled(m_active->isChecked() && device);
  // The editor's unsaved edits keep the bar locked even when this runs in between, as it does when
  // a save reports the changed map before the editor is reloaded.
  m_editBar->setEnabled(active && entry && !entry->inputPort.isEmpty() &&
                        !(m_paramControls && m_paramControls->IsControlModified()));
  // Reset and import replace the map, so they need edit mode; export only reads it.
  const bool mapTools = device && m_editButton->isChecked();
  m_resetDevice->setEnabled(mapTools);
  m_import->setEnabled(mapTools);
  m_export->setEnabled(device != nullptr);
  // A modified map has to be saved or undone before the mode can be changed.
  m_editButton->setEnabled(!(device && device->IsMapModified()));
  for (QWidget* widget : {static_cast<QWidget*>(m_labInPort), static_cast<QWidget*>(m_midiIn),
                          static_cast<QWidget*>(m_labOutPort), static_cast<QWidget*>(m_midiOut)})
    widget->setEnabled(active);
}

// The entry is changed first because LoadDevice reads the box back from it. With no entry, the box
// returns to unchecked.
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
      RemoveDevice(device);
    ApplyDeviceEntry();
    // If an output has the same name as the chosen input, it is selected too. That runs
    // _NewSelectedOutputPort, which stores it and reopens the ports; without a match, the output
    // stays as it was.
    const int sameName = m_midiOut->findData(entry->inputPort);
    if (sameName >= 0)
      m_midiOut->setCurrentIndex(sameName);
  }
  UpdateDeviceEnabling();
}

// A new output port only reopens the ports of the existing device, so unlike a new input port it
// does not replace the device and its map.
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

void TRemoteControlDevicesDialog::_OnlyShowAssignments(bool on)
{
  if (!m_model)
    return;
  m_model->ShowAssignedParametersOnly(on);
  m_treeView->expandAll();
}

void TRemoteControlDevicesDialog::_SaveEditedDevice()
{
  SaveData();
}

// Undo works by throwing the device away and making it again from its stored map; the file on disk
// is not touched. SetMapModified looks up the new device, not the removed one.
void TRemoteControlDevicesDialog::_UndoEditedDevice()
{
  if (TMidiControlDevice* device = Device()) {
    RemoveDevice(device);
    ApplyDeviceEntry();
    SetMapModified(false);
  }
}

// Unlike undo, this also deletes the user's stored map, so it cannot be taken back and asks first.
// The new device then starts from the factory preset or, without one, with an empty map.
void TRemoteControlDevicesDialog::_ResetDevice()
{
  TMidiControlDevice* device = Device();
  if (!device)
    return;
  const TFactoryModel* model = nullptr;
  const QString question = device->FactoryModelName().isEmpty() ||
                                   !(model = FactoryModels::FindFactoryModel(device->FactoryModelName()))
                               ? Tr("All control definitions will be removed. Do you want to continue?")
                               : Tr("Do you want to restore the factory preset of \"%1\"?")
                                     .arg(QString::fromUtf8(model->displayName));
  if (!OkCancel(question, {}, false))
    return;
  // The file has to go before ApplyDeviceEntry, or the new device would load it again.
  TFile::Delete(device->UserMapPath());
  RemoveDevice(device);
  ApplyDeviceEntry();
  SetMapModified(false);
}

// Returns an empty string if the user cancels. Import and export share the remembered folder, and
// it changes only after a file was chosen. When saving, a name without a suffix gets one: "map"
// becomes "map.xml", while "map.v2" stays as it is.
QString TRemoteControlDevicesDialog::ChooseMapFile(bool save)
{
  TFileChoice choice;
  choice.mode = save ? TFileChoice::EMode::kSave : TFileChoice::EMode::kOpen;
  choice.title = save ? Tr("Export Map") : Tr("Import Map");
  choice.folder = TAppSettings::GetRegisteredPath(
      kMapFolderKey, TAppSettings::GetUserPresetRoot() + QStringLiteral("Remote control devices/MIDI"));
  choice.filters = QStringList{QCoreApplication::translate("QFile", "XML File (*.xml)")};
  QStringList files = ChooseFilesInDialog(choice);
  if (files.isEmpty())
    return QString();
  QString file = files.front();
  if (save && QFileInfo(file).suffix().isEmpty())
    file += QStringLiteral(".xml");
  TAppSettings::RegisterPath(kMapFolderKey, QFileInfo(file).absolutePath());
  return file;
}

void TRemoteControlDevicesDialog::_Import()
{
  if (!Device())
    return;
  const QString file = ChooseMapFile(false);
  // The file dialog runs an event loop of its own, so the device is looked up again afterwards.
  if (TMidiControlDevice* device = Device(); device && !file.isEmpty()) {
    // The import may replace the controls, so the editor must not hold on to one of them.
    m_paramControls->Load(nullptr, nullptr);
    // A map that cannot be read leaves the bindings as they were.
    if (const TStatus imported = m_manager->ImportMap(*device, file); !imported)
      StopMessage(imported.Error().text);
    else
      device->SetMapModified(true);
  }
  ShowDevice(Device());
}

// Writes the map as it is in the device now, with changes that are not saved yet, and leaves the
// modified flag alone.
void TRemoteControlDevicesDialog::_Export()
{
  if (!Device())
    return;
  const QString file = ChooseMapFile(true);
  if (TMidiControlDevice* device = Device(); device && !file.isEmpty())
    if (const TStatus written = device->WriteMap(file); !written)
      StopMessage(written.Error().text);
}

// While the page is visible, incoming messages serve learning and must not move the parameters
// they are mapped to; hideEvent lifts this again.
void TRemoteControlDevicesDialog::showEvent(QShowEvent* event)
{
  if (m_manager)
    m_manager->SetRoutingSuspended(true);
  TDialog::showEvent(event);
  // The editor listens to the device again.
  _OnSelectedParameter();
}

// The editor leaves the input before routing resumes, so a message is not taken both as a lesson
// and as a command.
void TRemoteControlDevicesDialog::hideEvent(QHideEvent* event)
{
  if (m_paramControls)
    m_paramControls->StopListening();
  if (m_manager)
    m_manager->SetRoutingSuspended(false);
  TDialog::hideEvent(event);
}

// Stores a modified map as the user's own and does nothing otherwise. The map is first rid of
// incomplete controls, then bound and indexed again, so what is in use matches what is written to
// disk. The name field reaches the device only here.
void TRemoteControlDevicesDialog::SaveData()
{
  TMidiControlDevice* device = Device();
  const TMidiDeviceEntry* entry = Entry();
  if (!m_active->isChecked() || !entry || entry->usage != 1 || !device || !device->IsMapModified())
    return;
  // The editor's control may be one the map drops as incomplete.
  m_paramControls->Load(nullptr, nullptr);
  device->RemoveIncompleteControls();
  m_manager->BindDevice(*device);
  m_manager->IndexDeviceControls(*device);
  device->UpdateEncodingFlags();
  device->SetMapName(m_name->text());
  // If writing fails, the modified flag stays set, so Save and Undo remain available.
  if (const TStatus saved = device->SaveMapAsUserPreset(); !saved)
    StopMessage(saved.Error().text);
  else
    device->SetMapModified(false);
  if (isVisible())
    ShowDevice(device);
}

// Closing saves the map and the options whatever the result is. SaveData returns early for an
// unmodified map, so incomplete controls made by merely selecting parameters are removed here as
// well. The options are stored even without a device.
void TRemoteControlDevicesDialog::done(int result)
{
  if (TMidiControlDevice* device = Device()) {
    SaveData();
    if (m_paramControls)
      m_paramControls->Load(nullptr, nullptr);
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
