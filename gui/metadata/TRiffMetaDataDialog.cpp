// Construction, wiring, the preset hooks and the confirmation of the
// metadata dialog.
#include "gui/metadata/TRiffMetaDataDialog.h"

#include "gui/appkit/TLineEditItemDelegate.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/TPictureLabel.h"
#include "gui/variables/VariablesMenu.h"
#include "model/file/DocumentVariables.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TPseudoConfig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimerEvent>
#include <QToolButton>

// Starts on and is shared by the whole process. PrepareId3Page copies it to the button of a new
// dialog, so the choice outlives a single dialog.
bool TRiffMetaDataDialog::FitPictureToWindow = true;

namespace {
constexpr int kRefreshMs = 500;
} // namespace

// The steps build on one another. The private format copy comes first because m_preset points to
// it, setupUi makes the controls before the pages are prepared, and the pages are filled before
// the first CollectMetaData. The preset box is initialised after that.
TRiffMetaDataDialog::TRiffMetaDataDialog(QWidget* parent, const TAudioFileFormatConfig& preset,
                                         QByteArray& blob, quint32 pages, bool id3Only,
                                         TMetaDataProcessOptions& options, int sampleRate,
                                         const QSharedPointer<TContextualVariableSet>& variables)
    : TDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_blob(&blob), m_id3Only(id3Only), m_format(std::make_unique<TAudioFileFormatConfig>(preset)),
      m_variables(variables), m_sampleRate(sampleRate), m_options(&options), m_pages(pages)
{
  // The working preset's owner is the dialog's own copy: loading a preset
  // must not reach the caller's format through the copy's links.
  m_format->LinkEncoding(nullptr);
  m_format->LinkAttributes(nullptr);
  // m_preset gets a plain pointer to the format copy. The header declares m_format before
  // m_preset, so m_preset is destroyed first and does not outlive the object it points to.
  m_preset = std::make_unique<TPseudoConfig>(m_format.get(), TPseudoConfig::EKind::kAttributes);
  m_preset->SetBlob(blob);
  m_preset->Options() = options;
  CartChunk::Clear(m_cartRecord);
  BextChunk::Clear(m_bextRecord);

  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();

  // Drops the lower eight page bits and keeps the higher ones: a mask of 0x1FF becomes 0x100.
  if (m_id3Only)
    m_pages &= ~quint32(0xFF);
  m_boldFont = m_id3v2Table->font();
  m_boldFont.setWeight(75);
  // Kept for SaveData, which leaves the caller's blob alone when the collected bytes equal these.
  m_openingBytes = blob;
  m_pictureLabel = new TPictureLabel(this, true);
  m_pictureLabel->setObjectName(QStringLiteral("m_pictureLabel"));
  LoadMetaData();

  if (!m_id3Only) {
    m_labStoredMd5->setWhatsThis(m_generateMd5->whatsThis());
    PrepareInfoTable();
    PrepareBroadcastPages();
  } else {
    m_useAsDefault->hide();
    m_loadDefault->hide();
  }
  if (PageEnabled(kId3Page))
    PrepareId3Page();
  // Without the choice a user could never ask for ReplayGain values.
  m_id3ReplayGain->setVisible(PageEnabled(kId3Page));
  // Replaces the shorter title that retranslateUi gave the tab, so this has to run after setupUi.
  // The same holds for the suffix added to the comment label below.
  m_tabs->setTabText(int(EMetaDataTab::kId3), QCoreApplication::translate("WaveAttributes", "ID3 / iTunes"));
  m_labId3Comment->setText(m_labId3Comment->text() + QStringLiteral(" (i)"));
  if (!PageEnabled(kId3Page))
    m_tabs->setTabEnabled(int(EMetaDataTab::kId3), false);
  const std::pair<EMetaDataTab, quint32> pageTabs[] = {
      {EMetaDataTab::kExtra, kExtraPage}, {EMetaDataTab::kCart, kCartPage},
      {EMetaDataTab::kAxml, kAxmlPage},   {EMetaDataTab::kIxml, kIxmlPage},
      {EMetaDataTab::kBwf, kBwfPage},     {EMetaDataTab::kRiff, kRiffInfoPage}};
  for (const auto& [tab, bit] : pageTabs)
    if (!PageEnabled(bit))
      m_tabs->setTabEnabled(int(tab), false);
  FillPages(true);
  m_filledBytes = CollectMetaData();
  connect(m_buttonBox->button(QDialogButtonBox::Reset), &QAbstractButton::clicked, this,
          &TRiffMetaDataDialog::_ClearAll);
  if (PageEnabled(kRiffInfoPage))
    m_infoTable->setFocus(Qt::OtherFocusReason);
  WaveAttributes::m_presetBox->Init(this, *m_preset, true);
  connect(WaveAttributes::m_presetBox, &TPresetBox::SignalAboutToLoadPreset, this,
          &TRiffMetaDataDialog::_AboutToLoadPreset);
  connect(WaveAttributes::m_presetBox, &TPresetBox::SignalLoadedPreset, this,
          &TRiffMetaDataDialog::_LoadedPreset);
  // The text fields offer the variables of the document the texts are for,
  // the multi-line ones from their context menus.
  const TVariablesSource source = [this] {
    // Runs at each call of source, so an existing set is refreshed before it is handed over.
    // Without one, a set for texts is made for that call.
    if (m_variables)
      m_variables->Refresh();
    return m_variables ? m_variables : MakeDocumentVariables(EVariableUsage::kText, nullptr);
  };
  InstallVariablesHintMenus(*this, source);
  InstallVariablesContextMenus({m_ebuDesc, m_cartTags, m_id3v2Comment, m_lyrics}, source);
}

