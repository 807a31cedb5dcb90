#include "gui/backstage/TBackstageSaveAllPage.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/ImageLookup.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TProject.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/SaveDocuments.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_SaveAll", text);
}

constexpr int kKeyRole = Qt::UserRole;

QUuid KeyOf(const QTreeWidgetItem* item)
{
  return item->data(0, kKeyRole).toUuid();
}

} // namespace

TBackstageSaveAllPage::TBackstageSaveAllPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, false), m_mainWindow(mainWindow)
{
  BuildForm();
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Save All"));
  SetPageIcon(Icon("save_all 16"));

  connect(m_files, &QTreeWidget::itemChanged, this, &TBackstageSaveAllPage::_EnableButtons);
  m_saveAction = new QAction(PageText("Save"), this);
  m_saveAndCloseAction = new QAction(PageText("Save and Close Files"), this);
  connect(m_saveAction, &QAction::triggered, this, &TBackstageSaveAllPage::_Save);
  connect(m_saveAndCloseAction, &QAction::triggered, this, &TBackstageSaveAllPage::_SaveAndClose);
  m_save->addAction(m_saveAction);
  m_save->addAction(m_saveAndCloseAction);
  connect(m_save, &QToolButton::clicked, m_saveAction, &QAction::trigger);
  connect(&TDocManager::Instance(), &TDocManager::SignalDocumentUpdatedChangeStatus, this,
          &TBackstageSaveAllPage::_DocumentUpdatedChangeStatus);
  m_currentProjectOnly->hide();
  m_othersOnly->hide();
}

TBackstageSaveAllPage::~TBackstageSaveAllPage() = default;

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
  // The hint over an empty list.
  m_hint = new QLabel(m_files->viewport());
  m_hint->setObjectName("m_hint");
  m_hint->setAlignment(Qt::AlignCenter);
  m_hint->setEnabled(false);
  auto* hintLayout = new QVBoxLayout(m_files->viewport());
  hintLayout->addWidget(m_hint);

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
  if (m_save->isEnabled())
    SaveChecked(false);
}

QString TBackstageSaveAllPage::BackgroundHint() const
{
  return m_hint->text();
}

QSet<QUuid> TBackstageSaveAllPage::CheckedKeys() const
{
  QSet<QUuid> keys;
  for (int g = 0; g < m_files->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* group = m_files->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i)
      if (group->child(i)->checkState(0) == Qt::Checked)
        keys.insert(KeyOf(group->child(i)));
  }
  return keys;
}

void TBackstageSaveAllPage::ActivateSubPage(int subPage, int)
{
  if (subPage == kSubPageFileGroup)
    ShowAllFiles();
}

void TBackstageSaveAllPage::ShowAllFiles()
{
  m_all->setChecked(true);
  RebuildList();
}

void TBackstageSaveAllPage::RebuildList()
{
  UpdateFileList({}, false);
}

void TBackstageSaveAllPage::UpdateFileList(const QSet<QUuid>& keys, bool followTabSelection)
{
  // The radio buttons that a rebuild switches rebuild nothing themselves.
  struct TGuard
  {
    int& count;
    explicit TGuard(int& c) : count(c) { ++count; }
    ~TGuard() { --count; }
  } guard(m_rebuilding);
  if (m_rebuilding > 1)
    return;

  QSet<QUuid> checked = keys.isEmpty() ? CheckedKeys() : keys;
  if (!checked.isEmpty())
    m_remembered = checked;
  else
    checked = m_remembered;

  TProject& project = TProject::Instance();
  if (!keys.isEmpty() && followTabSelection) {
    QSet<QByteArray> kinds;
    for (const TFileItem* item : project.FileItemsFromTabSelection(keys))
      if (item->document)
        kinds.insert(TDocManager::DocTypeName(item->document->GetDocType()));
    if (kinds.size() == 1 && kinds.contains("Wave"))
      m_wavesOnly->setChecked(true);
    else if (kinds.size() == 1 && kinds.contains("AudioMontage"))
      m_montagesOnly->setChecked(true);
  }
  QByteArray kind;
  if (m_wavesOnly->isChecked())
    kind = "Wave";
  else if (m_montagesOnly->isChecked())
    kind = "AudioMontage";

  const QSignalBlocker blocker(m_files);
  m_files->clear();
  for (const std::unique_ptr<TFileGroup>& group : project.FileGroups()) {
    QTreeWidgetItem* groupItem = nullptr;
    for (const QUuid& key : group->items) {
      const TFileItem* item = project.FileItemFromKey(key);
      TDocument* document = item ? item->document.data() : nullptr;
      if (!document || !document->HasUnsavedChanges())
        continue;
      if (!kind.isEmpty() && TDocManager::DocTypeName(document->GetDocType()) != kind)
        continue;
      if (!groupItem) {
        groupItem = new QTreeWidgetItem(m_files, {group->Title()});
        groupItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        groupItem->setData(0, kKeyRole, group->key);
        groupItem->setExpanded(true);
      }
      auto* fileItem = new QTreeWidgetItem(
          groupItem, {document->GetTitle(TDocument::kTitleWithExtension),
                      document->HasUserFileName() ? document->GetFileName().qString() : QString()});
      fileItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      fileItem->setData(0, kKeyRole, key);
      fileItem->setCheckState(0, checked.contains(key) ? Qt::Checked : Qt::Unchecked);
    }
  }
  m_files->expandAll();
  m_files->resizeColumnToContents(0);
  CallSlotAsyncOnce(this, "_EnableButtonsEx");
  m_hint->setText(m_files->topLevelItemCount() == 0 ? PageText("No Modified Files") : QString());
  m_files->viewport()->update();
}

