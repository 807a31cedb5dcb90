/*
 * Lets the user collect files and folders for a data disc, see how full the chosen medium gets,
 * and start the burning. The project is the tree's model and the source of truth: the buttons
 * change the project, and its signals bring the controls and the size display up to date. Two
 * slots do this: _EnableControls follows the current item, _SizeChange follows the project's size
 * and the chosen medium. Volume name and capacity are written to DataCdSettings as soon as they
 * change, and _Burn reads them from there.
 */
#include "gui/cd/write/TDataCdUi.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/CdRecords.h"
#include "engine/cd/device/TOpenCdr.h"
#include "foundation/core/NumberTexts.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ColoredText.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/cd/device/CdToolButtons.h"
#include "gui/cd/device/FormObjectNames.h"
#include "gui/cd/write/WriteDataDiscCommand.h"
#include "model/cd/DataCdSettings.h"
#include "model/cd/TDataCdProject.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The bar works in hundredths of a percent, since its values are int and a capacity such as
// 48440016896 bytes does not fit into one.
constexpr int kBarRange = 10000;
constexpr int kFileSizeFlags = 0x802;

QString Tr(const char* text)
{
  return QCoreApplication::translate("DataCd", text);
}

// The project has no images (it is headless): folders get theirs here.
class TFolderIconDelegate : public QStyledItemDelegate
{
public:
  TFolderIconDelegate(const TDataCdProject& project, QObject* parent)
      : QStyledItemDelegate(parent), m_project(project), m_folder(Icon(QStringLiteral("folder 16")))
  {
  }

protected:
  // Runs for each cell the view draws or measures. The base class goes first because it fills the
  // icon from the model and would overwrite the folder's. Without the HasDecoration feature the
  // style would leave the icon out.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
  {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == TDataCdProject::kNameColumn && !m_project.ItemOf(index)->IsFile()) {
      option->icon = m_folder;
      option->features |= QStyleOptionViewItem::HasDecoration;
    }
  }

private:
  const TDataCdProject& m_project;
  QIcon m_folder;
};

} // namespace

const TDataCdUi::TMedium TDataCdUi::kMedia[13] = {
    {QT_TRANSLATE_NOOP("DataCd", "CD 650 MB (74 min)"), 680984576},
    {QT_TRANSLATE_NOOP("DataCd", "CD 668 MB (76 min)"), 699400192},
    {QT_TRANSLATE_NOOP("DataCd", "CD 703 MB (80 min)"), 736264192},
    {QT_TRANSLATE_NOOP("DataCd", "CD 721 MB (82 min)"), 754712576},
    {QT_TRANSLATE_NOOP("DataCd", "CD 800 MB (90 min)"), 828440576},
    {QT_TRANSLATE_NOOP("DataCd", "CD 870 MB (99 min)"), 911376384},
    {QT_TRANSLATE_NOOP("DataCd", "DVD-5 (+R) 4.7 GB"), 4700372992},
    {QT_TRANSLATE_NOOP("DataCd", "DVD-5 (-R) 4.7 GB"), 4707319808},
    {QT_TRANSLATE_NOOP("DataCd", "DVD-9 8.5 GB"), 8497135616},
    {QT_TRANSLATE_NOOP("DataCd", "DVD-9 (-R-DL) 8.5 GB"), 8543666176},
    {QT_TRANSLATE_NOOP("DataCd", "DVD-9 (+R-DL) 8.5 GB"), 8547991552},
    {QT_TRANSLATE_NOOP("DataCd", "Blu-Ray 25 GB"), 24220008448},
    {QT_TRANSLATE_NOOP("DataCd", "Blu-Ray 50 GB"), 48440016896},
};