TRiffMetaDataDialog::~TRiffMetaDataDialog()
{
  if (m_refreshTimer != 0)
    killTimer(m_refreshTimer);
}

void TRiffMetaDataDialog::PrepareInfoTable()
{
  QHeaderView* header = m_infoTable->horizontalHeader();
  header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(2, QHeaderView::Stretch);
  header->setSectionsClickable(false);
  m_infoTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_infoTable->verticalHeader()->setDefaultSectionSize(m_infoTable->verticalHeader()->minimumSectionSize());
  auto* values = new TLineEditItemDelegate(m_infoTable);
  m_infoTable->setItemDelegateForColumn(2, values);
  // Direct, because _ObjectName answers by writing into the QString reference that comes with the
  // signal. A queued call would come too late for the delegate to read the answer.
  connect(values, &TLineEditItemDelegate::SignalWantObjectName, this, &TRiffMetaDataDialog::_ObjectName,
          Qt::DirectConnection);
  // Queued, so that the editor opens once the activation has been handled.
  connect(m_infoTable, &QAbstractItemView::activated, this, &TRiffMetaDataDialog::_EditListInfo,
          Qt::QueuedConnection);
}

void TRiffMetaDataDialog::PrepareId3Page()
{
  QHeaderView* header = m_id3v2Table->horizontalHeader();
  header->setSectionResizeMode(0, QHeaderView::Interactive);
  header->setSectionResizeMode(1, QHeaderView::Interactive);
  header->setSectionResizeMode(2, QHeaderView::Stretch);
  header->setSectionsClickable(false);
  m_id3v2Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_id3v2Table->verticalHeader()->setDefaultSectionSize(m_id3v2Table->verticalHeader()->minimumSectionSize());
  connect(m_id3v2Table, &QAbstractItemView::activated, this, &TRiffMetaDataDialog::_EditId3Text,
          Qt::QueuedConnection);
  connect(m_id3v2Table, &QTableWidget::cellChanged, this, &TRiffMetaDataDialog::_Id3TextChanged);
  m_id3v2Table->setItemDelegateForColumn(1, new TLineEditItemDelegate(m_id3v2Table));
  auto* values = new TLineEditItemDelegate(m_id3v2Table);
  m_id3v2Table->setItemDelegateForColumn(2, values);
  connect(values, &TLineEditItemDelegate::SignalWantObjectName, this, &TRiffMetaDataDialog::_ObjectName,
          Qt::DirectConnection);
  PrepareId3Lists();
  m_pictureScrollArea->setBackgroundRole(QPalette::Dark);
  // The scroll area takes ownership of the label and deletes the widget that setupUi placed there,
  // so scrollAreaWidgetContents must not be used from here on.
  m_pictureScrollArea->setWidget(m_pictureLabel);
  {
    const QSignalBlocker blocker(m_fitToWindow);
    m_fitToWindow->setChecked(FitPictureToWindow);
  }
  connect(m_pictureLabel, &TPictureLabel::SignalResized, this, &TRiffMetaDataDialog::_UpdatePixmap);
  connect(m_pictureLabel, &TPictureLabel::SignalDoubleClick, this, &TRiffMetaDataDialog::_SwapPicture);
}

