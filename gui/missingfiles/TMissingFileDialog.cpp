/*
 * Runs the dialog that lets the user pick a replacement for each missing media file, working
 * directly on the caller's link list. Candidates enter a link through remembered folders, a picked
 * file or a dropped one; ShowCandidates lists them, settles the choice and has UpdateFileMarks
 * redraw the mark, which in turn ends in UpdateControls. Selecting a missing file starts the same
 * chain through _MissingFileSelectionChanged. Row numbers in the upper table are link indexes
 * throughout, so that table must not be sorted. done(1) passes learned folders to
 * TMissingFileMemory, which the next dialog consults.
 */
#include "gui/missingfiles/TMissingFileDialog.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedProgress.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/missingfiles/TMissingFileMemory.h"
#include "model/medialinks/MediaFileCandidates.h"
#include "model/medialinks/TMediaFileLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TMissingFileDialog", text);
}

// Both tables: name and properties fit their texts, the path takes the rest,
// and the rows keep the height of one line.
void ArrangeTable(QTableWidget* table)
{
  QHeaderView* header = table->horizontalHeader();
  header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(table->verticalHeader()->minimumSectionSize());
}

QTableWidgetItem* NewItem(const QString& text)
{
  auto* item = new QTableWidgetItem(text);
  item->setToolTip(text);
  return item;
}

QString PropertiesText(const TMediaFileInfo& info)
{
  return info.IsAudio() ? info.pattern.GetLongDescription() : QString();
}

// The rows whose three cells are all selected, in selection order. Qt's own
// test of a whole row skips cells that cannot be selected, which would let
// the one selectable cell of an unfit candidate stand for its row.
QList<int> WhollySelectedRows(const QTableWidget* table)
{
  QList<int> rows;
  const QItemSelectionModel* selection = table->selectionModel();
  for (const QModelIndex& index : selection->selectedIndexes()) {
    const int row = index.row();
    if (rows.contains(row))
      continue;
    // In an unfit candidate only the path cell is selectable, so for row 2 Qt reports just cell
    // (2, 1) as selected; the test of column 0 fails and the row is left out.
    bool whole = true;
    for (int column = 0; column < table->columnCount() && whole; ++column)
      whole = selection->isSelected(table->model()->index(row, column));
    if (whole)
      rows << row;
  }
  return rows;
}

QString DisplayFolder(const TFileName& name)
{
  return QDir::toNativeSeparators(TMissingFileMemory::FolderOf(name));
}

} // namespace

bool RunMissingFileDialog(QWidget* parent, const TFileName& montageFileName, TMediaFileLinkList& links)
{
  // The links are edited in place while the dialog is open, so choices made before a cancel stay
  // in them; the caller learns of the cancel from the false result alone.
  TMissingFileDialog dialog(parent, montageFileName, links);
  return RunModalDialog(dialog) == 1;
}

TMissingFileDialog::TMissingFileDialog(QWidget* parent, const TFileName& montageFileName,
                                       TMediaFileLinkList& links)
    : TDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_links(&links)
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  setWindowTitle(Tr("Missing Files in %1").arg(QDir::toNativeSeparators(montageFileName.qString())));
  TMissingFileMemory& memory = TMissingFileMemory::Instance();
  m_subFolders->setChecked(memory.searchSubFolders);

  ArrangeTable(m_missingFiles);
  m_missingFiles->setRowCount(m_links->Count());
  for (int row = 0; row < m_links->Count(); ++row)
    FillMissingFileRow(row);
  // The rows must be filled by now, as the marks are set on the items of column 0, which do not
  // exist before.
  UpdateFileMarks(-1, false);

  // Connected before ResolveFromLearnedFolders runs: that method selects the first row and relies
  // on this handler to show its candidates.
  connect(m_missingFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TMissingFileDialog::_MissingFileSelectionChanged);
  ArrangeTable(m_candidates);
  connect(m_candidates->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TMissingFileDialog::_CandidateSelectionChanged);
  // Qt delivers the drag and drop events of a scroll area through its viewport, so watching the
  // table alone would miss them.
  m_candidates->installEventFilter(this);
  m_candidates->viewport()->installEventFilter(this);

  m_searchPath->SetFolder(!memory.lastSearchFolder.IsEmpty() ? memory.lastSearchFolder.qString()
                                                             : TMissingFileMemory::FolderOf(montageFileName));

  connect(m_searchAll, &QPushButton::clicked, this, &TMissingFileDialog::_SearchAll);
  connect(m_replaceOne, &QPushButton::clicked, this, &TMissingFileDialog::_ReplaceOne);
  connect(m_selectAll, &QToolButton::clicked, this, &TMissingFileDialog::_SelectAll);
  connect(m_reset, &QPushButton::clicked, this, &TMissingFileDialog::_Reset);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, [this] { done(1); });
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, [this] { done(0); });

  ShowCandidates(-1, false);
  ResolveFromLearnedFolders();
  UpdateControls(false);
}

