/*
 * Builds a page with a navigator of folders on one side and a stack on the other, which shows
 * either the recent list or the shared file browser. The constructor makes the widgets and the
 * folders; a folder's children are made when the navigator calls BuildFolder, and the recent
 * list's model at the first RecentFiles call, so m_lruModel is null until then. Selecting rows
 * marks them in the model, and opening reads those marks. The navigator works on a copy of
 * s_memory, which hideEvent writes back for the setting to store. Refreshes that are skipped while
 * the page is hidden are made up for in showEvent.
 */
#include "gui/backstage/TBackstageOpenPage.h"

#include "foundation/core/TAutoSetting.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ClipboardFiles.h"
#include "gui/appkit/DocumentKindIcon.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TBackstageView.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/LruListView.h"
#include "gui/backstage/MainWindowRequests.h"
#include "gui/backstage/TLruItemModel.h"
#include "gui/filebrowser/AudioColumns.h"
#include "gui/filebrowser/TFileBrowser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// NavigatorChildId combines these numbers with a document type, and Browse and RecentFiles store
// the result as the folder's last child. As that choice outlives the run, a changed number would
// make a stored id stand for another child or for none.
enum EOpenChild
{
  kChildBrowse = 0,
  kChildRecentFiles = 1,
  kChildRevert = 3,
};

// The order here is the order in the navigator. A name for which no factory is found becomes a
// separator instead of a folder, so an entry for an unregistered type does no harm. The names also
// serve as folder ids and are turned back into document types by DocTypeOfFolder.
const char* const kFolders[] = {"Wave", "AudioMontage", "", "Podcast"};

// Shared by the setting's two callbacks and the page. It must stay defined above kOpenPageSetting:
// statics of one source file are constructed in order and destroyed in reverse, so it exists for
// as long as the object whose callbacks use it.
TNavigatorMemory s_memory;

void ReadOpenPageSetting(TTaggedInputStream& stream)
{
  ReadNavigatorMemory(stream, "his", s_memory);
}

void WriteOpenPageSetting(TTaggedOutputStream& stream)
{
  WriteNavigatorMemory(stream, "his", s_memory);
}

const TAutoSetting kOpenPageSetting("zBackstageOpen", ReadOpenPageSetting, WriteOpenPageSetting);

int DocTypeOfFolder(const QByteArray& folder)
{
  return TDocManager::DocTypeFromName(folder);
}

// Qt looks a translation up by context and source text together. A change to either loses the
// translation, and the source text is then shown.
QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_Open", text);
}

} // namespace

// Returns the stored memory itself, not a copy. While the page is shown it can lag behind the
// navigator, and the next hideEvent overwrites whatever was set here.
TNavigatorMemory& TBackstageOpenPage::SavedMemory()
{
  return s_memory;
}

// BuildForm has to come before SetupNavigator, which puts the menu into the m_menuPlaceHolder made
// there.
TBackstageOpenPage::TBackstageOpenPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, true), m_mainWindow(mainWindow)
{
  BuildForm();
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Open"));
  SetPageIcon(Icon("open 16"));
  SetupNavigator();
}

TBackstageOpenPage::~TBackstageOpenPage()
{
  // The model writes back pending removals as it goes, which the historian
  // announces: this page must not hear of it half destroyed.
  disconnect(&TFileHistorian::Instance(), nullptr, this, nullptr);
  // Null if the recent list was never shown, and the delete then does nothing.
  delete m_lruModel;
}

