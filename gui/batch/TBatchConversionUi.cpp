/*
 * Lets the user collect audio files, choose an output folder, format and naming, and convert them
 * all in one run. Files come in through drops, menus and dialogs and land in the task list; the
 * task manager works through that list and turns to this widget for the destination folder, the
 * output names and the options. The manager's signals switch the controls between idle and
 * running, and during a run a timer polls the list for progress. The chosen format is held here
 * and handed to the manager at the start of a run, while the check boxes and the naming scheme
 * write straight to the shared options record.
 */
#include "gui/batch/TBatchConversionUi.h"

#include "engine/batch/ConversionOutputNames.h"
#include "engine/batch/NothingToDoTexts.h"
#include "engine/batch/TBatchConversionTaskManager.h"
#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TVirtualTask.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/DocSelectionMenu.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/batch/BatchConvertOptions.h"
#include "gui/batch/BatchRuns.h"
#include "gui/batch/TAddFolderDialog.h"
#include "gui/batch/TaskListFace.h"
#include "gui/formatdialogs/EditAudioFileFormat.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/waveview/WaveSelectionMenu.h"
#include "model/file/EAudioFileType.h"
#include "model/file/OutputFileNames.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TAudioFileFormatSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimerEvent>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The key of the recent formats: the constructor looks the last format up under it, the destructor
// files the current one under it, and the format dialog gets the same key.
constexpr char kContext[] = "BatchConvert";
// The constructor reads the output folder under this key and MayClose stores it there, so the two
// must use the same one.
constexpr char kOutputPathKey[] = "BatchOutput";
// About 16 refreshes a second while a run goes on.
constexpr int kStatusPeriodMs = 60;
// The bar counts in ten-thousandths, so a progress of 0.256 shows as 2560.
constexpr int kProgressSteps = 10000;

QString Tr(const char* text)
{
  return QCoreApplication::translate("BatchConvert", text);
}

// The text and the help text are keys for the translation and are passed untranslated; the name
// becomes the object name and stays the same in every language.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text, const char* whatsThis)
{
  auto* box = new QCheckBox(Tr(text), parent);
  box->setObjectName(name);
  box->setWhatsThis(Tr(whatsThis));
  return box;
}
} // namespace