TMissingFileDialog::~TMissingFileDialog()
{
  // Written on OK and on cancel alike. The widgets can still be read here, since Qt deletes child
  // widgets in the base class destructor, after this body.
  TMissingFileMemory& memory = TMissingFileMemory::Instance();
  memory.lastSearchFolder = TFileName(m_searchPath->GetFolder());
  memory.searchSubFolders = m_subFolders->isChecked();
}

void TMissingFileDialog::FillMissingFileRow(int row)
{
  const TMediaFileInfo& missing = (*m_links)[row].reference;
  m_missingFiles->setItem(row, 0, NewItem(missing.fileName.GetTitleQ(true)));
  m_missingFiles->setItem(row, 1, NewItem(DisplayFolder(missing.fileName)));
  m_missingFiles->setItem(row, 2, NewItem(PropertiesText(missing)));
}

void TMissingFileDialog::SelectRow(QTableWidget* table, int row)
{
  // All three columns are selected, because WhollySelectedRows ignores a partly selected row. Any
  // earlier selection is dropped.
  const QItemSelection rowRange(table->model()->index(row, 0), table->model()->index(row, 2));
  table->selectionModel()->select(rowRange, QItemSelectionModel::ClearAndSelect);
}

int TMissingFileDialog::GetSingleSelectedRow() const
{
  const QList<int> rows = SelectedRows();
  return rows.size() == 1 ? rows.first() : -1;
}

QList<int> TMissingFileDialog::SelectedRows() const
{
  QList<int> rows = WhollySelectedRows(m_missingFiles);
  rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int row) { return row >= m_links->Count(); }),
             rows.end());
  return rows;
}

void TMissingFileDialog::UpdateFileMarks(int row, bool focusWhenComplete)
{
  // A negative row means all rows. With 3 links, row 1 gives the range 1 to 2 (end excluded) and
  // row 5 gives 5 to 3, so nothing is touched.
  const int first = row < 0 ? 0 : row;
  const int end = row < 0 ? m_links->Count() : qMin(row + 1, m_links->Count());
  for (int i = first; i < end; ++i) {
    QTableWidgetItem* item = m_missingFiles->item(i, 0);
    const TMediaFileLink& link = (*m_links)[i];
    const EFileMark mark = link.IsResolved()         ? kResolved
                           : link.candidates.empty() ? kNoCandidates
                                                     : kUnresolved;
    item->setData(Qt::UserRole, int(mark));
    item->setIcon(mark == kResolved       ? Icon(QStringLiteral("check 12"))
                  : mark == kNoCandidates ? Icon(QStringLiteral("Nil 12"))
                                          : Icon(TIconColorKey(QStringLiteral("check_red 12"))));
  }
  UpdateControls(focusWhenComplete);
}

void TMissingFileDialog::UpdateControls(bool focusWhenComplete)
{
  // Focus moves to the buttons only if the caller asks for it and no file is left unresolved, so
  // browsing through resolved files does not pull the keyboard away from the list.
  if (focusWhenComplete && m_links->AreAllResolved())
    m_buttonBox->setFocus(Qt::OtherFocusReason);
  const QList<int> rows = SelectedRows();
  m_searchAll->setEnabled(!rows.isEmpty());
  m_replaceOne->setEnabled(!rows.isEmpty());
  m_candidates->setEnabled(rows.size() == 1);
  m_labelCandidates->setEnabled(rows.size() == 1);
  m_reset->setEnabled(std::any_of(rows.begin(), rows.end(), [this](int row) {
    const TMediaFileLink& link = (*m_links)[row];
    return !link.candidates.empty() || link.chosen >= 0;
  }));
}