// Builds the panel, then connects it, then fills the media list. The order matters in several
// places, because the slots write to the settings the widgets are loaded from.
TDataCdUi::TDataCdUi(QWidget* parent) : QWidget(parent), m_project(DataCdProject())
{
  setObjectName(QStringLiteral("DataCd"));
  resize(670, 426);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* mediaLabel = Named(new QLabel(Tr("Media"), this), "label");
  m_discCapacity = Named(new QComboBox(this), "m_discCapacity");
  m_discCapacity->setMaxVisibleItems(30);
  m_discCapacity->setWhatsThis(Tr(
      "Select here the media you wish to write. This setting serves two purposes:\n\n- It gives you a visual "
      "hint about how much space will be used on the media.\n\n- It allows $APP_NAME$ to format the disc or "
      "ISO file properly.\n\nIf the media you use is not in the list, select the most similar one."));
  mediaLabel->setBuddy(m_discCapacity);
  auto* volumeLabel = Named(new QLabel(Tr("Volume Name"), this), "label_2");
  m_volumeName = Named(new QLineEdit(this), "m_volumeName");
  m_volumeName->setWhatsThis(
      Tr("Here, you can specify the volume name of the CD/DVD (the name that will appear "
         "in $theExplorer$)."));
  volumeLabel->setBuddy(m_volumeName);
  m_explore = MakeCdToolButton(this, "m_explore", "explore 16", QStyle::SP_DirOpenIcon,
                               Tr("Opens $theExplorer$ to reveal the selected file."));
  m_delete = MakeCdToolButton(this, "m_delete", "delete 16", QStyle::SP_TrashIcon,
                              Tr("Removes the selected files and folders from the CD/DVD."));
  m_add = MakeCdToolButton(
      this, "m_add", "folder 16", QStyle::SP_FileDialogNewFolder,
      Tr("Creates a folder in which you can place files or other folders (use drag and drop)."));
  m_burn = MakeCdToolButton(this, "m_burn", "burn_cd 16", QStyle::SP_DriveCDIcon,
                            Tr("Opens the dialog from which you can trigger the burning of the media."));
  top->addWidget(mediaLabel);
  top->addWidget(m_discCapacity);
  top->addWidget(volumeLabel);
  top->addWidget(m_volumeName, 1);
  top->addSpacing(40);
  top->addWidget(m_explore);
  top->addWidget(m_delete);
  top->addWidget(m_add);
  top->addSpacing(10);
  top->addWidget(m_burn);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  m_progressBar = Named(new QProgressBar(this), "m_progressBar");
  m_progressBar->setOrientation(Qt::Vertical);
  m_progressBar->setRange(0, kBarRange);
  m_progressBar->setTextVisible(false);
  m_progressBar->setWhatsThis(
      Tr("This bar gives a visual hint about how much space is used on the media. This "
         "hint depends on the <b>Media</b> setting."));
  m_tree = Named(new QTreeView(this), "m_tree");
  m_tree->setWhatsThis(Tr(
      "This shows the contents of the CD/DVD to be recorded.\n\nYou build the contents by dragging files and "
      "folders from external sources. This can be done from a file browser inside $APP_NAME$, or from "
      "$theExplorer$.\nThis can also be a document tab you drag from a Workspace, etc...\n\nAnother option "
      "is "
      "to use the command <b>Add to Data CD/DVD</b> from the menu <b>File > Special</b> of most "
      "Workspaces.\n\nYou can also move items from one folder to another inside the CD/DVD, with drag and "
      "drop."));
  // A double click is not among the triggers, as it is connected to _OpenItem. Renaming starts
  // with a click on a selected item or with the edit key.
  m_tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  m_tree->setDragEnabled(true);
  m_tree->setAcceptDrops(true);
  m_tree->setDragDropMode(QAbstractItemView::DragDrop);
  // The project moves dragged items itself; the view must not remove them.
  m_tree->setDragDropOverwriteMode(true);
  m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tree->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_tree->setUniformRowHeights(true);
  m_tree->setAutoScrollMargin(28);
  m_tree->header()->setCascadingSectionResizes(true);
  m_tree->header()->setMinimumSectionSize(50);
  // Column 0 is the one that stretches. The last column must not do so too, or it would take room
  // from the names.
  m_tree->header()->setStretchLastSection(false);
  m_tree->setModel(&m_project);
  m_tree->setItemDelegate(new TFolderIconDelegate(m_project, m_tree));
  m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  m_tree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  middle->addWidget(m_progressBar);
  middle->addWidget(m_tree, 1);
  layout->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  // The words "info" and "size" are placeholders; _EnableControls and _SizeChange replace them
  // before the constructor ends.
  m_infoLine = Named(new QLabel(QStringLiteral("info"), this), "m_infoLine");
  m_totSize = Named(new QLabel(QStringLiteral("size"), this), "m_totSize");
  // Set explicitly because _SizeChange writes bold numbers and a coloured span.
  m_totSize->setTextFormat(Qt::RichText);
  bottom->addWidget(m_infoLine, 1);
  bottom->addWidget(m_totSize);
  layout->addLayout(bottom);
  m_buttonBox = Named(
      new QDialogButtonBox(QDialogButtonBox::Reset | QDialogButtonBox::Help | QDialogButtonBox::Close, this),
      "m_buttonBox");
  m_buttonBox->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("m_zid_helpButton"));
  m_buttonBox->button(QDialogButtonBox::Help)->hide();
  m_buttonBox->button(QDialogButtonBox::Reset)->setWhatsThis(Tr("Removes all items from the Data CD/DVD."));
  layout->addWidget(m_buttonBox);

  m_progressBar->setValue(0);
  // Loaded before textChanged is connected, so that showing the stored name does not write it
  // back.
  m_volumeName->setText(DataCdSettings().volumeName);
  connect(m_volumeName, &QLineEdit::textChanged, this,
          [](const QString& text) { DataCdSettings().volumeName = text; });
  connect(m_delete, &QToolButton::clicked, this, &TDataCdUi::_Delete);
  connect(m_add, &QToolButton::clicked, this, &TDataCdUi::_AddFolder);
  connect(m_burn, &QToolButton::clicked, this, &TDataCdUi::_Burn);
  connect(m_explore, &QToolButton::clicked, this, &TDataCdUi::_Explore);
  connect(m_buttonBox->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &TDataCdUi::SignalClose);
  connect(m_buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &TDataCdUi::_ResetAll);
  connect(m_tree, &QTreeView::doubleClicked, this, &TDataCdUi::_OpenItem);
  // Expands the index the project names, so that what was just inserted can be seen.
  connect(&m_project, &TDataCdProject::SignalInsertion, m_tree, &QTreeView::expand);
  connect(&m_project, &TDataCdProject::SignalInsertion, this, &TDataCdUi::_EnableControls);
  // The selection model comes with setModel. Another model set later would bring a new one, and
  // this connection would have to be made again.
  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TDataCdUi::_EnableControls);
  connect(&m_project, &QAbstractItemModel::modelReset, this, &TDataCdUi::_EnableControls);
  connect(&m_project, &TDataCdProject::SignalSizeChange, this, &TDataCdUi::_SizeChange);
  // Told after the drop has ended, not inside it.
  connect(&m_project, &TDataCdProject::SignalWarning, this,
          [](const QString& text) { QTimer::singleShot(0, [text] { ExclamMessage(text); }); });
  _EnableControls();

  {
    // The first item added to an empty combo box becomes current. If _SizeChange heard of that, it
    // would store 680984576 as the capacity before the stored value is looked up below.
    const QSignalBlocker blocker(m_discCapacity);
    for (const TMedium& medium : kMedia)
      m_discCapacity->addItem(Tr(medium.text), medium.bytes);
  }
  // A stored capacity that is not in the table gives index -1 and leaves no medium selected.
  m_discCapacity->setCurrentIndex(m_discCapacity->findData(DataCdSettings().discCapacity));
  // Connected only now, with the stored medium already selected; the call below then does the
  // first update.
  connect(m_discCapacity, qOverload<int>(&QComboBox::currentIndexChanged), this, &TDataCdUi::_SizeChange);
  // At once, so that the Burn button is never offered for an empty project.
  _SizeChange();
}

