/*
 * Lists the modified documents as checkable tree items and saves those that are checked. Whatever
 * changes the list, be it showing the page, a filter button or a document whose state changed,
 * ends in UpdateFileList, which carries the check marks over, collects the matching items from the
 * project and builds the tree again. SaveChecked turns the checked keys back into documents, saves
 * them, closes them if asked, and leaves the backstage.
 */
#include "gui/backstage/TBackstageSaveAllPage.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/SaveDocuments.h"
#include "gui/backstage/TProjectTreeHelper.h"
#include "gui/widgets/WidgetBackgroundHint.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_SaveAll", text);
}

} // namespace

TBackstageSaveAllPage::TBackstageSaveAllPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, false), m_mainWindow(mainWindow)
{
  // A tab selection may reach the page through a queued call.
  qRegisterMetaType<QSet<QUuid>>("QSet<QUuid>");
  // Has to come first: the tree helper needs the tree widget and SetupSaveButton needs the tool
  // button, and both are made here.
  BuildForm();
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Save All"));
  SetPageIcon(Icon("save_all 16"));

  m_fileTree = new TProjectTreeHelper(m_files, kSelectionCapCheckFileItems, kShowPath);
  connect(m_fileTree, &TProjectTreeHelper::SignalSomeCheckStateChange, this,
          &TBackstageSaveAllPage::_EnableButtons);
  SetupSaveButton();
  connect(&TDocManager::Instance(), &TDocManager::SignalDocumentUpdatedChangeStatus, this,
          &TBackstageSaveAllPage::_DocumentUpdatedChangeStatus);
  m_currentProjectOnly->hide();
  m_othersOnly->hide();
}

TBackstageSaveAllPage::~TBackstageSaveAllPage() = default;

void TBackstageSaveAllPage::SetupSaveButton()
{
  // The button saves; its menu also offers to close the files once saved.
  m_saveAction = new QAction(PageText("Save"), this);
  m_saveAndCloseAction = new QAction(PageText("Save and Close Files"), this);
  // _Save is overloaded and triggered carries a bool, so qOverload<> picks the version without
  // arguments. The other one would take the action's checked state for closeAfterSaving.
  connect(m_saveAction, &QAction::triggered, this, qOverload<>(&TBackstageSaveAllPage::_Save));
  connect(m_saveAndCloseAction, &QAction::triggered, this, &TBackstageSaveAllPage::_SaveAndClose);
  m_save->addAction(m_saveAction);
  m_save->addAction(m_saveAndCloseAction);
  connect(m_save, &QToolButton::clicked, m_saveAction, &QAction::trigger);
}

