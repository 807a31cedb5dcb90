/*
 * Builds the file browser dialog and joins its parts: folder tree and favourites on the left, file
 * list and audio regions on the right, navigation, play and filter controls above, action buttons
 * below. The constructor creates models and child widgets first, then lays them out and connects
 * them in steps that rely on one another. The filter combo's document type decides the factory,
 * and with it the favourites and the selection mode; the file action decides the buttons.
 * Accepting reports files or a save request through signals, and the dialog stays open. A shared
 * instance is created on demand.
 */
#include "gui/filebrowser/TFileBrowser.h"

#include "gui/filebrowser/FolderWatchLog.h"

#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TFileName.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/InputDialogs.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TStyledFileSystemModel.h"
#include "gui/appkit/TToolButtonGroup.h"
#include "gui/filebrowser/FolderWatchLog.h"
#include "gui/filebrowser/TAudioRegionWidget.h"
#include "gui/filebrowser/TFavoriteFoldersWidget.h"
#include "gui/filebrowser/TFileBrowserFileView.h"
#include "gui/filebrowser/TFileBrowserMemento.h"
#include "gui/filebrowser/TFileBrowserPlayback.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFileSystemSortFilterProxy.h"
#include "gui/filebrowser/TFilterComboWidget.h"
#include "gui/filebrowser/TFolderHistory.h"
#include "gui/filebrowser/TLookInComboWidget.h"
#include "gui/filebrowser/TPathToolButton.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

// Linux has no volumes folder: every mounted volume lies below the root.
const QString TFileBrowser::kVolumesFolder = QStringLiteral("/");
const QString TFileBrowser::kRootFolder = QStringLiteral("/");

// Layout bytes in the form SaveState writes, applied when Instance creates the shared browser.
// Empty means the default layout stays.
QByteArray g_sharedBrowserViewState;