void TBackstageOpenPage::BuildForm()
{
  setObjectName("Backstage_Open");
  resize(755, 641);
  setMinimumSize(637, 445);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Also fills m_menuPlaceHolder, which SetupPageMenu needs later.
  m_menuParentWidget = CreateMenuParentWidget(&m_menuPlaceHolder);
  layout->addWidget(m_menuParentWidget);

  auto* right = new QVBoxLayout;
  right->setSpacing(0);
  right->setContentsMargins(9, 9, 9, 9);
  m_subPages = new QStackedWidget(this);
  m_subPages->setObjectName("m_subPages");
  right->addWidget(m_subPages);
  // The stretch of 1 gives the extra width to the sub-pages when the page grows; the menu has no
  // stretch.
  layout->addLayout(right, 1);

  m_recentFilesPage = new QWidget(m_subPages);
  m_recentFilesPage->setObjectName("m_recentFilesPage");
  auto* recent = new QVBoxLayout(m_recentFilesPage);
  recent->setSpacing(4);
  recent->setContentsMargins(0, 0, 0, 0);
  auto* searchRow = new QHBoxLayout;
  searchRow->addStretch(1);
  auto* zoom = new QLabel(m_recentFilesPage);
  zoom->setPixmap(QPixmap(":/icons/zoom 16.png"));
  searchRow->addWidget(zoom);
  m_searchField = new QLineEdit(m_recentFilesPage);
  m_searchField->setObjectName("m_searchField");
  m_searchField->setMinimumWidth(30);
  m_searchField->setMaximumWidth(150);
  m_searchField->setClearButtonEnabled(true);
  searchRow->addWidget(m_searchField);
  recent->addLayout(searchRow);
  m_lruItems = new QTableView(m_recentFilesPage);
  m_lruItems->setObjectName("m_lruItems");
  m_lruItems->setWhatsThis(PageText(
      "The list of the recently used files. Click a column header to sort the list; type a part of a name in "
      "the search field to find a file, and press Return to open it. Several files can often be opened at "
      "once."));
  recent->addWidget(m_lruItems, 1);
  auto* controls = new QHBoxLayout;
  m_removeNonExisting = new QPushButton(PageText("Remove Non-Existing Files"), m_recentFilesPage);
  m_removeNonExisting->setObjectName("m_removeNonExisting");
  m_removeNonExisting->setWhatsThis(
      PageText("Files that are no longer present on the media will be removed from the list."));
  m_removeSelected = new QPushButton(PageText("Remove Selected Files"), m_recentFilesPage);
  m_removeSelected->setObjectName("m_removeSelected");
  m_removeSelected->setWhatsThis(PageText("All the selected files will be removed from the list."));
  m_addFavourite = new QPushButton(PageText("Add Current File"), m_recentFilesPage);
  m_addFavourite->setObjectName("m_addFavourite");
  m_addFavourite->setWhatsThis(PageText("Adds the active file to the list"));
  m_onlyShowRecentlyCreatedFiles =
      new QCheckBox(PageText("Only Show Files Created by Sonmira"), m_recentFilesPage);
  m_onlyShowRecentlyCreatedFiles->setObjectName("m_onlyShowRecentlyCreatedFiles");
  m_onlyShowRecentlyCreatedFiles->setWhatsThis(PageText(
      "The list then shows only the files that Sonmira created (for example by Save As or Render) and "
      "that were not opened since. Such files have another icon and their names another colour."));
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Open, m_recentFilesPage);
  m_buttonBox->setObjectName("m_buttonBox");
  m_buttonBox->setMinimumHeight(45);
  // The casts give the braced list one element type. With the button and check box pointers as
  // they are, the type could not be deduced and the loop would not compile.
  for (QWidget* w :
       {static_cast<QWidget*>(m_removeNonExisting), static_cast<QWidget*>(m_removeSelected),
        static_cast<QWidget*>(m_addFavourite), static_cast<QWidget*>(m_onlyShowRecentlyCreatedFiles)})
    controls->addWidget(w);
  controls->addStretch(1);
  controls->addWidget(m_buttonBox);
  recent->addLayout(controls);
  // The only sub-page at first; Browse adds the file browser when it is needed.
  m_subPages->addWidget(m_recentFilesPage);
  m_subPages->setCurrentWidget(m_recentFilesPage);
}

QPushButton* TBackstageOpenPage::OpenButton() const
{
  return m_buttonBox->button(QDialogButtonBox::Open);
}