// The order matters here: the manager is built on the list, and BuildForm needs both of them as
// well as the format, which it puts into the preset box. The saved options go into the controls
// after the form exists, and the manager's signals are connected last.
TBatchConversionUi::TBatchConversionUi(QWidget* parent) : QWidget(parent)
{
  m_list = new TTaskListModel(this, *this);
  m_manager = new TBatchConversionTaskManager(this, *this, *m_list);
  if (const TAudioFileFormatConfig* recent = FindRecentFormat(kContext, 0, 0, nullptr, false)) {
    m_format = *recent;
    // The format modules may have been loaded anew since it was kept.
    m_format.RefreshFormatInfo();
  } else {
    m_format = TRenderUiHelper::FormatOfChoice(kFileTypeWave, 0);
  }
  BuildForm();

  const TBatchConvertOptions& options = BatchConvertOptions();
  // QCheckBox::clicked is not emitted by setChecked, so filling the boxes does not run the
  // handlers that write to the options or remove done tasks.
  m_autoStart->setChecked(options.autoStart);
  m_autoRemove->setChecked(options.autoRemove);
  m_stopOnError->setChecked(options.stopOnError);
  // The user's documents folder serves until a folder has been registered.
  m_outFolder->SetFolder(TAppSettings::GetRegisteredPath(
      kOutputPathKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));

  connect(m_list, &TTaskListModel::SignalFilesAdded, this, &TBatchConversionUi::FilesAdded);
  connect(m_list, &TTaskListModel::SignalFolderDropped, this, &TBatchConversionUi::AddFolder);
  connect(m_manager, &TAbstractTaskManager::SignalNewState, this, &TBatchConversionUi::UpdateStateControls);
  // Passed on from signal to signal, so listeners need to know only the shared object and not this
  // window.
  connect(m_manager, &TAbstractTaskManager::SignalRunEnded, &BatchRuns(), &TBatchRuns::SignalRunEnded);
  connect(m_manager, &TBatchConversionTaskManager::SignalPauseChanged, this,
          &TBatchConversionUi::UpdatePauseButton);
  connect(m_manager, &TAbstractTaskManager::SignalNothingToDo, this,
          [](ENothingToDo reason) { ExclamMessage(NothingToDoText(reason)); });
  connect(m_manager, &TBatchConversionTaskManager::SignalInvalidDestination, this, [this] {
    ExclamMessage(Tr("Please select a valid destination folder"));
    m_outFolder->setFocus();
  });
  connect(m_manager, &TBatchConversionTaskManager::SignalOutputNamesRefused, this,
          [](const QString& text) { ExclamMessage(text); });
  // The view shows m_face and not the list itself, so the row has to be turned into an index of
  // m_face; an index of another model would be ignored.
  connect(m_manager, &TBatchConversionTaskManager::SignalShowRow, this, [this](int row, bool centred) {
    m_listView->scrollTo(m_face->index(row, 0),
                         centred ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
  });
  // Start goes through this widget, because the format has to reach the manager first; Cancel and
  // Reset need nothing from here and go straight to the manager.
  connect(Button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          &TBatchConversionUi::StartPauseContinue);
  connect(Button(QDialogButtonBox::Cancel), &QPushButton::clicked, m_manager, &TAbstractTaskManager::Cancel);
  connect(Button(QDialogButtonBox::Reset), &QPushButton::clicked, m_manager, &TAbstractTaskManager::Reset);
  // Queued, so the manager initialises itself from the event loop, after this constructor has
  // returned. Until then its state may be kUninitialised, which the controls treat as idle.
  QMetaObject::invokeMethod(m_manager, &TAbstractTaskManager::InitTaskManager, Qt::QueuedConnection);
}

TBatchConversionUi::~TBatchConversionUi()
{
  // The program may quit while a run goes on: the workers stop before the
  // list and the manager go.
  m_manager->StopWorkers();
  // The format is filed only here, when the widget goes, and the next window begins with it. The
  // output folder is stored earlier, in MayClose.
  AddRecentFormat(kContext, m_format);
}

// Creates the controls from top to bottom and connects those that work without the manager's
// signals. UpdateStateControls comes at the very end, since it touches the status text, the
// progress bar, the buttons and the output tab, and reads the manager's state.
void TBatchConversionUi::BuildForm()
{
  setObjectName("BatchConvert");
  resize(452, 539);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* title = new QLabel(Tr("Files to Convert"), this);
  title->setObjectName("m_2000");
  top->addWidget(title);
  top->addStretch(1);
  m_add = new QToolButton(this);
  m_add->setObjectName("m_add");
  m_add->setIcon(Icon("plus 16"));
  m_add->setToolTip(Tr("Add File"));
  m_add->setWhatsThis(
      Tr("Add new files to the list.\n\n$INFO$ Files can be added while processing occurs. But "
         "adding files via this button, is not linked by design to the \"Auto start\" option."));
  m_remove = new QToolButton(this);
  m_remove->setObjectName("m_remove");
  m_remove->setIcon(Icon("minus 16"));
  m_remove->setToolTip(Tr("Remove Selected Files"));
  m_remove->setWhatsThis(
      Tr("Remove the selected files from the list.\n\n$INFO$ Files can be removed during processing."));
  // Nothing is selected yet; the selection handler below enables the button as soon as something
  // is.
  m_remove->setEnabled(false);
  top->addWidget(m_add);
  top->addWidget(m_remove);
  layout->addLayout(top);
  connect(m_add, &QToolButton::clicked, this, &TBatchConversionUi::_Add);
  connect(m_remove, &QToolButton::clicked, this, &TBatchConversionUi::_RemoveSelectedFiles);

  m_listView = new QTableView(this);
  m_listView->setObjectName("m_list");
  m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_listView->setTabKeyNavigation(false);
  m_listView->setDropIndicatorShown(false);
  m_listView->setDragDropMode(QAbstractItemView::DragDrop);
  m_listView->setDefaultDropAction(Qt::CopyAction);
  m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Single cells are selected, not whole rows, so code that reads the selection has to take the
  // row of each index and may meet a row once per selected cell.
  m_listView->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_listView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_listView->setWordWrap(false);
  m_listView->setCornerButtonEnabled(false);
  m_listView->setWhatsThis(Tr(
      "Here, you specify which files should be processed. You add files to the list via drag and drop, or "
      "use the Edit menu.\n\nYou can right-click on a file to access a context menu.\n\n$INFO$ Files can be "
      "added or removed while others are being processed."));
  // Everything the view is given, such as an index to scroll to or to select, must come from
  // m_face. Its row numbers are used interchangeably with those of m_list.
  m_face = new TTaskListFace(this, *m_list);
  m_listView->setModel(m_face);
  m_listView->setItemDelegateForColumn(TTaskListModel::kProgressColumn,
                                       new TProgressCellDelegate(m_listView));
  QHeaderView* vertical = m_listView->verticalHeader();
  vertical->setDefaultSectionSize(vertical->minimumSectionSize() + 4);
  vertical->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* horizontal = m_listView->horizontalHeader();
  horizontal->setHighlightSections(false);
  // With a precision of 0, Qt measures only the visible rows when it fits a column to its
  // contents, so a long list does not slow the resizing down.
  horizontal->setResizeContentsPrecision(0);
  horizontal->setSectionResizeMode(TTaskListModel::kFileColumn, QHeaderView::ResizeToContents);
  horizontal->setMinimumSectionSize(40);
  horizontal->setStretchLastSection(true);
  m_listView->setColumnHidden(TTaskListModel::kOutputColumn, true);
  m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_listView, &QWidget::customContextMenuRequested, this, &TBatchConversionUi::_ListMenu);
  // This must follow setModel, which gives the view a new selection model; a connection made
  // earlier would hang on the old one.
  connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { m_remove->setEnabled(m_listView->selectionModel()->hasSelection()); });
  layout->addWidget(m_listView, 1);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName("m_tabs");
  m_outputTab = new QWidget(m_tabs);
  m_outputTab->setObjectName("m_outputTab");
  auto* grid = new QGridLayout(m_outputTab);
  m_outFolder = new TFolderNameControl(m_outputTab);
  m_outFolder->setObjectName("m_outFolder");
  m_outFolder->setWhatsThis(Tr("Here, you specify the folder into which the Audio Files will be rendered."));
  auto* folderLabel = new QLabel(Tr("Folder"), m_outputTab);
  folderLabel->setObjectName("label_2");
  folderLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  folderLabel->setBuddy(m_outFolder);
  m_exportFormat = new TPresetBox(m_outputTab);
  m_exportFormat->setObjectName("m_exportFormat");
  m_exportFormat->setProperty("CanRestoreFactorySettings", false);
  m_exportFormat->SetRightIcon(Icon("cabinet 16"));
  m_exportFormat->setWhatsThis(Tr("Here you can select an existing audio file configuration, or create a new "
                                  "one.\n\nSee also <a href=\"preset_system.html\">Preset System</a>"));
  auto* formatLabel = new QLabel(Tr("File Format"), m_outputTab);
  formatLabel->setObjectName("label_3");
  formatLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(folderLabel, 0, 0);
  grid->addWidget(m_outFolder, 0, 1);
  grid->addWidget(formatLabel, 1, 0);
  grid->addWidget(m_exportFormat, 1, 1);
  // Folder and format fill the grid rows 0 and 1, so the naming takes row 2 and the master section
  // box row 3.
  BuildNamingRows(*grid, 2);
  m_tabs->addTab(m_outputTab, Tr("Output"));

  auto* optionsTab = new QWidget(m_tabs);
  optionsTab->setObjectName("m_optionsTab");
  auto* form = new QFormLayout(optionsTab);
  m_autoStart = CheckBox(optionsTab, "m_autoStart", "Auto Start When Dropping Files",
                         "When this is activated, the conversion will start automatically when dragging and "
                         "dropping a file into "
                         "the list.\n\nThis provides fast conversion:\n- keep the window open.\n- drag and "
                         "drop a files whenever "
                         "needed, for instant conversion.");
  m_autoRemove = CheckBox(optionsTab, "m_autoRemove", "Auto Remove Converted Files",
                          "If this is activated, a file will be removed from the list, once successfully "
                          "converted. Otherwise, it will remain in the list with a green mark indicating its "
                          "status.");
  m_stopOnError =
      CheckBox(optionsTab, "m_stopOnError", "Stop on Error",
               "If this option is activated, the global process stops if an error is encountered. "
               "If it is deactivated, the file associated with the error is marked in red, and the "
               "next file is processed, if any.");
  form->addRow(m_autoStart);
  form->addRow(m_autoRemove);
  form->addRow(m_stopOnError);
  m_tabs->addTab(optionsTab, Tr("Options"));
  layout->addWidget(m_tabs);
  // These handlers change the shared record at once, without waiting for the window to close. The
  // options tab is not disabled during a run, so the boxes can be clicked while files are
  // converted.
  connect(m_autoStart, &QCheckBox::clicked, this, [](bool on) { BatchConvertOptions().autoStart = on; });
  connect(m_stopOnError, &QCheckBox::clicked, this, [](bool on) { BatchConvertOptions().stopOnError = on; });
  // Switching the option on also clears out the tasks that finished before; switching it off
  // brings none of them back.
  connect(m_autoRemove, &QCheckBox::clicked, this, [this](bool on) {
    BatchConvertOptions().autoRemove = on;
    if (on)
      m_list->RemoveDoneTasks();
  });

  // The dash stays until the manager first becomes idle, when UpdateStateControls clears the text.
  m_statusText = new QLabel(QStringLiteral("-"), this);
  m_statusText->setObjectName("m_statusText");
  layout->addWidget(m_statusText);
  m_progressBar = new QProgressBar(this);
  m_progressBar->setObjectName("m_progressBar");
  m_progressBar->setMaximum(kProgressSteps);
  m_progressBar->setValue(0);
  layout->addWidget(m_progressBar);
  layout->addSpacing(10);
  m_buttonBox =
      new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Apply | QDialogButtonBox::Reset |
                               QDialogButtonBox::Cancel | QDialogButtonBox::Close,
                           this);
  m_buttonBox->setObjectName("m_buttonBox");
  layout->addWidget(m_buttonBox);
  Button(QDialogButtonBox::Help)->setObjectName("m_zid_helpButton");
  // Hidden buttons still belong to the box, so Button finds them and their texts, connections and
  // enabled state can be set as for the others.
  Button(QDialogButtonBox::Help)->hide();
  Button(QDialogButtonBox::Close)->hide();
  Button(QDialogButtonBox::Reset)
      ->setWhatsThis(Tr(
          "Remove all \"done\" and \"error\" states associated with the Audio Files in the list. This allows "
          "you "
          "to process these files again.\n\n$INFO$It is also possible to do this file by file, from the list "
          "context menu (right-click)."));
  // Closes the top-level window around this widget, which may be embedded in another one.
  connect(Button(QDialogButtonBox::Close), &QPushButton::clicked, this, [this] { window()->close(); });

  // The format: a quick choice among the common ones, or the format dialog.
  m_exportFormat->InitEx(this, m_format);
  m_exportFormat->SetEditCallback([this] { return EditFormat(); });
  // The entries are added each time the menu is about to open. Each handler holds its own copy of
  // the choice, because the loop variable is gone by the time an entry is triggered.
  connect(m_exportFormat, &TPresetBox::SignalStartMenuOpportunity, this, [this](TMenu* menu, bool*) {
    menu->AddSection(Tr("File Format"));
    for (const TRenderUiHelper::TFormatChoice& choice : TRenderUiHelper::FormatChoices()) {
      QAction* action = menu->addAction(choice.title);
      action->setObjectName(QStringLiteral("m_format_%1_%2").arg(choice.type).arg(choice.bits));
      connect(action, &QAction::triggered, this, [this, choice] { ChooseFormat(choice.type, choice.bits); });
    }
    menu->AddSeparator();
  });
  connect(m_exportFormat, &TPresetBox::SignalLoadedPreset, this, [this] { ShowFormatTitle(); });
  ShowFormatTitle();
  UpdateStateControls();
}

