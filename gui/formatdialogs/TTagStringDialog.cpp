/*
 * Edits a tag set in a table of labels and values, with one row for each entry of the tag table.
 * The constructor fills the rows from m_working, CommitData brings in an editor that is still
 * open, SaveData rebuilds m_working from the rows, and done copies it to the caller's set. Rows
 * find their keys by position in m_table, so the list must keep the table's order.
 */
#include "gui/formatdialogs/TTagStringDialog.h"

#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TLineEditItemDelegate.h"

#include <QCoreApplication>

namespace {

using TText = TTagStringSet<char16_t>::TText;

// utf16 and size both count 16-bit units, so a character stored as a surrogate pair passes through
// whole.
TText TextOf(const QString& text)
{
  return TText(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

QString QStringOf(const TText& text)
{
  return QString(reinterpret_cast<const QChar*>(text.data()), int(text.size()));
}

} // namespace

TTagStringDialog::TTagStringDialog(QWidget* parent, TTagStringSet<char16_t>* tags, const TTagTable& table,
                                   const QSharedPointer<TContextualVariableSet>& context)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_working(*tags), m_target(tags), m_table(table), m_rows(TagTableRowCount(table)), m_context(context)
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // The view does not own its delegate, so m_list is made the parent to have it deleted along.
  m_list->setItemDelegateForColumn(1, new TLineEditItemDelegate(m_list));
  connect(m_list, &QTableWidget::cellClicked, this, &TTagStringDialog::_CellClicked);
  m_list->setRowCount(m_rows);

  const QPalette& palette = ModernStyleData::Palette();
  for (int row = 0; row < m_rows; ++row) {
    const TTagTableRow& entry = m_table[size_t(row)];
    auto* label = new QTableWidgetItem();
    auto* value = new QTableWidgetItem();
    // A separator still takes up a row, which keeps list rows and m_table indexes equal; without
    // flags it can be neither selected nor edited.
    if (IsTagTableSeparator(entry)) {
      label->setFlags(Qt::NoItemFlags);
      value->setFlags(Qt::NoItemFlags);
      label->setBackground(palette.window());
      value->setBackground(palette.window());
    } else {
      label->setText(QCoreApplication::translate("File Tag", entry.label.constData()));
      label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      label->setForeground(palette.text());
      label->setFlags(Qt::ItemIsEnabled);
      value->setText(QStringOf(m_working.GetStringFromTag(TextOf(QString::fromUtf8(entry.key)))));
      value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
    }
    m_list->setItem(row, 0, label);
    m_list->setItem(row, 1, value);
  }
}

void TTagStringDialog::_AutoTitle()
{
  // The codec replaces the variable by the written file's title.
  if (QTableWidgetItem* title = m_list->item(0, 1))
    title->setText(QStringLiteral("%FileName1%"));
}

void TTagStringDialog::_CellClicked(int, int) {}

bool TTagStringDialog::CommitData()
{
  // A value still being typed counts.
  const QModelIndex current = m_list->currentIndex();
  // SaveData reads the items, not the editor, so the typed text has to reach the model first.
  // indexWidget gives null when the current cell has no open editor.
  if (QWidget* editor = current.isValid() ? m_list->indexWidget(current) : nullptr)
    m_list->itemDelegate(current)->setModelData(editor, m_list->model(), current);
  return TDialog::CommitData();
}

void TTagStringDialog::SaveData()
{
  // Starting from an empty set makes a cleared value drop its tag. Tags without a row in the table
  // are dropped as well.
  m_working.Clear();
  for (int row = 0; row < m_rows; ++row) {
    const TTagTableRow& entry = m_table[size_t(row)];
    const QTableWidgetItem* value = m_list->item(row, 1);
    if (IsTagTableSeparator(entry) || !value)
      continue;
    const QString text = value->text().trimmed();
    if (!text.isEmpty())
      m_working.SetTagString(TextOf(QString::fromUtf8(entry.key)), TextOf(text));
  }
}

void TTagStringDialog::done(int result)
{
  TDialog::done(result);
  // Checks the result the base class ended with as well as the one asked for, so the caller's set
  // is written only when both are Accepted.
  if (result == Accepted && this->result() == Accepted)
    *m_target = m_working;
}

bool RunTagStringDialog(QWidget* parent, const TTagTable& table, const TTagStringSet<char16_t>& current,
                        TTagStringSet<char16_t>& result,
                        const QSharedPointer<TContextualVariableSet>& context)
{
  TTagStringSet<char16_t> edited = current;
  {
    TTagStringDialog dialog(parent, &edited, table, context);
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return false;
  }
  // Equal counts are not enough: changing one value from A to B leaves the count as it is, so the
  // old tags are looked up in the edited set until one differs. An OK without a difference returns
  // false and leaves result alone.
  bool changed = edited.Count() != current.Count();
  for (int i = 0; i < current.Count() && !changed; ++i)
    changed = edited.GetStringFromTag(current.Tag(i)) != current.Value(i);
  if (changed)
    result = edited;
  return changed;
}