namespace {

// Guarded pointers turn null when their object is deleted, so Instance builds a new browser after
// DestroyInstance or after a parent has deleted the old one.
QPointer<TFileBrowser> s_sharedInstance;
QPointer<QObject> s_sharedFilesReceiver;

struct TActionLook
{
  const char* icon;
  const char* text;
};

// Both save actions share one look, and an unlisted action falls back to Open. The text is only
// marked for translation here; UpdateActionButtons looks it up under the context TFileBrowser, so
// the two contexts must agree.
TActionLook ActionLook(EFileAction action)
{
  switch (action) {
  case kFileActionImport:
    return {"import 24", QT_TRANSLATE_NOOP("TFileBrowser", "Import")};
  case kFileActionSave:
  case kFileActionSaveWithBrowserButton:
    return {"save_as 24", QT_TRANSLATE_NOOP("TFileBrowser", "Save")};
  case kFileActionExport:
    return {"export 24", QT_TRANSLATE_NOOP("TFileBrowser", "Export")};
  case kFileActionOpen:
  default:
    return {"open 24", QT_TRANSLATE_NOOP("TFileBrowser", "Open")};
  }
}

// A row of tool buttons that reads as one control.
QWidget* ToolButtonGroup(QWidget* parent, std::initializer_list<QToolButton*> buttons)
{
  auto* group = new TToolButtonGroup(parent);
  for (QToolButton* button : buttons)
    group->AddButton(button);
  return group;
}

// Keeps a widget's place in its layout while it is hidden, so that its neighbours do not move.
void SetRetainSizeWhenHidden(QWidget* widget)
{
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

} // namespace

TFileBrowser::TFileBrowser(QWidget* parent, QObject* wantedFilesReceiver, unsigned docTypeMask, int mode,
                           EFileAction action)
    : QDialog(parent, Qt::SubWindow), m_wantedFilesReceiver(wantedFilesReceiver), m_fileAction(action),
      m_mode(mode)
{
  // Queued connections copy their arguments by registered type, so these types have to be known
  // before such a signal is sent. SignalWantedFiles, for one, is connected queued.
  qRegisterMetaType<EFileAction>("EFileAction");
  qRegisterMetaType<EDocType>("EDocType");
  qRegisterMetaType<TFileNameList>("TFileNameList");
  qRegisterMetaType<QItemSelection>("QItemSelection");
  qRegisterMetaType<EPlayRangeOptions>("EPlayRangeOptions");

  // The models come first because the look-in combo and the favourites take the file-system model
  // in their constructors, just as both path buttons take the volumes folder.
  m_folderTreeModel = new TStyledFileSystemModel(this);
  m_proxy = new TFileSystemSortFilterProxy(this);
  m_fileSystemModel = new TFileSystemModel(this);
  m_fileView = new TFileBrowserFileView(this);
  m_audioRegions = new TAudioRegionWidget(this);
  m_forwardButton = new QToolButton(this);
  m_nameFilterCombo = new TFilterComboWidget(this, int(docTypeMask));
  m_lookInCombo = new TLookInComboWidget(this, m_fileSystemModel);
  m_history = std::make_unique<TFolderHistory>();
  m_preview = std::make_unique<TFileBrowserPlayback>();
  m_volumesFolder = kVolumesFolder;
  m_rootFolder = kRootFolder;
  m_favorites = new TFavoriteFoldersWidget(this, m_fileSystemModel);
  m_parentFolderButton = new TPathToolButton(this, m_volumesFolder);
  m_backButton = new TPathToolButton(this, m_volumesFolder);

  BuildForm();
  setSizeGripEnabled(false);
  setObjectName(QStringLiteral("FileBrowser"));
  // The file view gets its model here, and with it a new selection model. A connection to the
  // selection model made before this step would stay with the old one.
  SetUpModelsAndViews();
  m_mainSplitter->setSizes({200, 600});
  m_audioRegionSplitter->setSizes({1});
  SetUpButtons();
  SetUpCombos();
  // Runs after the combos are set up, since the selection mode depends on the chosen document type
  // and the button state on the file view's selection.
  UpdateActionButtons();
  if (m_mode == 0)
    m_bottomLayout->setContentsMargins(0, 0, 0, 0);

  installEventFilter(this);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Queued, so the play button changes from the browser's event loop and not in the middle of the
  // engine's signal. A missing engine is accepted and just leaves this connection out.
  if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
    connect(engine.get(), &TPlaybackEngine::SignalPlaybackStop, this, &TFileBrowser::_SetPlayButtonState,
            Qt::QueuedConnection);
  connect(m_preview.get(), &TFileBrowserPlayback::SignalPlaybackChanged, this,
          &TFileBrowser::_SetPlayButtonState);

  setProperty("_zid_NoWorkspaceDrop", true);
  setProperty("_zid_UseXMouseButton", true);
  connect(m_fileView, &TFileBrowserFileView::SignalUserStartsDragging, this,
          &TFileBrowser::SignalUserStartsDragging);
  connect(m_fileView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFileBrowser::_FileSelectionChanged);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(m_fileView), static_cast<QAbstractItemView*>(m_folderTree)}) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& position) { ShowCreateFolderMenu(view, position); });
  }
  ConnectApplication();
}

TFileBrowser::~TFileBrowser()
{
  // Last chance to hand the favourites back: the combo and the list are child widgets, which the
  // base destructor deletes after this body.
  if (TDocFactory* factory = CurrentFactory())
    m_favorites->SaveToFactory(factory);
  // Cut while the members of this class still exist; the base destructor would drop connections to
  // this object only after they are gone.
  for (const QMetaObject::Connection& connection : m_applicationConnections)
    disconnect(connection);
}