// Fills the combo box from a list of schemes: the default one, then the factory presets, then the
// current scheme if it equals none of these. The items are added in list order, so an item's index
// is also the index of its scheme, and the handler relies on that.
void TBatchConversionUi::BuildNamingRows(QGridLayout& grid, int row)
{
  m_namingScheme = new QComboBox(m_outputTab);
  m_namingScheme->setObjectName("m_namingScheme");
  m_namingScheme->setWhatsThis(
      Tr("Here, you choose how the converted files are named: the name of the source file alone, or with a "
         "number or the texts of a naming scheme added, whose variables take the values of each source "
         "file."));
  QList<TNamingSchemeConfig> schemes{TNamingSchemeConfig()};
  schemes.front().SetTitle(TNamingSchemeConfig::NameOfDefaultSettings());
  schemes.append(TNamingSchemeConfig::FactoryPresets());
  // A scheme of the user's, kept in the settings, stays a choice.
  const TNamingSchemeConfig& current = BatchConvertOptions().namingScheme;
  // With the default and three presets, for example, a scheme of the user's own becomes index 4; a
  // current scheme that equals a preset adds nothing.
  if (std::none_of(schemes.begin(), schemes.end(),
                   [&](const TNamingSchemeConfig& scheme) { return !scheme.IsDifferent(current); }))
    schemes.append(current);
  for (const TNamingSchemeConfig& scheme : schemes) {
    // Only the shown text is replaced for a scheme without a title; the scheme itself keeps its
    // empty title.
    m_namingScheme->addItem(scheme.GetTitle().isEmpty() ? Tr("Custom Scheme") : scheme.GetTitle());
    if (!scheme.IsDifferent(current))
      m_namingScheme->setCurrentIndex(m_namingScheme->count() - 1);
  }
  // The activated signal comes from a user's choice and not from the setCurrentIndex above, so
  // building the form does not write to the options. The list is captured by copy, since the local
  // one ends with this function.
  connect(m_namingScheme, qOverload<int>(&QComboBox::activated), this, [this, schemes](int index) {
    BatchConvertOptions().namingScheme = schemes.value(index);
    // Other names may now clash or already exist, so an earlier check of the output names no
    // longer counts.
    m_manager->SetNamesUnchecked();
  });
  auto* namingLabel = new QLabel(Tr("Naming"), m_outputTab);
  namingLabel->setObjectName("label_4");
  namingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  namingLabel->setBuddy(m_namingScheme);
  grid.addWidget(namingLabel, row, 0);
  grid.addWidget(m_namingScheme, row, 1);
  m_masterSection = CheckBox(m_outputTab, "m_masterSection", "Process with the Master Section",
                             "When this is activated, every file passes the plug-ins and the master level "
                             "of the Master Section before it is written, as a rendering does.");
  m_masterSection->setChecked(BatchConvertOptions().throughMasterSection);
  connect(m_masterSection, &QCheckBox::clicked, this,
          [](bool on) { BatchConvertOptions().throughMasterSection = on; });
  grid.addWidget(m_masterSection, row + 1, 1);
}