void TBackstageOpenPage::SetupNavigator()
{
  SetupPageMenu(m_menuPlaceHolder, 202);
  TNavigatorMenu* navigator = Navigator();
  // An assignment by value: later choices change the navigator's memory only, and reach s_memory
  // when the page is hidden.
  navigator->Memory() = s_memory;
  for (const char* name : kFolders) {
    TDocFactory* factory = *name ? TDocManager::Instance().FindFactory(name) : nullptr;
    if (!factory) {
      navigator->AddSeparator();
      continue;
    }
    navigator->AddStableFolder(name, DocumentKindIcon(factory), factory->DisplayName(), TGroupSpec(21, 1),
                               [this](const QByteArray& folder) { BuildFolder(folder); });
  }
  navigator->AddSeparator();
  QAction* clipboard = navigator->AddStableAction("SystemFileLinks", Icon("paste 16"),
                                                  PageText("Open Files from Clipboard"), TGroupSpec(6, 1));
  clipboard->setWhatsThis(
      PageText("If you copy files from the file manager, you can open them in Sonmira with this button"));
  // Errors are shown first, then the view closes if at least one file was opened. With two files
  // opened and one failure, the user sees one error and the view closes; with none opened the page
  // stays for another try.
  connect(clipboard, &QAction::triggered, this, [this] {
    QList<TError> failures;
    const bool opened = !OpenClipboardFiles(failures).isEmpty();
    for (const TError& failure : failures)
      ShowError(failure);
    if (opened)
      CloseBackstageView();
  });
  // Queued, so the slot runs from the event loop and not inside the clipboard's own notification.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
          &TBackstageOpenPage::_SystemClipboardUpdated, Qt::QueuedConnection);
  navigator->UpdateMenuWidth(true);
}

// The navigator's callback for a folder. The flag passed to CreateActionAndButton is true for the
// two children that switch the sub-page and false for Revert, which only sends a command to the
// main window.
void TBackstageOpenPage::BuildFolder(const QByteArray& folder)
{
  TNavigatorMenu* navigator = Navigator();
  const int docType = DocTypeOfFolder(folder);
  QAction* browse =
      navigator->CreateActionAndButton(NavigatorChildId(docType, kChildBrowse), Icon("file_browser 16"),
                                       PageText("Browse"), true, TGroupSpec(41, 1));
  QAction* recent =
      navigator->CreateActionAndButton(NavigatorChildId(docType, kChildRecentFiles), Icon("history 16"),
                                       PageText("Recent Files"), true, TGroupSpec(41, 1));
  QAction* revert =
      navigator->CreateActionAndButton(NavigatorChildId(docType, kChildRevert), Icon("refresh 16"),
                                       PageText("Revert to Saved File"), false, TGroupSpec(2, 1));
  // The folder is captured by value because the parameter is a reference that need not outlive
  // this call, while the actions fire much later.
  connect(browse, &QAction::triggered, this, [this, folder] { Browse(folder); });
  connect(recent, &QAction::triggered, this, [this, folder] { RecentFiles(folder); });
  connect(revert, &QAction::triggered, this,
          [this] { TriggerMainWindowCommand(m_mainWindow, "ActRevertToSavedDoc"); });
  navigator->AddChildActions(folder, {browse, recent, revert}, isVisible());
  // Comes after AddChildActions so that the new Revert action gets its enabled state. On a hidden
  // page this call returns at once, and showEvent repeats it.
  ConfigureForDocument(ActiveDocument());
  navigator->TriggerCheckableChildAction(QVariant());
  navigator->UpdateMenuWidth(true);
}