// Lays out only the fixed frame. The file list, favourites, audio regions and both combos are
// inserted later by SetUpModelsAndViews and SetUpCombos, into the splitters and the top row made
// here.
void TFileBrowser::BuildForm()
{
  resize(916, 484);
  setWindowTitle(QCoreApplication::translate("FileBrowser", "File Browser"));
  auto* verticalLayout = new QVBoxLayout(this);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setSpacing(4);
  verticalLayout->setSizeConstraint(QLayout::SetMinimumSize);
  verticalLayout->setContentsMargins(4, 4, 4, 4);

  m_topLayout = new QHBoxLayout;
  m_topLayout->setObjectName(QStringLiteral("topHorizontalLayout"));
  m_topLayout->setSizeConstraint(QLayout::SetMinimumSize);
  m_autoPlayButton = new QToolButton(this);
  m_autoPlayButton->setObjectName(QStringLiteral("autoPlayButton"));
  m_autoPlayButton->setWhatsThis(
      tr("Playback will start automatically, a short time after you select a file."));
  m_playButton = new QToolButton(this);
  m_playButton->setObjectName(QStringLiteral("playButton"));
  m_playButton->setWhatsThis(tr("Play the selected audio file."));
  m_searchButton = new QToolButton(this);
  m_searchButton->setObjectName(QStringLiteral("searchButton"));
  m_searchButton->setContextMenuPolicy(Qt::NoContextMenu);
  m_topLayout->addWidget(m_autoPlayButton);
  m_topLayout->addWidget(m_playButton);
  m_topLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
  m_topLayout->addWidget(m_searchButton);
  verticalLayout->addLayout(m_topLayout);

  m_mainSplitter = new QSplitter(Qt::Horizontal, this);
  m_mainSplitter->setObjectName(QStringLiteral("mainSplitter"));
  m_mainSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* leftWidget = new QWidget(m_mainSplitter);
  leftWidget->setObjectName(QStringLiteral("verticalLayoutWidget_2"));
  auto* leftLayout = new QVBoxLayout(leftWidget);
  leftLayout->setObjectName(QStringLiteral("leftVerticalLayout"));
  leftLayout->setContentsMargins(0, 0, 0, 0);
  m_leftSplitter = new QSplitter(Qt::Vertical, leftWidget);
  m_leftSplitter->setObjectName(QStringLiteral("leftSplitter"));
  m_leftSplitter->setHandleWidth(4);
  m_folderTree = new QTreeView(m_leftSplitter);
  m_folderTree->setObjectName(QStringLiteral("folderTreeView"));
  leftLayout->addWidget(m_leftSplitter);
  m_mainSplitter->addWidget(leftWidget);
  m_audioRegionSplitter = new QSplitter(Qt::Horizontal, m_mainSplitter);
  m_audioRegionSplitter->setObjectName(QStringLiteral("audioRegionSplitter"));
  m_audioRegionSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_audioRegionSplitter->setMinimumSize(100, 100);
  m_mainSplitter->addWidget(m_audioRegionSplitter);
  verticalLayout->addWidget(m_mainSplitter);

  m_bottomLayout = new QHBoxLayout;
  m_bottomLayout->setObjectName(QStringLiteral("m_bottomHorizontalLayout"));
  m_bottomLayout->setContentsMargins(-1, 0, 0, 0);
  m_comment = new QLabel(QStringLiteral("comment"), this);
  m_comment->setObjectName(QStringLiteral("comment"));
  m_comment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Open and Cancel are a starting set: UpdateActionButtons replaces them in mode 1 and hides the
  // box in other modes.
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel | QDialogButtonBox::Open, this);
  m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
  m_buttonBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  m_buttonBox->setMinimumHeight(45);
  m_extraSaveButton = new QToolButton(this);
  m_extraSaveButton->setObjectName(QStringLiteral("m_extraSaveButton"));
  m_extraSaveButton->setMinimumHeight(45);
  m_extraSaveButton->setText(tr("Save"));
  m_extraSaveButton->setIconSize(QSize(32, 32));
  m_extraSaveButton->setPopupMode(QToolButton::MenuButtonPopup);
  m_extraSaveButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_extraSaveButton->setProperty("SplitButtonHorzLayout", true);
  m_bottomLayout->addWidget(m_comment);
  m_bottomLayout->addWidget(m_buttonBox);
  m_bottomLayout->addWidget(m_extraSaveButton);
  verticalLayout->addLayout(m_bottomLayout);
}