// Valid once BuildForm has created the button box. A button the box was not created with gives
// null, so one used for the first time has to be added to the flags there.
QPushButton* TBatchConversionUi::Button(int standardButton) const
{
  return m_buttonBox->button(QDialogButtonBox::StandardButton(standardButton));
}

// Replaces the whole format, including settings made in the format dialog, then gives the preset
// box the new one. The title comes last so that it shows over whatever InitEx left.
void TBatchConversionUi::ChooseFormat(int type, int bits)
{
  m_format = TRenderUiHelper::FormatOfChoice(type, bits);
  m_exportFormat->InitEx(this, m_format);
  ShowFormatTitle();
}

bool TBatchConversionUi::EditFormat()
{
  // The dialog edits a copy, so cancelling it leaves m_format untouched.
  TAudioFileFormatConfig copy(m_format);
  TAudioFileFormatSelection selection(&copy, false);
  if (!EditAudioFileFormat(this, kContext, selection, nullptr, 0, {}, 1))
    return false;
  m_format = copy;
  ShowFormatTitle();
  return true;
}

// Has to follow every change of m_format, as the box does not learn of it otherwise. The tool tip
// carries the same text for when the box is too narrow to show it all.
void TBatchConversionUi::ShowFormatTitle()
{
  const QString title = m_format.GetDisplayTitle(true, true);
  m_exportFormat->SetTitle(title);
  m_exportFormat->setToolTip(title);
}

