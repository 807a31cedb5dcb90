/*
 * Keeps one item model in two parts: rows with a nonzero kFlagRole carry the type buttons and come
 * first, the filter rows follow. SelectNameFilterSet() rebuilds both parts and then looks for the
 * remembered filter; SelectNameFilter() makes a row current, emits its patterns and stores the
 * text in the state of the current flag. A button click goes to the host's SetDocType(), or
 * straight to SelectNameFilterSet() when the browser is no host. While the search bar is on, popup
 * and mouse handling are shut off.
 */
#include "gui/filebrowser/TFilterComboWidget.h"

#include "framework/appkit/EFileAction.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TSaveMode.h"
#include "gui/appkit/ComboBox.h"
#include "gui/filebrowser/IFileBrowserHost.h"
#include "gui/filebrowser/TComboPushButton.h"
#include "gui/filebrowser/TFileBrowserMemento.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QStandardItemModel>

namespace {

constexpr int kClipFileFlag = 64;

TDocFactory* FactoryOfFlag(unsigned flag)
{
  return flag ? TDocManager::Instance().FindFactoryOfType(int(flag)) : nullptr;
}

int BitCount(unsigned mask)
{
  int count = 0;
  // Each step clears the lowest set bit: 12 (binary 1100) becomes 8, then 0, which counts 2.
  for (; mask; mask &= mask - 1)
    ++count;
  return count;
}

// The filter of every known type first; the filter that admits any file is
// never offered (the browser lists every file with flag 0).
void ArrangeNameFilters(QStringList& entries, const QString& allText, const QString& anyText)
{
  // Every string contains the empty one, so without this test an empty text would match the first
  // entry.
  if (!allText.isEmpty()) {
    for (int i = 0; i < entries.size(); ++i)
      if (entries[i].contains(allText)) {
        if (i > 0)
          entries.move(i, 0);
        break;
      }
  }
  if (!anyText.isEmpty())
    entries.removeOne(anyText);
}

// The preferred filter of the flag's factory, else its default extension.
QString PreferredNameFilter(unsigned flag)
{
  TDocFactory* factory = FactoryOfFlag(flag);
  if (!factory)
    return {};
  return factory->PreferredNameFilter().isEmpty() ? factory->DefaultExtension()
                                                  : factory->PreferredNameFilter();
}

} // namespace

TFilterComboWidget::TFilterComboWidget(QWidget* browser, int typeMask)
    : QComboBox(browser), m_typeMask(typeMask), m_model(new QStandardItemModel(this)),
      m_view(new QListView(this)), m_browser(browser)
{
  m_view->setMinimumWidth(300);
  m_view->setUniformItemSizes(true);
  setModel(m_model);
  setView(m_view);
  setMaxVisibleItems(40);
  setInsertPolicy(QComboBox::NoInsert);
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ComboBox::AddCustomSeparatorSupport(this);
  setProperty("ZidLimitComboPopup", true);
  // activated() fires only for a choice by the user, so setCurrentIndex() in SelectNameFilter()
  // does not lead back here.
  connect(this, qOverload<int>(&QComboBox::activated), this,
          [this](int row) { _SelectNameFilter(itemText(row)); });
}

int TFilterComboWidget::FileAction() const
{
  auto* host = dynamic_cast<IFileBrowserHost*>(m_browser);
  return host ? host->FileAction() : kFileActionOpen;
}

TFileBrowserMemento* TFilterComboWidget::CurrentState() const
{
  return FindFileBrowserState(int(m_currentFlag));
}

QStringList TFilterComboWidget::PatternsFromNameFilter(const QString& entry)
{
  // Captures what stands between the first "(" and the next ")": "Name (*.a *.b)" gives "*.a" and
  // "*.b". Two blanks in a row would give an empty pattern between them, which the simplified
  // entries of BuildNameFilters() rule out.
  static const QRegularExpression kPatterns(QStringLiteral("[^(]*\\(([^)]*)\\)"));
  const QRegularExpressionMatch match = kPatterns.match(entry);
  QStringList patterns = match.hasMatch() ? match.captured(1).split(QLatin1Char(' '), Qt::KeepEmptyParts)
                                          : QStringList(QString());
  // On Linux "*.*" would leave out every name without a point; it means
  // every file, as the entry says.
  for (QString& pattern : patterns)
    if (pattern == QLatin1String("*.*"))
      pattern = QStringLiteral("*");
  return patterns;
}