void TFileBrowser::SetUpModelsAndViews()
{
  m_folderTreeModel->setRootPath(m_volumesFolder);
  m_folderTreeModel->setFilter(QDir::AllDirs | QDir::NoDot | QDir::NoDotDot);
  m_fileSystemModel->setRootPath(m_volumesFolder);
  // AllDirs keeps folders listed whatever the name filters say. Turning off setNameFilterDisables
  // below makes files that do not match disappear instead of being greyed out.
  m_fileSystemModel->setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDot | QDir::NoDotDot);
  m_fileSystemModel->setNameFilterDisables(false);
  // The file list sees the proxy, so its indexes must pass through SourceIndex before the
  // file-system model can read them.
  m_proxy->setSourceModel(m_fileSystemModel);

  m_folderTree->setModel(m_folderTreeModel);
  m_folderTree->setHeaderHidden(true);
  for (int column = 1; column < m_folderTreeModel->columnCount(); ++column)
    m_folderTree->setColumnHidden(column, true);
  m_folderTree->setDragDropMode(QAbstractItemView::DragOnly);
  m_folderTree->expand(m_folderTreeModel->index(m_rootFolder));

  m_fileView->setModel(m_proxy);
  m_fileView->installEventFilter(this);
  m_audioRegionSplitter->insertWidget(0, m_fileView);
  setTabOrder(m_nameFilterCombo, m_fileView);

  m_leftSplitter->addWidget(m_favorites);
  m_favorites->viewport()->setToolTip(QCoreApplication::translate("Audio", "Drop Folders Here"));
  m_audioRegionSplitter->insertWidget(1, m_audioRegions);
  m_audioRegions->hide();

  LogFolderChanges(*m_fileSystemModel, "file list");
  LogFolderChanges(*m_folderTreeModel, "folder tree");
  // One click opens a folder in the tree, whereas the file list waits for activation, since a
  // click there selects.
  connect(m_folderTree, &QTreeView::clicked, this, qOverload<QModelIndex>(&TFileBrowser::_ShowDirectory));
  // The tree lists its folders later: the shown folder is marked once its
  // parents are listed.
  connect(m_folderTreeModel, &QFileSystemModel::directoryLoaded, this, [this] {
    if (!m_treeFolder.isEmpty())
      ShowFolderInTree(m_treeFolder);
  });
  connect(m_fileView, &QTreeView::activated, this, qOverload<QModelIndex>(&TFileBrowser::_ShowDirectory));
  connect(m_favorites, &TFavoriteFoldersWidget::SignalGoToUrl, this,
          qOverload<QUrl>(&TFileBrowser::_ShowDirectory));
  connect(m_audioRegions, &QTreeWidget::itemClicked, this,
          qOverload<QTreeWidgetItem*, int>(&TFileBrowser::_PlayAudioRegion));
  // Queued, so the slot runs once the view has finished handling the click.
  connect(m_fileView, &QTreeView::clicked, this,
          qOverload<QModelIndex>(&TFileBrowser::_ShowAudioRegionsIndicator), Qt::QueuedConnection);
  // The order matters: the region list is filled for the new row before
  // auto-play (connected last, in _SetAutoPlayEnabled) builds its target.
  QItemSelectionModel* selection = m_fileView->selectionModel();
  // Qt calls slots in the order they were connected, which is what makes the sequence of these
  // calls binding.
  connect(selection, &QItemSelectionModel::currentRowChanged, this, &TFileBrowser::_SetPlayButtonEnabled);
  connect(selection, &QItemSelectionModel::currentRowChanged, this, &TFileBrowser::_ShowAudioRegions);
  connect(selection, &QItemSelectionModel::currentRowChanged, this,
          qOverload<QModelIndex, QModelIndex>(&TFileBrowser::_ShowAudioRegionsIndicator));
  // Moving the current row without a modifier, as with the Down key, also selects that row. With
  // Shift or Ctrl, or with the left button held, the view does the selecting; SelectRow would cut
  // a range of three rows back to one.
  connect(selection, &QItemSelectionModel::currentRowChanged, selection, [this](const QModelIndex& current) {
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) &&
        QGuiApplication::mouseButtons() != Qt::LeftButton)
      SelectRow(current);
  });
}