// Tells whether the window may go, which is when no run is in progress; a paused or a cancelling
// run also counts as one. The output folder is stored even if the answer is no.
bool TBatchConversionUi::MayClose()
{
  TAppSettings::RegisterPath(kOutputPathKey, m_outFolder->GetFolder());
  return m_manager->State() == ETaskManagerState::kIdle ||
         m_manager->State() == ETaskManagerState::kUninitialised;
}

// Fixes the folder for the run in m_destinationFolder, from which GetOutputFileName then builds
// its names.
TFileName TBatchConversionUi::GetDestinationFolder(bool& fixed)
{
  fixed = false;
  // The run writes there, whatever the control shows meanwhile.
  m_destinationFolder = TFileName(TAppSettings::WithSlash(m_outFolder->GetFolder()));
  return m_destinationFolder;
}

// Without a run the folder is read anew from the control, so the names follow what the user sees
// there. During a run the folder kept by GetDestinationFolder is used, and the names agree with
// the files being written.
TFileName TBatchConversionUi::GetOutputFileName(const TFileName& source)
{
  if (m_manager->State() == ETaskManagerState::kIdle ||
      m_manager->State() == ETaskManagerState::kUninitialised)
    m_destinationFolder = TFileName(TAppSettings::WithSlash(m_outFolder->GetFolder()));
  // The scheme's number counts the files of the list.
  return ConversionOutputName(m_destinationFolder, source, m_format, BatchConvertOptions().namingScheme,
                              qMax(0, m_list->RowOfSource(source)));
}

TFileNameUnion TBatchConversionUi::GetOutputUnion(const TFileNameUnion& source, int)
{
  return TFileNameUnion(GetOutputFileName(source.GetFileName()));
}

// This and the two answers below are read from the shared record at each call and not copied when
// a run starts, so a box clicked during a run affects the next question.
bool TBatchConversionUi::AutoStart() const
{
  return BatchConvertOptions().autoStart;
}

bool TBatchConversionUi::AutoRemoveDone() const
{
  return BatchConvertOptions().autoRemove;
}

bool TBatchConversionUi::StopOnError() const
{
  return BatchConvertOptions().stopOnError;
}

// One button serves for three actions. The format and the master section choice are handed over
// only from the idle state; a click that pauses or continues leaves the settings of the current
// run alone.
void TBatchConversionUi::StartPauseContinue()
{
  if (m_manager->State() == ETaskManagerState::kIdle) {
    m_manager->SetFormat(m_format);
    m_manager->SetThroughMasterSection(BatchConvertOptions().throughMasterSection);
  }
  m_manager->StartPauseContinue();
}