// An open cell editor is a child of the view's viewport. Focus on the viewport itself means that a
// cell is merely selected, so that case is excluded.
bool TRiffMetaDataDialog::IsEditing(const QAbstractItemView* view)
{
  const QWidget* focused = QApplication::focusWidget();
  return focused && focused != view->viewport() && view->viewport()->isAncestorOf(focused);
}

void TRiffMetaDataDialog::CommitOpenEditors()
{
  // A value still being typed counts.
  QWidget* focused = QApplication::focusWidget();
  for (QTableWidget* table : {m_infoTable, m_id3v2Table}) {
    if (!IsEditing(table))
      continue;
    // A column without a delegate of its own gives null here, and the table's general delegate
    // takes its place.
    QAbstractItemDelegate* delegate = table->itemDelegateForColumn(table->currentIndex().column());
    if (!delegate)
      delegate = table->itemDelegate();
    // The value has to be committed before the editor is closed, since the view gives the editor
    // up on closing. NoHint keeps the view from opening the next cell.
    emit delegate->commitData(focused);
    emit delegate->closeEditor(focused, QAbstractItemDelegate::NoHint);
  }
}

void TRiffMetaDataDialog::_LoadedPreset()
{
  *m_blob = m_preset->GetBlob();
  LoadMetaData();
  FillPages(false);
  // After a load the bytes of the first fill no longer describe an unedited dialog, so SaveData
  // must not match against them.
  m_filledBytes.clear();
  // The preset takes the bytes as the dialog lays them out, so that later collections are compared
  // in the same layout.
  m_preset->SetBlob(CollectMetaData());
  WaveAttributes::m_presetBox->UpdateTitleHL();
  // Zero means not started yet. The first preset load starts the timer, later loads leave it
  // running, and the destructor stops it.
  if (m_refreshTimer == 0)
    m_refreshTimer = startTimer(kRefreshMs, Qt::CoarseTimer);
}

void TRiffMetaDataDialog::timerEvent(QTimerEvent* event)
{
  TDialog::timerEvent(event);
  if (event->timerId() != m_refreshTimer)
    return;
  m_preset->SetBlob(CollectMetaData());
  WaveAttributes::m_presetBox->UpdateTitleHL();
}

// The open editor is committed first, so that a value still being typed goes into the stored
// preset. With a null config the commit is the whole effect.
void TRiffMetaDataDialog::_AboutToSavePseudoConfig(TPseudoConfig* config)
{
  CommitOpenEditors();
  if (config)
    config->SetBlob(CollectMetaData());
}

// The bytes of the emptied dialog are remembered, so that SaveData can tell a dialog without
// content and store an empty blob for it.
void TRiffMetaDataDialog::_AboutToLoadPreset()
{
  ClearAllPages();
  m_clearedBytes = CollectMetaData();
}

void TRiffMetaDataDialog::showEvent(QShowEvent* event)
{
  TDialog::showEvent(event);
  if (m_id3Only)
    m_tabs->setCurrentIndex(int(EMetaDataTab::kId3));
}

// Leaves the caller's blob as it is when the bytes equal the opening ones or those of the first
// fill. Otherwise the blob is replaced, and it stays empty when the bytes are those of a cleared
// dialog.
void TRiffMetaDataDialog::SaveData()
{
  CommitOpenEditors();
  const QByteArray current = CollectMetaData();
  if (current == m_openingBytes || current == m_filledBytes)
    return;
  m_blob->clear();
  if (current != m_clearedBytes)
    *m_blob = current;
}

// Builds a name per row, so that fields of one table can be told apart: a row whose code cell
// reads IART gives "m_infoTable-IART". A null view leaves objectName unchanged.
void TRiffMetaDataDialog::_ObjectName(QAbstractItemView* itemView, const QModelIndex& index,
                                      QString& objectName)
{
  if (!itemView)
    return;
  objectName = itemView->objectName() + QLatin1Char('-');
  if (itemView == m_infoTable) {
    if (QTableWidgetItem* code = m_infoTable->item(index.row(), 0))
      objectName += code->text();
  } else if (itemView == m_id3v2Table) {
    objectName += QString::fromLatin1(Id3RowFrameId(index.row()));
  }
}

// Opens the value column alone, and not while an editor of this table already has the focus.
void TRiffMetaDataDialog::_EditListInfo(const QModelIndex& index)
{
  if (IsEditing(m_infoTable) || index.column() != 2)
    return;
  m_infoTable->edit(index);
}