void TBackstageOpenPage::Browse(const QByteArray& folder)
{
  TFileBrowser* browser = TFileBrowser::Instance();
  browser->SetFileAction(kFileActionOpen);
  // Browse runs each time the child is triggered. Without the unique flag every run would add a
  // connection, and one drag would call _Hide several times. The queued flag lets the browser's
  // signal handling return before the view hides.
  connect(browser, SIGNAL(SignalUserStartsDragging()), BackstageView(), SLOT(_Hide()),
          Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
  // The browser is one shared instance, so it is added only if the stack does not hold it already.
  // Adding it makes the stack its parent.
  if (m_subPages->indexOf(browser) < 0)
    m_subPages->addWidget(browser);
  browser->SetDocType(unsigned(DocTypeOfFolder(folder)));
  FocusLater(browser);
  m_subPages->setCurrentWidget(browser);
  Navigator()->StoreLastChildId(NavigatorChildId(DocTypeOfFolder(folder), kChildBrowse));
}

// Must run once per page, which RecentFiles ensures by testing m_lruModel; a second run would
// double the connections and make a second model.
void TBackstageOpenPage::SetUpRecentList()
{
  m_lruModel = new TLruItemModel(this, kFileHistoryRecent, 1);
  m_lruHeader = SetUpLruList(m_lruItems, m_lruModel, m_searchField);

  // Fetched only after SetUpLruList: a view gets a new selection model whenever a model is set, so
  // one fetched earlier would be the wrong one to connect to.
  QItemSelectionModel* selection = m_lruItems->selectionModel();
  connect(m_lruItems, &QAbstractItemView::activated, this, &TBackstageOpenPage::_OpenSelectedLruFiles);
  connect(selection, &QItemSelectionModel::selectionChanged, this, &TBackstageOpenPage::_OnSelection);
  connect(m_lruModel, &QAbstractItemModel::modelReset, this, &TBackstageOpenPage::_OnUpdatedSelectionModel);
  // These two signals have the same signature and so fit one list. The signature of modelReset
  // differs, which is why it is connected separately.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(m_lruModel->Proxy(), signal, this, &TBackstageOpenPage::_OnUpdatedSelectionModel);
  connect(m_lruModel->Proxy(), &QAbstractItemModel::modelReset, this,
          &TBackstageOpenPage::_OnUpdatedSelectionModel);
  // A sort leaves nothing selected, and so nothing marked.
  connect(m_lruModel, &QAbstractItemModel::layoutChanged, selection, &QItemSelectionModel::clearSelection);
  // Sets the buttons' first state, since none of the signals connected above need have fired yet.
  _OnUpdatedSelectionModel();
  connect(m_removeNonExisting, &QPushButton::clicked, this, &TBackstageOpenPage::_RemoveNonExisting);
  connect(m_removeSelected, &QPushButton::clicked, this, &TBackstageOpenPage::_RemoveSelected);

  QPushButton* open = OpenButton();
  open->setWhatsThis(PageText("Select file using standard selector."));
  open->setIcon(Icon("open 24"));
  open->setIconSize(QSize(32, 32));
  open->setMinimumHeight(45);
  // Removes every receiver of clicked, the button box's own included, so that a click does nothing
  // but run the slot connected next. After that connect it would remove the new connection too.
  disconnect(open, &QPushButton::clicked, nullptr, nullptr);
  connect(open, &QPushButton::clicked, this, &TBackstageOpenPage::_OpenSelectedLruFiles);
  connect(m_addFavourite, &QPushButton::clicked, this,
          [this] { TriggerMainWindowCommand(m_mainWindow, "ActAddFavouriteFile"); });
  connect(&TFileHistorian::Instance(), &TFileHistorian::SignalUpdatedFileHistory, this,
          &TBackstageOpenPage::_UpdatedFileHistory);
  connect(&TFileHistorian::Instance(), &TFileHistorian::SignalUpdatedFavouriteList, this,
          &TBackstageOpenPage::_UpdatedFavouriteList);
  connect(m_onlyShowRecentlyCreatedFiles, &QCheckBox::clicked, this,
          &TBackstageOpenPage::_OnlyShowRecentlyWrittenFiles);
  // Without this policy the view does not emit customContextMenuRequested.
  m_lruItems->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_lruItems, &QWidget::customContextMenuRequested, this, &TBackstageOpenPage::_LruContextMenu);
}

// Needs m_lruModel. Besides RecentFiles, each history or favourites update comes through here, so
// the sort indicator goes back to the date column and the table asks for focus then as well.
void TBackstageOpenPage::ShowRecentList(const QByteArray& folder)
{
  const int docType = DocTypeOfFolder(folder);
  m_lruModel->Reload(docType);
  const bool audio = IsAudioDocType(unsigned(docType));
  // For audio types only the name column can be dragged and the others follow their contents; for
  // other types all columns can be dragged.
  for (int column = 0; column < m_lruModel->columnCount(); ++column)
    m_lruHeader->setSectionResizeMode(column, column == TLruItemModel::kName || !audio
                                                  ? QHeaderView::Interactive
                                                  : QHeaderView::ResizeToContents);
  m_lruHeader->setSortIndicator(TLruItemModel::kDate, Qt::AscendingOrder);
  m_lruItems->setFocus();
  m_lruItems->resizeColumnToContents(TLruItemModel::kName);
}