void TMissingFileDialog::ShowCandidates(int row, bool focusWhenComplete)
{
  // Filling and selecting below would otherwise reach _CandidateSelectionChanged, which writes
  // link.chosen and redraws marks while the table is half filled. Because the view itself misses
  // the selection signals too, the viewport is repainted by hand at the end.
  const QSignalBlocker blockTable(m_candidates);
  const QSignalBlocker blockSelection(m_candidates->selectionModel());
  m_candidates->clearContents();
  if (row < 0) {
    row = GetSingleSelectedRow();
    if (row < 0) {
      // With none or several files selected there is nothing to list. The marks are not refreshed
      // on this path, which is why _MissingFileSelectionChanged and _Reset call UpdateFileMarks
      // themselves.
      m_candidates->setRowCount(0);
      m_candidates->viewport()->update();
      return;
    }
  }
  TMediaFileLink& link = (*m_links)[row];
  m_candidates->setRowCount(int(link.candidates.size()));
  if (link.candidates.empty())
    link.chosen = TMediaFileLink::kNoChoice;
  int compatible = 0;
  int lastCompatible = -1;
  for (int i = 0; i < int(link.candidates.size()); ++i) {
    const TMediaFileInfo& candidate = link.candidates[size_t(i)];
    QTableWidgetItem* name = NewItem(candidate.fileName.GetTitleQ(true));
    QTableWidgetItem* properties = NewItem(PropertiesText(candidate));
    if (link.IsCompatible(candidate)) {
      ++compatible;
      lastCompatible = i;
    } else {
      // Neither selectable nor enabled: a row is chosen only when wholly selected.
      name->setFlags(Qt::NoItemFlags);
      properties->setFlags(Qt::NoItemFlags);
      properties->setForeground(Qt::red);
    }
    m_candidates->setItem(i, 0, name);
    m_candidates->setItem(i, 1, NewItem(DisplayFolder(candidate.fileName)));
    m_candidates->setItem(i, 2, properties);
  }
  // A single fit candidate is chosen without asking: of three candidates with only the second fit,
  // compatible is 1 and chosen becomes 1. With none fit an earlier choice is withdrawn; with two
  // or more it stays as it was, so the user decides.
  if (compatible == 0)
    link.chosen = TMediaFileLink::kNoChoice;
  else if (compatible == 1)
    link.chosen = lastCompatible;
  if (link.chosen >= 0 && link.chosen < m_candidates->rowCount())
    SelectRow(m_candidates, link.chosen);
  m_candidates->viewport()->update();
  UpdateFileMarks(row, focusWhenComplete);
}

void TMissingFileDialog::ResolveFromLearnedFolders()
{
  const TMissingFileMemory& memory = TMissingFileMemory::Instance();
  int resolved = 0;
  for (int i = 0; i < m_links->Count(); ++i) {
    TMediaFileLink& link = (*m_links)[i];
    if (!link.reference.IsAudio())
      continue;
    const TFileName location = memory.LearnedLocation(link.reference.fileName);
    // A learned folder is only a guess, so the file must exist there now before it can become a
    // candidate.
    if (location.IsEmpty() || !QFileInfo(location.qString()).isFile())
      continue;
    // Unlike a file the user picks, an unfit one found here is dropped silently rather than listed
    // disabled.
    if (std::optional<TMediaFileInfo> candidate = MakeCandidate(link, location);
        candidate && link.IsCompatible(*candidate)) {
      link.candidates.push_back(std::move(*candidate));
      link.chosen = 0;
      ++resolved;
    }
  }
  if (m_links->Count() > 0)
    SelectRow(m_missingFiles, 0); // the selection's handler shows the candidates and marks
  // Only when every link was filled from memory does this ask for the focus to go to the buttons.
  // A non-audio link is skipped above and thereby prevents it.
  if (resolved == m_links->Count())
    UpdateControls(true);
}

void TMissingFileDialog::ReplaceCandidates(int row, const TFileName& fileName)
{
  // The cast folds both bounds into one test: -1 becomes 4294967295, which no link count reaches.
  if (quint32(row) >= quint32(m_links->Count()))
    return;
  TMediaFileLink& link = (*m_links)[row];
  // Earlier candidates go before the new file is examined, so a file for which MakeCandidate
  // returns nothing leaves the link with none.
  link.candidates.clear();
  link.chosen = TMediaFileLink::kNoChoice;
  if (std::optional<TMediaFileInfo> candidate = MakeCandidate(link, fileName)) {
    link.candidates.push_back(std::move(*candidate));
    link.chosen = 0;
  }
  // An incompatible replacement is shown disabled, and the choice goes again.
  ShowCandidates(row, true);
  UpdateFileMarks(row, true);
}