QStringList TFilterComboWidget::BuildNameFilters(unsigned flag, int fileAction)
{
  QStringList entries;
  if (TDocFactory* factory = FactoryOfFlag(flag)) {
    TFileNameFilterSet filters;
    if (IsOutputContext(fileAction))
      filters.AddSmart(
          factory->GetFileSaveFilter(TSaveMode(TSaveMode::kSaveAs), nullptr, nullptr).GetAsText());
    else
      filters.AddSmart(factory->GetFileOpenFilter(1).GetAsText());
    QStringList ids;
    entries = filters.GetAllAsQtFormat(&ids);
    // The ids map to the simplified text, the same form the rows get, because
    // SelectNameFilterById() looks for an exact match.
    for (int i = 0; i < entries.size(); ++i)
      if (!ids[i].isEmpty())
        m_filterIds.insert(ids[i].toUtf8(), entries[i].simplified());
    const int all = filters.FindFilterIndexFromIntName(QStringLiteral("all"));
    const int any = filters.FindFilterIndexFromIntName(QStringLiteral("any"));
    // Texts are passed rather than indexes, since moving one entry to the front shifts the others.
    // The entries must still be unsimplified here, as the texts are compared with them.
    ArrangeNameFilters(entries, all >= 0 ? entries[all] : QString(), any >= 0 ? entries[any] : QString());
  } else if (flag == 0) {
    entries << QCoreApplication::translate("QFile", "All files (*.*)");
  } else if (flag == kClipFileFlag) {
    entries << QCoreApplication::translate("AudioMontage", "Clip File (*.clip)");
  }
  for (QString& entry : entries)
    entry = entry.simplified();
  return entries;
}

void TFilterComboWidget::RebuildButtons()
{
  // Runs from the bottom up, so that a removal does not shift the rows still to be visited.
  for (int row = m_model->rowCount() - 1; row >= 0; --row)
    if (m_model->item(row)->data(kFlagRole).toUInt() != 0)
      m_model->removeRow(row);
  // Later, never at once: this runs inside a button's own click too.
  for (const QPointer<TComboPushButton>& button : std::as_const(m_buttons))
    if (button)
      button->deleteLater();
  m_buttons.clear();
  // With fewer than two types there is nothing to switch between, so no buttons are made and
  // SelectNameFilterSet() adds no separator.
  if (BitCount(unsigned(m_typeMask)) < 2)
    return;
  for (TDocFactory* factory : TDocManager::Instance().EditableDocFactories())
    if (factory->DocType() != kDocTypeFileGroup && (factory->DocType() & m_typeMask))
      AddButton(factory->PluralName(), unsigned(factory->DocType()));
}

void TFilterComboWidget::AddButton(const QString& name, unsigned flag)
{
  auto* item = new QStandardItem(name);
  item->setData(flag, kFlagRole);
  // The number of buttons so far is the next free button row, which keeps the buttons in order
  // ahead of any other row. The item has to be in the model before its index is asked for below.
  m_model->insertRow(int(m_buttons.size()), item);
  auto* button = new TComboPushButton(m_view->viewport(), item);
  button->setChecked(flag == m_currentFlag);
  button->setAutoRaise(true);
  connect(button, &TComboPushButton::SignalClicked, this, &TFilterComboWidget::_ButtonClicked);
  m_buttons.append(button);
  m_view->setIndexWidget(m_model->indexFromItem(item), button);
}

void TFilterComboWidget::SelectNameFilterSet(unsigned flag, int fileAction)
{
  // Counts the leading button rows; everything after them goes. With 3 buttons, a separator and 4
  // filters, 5 rows are removed from row 3 on.
  int firstFilterRow = 0;
  while (firstFilterRow < m_model->rowCount() && m_model->item(firstFilterRow)->data(kFlagRole).toUInt() != 0)
    ++firstFilterRow;
  m_model->removeRows(firstFilterRow, m_model->rowCount() - firstFilterRow);
  // Set before the calls below: AddButton() checks the button of this flag, and CurrentState()
  // looks up the state by it.
  m_currentFlag = flag;
  RebuildButtons();
  m_filterIds.clear();
  const QStringList entries = BuildNameFilters(flag, fileAction);
  if (!m_buttons.isEmpty())
    ComboBox::AddLineSeparator(this);
  for (const QString& entry : entries)
    m_model->appendRow(new QStandardItem(entry));

  TFileBrowserMemento* state = CurrentState();
  for (const QPointer<TComboPushButton>& button : std::as_const(m_buttons))
    if (button)
      button->setChecked(button->Filter() == flag);
  // Tries the remembered text as a whole entry, then as part of one, and only then the factory's
  // preference; the first success ends the search.
  const QString filterText = state->FilterText();
  if (!SelectNameFilter(filterText, Qt::MatchCaseSensitive) &&
      !SelectNameFilter(filterText, Qt::MatchContains))
    SelectNameFilter(PreferredNameFilter(flag), Qt::MatchContains);
  emit SignalNameFilterSetSelected(flag, state->RelatedPath().qString());
}