void TFileBrowser::SetUpButtons()
{
  // The row starts as auto-play, play, spacer, search. Inserting the navigation group at 0 and
  // taking out the two play buttons leaves navigation, spacer, search, so the play group at index
  // 1 lands right after navigation. SetUpCombos later puts the look-in combo at 1, between the two
  // groups.
  m_topLayout->insertWidget(0, ToolButtonGroup(this, {m_backButton, m_forwardButton, m_parentFolderButton}));
  m_topLayout->removeWidget(m_autoPlayButton);
  m_topLayout->removeWidget(m_playButton);
  m_topLayout->insertWidget(1, ToolButtonGroup(this, {m_autoPlayButton, m_playButton}));

  struct TLook
  {
    QToolButton* button;
    QIcon icon;
    const char* context;
    const char* tip;
  };
  // The context selects the set of translations: QFileDialog borrows the strings of Qt's own file
  // dialog, while TFileBrowser needs them in this program's translations.
  const TLook looks[] = {
      {m_backButton, Icon(QStringLiteral("arrow_nav_left 16")), "QFileDialog", "Back"},
      {m_forwardButton, Icon(QStringLiteral("arrow_nav_right 16")), "QFileDialog", "Forward"},
      {m_parentFolderButton, Icon(QStringLiteral("arrow_nav_up 16")), "QFileDialog", "Parent Directory"},
      {m_playButton, Icon(QStringLiteral("play_play 16")), "TFileBrowser", "Play Selected Audio File"},
      {m_autoPlayButton, Icon(QStringLiteral("speaker 16")), "TFileBrowser", "Auto-Play Mode"},
      {m_searchButton, Icon(QStringLiteral("zoom 16")), "TFileBrowser", "Search"},
  };
  for (const TLook& look : looks) {
    const QString tip = QCoreApplication::translate(look.context, look.tip);
    look.button->setIcon(look.icon);
    // Without its picture (an image folder of the developer's that lacks
    // it) a button shows its words rather than an empty face.
    if (look.icon.isNull()) {
      look.button->setText(tip);
      look.button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // Each button starts disabled, since there is no history and no selected file yet; search
    // needs neither and is switched on again below.
    look.button->setEnabled(false);
    look.button->setToolTip(tip);
  }
  m_backButton->SetUseHighlighting(true);
  m_autoPlayButton->setCheckable(true);
  m_searchButton->setEnabled(true);
  m_searchButton->setCheckable(true);

  connect(m_backButton, &QToolButton::clicked, this, qOverload<>(&TFileBrowser::_NavigateBack));
  connect(m_backButton, &TPathToolButton::SignalOpenPath, this,
          qOverload<QString>(&TFileBrowser::_NavigateBack));
  connect(m_backButton, &TPathToolButton::SignalIndexChanged, this, &TFileBrowser::_CurrentHistoryChanged);
  connect(m_forwardButton, &QToolButton::clicked, this, &TFileBrowser::_NavigateForward);
  connect(m_parentFolderButton, &QToolButton::clicked, this, &TFileBrowser::_NavigateToParent);
  connect(m_parentFolderButton, &TPathToolButton::SignalOpenPath, this,
          qOverload<QString>(&TFileBrowser::_ShowDirectory));
  connect(m_playButton, &QToolButton::clicked, this, qOverload<>(&TFileBrowser::_PlayFile));
  connect(m_autoPlayButton, &QToolButton::clicked, this, &TFileBrowser::_SetAutoPlayEnabled);
  // Unlike clicked, toggled also fires when code changes the state, so the combo hears of it when
  // _SelectNameFilter unchecks this button.
  connect(m_searchButton, &QToolButton::toggled, m_nameFilterCombo,
          &TFilterComboWidget::_SetSearchBarActivated);
  // The combo's signal is connected only later, in SetUpCombos, so the first state is set by a
  // direct call.
  _SetAutoPlayButtonEnabled(uint(m_nameFilterCombo->CurrentState()->Flag()));
}

void TFileBrowser::SetUpCombos()
{
  m_topLayout->insertWidget(1, m_lookInCombo);
  connect(m_lookInCombo, &TLookInComboWidget::SignalLookInActivated, this, &TFileBrowser::_LookInActivated);
  m_lookInCombo->installEventFilter(this);

  m_topLayout->insertWidget(10, m_nameFilterCombo);
  m_nameFilterCombo->setMaximumWidth(350);
  m_nameFilterCombo->setMinimumWidth(150);
  m_nameFilterCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(m_nameFilterCombo, &TFilterComboWidget::SignalNameFilterSetSelected, this,
          &TFileBrowser::_SetAutoPlayButtonEnabled);
  connect(m_nameFilterCombo, &TFilterComboWidget::SignalNameFilterSetSelected, this,
          &TFileBrowser::_UpdateModelWithDocumentType);
  connect(m_nameFilterCombo, &TFilterComboWidget::SignalSelectedNameFilter, this,
          &TFileBrowser::_SelectNameFilter);
  connect(m_nameFilterCombo, &QComboBox::editTextChanged, this, &TFileBrowser::_Searched);
  // Comes after the connections, so that what it emits reaches them, and before the favourites are
  // loaded, because CurrentFactory reads the combo's flag.
  m_nameFilterCombo->SelectInitialNameFilterSet();
  if (TDocFactory* factory = CurrentFactory())
    m_favorites->LoadFromFactory(factory);
  m_fileView->ResizeColumnsToContents();
}

TDocFactory* TFileBrowser::CurrentFactory() const
{
  const unsigned flag = m_nameFilterCombo->CurrentFlag();
  // Flag 0 stands for no chosen type. Null is an ordinary result here, and callers have to test
  // for it.
  return flag == 0 ? nullptr : TDocManager::Instance().FindFactoryOfType(int(flag));
}

TFileBrowser* TFileBrowser::Instance()
{
  if (!s_sharedInstance) {
    // Created without a parent, so it lives until DestroyInstance or a parent given to it later
    // deletes it. The receiver is read at this moment: SetSharedFilesReceiver has to run before
    // the browser is created, and a later change does not reach an existing one.
    s_sharedInstance = new TFileBrowser(nullptr, s_sharedFilesReceiver, 1, 1, kFileActionOpen);
    s_sharedInstance->layout()->setContentsMargins(0, 0, 0, 0);
    if (!g_sharedBrowserViewState.isEmpty())
      s_sharedInstance->RestoreState(g_sharedBrowserViewState);
  }
  return s_sharedInstance;
}

void TFileBrowser::SetSharedFilesReceiver(QObject* receiver)
{
  s_sharedFilesReceiver = receiver;
}

bool TFileBrowser::HasInstance()
{
  return !s_sharedInstance.isNull();
}

void TFileBrowser::DestroyInstance()
{
  // Deleting null does nothing, so a call without an instance has no effect; otherwise the guarded
  // pointer clears itself.
  delete s_sharedInstance.data();
}

void FocusLater(TFileBrowser* browser)
{
  if (browser)
    CallSlotAsync(browser->FileView(), "setFocus");
}

void TFileBrowser::SetFileAction(EFileAction action)
{
  m_fileAction = action;
  UpdateActionButtons();
}

// Brings the buttons, the filter combo and the selection mode in line with the file action. It
// runs from the constructor and again on each SetFileAction, so its steps have to stand
// repetition.
void TFileBrowser::UpdateActionButtons()
{
  m_extraSaveButton->hide();
  // The receiver is a plain QObject, so the slot is looked up by its text signature, written
  // without spaces as Qt normalises it; a receiver lacking the slot is left unconnected.
  // UniqueConnection keeps repeated runs from delivering the same files twice.
  if (m_wantedFilesReceiver && m_wantedFilesReceiver->metaObject()->indexOfSlot(
                                   "_WantedFiles(EFileAction,EDocType,TFileNameList)") >= 0)
    connect(this, SIGNAL(SignalWantedFiles(EFileAction, EDocType, TFileNameList)), m_wantedFilesReceiver,
            SLOT(_WantedFiles(EFileAction, EDocType, TFileNameList)),
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
  // The hidden comment label still takes up the free width and so keeps the buttons at the right
  // edge.
  if (m_mode == 1)
    SetRetainSizeWhenHidden(m_comment);
  m_comment->hide();

  const TActionLook look = ActionLook(m_fileAction);
  if (m_mode == 1) {
    if (m_fileAction == kFileActionSaveWithBrowserButton) {
      SetRetainSizeWhenHidden(m_buttonBox);
      m_buttonBox->hide();
      m_extraSaveButton->show();
      m_extraSaveButton->setIcon(Icon(QString::fromLatin1(look.icon)));
    } else {
      // Replaces the earlier buttons, Cancel included, so the box holds just one and
      // buttons().value(0) below is that one.
      m_buttonBox->setStandardButtons(IsInputContext(m_fileAction) ? QDialogButtonBox::Open
                                                                   : QDialogButtonBox::Save);
      auto* button = qobject_cast<QPushButton*>(m_buttonBox->buttons().value(0));
      button->setIcon(Icon(QString::fromLatin1(look.icon)));
      button->setIconSize(QSize(32, 32));
      button->setText(QString());
      m_buttonBox->show();
    }
  } else {
    m_buttonBox->hide();
  }
  m_fileSystemModel->setReadOnly(true);
  m_folderTreeModel->setReadOnly(true);

  const bool haveFiles = !SelectedFilePaths().isEmpty();
  // The extra button waits for EnableSaveButton. Otherwise the standard button is looked up by
  // kind: outside mode 1 the box still holds Open and Cancel, so a save action finds none and
  // nothing changes.
  if (m_fileAction == kFileActionSaveWithBrowserButton) {
    m_extraSaveButton->setEnabled(false);
  } else if (QPushButton* button = m_buttonBox->button(
                 IsInputContext(m_fileAction) ? QDialogButtonBox::Open : QDialogButtonBox::Save)) {
    button->setText(QCoreApplication::translate("TFileBrowser", look.text));
    button->setEnabled(haveFiles);
  }
  // While saving, the user cannot change the document type here; SetDocType still can.
  m_nameFilterCombo->setEnabled(IsInputContext(m_fileAction));
  // Drops whoever listened for the previous action, so that one user of the shared browser does
  // not get signals meant for another. A listener for these three signals has to connect after
  // SetFileAction. The link from the file view to SignalUserStartsDragging stays, as it ends at
  // this object instead of starting here.
  disconnect(this, &TFileBrowser::SignalUserHasPressedSave, nullptr, nullptr);
  disconnect(this, &TFileBrowser::SignalUserStartsDragging, nullptr, nullptr);
  disconnect(this, &TFileBrowser::SignalFileNameSelected, nullptr, nullptr);
  if (QPushButton* cancel = m_buttonBox->button(QDialogButtonBox::Cancel))
    cancel->setIcon(Icon(QStringLiteral("cancel 16")));
  UpdateSelectionMode();
}

void TFileBrowser::UpdateSelectionMode()
{
  const TDocFactory* factory = CurrentFactory();
  // Several files can be selected only for reading, and only if the factory allows it. A save
  // action or a missing factory gives single selection.
  const bool several =
      IsInputContext(m_fileAction) && factory && factory->HasOption(TDocFactory::kOpensSeveralFiles);
  m_fileView->setSelectionMode(several ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
}

QModelIndex TFileBrowser::SourceIndex(const QModelIndex& proxyIndex) const
{
  return m_proxy->mapToSource(proxyIndex);
}

QStringList TFileBrowser::SelectedFilePaths() const
{
  QStringList paths;
  if (!m_fileSystemModel)
    return paths;
  // The selection holds one index per column: two selected rows with four columns give eight
  // indexes. Keeping column 0 makes each file count once, and folders are left out, so a selection
  // of folders alone gives an empty list.
  for (const QModelIndex& index : m_fileView->selectionModel()->selectedIndexes()) {
    if (index.column() != 0)
      continue;
    const QModelIndex source = SourceIndex(index);
    if (m_fileSystemModel->isDir(source))
      continue;
    const QString path = m_fileSystemModel->filePath(source);
    if (!path.isEmpty())
      paths << path;
  }
  return paths;
}

void TFileBrowser::done(int result)
{
  // The base class's done is not called on any path, so neither Cancel nor accepting closes the
  // dialog. For output only the wish to save is reported, without a name; for input the selected
  // files are sent, and with none selected nothing happens.
  if (result != QDialog::Accepted)
    return;
  if (IsOutputContext(m_fileAction)) {
    emit SignalUserHasPressedSave();
    return;
  }
  const QStringList paths = SelectedFilePaths();
  if (paths.isEmpty())
    return;
  TFileNameList names;
  for (const QString& path : paths)
    names << TFileName(path);
  emit SignalWantedFiles(m_fileAction, EDocType(m_currentDocType), names);
}

void TFileBrowser::_FileSelectionChanged(const QItemSelection&, const QItemSelection&)
{
  const QStringList paths = SelectedFilePaths();
  // In mode 1 the box has an Open button only for input actions. For a save action this step does
  // nothing, and the Save button is left to EnableSaveButton.
  if (QPushButton* open = m_buttonBox->button(QDialogButtonBox::Open))
    open->setEnabled(!paths.isEmpty());
  // value(0) gives an empty string when nothing or only a folder is selected, so listeners also
  // learn that no file name is selected any more.
  if (IsOutputContext(m_fileAction))
    emit SignalFileNameSelected(paths.value(0));
}

// Selects without moving the current row, so the currentRowChanged handler can call it without
// setting itself off again. An invalid index leaves the selection alone.
void TFileBrowser::SelectRow(const QModelIndex& proxyIndex)
{
  if (proxyIndex.isValid())
    m_fileView->selectionModel()->select(proxyIndex,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFileBrowser::SelectPath(const QString& path)
{
  if (!m_fileSystemModel)
    return;
  // A path the model does not know, or whose row the proxy filters out, has no index in the view;
  // the selection then stays as it was.
  const QModelIndex source = m_fileSystemModel->index(path);
  const QModelIndex index = m_proxy->mapFromSource(source);
  if (source.isValid() && index.isValid())
    SelectRow(index);
}

QString TFileBrowser::CurrentPath() const
{
  // isVisible is also false while the browser around the combo is hidden. In that case, or with an
  // empty text, the model's root path is the answer.
  if (m_lookInCombo->isVisible() && !m_lookInCombo->currentText().isEmpty())
    return m_lookInCombo->currentText();
  return m_fileSystemModel ? m_fileSystemModel->rootPath() : QString();
}

void TFileBrowser::EnableSaveButton(bool enable)
{
  if (m_fileAction == kFileActionSaveWithBrowserButton)
    m_extraSaveButton->setEnabled(enable);
  else if (QPushButton* save = m_buttonBox->button(QDialogButtonBox::Save))
    save->setEnabled(enable);
}

void TFileBrowser::SetFilterState(const QByteArray& filterId)
{
  m_nameFilterCombo->SelectNameFilterById(filterId);
}

int TFileBrowser::LookInComboWidth() const
{
  return m_lookInCombo->width();
}

void TFileBrowser::SetDocType(unsigned nameFilterFlag)
{
  // Saved before the combo switches: afterwards CurrentFactory can return the new type's factory,
  // and the old type's folders would be stored there.
  if (TDocFactory* factory = CurrentFactory())
    m_favorites->SaveToFactory(factory);
  m_nameFilterCombo->SelectNameFilterSet(nameFilterFlag, m_fileAction);
  if (TDocFactory* factory = CurrentFactory())
    m_favorites->LoadFromFactory(factory);
  UpdateSelectionMode();
}

void TFileBrowser::_SelectNameFilter(QStringList filterSuffix)
{
  // These filters act in the file-system model, whereas the text from _Searched acts in the proxy,
  // on the rows the model still offers.
  if (m_fileSystemModel)
    m_fileSystemModel->setNameFilters(filterSuffix);
  m_searchButton->setChecked(false);
}

void TFileBrowser::_Searched(QString text)
{
  // The text is a wildcard pattern and case is ignored, so k*.wav describes both Kick.wav and
  // kit.wav.
  m_proxy->setFilterRegExp(QRegExp(text, Qt::CaseInsensitive, QRegExp::Wildcard));
}

void TFileBrowser::ShowCreateFolderMenu(QWidget* view, const QPoint& position)
{
  QMenu menu(this);
  QAction* create = menu.addAction(Icon(QStringLiteral("folder 16")), tr("Create Folder..."));
  // Any result other than the one action ends here, and an empty optional from the name prompt
  // ends it as well.
  if (RunPopupMenu(menu, view->mapToGlobal(position)) != create)
    return;
  if (const std::optional<QString> name =
          AskForText(m_fileView, tr("Create Folder"), tr("Type the name of the folder to create")))
    CreateFolder(*name);
}

bool TFileBrowser::CreateFolder(const QString& typedName)
{
  if (!m_fileSystemModel)
    return false;
  // One element only: separators become "-", leading dots go, so that
  // neither "..", "." nor "a/b" leave the shown folder.
  const QString name = TFileName::MakeGoodElementFormat(typedName, QLatin1Char('-'));
  if (name.isEmpty())
    return false;
  const QString shown = m_fileSystemModel->rootPath();
  if (shown.isEmpty())
    return false;
  // mkpath also returns true for a folder that already exists, so a duplicate name counts as
  // success. The call goes to the disk directly, past the model, which UpdateActionButtons makes
  // read-only.
  return QDir(shown).mkpath(name);
}

QByteArray TFileBrowser::SaveState() const
{
  QByteArray state;
  QDataStream stream(&state, QIODevice::WriteOnly);
  // The parts carry no names, so RestoreState has to read them in just this order. A new part
  // belongs at the end; anywhere else, states already saved would be read into the wrong widget.
  stream << m_mainSplitter->saveState() << m_leftSplitter->saveState() << m_audioRegionSplitter->saveState()
         << m_fileView->header()->saveState();
  return state;
}

void TFileBrowser::RestoreState(const QByteArray& state)
{
  QDataStream stream(state);
  // An empty state changes nothing. Otherwise the parts are applied one by one until one is
  // refused: if the second fails, the main splitter keeps its restored sizes and the rest stay as
  // they were. A state that ends early yields an empty part, which a splitter refuses too.
  if (stream.atEnd())
    return;
  QByteArray part;
  stream >> part;
  if (!m_mainSplitter->restoreState(part))
    return;
  stream >> part;
  if (!m_leftSplitter->restoreState(part))
    return;
  stream >> part;
  if (!m_audioRegionSplitter->restoreState(part))
    return;
  stream >> part;
  m_fileView->header()->restoreState(part);
}