void TMissingFileDialog::_SelectAll()
{
  if (m_links->Count() == 0)
    return;
  const QItemSelection all(m_missingFiles->model()->index(0, 0),
                           m_missingFiles->model()->index(m_links->Count() - 1, 2));
  m_missingFiles->selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

void TMissingFileDialog::_MissingFileSelectionChanged()
{
  ShowCandidates(-1, false);
  UpdateFileMarks(-1, false);
  UpdateControls(false);
}

void TMissingFileDialog::_CandidateSelectionChanged()
{
  const int row = GetSingleSelectedRow();
  const QList<int> chosen = WhollySelectedRows(m_candidates);
  // An empty selection leaves the stored choice alone, so deselecting a row in the list does not
  // make the file unresolved.
  if (row >= 0 && chosen.size() == 1) {
    (*m_links)[row].chosen = chosen.first();
    UpdateFileMarks(row, false);
  }
  UpdateControls(false);
}

void TMissingFileDialog::_Reset()
{
  for (int row : SelectedRows()) {
    TMediaFileLink& link = (*m_links)[row];
    link.candidates.clear();
    link.chosen = TMediaFileLink::kNoChoice;
  }
  ShowCandidates(-1, false);
  UpdateFileMarks(-1, false);
}

void TMissingFileDialog::_ReplaceOne()
{
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty())
    return;
  // The file selected first decides the file filter for the whole batch; if it is not audio,
  // nothing is replaced at all.
  const TMediaFileLink& first = (*m_links)[rows.first()];
  if (!first.reference.IsAudio())
    return;
  TFileSelector selector(TFileSelector::kOpen);
  selector.SetCaption(Tr("Select"));
  if (first.reference.fileName.HasExtension(QStringLiteral("mon"))) {
    selector.SetFilters(TFileNameFilterSet(Tr("Audio Montage") + QStringLiteral(" (*.mon)|*.mon")));
  } else if (TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(kDocTypeWave)) {
    selector.SetFilters(factory->GetFileOpenFilter());
  }
  TMissingFileMemory& memory = TMissingFileMemory::Instance();
  const QString start = !memory.lastReplacementFolder.IsEmpty() ? memory.lastReplacementFolder.qString()
                                                                : m_searchPath->GetFolder();
  selector.SetStartName(TFileName(start + QLatin1Char('/')));
  if (!selector.Select())
    return;
  const TFileName picked = selector.GetFileName();
  if (!QFileInfo(picked.qString()).isFile())
    return;
  memory.lastReplacementFolder = TFileName(TMissingFileMemory::FolderOf(picked));
  TScopedProgress progress(rows.size(), Tr("Replacing files"), TScopedProgress::kNoCancel);
  for (int i = 0; i < rows.size(); ++i) {
    // The one picked file is offered to every selected file, whatever its kind.
    ReplaceCandidates(rows[i], picked);
    progress.Report(i, 1);
  }
}

bool TMissingFileDialog::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != m_candidates && watched != m_candidates->viewport())
    return TDialog::eventFilter(watched, event);
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    // A drag is accepted only with exactly one missing file selected, since the drop needs one
    // link to fill. True is returned either way, so that the table's own handling, which goes by
    // its item formats, does not decide again.
    if (GetSingleSelectedRow() >= 0 && drag->mimeData() && !drag->mimeData()->urls().isEmpty()) {
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
    } else {
      drag->ignore();
    }
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData() ? drop->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty())
      return TDialog::eventFilter(watched, event);
    // Only the first dropped file counts. For an address that is not local, toLocalFile returns an
    // empty string, and the drop ends without a change.
    const TFileName file(urls.first().toLocalFile());
    if (!file.IsEmpty() && QFileInfo(file.qString()).isFile()) {
      const int row = GetSingleSelectedRow();
      if (row < 0)
        return TDialog::eventFilter(watched, event);
      ReplaceCandidates(row, file);
      drop->acceptProposedAction();
    }
    return true; // a file that does not exist is ignored
  }
  return TDialog::eventFilter(watched, event);
}

void TMissingFileDialog::LearnFolders() const
{
  TMissingFileMemory& memory = TMissingFileMemory::Instance();
  for (const TMediaFileLink& link : m_links->Links()) {
    // From the first candidate, whichever was chosen, when it has the
    // missing file's name.
    if (link.candidates.empty())
      continue;
    const TFileName& found = link.candidates.front().fileName;
    // Equal names, ignoring case, suggest that the file moved and was not swapped for another:
    // "Take.wav" found as "take.WAV" counts, "Take2.wav" does not.
    if (found.GetTitleQ(true).compare(link.reference.fileName.GetTitleQ(true), Qt::CaseInsensitive) == 0)
      memory.Learn(link.reference.fileName, found);
  }
}

void TMissingFileDialog::done(int result)
{
  if (result == 1) {
    // Returning without TDialog::done keeps the dialog open, so a refused question leads back to
    // the lists and nothing is learned. Result 0 skips both the question and the learning.
    if (!m_links->AreAllResolved() &&
        !OkCancel(
            Tr("Some file links have not been restored. The associated clips will be lost. Do you want to "
               "continue?")))
      return;
    LearnFolders();
  }
  TDialog::done(result);
}