void TBackstageSaveAllPage::PrepareOnShow()
{
  const QSet<QUuid> selection = m_mainWindow ? m_mainWindow->TabSelection() : QSet<QUuid>();
  UpdateFileList(selection, true);
  if (selection.isEmpty())
    SetCheckStateForAll(Qt::Checked);
  _EnableButtonsEx();
  CallSlotAsync(m_save, "setFocus");
}

void TBackstageSaveAllPage::showEvent(QShowEvent* event)
{
  PrepareOnShow();
  TBackstagePage::showEvent(event);
}

void TBackstageSaveAllPage::SetCheckStateForAll(Qt::CheckState state)
{
  {
    const QSignalBlocker blocker(m_files);
    for (int g = 0; g < m_files->topLevelItemCount(); ++g) {
      QTreeWidgetItem* group = m_files->topLevelItem(g);
      for (int i = 0; i < group->childCount(); ++i)
        group->child(i)->setCheckState(0, state);
    }
  }
  m_files->viewport()->update();
  _EnableButtons();
}

void TBackstageSaveAllPage::_DocumentUpdatedChangeStatus(const QUuid& documentId)
{
  if (!isVisible())
    return;
  TDocument* document = TDocManager::Instance().FindDocument(documentId);
  if (!document)
    return;
  QSet<QUuid> keys = CheckedKeys();
  if (const TFileItem* item = TProject::Instance().FindFirstFileItemReferringTo(document))
    keys.insert(item->key);
  UpdateFileList(keys, false);
}

void TBackstageSaveAllPage::_EnableButtons()
{
  // A burst of check changes costs one update.
  CallSlotAsyncOnce(this, "_EnableButtonsEx");
}

void TBackstageSaveAllPage::_EnableButtonsEx()
{
  m_save->setEnabled(!CheckedKeys().isEmpty());
}

void TBackstageSaveAllPage::_CurrentProject(bool)
{
  RebuildList();
}

void TBackstageSaveAllPage::_MontagesOnly(bool state)
{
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
  SetCheckStateForAll(Qt::Checked);
}

void TBackstageSaveAllPage::_SelectNone()
{
  SetCheckStateForAll(Qt::Unchecked);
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
  const QSet<QUuid> checked = CheckedKeys();
  QList<TDocument*> documents;
  // In the list's order; a document shown in several groups is saved once.
  for (int g = 0; g < m_files->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* group = m_files->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i) {
      if (!checked.contains(KeyOf(group->child(i))))
        continue;
      for (TDocument* document : project.GetDocumentsFromFileItems({KeyOf(group->child(i))}))
        if (!documents.contains(document))
          documents << document;
    }
  }
  QList<QPointer<TDocument>> saved;
  for (TDocument* document : documents)
    saved << document;
  if (SaveDocuments(documents) == 0 && closeAfterSaving) {
    for (const QPointer<TDocument>& document : saved)
      if (document)
        project.CloseFileItemInAllFileGroups(document);
    project.EnsureSomeActiveFileItem();
  }
  CloseBackstageView();
}