void TFilterComboWidget::SelectInitialNameFilterSet()
{
  SelectNameFilterSet(m_currentFlag, kFileActionOpen);
}

bool TFilterComboWidget::SelectNameFilter(const QString& text, Qt::MatchFlags match)
{
  int found = -1;
  for (int row = 0; row < m_model->rowCount() && found < 0; ++row) {
    const QString rowText = m_model->item(row)->text();
    const bool matches =
        (match & Qt::MatchContains) ? rowText.contains(text, Qt::CaseInsensitive) : rowText == text;
    if (matches)
      found = row;
  }
  // A button row is no filter: when the first match is one, nothing is chosen, emitted or stored.
  if (found < 0 || m_model->item(found)->data(kFlagRole).toUInt() != 0)
    return false;
  setCurrentIndex(found);
  emit SignalSelectedNameFilter(PatternsFromNameFilter(m_model->item(found)->text()));
  // Stores the text searched for, not the row's: after a fallback to "*.a" the state holds "*.a",
  // which the next search by part can find again.
  CurrentState()->SetFilterText(text);
  // In an editable combo setCurrentIndex() writes the row's text into the search field, so the
  // stored search text is put back.
  if (lineEdit())
    lineEdit()->setText(m_searchText);
  UpdateEnabled();
  return true;
}

void TFilterComboWidget::SelectNameFilterById(const QByteArray& id)
{
  SelectNameFilter(m_filterIds.value(id), Qt::MatchCaseSensitive);
}

void TFilterComboWidget::UpdateEnabled()
{
  // An active search keeps the combo usable even where the file action or a single row would
  // disable it.
  setEnabled(m_searchActive || (IsInputContext(FileAction()) && count() > 1));
}

void TFilterComboWidget::_SelectNameFilter(QString nameFilter)
{
  SelectNameFilter(nameFilter, Qt::MatchCaseSensitive);
}

void TFilterComboWidget::_ButtonClicked(uint nameFilterFlag)
{
  if (auto* host = dynamic_cast<IFileBrowserHost*>(m_browser))
    host->SetDocType(nameFilterFlag);
  else
    SelectNameFilterSet(nameFilterFlag, kFileActionOpen);
  // A click on a widget inside the popup does not close it as choosing a row does.
  hidePopup();
}

void TFilterComboWidget::_SetSearchBarActivated(bool state)
{
  // The text has to be fetched before setEditable(false) below, which deletes the line edit.
  // Clearing it while it exists also tells listeners of editTextChanged() that the text is gone.
  if (!state && lineEdit()) {
    m_searchText = lineEdit()->text();
    setEditText(QString());
  }
  m_searchActive = state;
  setEditable(state);
  setAttribute(Qt::WA_Hover, !state);
  UpdateEnabled();
  // setEditable(true) creates a new line edit, so its text and settings are applied on each
  // activation. The completer the combo installs is removed, or it would complete typed text to
  // filter names.
  if (state && lineEdit()) {
    lineEdit()->setText(m_searchText);
    lineEdit()->selectAll();
    lineEdit()->setFocus();
    lineEdit()->setClearButtonEnabled(true);
    lineEdit()->setCompleter(nullptr);
  }
}

void TFilterComboWidget::showPopup()
{
  if (m_searchActive)
    return;
  QComboBox::showPopup();
  m_view->doItemsLayout();
}

void TFilterComboWidget::mousePressEvent(QMouseEvent* event)
{
  // Swallowed during a search, as the base class would open the popup on a press.
  if (!m_searchActive)
    QComboBox::mousePressEvent(event);
}

void TFilterComboWidget::mouseReleaseEvent(QMouseEvent* event)
{
  if (!m_searchActive)
    QComboBox::mouseReleaseEvent(event);
}
