/*
 * Shows the recent or favourite files of one document type in a modal dialog and hands back the
 * names of the marked ones. The constructor builds the widgets, loads the model, joins it to the
 * list and the search field, and only then connects to the list's selection. From there a change
 * of selection becomes marks on the model's rows and a new state of the OK button. SaveData
 * collects the marks, not the selection, into m_chosenFiles, which RunRecentFilesDialog reads
 * after acceptance.
 */
#include "gui/backstage/TRecentFilesDialog.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/backstage/LruListView.h"
#include "gui/backstage/TLruItemModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The columns the dialog describes: name, path and date, for every type.
constexpr int kDescribedColumns = 3;

// The context is a fixed string and not the class name; translations are looked up under exactly
// this text.
QString Tr(const char* text)
{
  return QCoreApplication::translate("RecentFilesDialog", text);
}

} // namespace

QList<TFileName> RunRecentFilesDialog(QWidget* parent, EFileHistory kind, int docType, int checkMode)
{
  TRecentFilesDialog dialog(parent, kind, docType, checkMode);
  // ChosenFiles refers to a member of the local dialog, so the list is returned by value, copied
  // before the dialog is destroyed.
  if (RunModalDialog(dialog) == QDialog::Accepted)
    return dialog.ChosenFiles();
  return {};
}

TRecentFilesDialog::TRecentFilesDialog(QWidget* parent, EFileHistory kind, int docType, int checkMode)
    : TDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  // This has to come first: the widget pointers have no value until BuildForm sets them, and the
  // rest of the constructor uses them.
  BuildForm();
  SetLabelsWhatsThis();
  SetCommonButtonIcons();

  m_lruModel = new TLruItemModel(this, kind, checkMode);
  // The document type decides how many columns the model has, so it is loaded before the columns
  // are set up below.
  m_lruModel->Reload(docType);
  if (kind == kFileHistoryFavourites) {
    setWindowTitle(Tr("Favorite Files"));
    // Only the box is hidden; the proxy's filter mode stays at its initial false, so favourites
    // are not narrowed by it.
    m_onlyShowRecentlyCreatedFiles->hide();
  }
  m_lruHeader = SetUpLruList(m_lruItems, m_lruModel, m_searchField);
  // The path takes what the name and the date leave.
  m_lruHeader->setStretchLastSection(false);
  // For an audio type with eight columns, 0 to 2 stay visible and 3 to 7 are hidden. The modes are
  // still set on all of them, by model column number.
  for (int column = 0; column < m_lruModel->columnCount(); ++column) {
    m_lruHeader->setSectionResizeMode(column, column == TLruItemModel::kPath   ? QHeaderView::Stretch
                                              : column == TLruItemModel::kDate ? QHeaderView::ResizeToContents
                                                                               : QHeaderView::Interactive);
    m_lruItems->setColumnHidden(column, column >= kDescribedColumns);
  }
  m_lruItems->resizeColumnToContents(TLruItemModel::kName);
  m_lruItems->setWordWrap(false);
  m_lruItems->setTextElideMode(Qt::ElideMiddle);

  // A view gets a new selection model whenever a model is set on it, so this pointer is fetched
  // only after the list has been set up.
  QItemSelectionModel* selection = m_lruItems->selectionModel();
  connect(m_lruItems, &QAbstractItemView::activated, this, &QDialog::accept);
  connect(selection, &QItemSelectionModel::selectionChanged, this, &TRecentFilesDialog::_OnSelection);
  // A model reset drops the selection without sending selectionChanged, so the OK button needs
  // this connection of its own.
  connect(m_lruModel->Proxy(), &QAbstractItemModel::modelReset, this,
          &TRecentFilesDialog::_OnUpdatedSelectionModel);
  // A sort leaves nothing selected, and so nothing marked.
  connect(m_lruModel, &QAbstractItemModel::layoutChanged, selection, &QItemSelectionModel::clearSelection);
  _OnUpdatedSelectionModel();
  // Unlike toggled, clicked is not sent when code changes the box with setChecked, so only the
  // user's action switches the filter.
  connect(m_onlyShowRecentlyCreatedFiles, &QCheckBox::clicked, this,
          &TRecentFilesDialog::_OnlyShowRecentlyWrittenFiles);
  // The list asks for a context menu and gets none: nothing is removed here.
  m_lruItems->setContextMenuPolicy(Qt::CustomContextMenu);
  m_lruItems->setFocus();
}

TRecentFilesDialog::~TRecentFilesDialog() = default;

void TRecentFilesDialog::BuildForm()
{
  setObjectName(QStringLiteral("RecentFilesDialog"));
  resize(766, 393);
  setSizeGripEnabled(true);
  setProperty("WhatsThisButton", QStringLiteral("bottomLeft"));
  setWindowTitle(Tr("Recently Used Files"));
  auto* grid = new QGridLayout(this);
  auto* top = new QHBoxLayout;
  m_onlyShowRecentlyCreatedFiles = new QCheckBox(Tr("Only Show Recently Created Files"), this);
  m_onlyShowRecentlyCreatedFiles->setObjectName(QStringLiteral("m_onlyShowRecentlyCreatedFiles"));
  m_onlyShowRecentlyCreatedFiles->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  m_onlyShowRecentlyCreatedFiles->setWhatsThis(Tr(
      "With this, only the files that were not opened since the system created them are shown (for example "
      "files rendered in the background). Such files always have another icon and another colour."));
  top->addWidget(m_onlyShowRecentlyCreatedFiles);
  // The expanding spacer takes the spare width, which keeps the check box at the left and the
  // search field at the right.
  top->addItem(new QSpacerItem(30, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto* search = new QLabel(Tr("Search"), this);
  search->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  top->addWidget(search);
  m_searchField = new QLineEdit(this);
  m_searchField->setObjectName(QStringLiteral("m_searchField"));
  m_searchField->setMinimumWidth(30);
  m_searchField->setMaximumWidth(150);
  m_searchField->setClearButtonEnabled(true);
  search->setBuddy(m_searchField);
  top->addWidget(m_searchField);
  grid->addLayout(top, 0, 0, 1, 3);
  m_lruItems = new QTableView(this);
  m_lruItems->setObjectName(QStringLiteral("m_lruItems"));
  m_lruItems->setWhatsThis(Tr(
      "The list of the recently used files. Click a column header to sort the list; type a part of a name in "
      "the search field to find a file, and press Return to open it. Several files can often be opened at "
      "once."));
  grid->addWidget(m_lruItems, 1, 1, 1, 2);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Horizontal, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  grid->addWidget(m_buttonBox, 2, 2);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TRecentFilesDialog::_OnSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
  // The marks are updated before the button, because the test for the button is also given the
  // model that holds them.
  MarkSelection(m_lruItems, selected, deselected);
  _OnUpdatedSelectionModel();
}

void TRecentFilesDialog::_OnUpdatedSelectionModel()
{
  m_buttonBox->button(QDialogButtonBox::Ok)
      ->setEnabled(CanOpenLruSelection(m_lruItems->selectionModel(), m_lruModel));
}

void TRecentFilesDialog::_OnlyShowRecentlyWrittenFiles(bool state)
{
  m_lruModel->Proxy()->SetFilterMode(state);
}

void TRecentFilesDialog::SaveData()
{
  // A search without a match leaves no row shown. The chosen list then stays as it was, empty in a
  // new dialog, so the caller gets an empty list even though the dialog was accepted.
  if (m_lruModel->Proxy()->rowCount() == 0)
    return;
  m_chosenFiles = MarkedLruFiles(m_lruModel);
}