// Runs after files have entered the list: it has the output names checked again, shows and selects
// the new rows, and may start a run. The rows are recognised by their new flag, which is taken off
// here so that the next call finds only later additions.
void TBatchConversionUi::FilesAdded(bool autoStartAllowed)
{
  m_manager->SetNamesUnchecked();
  if (m_list->TaskCount() > 0)
    m_listView->scrollTo(m_face->index(m_list->TaskCount() - 1, 0));
  // The new rows are selected, unless the list holds only them.
  QItemSelectionModel* selection = m_listView->selectionModel();
  std::vector<int> fresh;
  for (int row = 0; row < m_list->TaskCount(); ++row)
    if (m_list->TaskAt(row)->IsNew())
      fresh.push_back(row);
  for (int row : fresh)
    m_list->TaskAt(row)->SetNew(false);
  // If five files enter an empty list, nothing is selected and row 0 becomes current. If rows 3
  // and 4 join three older ones, those two are selected and row 4 becomes current.
  if (int(fresh.size()) == m_list->TaskCount()) {
    if (!fresh.empty())
      selection->setCurrentIndex(m_face->index(0, 0),
                                 QItemSelectionModel::Clear | QItemSelectionModel::Current);
  } else {
    QItemSelection rows;
    for (int row : fresh)
      rows.select(m_face->index(row, 0), m_face->index(row, 0));
    // The selection is made before the current index moves; the Current flag alone then leaves the
    // selected rows as they are. Without new rows this just clears the selection.
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    if (!fresh.empty())
      selection->setCurrentIndex(m_face->index(fresh.back(), 0), QItemSelectionModel::Current);
  }
  m_listView->resizeColumnToContents(TTaskListModel::kFileColumn);
  // The start waits until the event that brought the files has been handled. The state is tested
  // again at that moment, because StartPauseContinue would pause a run that had begun in the
  // meantime.
  if (autoStartAllowed && AutoStart())
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (m_manager->State() == ETaskManagerState::kIdle)
            StartPauseContinue();
        },
        Qt::QueuedConnection);
}

void TBatchConversionUi::_Add()
{
  // The open audio files, then files and a folder from the disk; none of
  // them starts a run, whatever the auto start option.
  std::unique_ptr<QMenu> menu(CreateWaveSelectionMenu(
      this, 1, 2, [this](const TPickedStuff& picked) { OnBatchFilesPicked(picked); }));
  menu->setObjectName("m_addMenu");
  menu->addSeparator();
  QAction* files = menu->addAction(Tr("Add Files..."));
  QAction* folder = menu->addAction(Tr("Add Folder..."));
  QAction* chosen = g_modalRunner->RunMenu(*menu, m_add->mapToGlobal(m_add->rect().bottomLeft()));
  if (chosen == files)
    AddFilesWithDialog();
  else if (chosen == folder)
    AddFolderWithDialog(this, *m_list, QString());
  // Keeps the button from staying drawn as pressed after the menu has closed.
  m_add->setDown(false);
}

void TBatchConversionUi::OnBatchFilesPicked(const TPickedStuff& picked)
{
  // A pick may stand for several files, which are added in one call, so the list handles them as
  // one addition. An empty pick does not touch the list.
  TFileNameList files;
  for (const QString& file : picked.CollectFileNames())
    files.append(TFileName(file));
  if (!files.isEmpty())
    m_list->AddFiles(files, false);
}

// The choice of audio files supplies the starting folder and the filters, and the request carries
// them to the message presenter. An answer without files leaves the list as it is.
void TBatchConversionUi::AddFilesWithDialog()
{
  TFileChoice choice = AudioFileChoice(TFileChoice::EMode::kOpenMultiple, TFileName());
  TMessageRequest request;
  request.kind = EMessageKind::kOpenFiles;
  request.text = Tr("Add File");
  request.folder = choice.folder;
  request.filters = choice.filters;
  const TMessageAnswer answer = PresentMessage(request);
  TFileNameList files;
  for (const QString& file : answer.files)
    files.append(TFileName(file));
  if (!files.isEmpty())
    m_list->AddFiles(files, false);
}

// Called when a folder is dropped on the list. The dialog opens with that folder in place of the
// remembered one, so the user can still choose sub-folders, extension and mask before anything is
// added.
void TBatchConversionUi::AddFolder(const TFileName& folder)
{
  AddFolderWithDialog(this, *m_list, folder.qString());
}

void TBatchConversionUi::_RemoveSelectedFiles()
{
  // The rows are collected before any is removed, since removing rows changes the selection and
  // the numbers of the rows below.
  std::vector<int> rows;
  for (const QModelIndex& index : m_listView->selectionModel()->selectedIndexes())
    rows.push_back(index.row());
  m_list->RemoveRows(rows, false);
}