void TBackstageSaveAllPage::BuildForm()
{
  setObjectName("Backstage_SaveAll");
  resize(637, 554);
  setMinimumSize(637, 445);
  auto* grid = new QGridLayout(this);
  grid->setObjectName("gridLayout");
  grid->setHorizontalSpacing(10);

  auto* left = new QWidget(this);
  left->setObjectName("widget");
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setObjectName("verticalLayout_2");
  leftColumn->setContentsMargins(0, 0, 0, 0);
  auto* show = new QGroupBox(PageText("Show"), left);
  show->setObjectName("groupBox");
  auto* choices = new QGridLayout(show);
  choices->setObjectName("gridLayout_2");
  m_currentProjectOnly = new QCheckBox(PageText("Active File Group"), show);
  m_currentProjectOnly->setObjectName("m_currentProjectOnly");
  m_all = new QRadioButton(PageText("All Files"), show);
  m_all->setObjectName("m_all");
  // Set before the toggled signals are connected below: a slot running now would reach m_fileTree,
  // which the constructor has not made yet.
  m_all->setChecked(true);
  m_wavesOnly = new QRadioButton(PageText("Audio Files"), show);
  m_wavesOnly->setObjectName("m_wavesOnly");
  m_montagesOnly = new QRadioButton(PageText("Audio Montages"), show);
  m_montagesOnly->setObjectName("m_montagesOnly");
  m_othersOnly = new QRadioButton(PageText("Other Files"), show);
  m_othersOnly->setObjectName("m_othersOnly");
  choices->addWidget(m_currentProjectOnly, 0, 0);
  choices->addWidget(m_all, 1, 0);
  choices->addWidget(m_wavesOnly, 2, 0);
  choices->addWidget(m_montagesOnly, 3, 0);
  choices->addWidget(m_othersOnly, 5, 0);
  leftColumn->addWidget(show);
  leftColumn->addItem(new QSpacerItem(20, 303, QSizePolicy::Minimum, QSizePolicy::Expanding));
  grid->addWidget(left, 0, 0);

  auto* right = new QVBoxLayout;
  right->setObjectName("verticalLayout");
  right->setSpacing(8);
  m_files = new QTreeWidget(this);
  m_files->setObjectName("m_files");
  m_files->setColumnCount(2);
  m_files->setHeaderLabels({PageText("Name"), PageText("Path")});
  m_files->headerItem()->setTextAlignment(0, Qt::AlignCenter);
  m_files->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_files->setTabKeyNavigation(false);
  m_files->setSelectionMode(QAbstractItemView::NoSelection);
  m_files->setWhatsThis(
      PageText("List of all open files with unsaved changes. Click on a file to select it for saving."));
  right->addWidget(m_files, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setObjectName("horizontalLayout");
  buttons->addItem(new QSpacerItem(348, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_save = new QToolButton(this);
  m_save->setObjectName("m_save");
  m_save->setText(PageText("Save"));
  m_save->setIcon(QIcon(":/icons/save_all 24.png"));
  m_save->setIconSize(QSize(32, 32));
  m_save->setMinimumHeight(45);
  m_save->setPopupMode(QToolButton::MenuButtonPopup);
  m_save->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_save->setProperty("SplitButtonHorzLayout", true);
  buttons->addWidget(m_save);
  right->addLayout(buttons);
  grid->addLayout(right, 0, 1);

  connect(m_currentProjectOnly, &QCheckBox::toggled, this, &TBackstageSaveAllPage::_CurrentProject);
  connect(m_montagesOnly, &QRadioButton::toggled, this, &TBackstageSaveAllPage::_MontagesOnly);
  connect(m_wavesOnly, &QRadioButton::toggled, this, &TBackstageSaveAllPage::_WavesOnly);
  connect(m_othersOnly, &QRadioButton::toggled, this, &TBackstageSaveAllPage::_OtherFiles);
  connect(m_all, &QRadioButton::toggled, this, &TBackstageSaveAllPage::_ShowAll);
}

bool TBackstageSaveAllPage::IsEnabledForContext(const TDocument*)
{
  return TDocManager::Instance().ExistsAnyChangedDocument();
}

void TBackstageSaveAllPage::TriggerDefaultAction()
{
  // The button is disabled while no file is checked, and the default action then neither saves nor
  // closes the backstage.
  if (m_save->isEnabled())
    SaveChecked(false);
}

QString TBackstageSaveAllPage::BackgroundHint() const
{
  return WidgetBackgroundHint(m_files->viewport());
}

QSet<QUuid> TBackstageSaveAllPage::CheckedKeys() const
{
  return m_fileTree->CollectCheckedFileItemKeys();
}

void TBackstageSaveAllPage::ActivateSubPage(int subPage, int)
{
  if (subPage == kSubPageFileGroup)
    ShowAllFiles();
}

void TBackstageSaveAllPage::ShowAllFiles()
{
  // If another filter was active, this alone rebuilds the list through _ShowAll. The explicit call
  // after it covers the case where "All Files" was already checked and no toggled signal comes.
  m_all->setChecked(true);
  RebuildList();
}

void TBackstageSaveAllPage::RebuildList()
{
  UpdateFileList({}, false);
}

// Non-empty keys replace the check marks; with empty keys the present marks stay.
// followTabSelection also lets the keys switch the filter button to their kind, which only
// PrepareOnShow asks for.
void TBackstageSaveAllPage::UpdateFileList(const QSet<QUuid>& keys, bool followTabSelection)
{
  // The radio buttons that a rebuild switches rebuild nothing themselves.
  struct TGuard
  {
    int& count;
    explicit TGuard(int& c) : count(c) { ++count; }
    ~TGuard() { --count; }
  } guard(m_rebuilding);
  // The outer call counts 1. setChecked below emits toggled at once, so _WavesOnly or
  // _MontagesOnly calls back in here, the count reaches 2 and that inner call returns. The guard's
  // destructor takes the count back on every way out.
  if (m_rebuilding > 1)
    return;

  // The present marks must be read before the tree is built again. With A and B checked and no
  // keys given, A and B are remembered and checked again. If the user then clears every mark, the
  // next rebuild without keys finds none and falls back to A and B.
  QSet<QUuid> checked = keys.isEmpty() ? m_fileTree->CollectCheckedFileItemKeys() : keys;
  // A rebuild after every mark was lost brings back the last choice.
  if (!checked.isEmpty())
    m_fileTree->SetRememberedKeys(checked);
  else
    checked = m_fileTree->RememberedKeys();

  TFileGroupFilter filter;
  filter.modifiedOnly = true;
  filter.withDocumentOnly = true;
  filter.withoutEmptyGroups = true;
  TProject& project = TProject::Instance();
  if (!keys.isEmpty() && followTabSelection) {
    const QByteArray tag = project.DocTagOfTabSelection(keys);
    if (tag == "Wave")
      m_wavesOnly->setChecked(true);
    else if (tag == "AudioMontage")
      m_montagesOnly->setChecked(true);
  }
  // "All Files" (and the hidden "Other Files") list every kind.
  if (m_wavesOnly->isChecked())
    filter.docTags.insert("Wave");
  // The radio buttons exclude one another, so docTags holds at most one tag.
  if (m_montagesOnly->isChecked())
    filter.docTags.insert("AudioMontage");

  QList<TFileGroupKeyAndItemList> list = project.CollectFileItemSubSet(filter, nullptr);
  // The marks go into the collected items first, because the tree is built from them.
  UpdateCheckState(list, checked);
  m_fileTree->BuildFileItemTree(list);
  CallSlotAsyncOnce(this, "_EnableButtonsEx");
  SetWidgetBackgroundHint(m_files->viewport(),
                          m_files->topLevelItemCount() == 0 ? PageText("No Modified Files") : QString());
  m_files->viewport()->update();
}

void TBackstageSaveAllPage::PrepareOnShow()
{
  // A document closed a moment ago is not left to save.
  TDocManager::Instance().FlushOngoingOperations();
  const QSet<QUuid> selection = m_mainWindow ? m_mainWindow->TabSelection() : QSet<QUuid>();
  UpdateFileList(selection, true);
  // With no tab selected this overrides the marks that UpdateFileList restored. It has to follow
  // the rebuild, because it acts on the items now in the tree.
  if (selection.isEmpty())
    m_fileTree->SetCheckStateForAll(Qt::Checked);
  // UpdateFileList has only queued this update; the direct call gives the button its right state
  // before the page appears.
  _EnableButtonsEx();
  // Queued, so that the button asks for the focus after the show event has been handled.
  CallSlotAsync(m_save, "setFocus");
}

void TBackstageSaveAllPage::showEvent(QShowEvent* event)
{
  PrepareOnShow();
  TBackstagePage::showEvent(event);
}

void TBackstageSaveAllPage::_DocumentUpdatedChangeStatus(const QUuid& documentId)
{
  // A hidden page needs no update, since showEvent builds the list anew.
  if (!isVisible())
    return;
  TDocument* document = TDocManager::Instance().FindDocument(documentId);
  if (!document)
    return;
  // The changed document joins the files already checked: with A and B checked, a change in C
  // gives the keys A, B and C. If C was just saved instead, it is no longer modified and the
  // filter leaves it out of the list.
  QSet<QUuid> keys = m_fileTree->CollectCheckedFileItemKeys();
  if (const TFileItem* item = TProject::Instance().FindFirstFileItemReferringTo(document))
    keys.insert(item->key);
  UpdateFileList(keys, false);
}

void TBackstageSaveAllPage::_EnableButtons()
{
  // A burst of check changes costs one update.
  CallSlotAsyncOnce(this, "_EnableButtonsEx");
}

void TBackstageSaveAllPage::_UpdatedTabSelection(QSet<QUuid> selection)
{
  if (isVisible())
    m_fileTree->CheckFileItemSet(selection);
}

void TBackstageSaveAllPage::_EnableButtonsEx()
{
  // Relies on the order of the check states: a value above kNoFileItemChecked means that at least
  // one file is checked.
  m_save->setEnabled(m_fileTree->FindItemsCheckState() > kNoFileItemChecked);
}

void TBackstageSaveAllPage::_ActivateSubPage(QAction*)
{
  PrepareOnShow();
}

void TBackstageSaveAllPage::_CurrentProject(bool)
{
  // A check box sends one signal per click, so both states rebuild, unlike with the radio buttons
  // below.
  RebuildList();
}

void TBackstageSaveAllPage::_MontagesOnly(bool state)
{
  // Changing the filter toggles two radio buttons, one off and one on. Rebuilding just for the one
  // switched on avoids doing the work twice; the next three slots do the same.
  if (state)
    RebuildList();
}

void TBackstageSaveAllPage::_WavesOnly(bool state)
{
  if (state)
    RebuildList();
}

void TBackstageSaveAllPage::_ShowAll(bool state)
{
  if (state)
    RebuildList();
}

void TBackstageSaveAllPage::_OtherFiles(bool state)
{
  if (state)
    RebuildList();
}

void TBackstageSaveAllPage::_SelectAll()
{
  m_fileTree->SetCheckStateForAll(Qt::Checked);
}

void TBackstageSaveAllPage::_SelectNone()
{
  m_fileTree->SetCheckStateForAll(Qt::Unchecked);
}

void TBackstageSaveAllPage::_Save(bool closeAfterSaving)
{
  SaveChecked(closeAfterSaving);
}

void TBackstageSaveAllPage::_Save()
{
  SaveChecked(false);
}

void TBackstageSaveAllPage::_SaveAndClose()
{
  SaveChecked(true);
}

void TBackstageSaveAllPage::SaveChecked(bool closeAfterSaving)
{
  TProject& project = TProject::Instance();
  const QSet<QUuid> checked = m_fileTree->CollectCheckedFileItemKeys();
  const QList<TDocument*> documents = project.GetDocumentsFromFileItems(checked.values());
  // A document may go away while it is saved (its view closed meanwhile).
  QList<QPointer<TDocument>> saved;
  for (TDocument* document : documents)
    saved << document;
  // SaveDocuments has to return 0 before a file is closed. With another result they all stay open,
  // including those that were saved.
  if (SaveDocuments(documents) == 0 && closeAfterSaving) {
    for (const QPointer<TDocument>& document : saved)
      if (document)
        project.CloseFileItemInAllFileGroups(document);
    // Closing may have taken the active item away, so this runs once after the last document is
    // closed and not in between.
    project.EnsureSomeActiveFileItem();
  }
  CloseBackstageView();
}