void TBackstageOpenPage::RecentFiles(const QByteArray& folder)
{
  if (!m_lruModel)
    SetUpRecentList();
  ShowRecentList(folder);
  m_lruModel->SetHistoryKind(kFileHistoryRecent);
  m_addFavourite->hide();
  m_subPages->setCurrentWidget(m_recentFilesPage);
  // Focus is asked for again because the request in ShowRecentList came before m_recentFilesPage
  // was made the current page.
  CallSlotAsync(m_lruItems, "setFocus");
  Navigator()->StoreLastChildId(NavigatorChildId(DocTypeOfFolder(folder), kChildRecentFiles));
}

// Works on its own list of the marked files, so a history update during an opening can reload the
// model without disturbing the loop. A failure is shown and the loop goes on: if the second of
// three files fails, the third is still tried. The view closes at the end in every case, even with
// nothing marked.
void TBackstageOpenPage::_OpenSelectedLruFiles()
{
  if (m_lruModel) {
    const QList<TFileName> files = MarkedLruFiles(m_lruModel);
    TDocManager& manager = TDocManager::Instance();
    for (const TFileName& file : files) {
      // The type of the list decides the factory; the file itself is consulted only if that type
      // has none. A file without either is skipped silently.
      TDocFactory* factory = manager.FindFactoryOfType(m_lruModel->DocType());
      if (!factory)
        factory = manager.GuessDocFactory(file);
      if (factory) {
        const TResult<TDocument*> opened = manager.OpenDocument(
            factory, file, nullptr, TDocManager::kVisible, false, 1, nullptr, TFilePlacement::DefaultValid());
        if (!opened)
          ShowError(opened.Error());
        ShowWarnings(opened.Warnings());
      }
      // Where the list does not allow several files, only the first marked one is opened. The
      // model is tested again because opening a document runs much other code.
      if (!m_lruModel || !m_lruModel->IsMultiSelect())
        break;
    }
  }
  CloseBackstageView();
}

void TBackstageOpenPage::_RemoveSelected()
{
  QItemSelectionModel* selection = m_lruItems->selectionModel();
  if (selection && selection->hasSelection())
    m_lruModel->RemoveRows(selection->selectedIndexes());
  _OnUpdatedSelectionModel();
}

// The buttons are refreshed before the message, so they match the shortened list while it is
// shown. A count of 0 is reported too.
void TBackstageOpenPage::_RemoveNonExisting()
{
  const int removed = m_lruModel->RemoveNonExisting();
  _OnUpdatedSelectionModel();
  InfoMessage(PageText("Number of removed files: %1").arg(removed));
  m_lruItems->setFocus();
}

// Changes only what the proxy lets through. The check box is connected in SetUpRecentList, so
// m_lruModel exists by the time this runs.
void TBackstageOpenPage::_OnlyShowRecentlyWrittenFiles(bool on)
{
  m_lruModel->Proxy()->SetFilterMode(on);
}

// Marks come first, because the test for the Open button is given the model as well as the
// selection.
void TBackstageOpenPage::_OnSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
  MarkSelection(m_lruItems, selected, deselected);
  _OnUpdatedSelectionModel();
}

// The one place that sets the enabled state of these three buttons. With five rows and none
// selected, Remove Non-Existing Files is enabled and Remove Selected Files is not. The tests for
// null allow for a view without a model.
void TBackstageOpenPage::_OnUpdatedSelectionModel()
{
  QItemSelectionModel* selection = m_lruItems->selectionModel();
  const bool any = selection && selection->hasSelection();
  m_removeSelected->setEnabled(any);
  m_removeNonExisting->setEnabled(m_lruItems->model() && m_lruItems->model()->rowCount() > 0);
  OpenButton()->setEnabled(CanOpenLruSelection(selection, m_lruModel));
}