void TBatchConversionUi::_RemoveCurrentFile()
{
  const QModelIndex current = m_listView->currentIndex();
  if (current.isValid())
    m_list->RemoveRow(current.row(), false);
}

// Builds the context menu for the clicked cell, runs it and carries out the choice. What Edit,
// Reveal and Open work on is settled before the menu opens, while Reset and Remove take the
// selected rows afterwards. A click on empty space gives no task, which leaves only the open files
// submenu to use.
void TBatchConversionUi::_ListMenu(const QPoint& point)
{
  const QModelIndex clicked = m_listView->indexAt(point);
  const TVirtualTask* task = clicked.isValid() ? m_list->TaskAt(clicked.row()) : nullptr;
  // Edit, Reveal and Open act on the source in its column, else on the output.
  const bool onSource = clicked.column() == TTaskListModel::kFileColumn;
  auto namesOf = [](const TFileNameList& files) {
    QStringList names;
    for (const TFileName& file : files)
      names.append(file.qString());
    return names;
  };
  const QStringList sources = task ? namesOf(task->SourceFileNames()) : QStringList();
  const QStringList outputs =
      task ? QStringList{GetOutputFileName(task->SourceName()).qString()} : QStringList();
  const QStringList targets = onSource ? sources : outputs;
  // The first file decides for all targets: a source made of several files counts as present if
  // its first one is.
  const bool targetExists = !targets.isEmpty() && QFileInfo::exists(targets.first());
  TMenu menu(this);
  menu.setObjectName("m_listMenu");
  menu.AddSection(Tr("Files"));
  QAction* reset = menu.addAction(Icon("reset 16"), Tr("Reset Status"));
  QAction* remove = menu.addAction(Icon("delete 16"), Tr("Remove"));
  menu.addSeparator();
  QAction* edit = menu.addAction(Icon("view 16"), Tr("Edit"));
  QAction* reveal =
      menu.addAction(Icon("explore 16"),
                     Tr("Reveal in $Explorer$").replace(QLatin1String("$Explorer$"), Tr("File Manager")));
  QAction* open = menu.addAction(Tr("Open with Default Application"));
  menu.addSeparator();
  // The menu is the parent, so the submenu is deleted with it.
  QMenu* openFiles = CreateWaveSelectionMenu(
      &menu, 1, 3, [this](const TPickedStuff& picked) { OnBatchFilesPicked(picked); });
  openFiles->setTitle(Tr("Open Audio Files"));
  menu.addMenu(openFiles);
  const ETaskStatus status = task ? task->Status() : ETaskStatus::kWaiting;
  reset->setEnabled(task && (status == ETaskStatus::kDone || status == ETaskStatus::kPartlyDone ||
                             status == ETaskStatus::kError));
  remove->setEnabled(task != nullptr);
  // A running task's output is not whole yet.
  const bool outputBeingMade = !onSource && status == ETaskStatus::kRunning;
  edit->setEnabled(task && targetExists && !outputBeingMade);
  open->setEnabled(task && targetExists && !outputBeingMade);
  // Reveal needs only the folder and not the file. An output that does not exist yet falls back on
  // its source, and the same choice is made again below when the entry is used.
  reveal->setEnabled(
      task && !sources.isEmpty() &&
      QFileInfo(QFileInfo(onSource || !targetExists ? sources.first() : targets.first()).absolutePath())
          .isDir());
  QAction* chosen = g_modalRunner->RunMenu(menu, m_listView->viewport()->mapToGlobal(point));
  if (!chosen)
    return;
  if (chosen == reset) {
    // A running task keeps running.
    for (const QModelIndex& index : m_listView->selectionModel()->selectedIndexes())
      if (const TVirtualTask* selected = m_list->TaskAt(index.row());
          selected && selected->Status() != ETaskStatus::kRunning)
        m_list->SetTaskStatus(index.row(), ETaskStatus::kWaiting);
  } else if (chosen == remove) {
    // Left to the event loop, so the rows are removed after the menu and this handler are done
    // with the clicked task.
    QMetaObject::invokeMethod(this, &TBatchConversionUi::_RemoveSelectedFiles, Qt::QueuedConnection);
  } else if (chosen == edit) {
    // Opened once the menu has gone, as the user's own open is.
    QMetaObject::invokeMethod(
        this,
        [targets] {
          for (const QString& file : targets)
            if (TResult<TDocument*> opened = TDocManager::Instance().OpenDocument(TFileName(file)); !opened)
              ShowError(opened.Error());
        },
        Qt::QueuedConnection);
  } else if (chosen == open) {
    // The entry is enabled only if the first target exists, so taking the first is valid here.
    QDesktopServices::openUrl(QUrl::fromLocalFile(targets.first()));
  } else if (chosen == reveal) {
    RevealInExplorer(onSource || !targetExists ? sources.first() : targets.first());
  }
}