// The child widgets can still be read here, since QWidget deletes them only after this body has
// run.
TDataCdUi::~TDataCdUi()
{
  DataCdSettings().volumeName = m_volumeName->text();
  DataCdSettings().discCapacity = ChosenCapacity();
}

qint64 TDataCdUi::ChosenCapacity() const
{
  // With no medium selected the capacity is 0, which _SizeChange shows as a full bar.
  return m_discCapacity->currentIndex() >= 0 ? m_discCapacity->currentData().toLongLong() : 0;
}

TDataCdItem* TDataCdUi::CurrentItem() const
{
  const QModelIndex current = m_tree->currentIndex();
  // Null when the tree has no current item, so callers must test it before use.
  return current.isValid() ? m_project.ItemOf(current) : nullptr;
}

void TDataCdUi::_EnableControls()
{
  const TDataCdItem* item = CurrentItem();
  m_delete->setEnabled(item != nullptr);
  m_explore->setEnabled(item && item->IsFile());
  // The path is shown for files only; a folder of the project clears the line.
  m_infoLine->setText(item && item->IsFile() ? item->FileName().qString() : QString());
}

void TDataCdUi::_Delete()
{
  // Clicking the button may have moved the focus; back in the tree, the keys work on the items
  // again.
  m_tree->setFocus();
  // The items are gathered before the first removal, because removing rows makes the remaining
  // indexes invalid. The selection is by cell, so an item can also be listed twice, and HoldsItem
  // skips it the second time. The pointer is only compared until HoldsItem has confirmed it.
  std::vector<TDataCdItem*> items;
  for (const QModelIndex& index : m_tree->selectionModel()->selectedIndexes())
    items.push_back(m_project.ItemOf(index));
  // An item inside a folder removed before it is gone with that folder.
  for (TDataCdItem* item : items)
    if (m_project.HoldsItem(item))
      m_project.RemoveItem(m_project.IndexOf(item));
}