void TBackstageOpenPage::_LruContextMenu(QPoint position)
{
  QItemSelectionModel* selection = m_lruItems->selectionModel();
  const QModelIndex index = m_lruItems->indexAt(position);
  // There is no Clear flag, so this adds the row to the selection. The change reaches
  // _OnSelection, which marks the row, and the menu's Open command then includes it.
  if (index.isValid() && index.column() == TLruItemModel::kName && !selection->isSelected(index))
    selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Current);
  // Looks at the name column only, so a row counts once however many of its cells are selected:
  // two rows selected across four columns give 2, not 8.
  int count = 0;
  for (int row = 0; row < m_lruItems->model()->rowCount(); ++row)
    count += selection->isSelected(m_lruItems->model()->index(row, TLruItemModel::kName));
  QMenu menu(this);
  QAction* open =
      menu.addAction(PageText("Open selected files"), this, &TBackstageOpenPage::_OpenSelectedLruFiles);
  menu.addSeparator();
  QAction* remove =
      menu.addAction(PageText("Remove selected files"), this, &TBackstageOpenPage::_RemoveSelected);
  open->setEnabled(count > 0);
  remove->setEnabled(count > 0);
  // The menu needs a screen position, whereas the position parameter is relative to the table and
  // serves only to find the row.
  RunPopupMenu(menu, QCursor::pos());
}

void TBackstageOpenPage::_SystemClipboardUpdated()
{
  if (!isVisible())
    return;
  if (QAction* action = Navigator()->StableAction("SystemFileLinks"))
    action->setEnabled(ClipboardHasFiles());
}

// Before the first RecentFiles call there is no model to refresh, and that call loads the list
// itself. Without an active folder there is no document type to load.
void TBackstageOpenPage::_UpdatedFileHistory()
{
  if (m_lruModel && Navigator()->ActiveFolderAction())
    ShowRecentList(Navigator()->ActiveFolderId());
}

void TBackstageOpenPage::_UpdatedFavouriteList()
{
  _UpdatedFileHistory();
}

// Qt counts the widget as visible by the time this event arrives, so the two refreshes below get
// past their isVisible tests. Without them the page would show the state from before it was
// hidden. On the first showing no folder is active yet, and "Wave" is chosen.
void TBackstageOpenPage::showEvent(QShowEvent* event)
{
  if (!Navigator()->ActiveFolderAction())
    Navigator()->TriggerFolderAction("Wave", false);
  ConfigureForDocument(ActiveDocument());
  _SystemClipboardUpdated();
  TBackstagePage::showEvent(event);
}

// The navigator's choices reach s_memory here, and WriteOpenPageSetting stores only what has
// arrived there.
void TBackstageOpenPage::hideEvent(QHideEvent* event)
{
  if (m_lruModel)
    m_lruModel->SaveList();
  s_memory = Navigator()->Memory();
  UpdateDocTypeHistory();
  TBackstagePage::hideEvent(event);
}

void TBackstageOpenPage::ConfigureForDocType(int docType)
{
  SetDocTypeName(TDocManager::DocTypeName(docType));
}

// The document passed in decides only about Add Current File. Revert is judged per kind by the
// main window's active document of that kind: with a changed Wave file and an unchanged montage,
// only the Wave folder's Revert is enabled.
void TBackstageOpenPage::ConfigureForDocument(TDocument* document)
{
  if (!isVisible())
    return;
  m_addFavourite->setEnabled(document != nullptr);
  // Repeats the folder names of kFolders; a type added there needs an entry here for its Revert to
  // be updated.
  for (const char* kind : {"Wave", "AudioMontage", "Podcast"}) {
    TDocument* active = ActiveDocumentOfKind(m_mainWindow, kind);
    Navigator()->EnableChildAction(NavigatorChildId(DocTypeOfFolder(kind), kChildRevert),
                                   active && active->GetChangedStatus());
  }
  Navigator()->TriggerCheckableChildAction(QVariant());
}

// A click on a disabled button has no effect in Qt, so nothing happens while the selection cannot
// be opened.
void TBackstageOpenPage::TriggerDefaultAction()
{
  if (QPushButton* open = OpenButton())
    open->click();
}