// Brings the buttons, the status line and the timer in step with the manager's state. It runs at
// the end of BuildForm and at each new state, so it must bear being called twice for the same
// state.
void TBatchConversionUi::UpdateStateControls()
{
  const ETaskManagerState state = m_manager->State();
  const bool idle = state == ETaskManagerState::kIdle || state == ETaskManagerState::kUninitialised;
  if (state == ETaskManagerState::kCancelling)
    m_statusText->setText(Tr("Cancelling..."));
  else if (state == ETaskManagerState::kRunning)
    UpdatePauseButton();
  if (idle) {
    Button(QDialogButtonBox::Apply)->setText(Tr("Start"));
    Button(QDialogButtonBox::Apply)->setIcon(Icon("play 16"));
    // The uninitialised state also counts as idle but keeps the text set in BuildForm.
    if (state == ETaskManagerState::kIdle)
      m_statusText->clear();
    // UpdateStatus may have left the maximum at 0 for the busy display, so the range is restored
    // before the value.
    m_progressBar->setMaximum(kProgressSteps);
    m_progressBar->setValue(0);
    // A timer id of 0 means that no timer runs. The test here and the one below keep a single
    // timer per run, even when the state goes from running to cancelling.
    if (m_statusTimer != 0) {
      killTimer(m_statusTimer);
      m_statusTimer = 0;
    }
  } else if (m_statusTimer == 0) {
    m_statusTimer = startTimer(kStatusPeriodMs, Qt::CoarseTimer);
  }
  Button(QDialogButtonBox::Close)->setEnabled(idle);
  Button(QDialogButtonBox::Cancel)->setEnabled(!idle);
  Button(QDialogButtonBox::Reset)->setEnabled(idle);
  // Folder and format cannot change during a run.
  m_outputTab->setEnabled(idle);
}

// The button names what the next click will do: a paused run offers "Continue", a running one
// "Pause". UpdateStateControls puts "Start" back when the run is over.
void TBatchConversionUi::UpdatePauseButton()
{
  QPushButton* apply = Button(QDialogButtonBox::Apply);
  if (m_manager->IsPaused()) {
    apply->setText(Tr("Continue"));
    apply->setIcon(Icon("play 16"));
  } else {
    apply->setText(Tr("Pause"));
    apply->setIcon(Icon("pause 16"));
  }
}

void TBatchConversionUi::timerEvent(QTimerEvent* event)
{
  // Other timers of the widget may arrive here too, so the id is compared and the event is passed
  // on to the base class in any case.
  if (event->timerId() == m_statusTimer)
    UpdateStatus();
  QWidget::timerEvent(event);
}

// Called at each tick of the status timer. It shows one task with its progress where a single one
// can be named, a busy bar while paused or while several run, and an empty line otherwise.
void TBatchConversionUi::UpdateStatus()
{
  const std::vector<int> running = m_list->RunningRows();
  const TVirtualTask* shown = nullptr;
  // The task in the view's current row comes first, if it is running, so the user can pick which
  // of several to follow. Failing that, a task that runs alone is shown.
  if (!m_manager->IsPaused()) {
    const TVirtualTask* current = m_list->TaskAt(m_listView->currentIndex().row());
    if (current && current->Status() == ETaskStatus::kRunning)
      shown = current;
    else if (running.size() == 1)
      shown = m_list->TaskAt(running.front());
  }
  if (shown) {
    m_progressBar->setMaximum(kProgressSteps);
    // A progress of 0.4321 gives 4321 of 10000; rounding avoids losing a step to a product just
    // below a whole number.
    m_progressBar->setValue(int(std::lround(shown->Progress() * kProgressSteps)));
    m_statusText->setText(Tr("Creating: %1").arg(shown->OutputFileName().qString()));
  } else if (m_manager->IsPaused() || !running.empty()) {
    // A range from 0 to 0 makes Qt draw the moving busy display, for there is no single progress
    // to show. The value of 1 marks the bar as used, which the test in the last branch looks for.
    m_progressBar->setMaximum(0);
    m_progressBar->setValue(1);
    m_statusText->setText(m_manager->IsPaused() ? Tr("Pausing")
                                                : Tr("%1 tasks are running").arg(int(running.size())));
  } else {
    if (m_progressBar->value() > 0)
      m_progressBar->reset();
    m_statusText->clear();
  }
  // Done at every tick, whatever the status line shows, so the progress cells of all running rows
  // keep moving.
  m_list->RefreshRunningRows();
}