void TDataCdUi::_Explore()
{
  // Opens the folder that contains the file, not the file: for /music/a.wav that is /music.
  if (const TDataCdItem* item = CurrentItem(); item && item->IsFile())
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(item->FileName().qString()).absolutePath()));
}

void TDataCdUi::_AddFolder()
{
  m_tree->setFocus();
  // The new folder goes beside the current item, even when that item is a folder itself. Without a
  // current item, or with one hidden in a collapsed folder, whose rectangle is empty, it goes to
  // the top level, where the user can see it.
  const QModelIndex current = m_tree->currentIndex();
  const QModelIndex where =
      current.isValid() && !m_tree->visualRect(current).isEmpty() ? current.parent() : QModelIndex();
  TDataCdItem* folder = m_project.NewFolder(where);
  const QModelIndex made = m_project.IndexOf(folder);
  // The folder is brought into view and made current before its name is opened for editing, so the
  // user can type the name at once.
  m_tree->scrollTo(made);
  m_tree->setCurrentIndex(made);
  m_tree->edit(made);
}

void TDataCdUi::_Burn()
{
  // An overfull disc is a question, not a refusal. A project of exactly the capacity passes
  // without it. The capacity in the settings is the chosen one, as _SizeChange stores it with
  // every change of the medium.
  if (m_project.EstimateDiscSize() > DataCdSettings().discCapacity &&
      !OkCancel(Tr("There is too much data on the disc. Do you want to continue?"), {}, true))
    return;
  DataCdSettings().volumeName = m_volumeName->text();
  // The project gets the capacity before the writing starts, since WriteDataDisc is given the
  // project and not the medium.
  m_project.capacity = DataCdSettings().discCapacity;
  InstallCdKitCallbacks();
  // The kit is started only after its callbacks are installed. A failure returns before
  // AcquireCdKitUser, so the release at the end has a matching acquire on each path.
  if (const TStatus started = InitCdKit(); !started) {
    ShowError(started.Error());
    return;
  }
  AcquireCdKitUser();
  // The body is empty on purpose: the call itself shows the dialog and is repeated as long as its
  // result asks for the dialog again. The kit stays acquired across the rounds.
  while (WriteDataDisc(this, m_project, DataCdSettings().volumeName, int(ECdUseType::kDataDisc), true) ==
         EWriteDataDiscRun::kShowDialogAgain) {
  }
  ReleaseCdKitUser();
}

void TDataCdUi::_OpenItem(const QModelIndex& index)
{
  Q_UNUSED(index)
}

void TDataCdUi::_ResetAll()
{
  // An empty project is left alone without asking.
  if (m_project.Root().ChildCount() > 0 &&
      OkCancel(Tr("Are you sure you want to remove all items?"), {}, true))
    m_project.ResetAll();
}

// Runs for a new medium as well as for a changed project, so it recomputes everything from both.
// The capacity is stored first, which keeps the value _Burn compares with equal to the one shown.
void TDataCdUi::_SizeChange()
{
  const int folders = m_project.Root().CountFolders();
  const int files = m_project.Root().CountFiles();
  const qint64 capacity = ChosenCapacity();
  DataCdSettings().discCapacity = capacity;
  const qint64 total = m_project.EstimateDiscSize();
  // Rounding up gives even a tiny project one step of the bar. Half of the first medium, 340492288
  // of 680984576 bytes, gives 5000. Without a capacity the bar is full, which also avoids a
  // division by zero.
  const double used = capacity > 0 ? std::ceil(double(total) / double(capacity) * kBarRange) : kBarRange;
  // Capped while still a double: data for a large disc measured against a small one goes beyond
  // the bar's range.
  m_progressBar->setValue(int(std::min<double>(used, kBarRange)));
  // No-break spaces, because rich text folds a run of ordinary ones into a single space.
  const QString blanks(3, QChar(0xA0));
  // The count is shown less one, so a count of 1 reads as no folders. The size and the first
  // blanks are filled in by one call, the other places one after the other in rising order.
  QString text = Tr("Total Size: <b>%1</b>%2 Folders: <b>%3</b>%4 Files: <b>%5</b>")
                     .arg(QStringFromFileSize(total, kFileSizeFlags), blanks)
                     .arg(folders - 1)
                     .arg(blanks)
                     .arg(files);
  // The line takes the warning colour only beyond the capacity; a disc filled to the last byte
  // keeps the normal one.
  if (total > capacity)
    text = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(WarningTextColor().name(), text);
  m_totSize->setText(text);
  m_tree->resizeColumnToContents(1);
  // Folders alone do not make a disc worth burning: at least one file is needed.
  m_burn->setEnabled(files > 0);
}
