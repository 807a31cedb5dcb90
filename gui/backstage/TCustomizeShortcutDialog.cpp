/*
 * Lists commands under their categories and edits the keys of the current one through
 * TUserShortcuts. Each command row holds a plain pointer into the item tree that the dialog owns
 * through m_root, so that tree must stay unchanged while the rows exist. Choosing a row or typing
 * a key decides which controls are enabled; the button slots then store the change, and Report()
 * redraws the row from the action itself.
 */
#include "gui/backstage/TCustomizeShortcutDialog.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TUserShortcuts.h"
#include "gui/preferences/TDialogAdapter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum EColumn
{
  kCommandColumn = 0,
  kShortcutColumn = 1
};
constexpr int kItemRole = Qt::UserRole + 1;

// Null for a null row and also for a category row, which never gets kItemRole data: its empty
// variant yields a null pointer. Callers tell commands from categories this way.
const TActionModelItem* ItemOf(const QTreeWidgetItem* row)
{
  return row ? static_cast<const TActionModelItem*>(row->data(kCommandColumn, kItemRole).value<void*>())
             : nullptr;
}

// The action's own text without its mnemonic marks, so "&Open" reads "Open". The item's name
// stands in when there is no registry, no action under the key, or no text.
QString CommandText(const TActionModelItem& item)
{
  const TAction* action = item.Registry() ? item.Registry()->Find(item.Key()) : nullptr;
  const QString text = action ? action->text().remove(QLatin1Char('&')) : QString();
  return text.isEmpty() ? item.Name() : text;
}

// The order a command's row takes among its category's: its sort key where
// it has one, so that a family of numbered commands follows its numbers
// ("#2" before "#10"), else its text.
QString SortTextOf(const TActionModelItem& item, const QString& text)
{
  const TAction* action = item.Registry() ? item.Registry()->Find(item.Key()) : nullptr;
  const QString sortKey = action ? action->property("_zid_SortKey").toString() : QString();
  return sortKey.isEmpty() ? text : sortKey;
}

// Kept apart from the display text, because the sort key may differ from what the row shows.
constexpr int kSortRole = Qt::UserRole + 2;

// A row that orders itself by its sort text. That text is taken once, on construction, so a later
// change to the action does not move the row.
class TCommandRow : public QTreeWidgetItem
{
public:
  TCommandRow(QTreeWidgetItem* parent, const TActionModelItem& command)
      : QTreeWidgetItem(parent, {CommandText(command)})
  {
    setData(kCommandColumn, kSortRole, SortTextOf(command, text(kCommandColumn)));
  }
  bool operator<(const QTreeWidgetItem& other) const override
  {
    // As the tree compares texts, with the sort key in place of the text.
    const QVariant theirs = other.data(kCommandColumn, kSortRole);
    // This compares text, not numbers: "10" comes before "2", while a padded "02" comes before
    // "10". Sort keys of numbered commands have to allow for that.
    return QString::localeAwareCompare(data(kCommandColumn, kSortRole).toString(),
                                       theirs.isValid() ? theirs.toString() : other.text(kCommandColumn)) < 0;
  }
};

} // namespace

TCustomizeShortcutDialog::TCustomizeShortcutDialog(const QString& title,
                                                   std::unique_ptr<TActionModelItem> root)
    : m_root(std::move(root))
{
  setObjectName(QStringLiteral("CustomizeShortcuts"));
  setWindowTitle(tr("Customize Shortcuts"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("m_title"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  layout->addWidget(heading);
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("m_commands"));
  m_tree->setHeaderLabels({tr("Command"), tr("Shortcut")});
  m_tree->header()->setSectionResizeMode(kCommandColumn, QHeaderView::Stretch);
  layout->addWidget(m_tree, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Press Shortcut:"), this));
  m_keyEdit = new QKeySequenceEdit(this);
  m_keyEdit->setObjectName(QStringLiteral("m_keyEdit"));
  row->addWidget(m_keyEdit, 1);
  m_assign = new QPushButton(tr("Assign"), this);
  m_assign->setObjectName(QStringLiteral("m_assign"));
  m_remove = new QPushButton(tr("Remove Shortcut"), this);
  m_remove->setObjectName(QStringLiteral("m_remove"));
  m_reset = new QPushButton(tr("Reset"), this);
  m_reset->setObjectName(QStringLiteral("m_reset"));
  for (QPushButton* button : {m_assign, m_remove, m_reset}) {
    // Qt makes push buttons inside a QDialog auto-default, and Return could then press one of them
    // while the user is in another field.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  layout->addLayout(row);
  m_conflict = new QLabel(this);
  m_conflict->setObjectName(QStringLiteral("m_conflict"));
  m_conflict->setWordWrap(true);
  layout->addWidget(m_conflict);
  Fill();
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &TCustomizeShortcutDialog::_CurrentCommandChanged);
  connect(m_keyEdit, &QKeySequenceEdit::keySequenceChanged, this, &TCustomizeShortcutDialog::_KeyChanged);
  connect(m_assign, &QPushButton::clicked, this, &TCustomizeShortcutDialog::_Assign);
  connect(m_remove, &QPushButton::clicked, this, &TCustomizeShortcutDialog::_Remove);
  connect(m_reset, &QPushButton::clicked, this, &TCustomizeShortcutDialog::_Reset);
  // The connections are made after Fill(), so no slot has run yet; this call sets the starting
  // state. With no current command, the key field and all three buttons are disabled.
  _CurrentCommandChanged();
}

void TCustomizeShortcutDialog::Fill()
{
  for (int c = 0; c < m_root->ChildCount(); ++c) {
    const TActionModelItem* category = m_root->Child(c);
    auto* categoryRow = new QTreeWidgetItem(m_tree, {category->Name()});
    categoryRow->setIcon(kCommandColumn, category->Icon());
    // Enabled but not selectable. Should a category become current all the same, CurrentRegistry()
    // is null and the editing controls are switched off.
    categoryRow->setFlags(Qt::ItemIsEnabled);
    for (int i = 0; i < category->ChildCount(); ++i) {
      const TActionModelItem* command = category->Child(i);
      auto* commandRow = new TCommandRow(categoryRow, *command);
      // The cast is there only because the variant stores a plain void pointer; ItemOf() hands the
      // item back as const.
      commandRow->setData(kCommandColumn, kItemRole,
                          QVariant::fromValue<void*>(const_cast<TActionModelItem*>(command)));
      commandRow->setToolTip(kCommandColumn, QString::fromUtf8(command->Key()));
      ShowKeys(commandRow);
    }
  }
  // The user reads the commands' texts, so they are in the order of those.
  m_tree->sortItems(kCommandColumn, Qt::AscendingOrder);
  // Sorting is a single pass over both levels, not a mode that stays on, so later changes in the
  // shortcut column leave the rows where they are.
  m_tree->expandAll();
}

// Every child row was given its item in Fill(), so ItemOf() is not tested for null here. If a key
// is listed under two categories, the first row in the shown order wins.
QTreeWidgetItem* TCustomizeShortcutDialog::FindCommand(const QByteArray& key) const
{
  for (int c = 0; c < m_tree->topLevelItemCount(); ++c) {
    QTreeWidgetItem* category = m_tree->topLevelItem(c);
    for (int i = 0; i < category->childCount(); ++i)
      if (ItemOf(category->child(i))->Key() == key)
        return category->child(i);
  }
  return nullptr;
}

// Null when no row is current, when a category is, or when the command has no registry. The slots
// use this as their test for an editable command.
TActionRegistry* TCustomizeShortcutDialog::CurrentRegistry() const
{
  const TActionModelItem* item = ItemOf(m_tree->currentItem());
  return item ? item->Registry() : nullptr;
}

QByteArray TCustomizeShortcutDialog::CurrentKey() const
{
  const TActionModelItem* item = ItemOf(m_tree->currentItem());
  return item ? item->Key() : QByteArray();
}

// Shows the keys the action has now, not the ones in the settings; several keys are joined into
// one text. The row itself must not be null, which Report() relies on its callers to ensure by
// asking for the registry first.
void TCustomizeShortcutDialog::ShowKeys(QTreeWidgetItem* row) const
{
  const TActionModelItem* item = ItemOf(row);
  const TAction* action = item && item->Registry() ? item->Registry()->Find(item->Key()) : nullptr;
  row->setText(kShortcutColumn,
               action ? QKeySequence::listToString(action->shortcuts(), QKeySequence::NativeText)
                      : QString());
}

void TCustomizeShortcutDialog::_CurrentCommandChanged()
{
  const bool command = CurrentRegistry() != nullptr;
  m_keyEdit->clear();
  m_keyEdit->setEnabled(command);
  m_remove->setEnabled(command);
  m_reset->setEnabled(command);
  m_conflict->clear();
  // Clearing the key field sends no signal if it was already empty, so the state of Assign is
  // worked out here in any case.
  _KeyChanged();
}

void TCustomizeShortcutDialog::_KeyChanged()
{
  TActionRegistry* registry = CurrentRegistry();
  const QKeySequence sequence = m_keyEdit->keySequence();
  m_conflict->clear();
  if (!registry || sequence.isEmpty()) {
    m_assign->setEnabled(false);
    return;
  }
  // The current command's key goes along because the clash looked for is with another command;
  // giving a command a key it already has is not one.
  const TAction* other = TUserShortcuts::FindConflictingCommand(*registry, sequence, CurrentKey());
  if (other)
    m_conflict->setText(
        tr("The shortcut %1 is already used by \"%2\".")
            .arg(sequence.toString(QKeySequence::NativeText), other->text().remove(QLatin1Char('&'))));
  m_assign->setEnabled(!other);
}

void TCustomizeShortcutDialog::Report(bool stored)
{
  if (!stored)
    m_conflict->setText(tr("The shortcuts cannot be stored in the settings."));
  // Redrawn whether or not storing worked, so the row shows what the action really holds.
  ShowKeys(m_tree->currentItem());
}

void TCustomizeShortcutDialog::_Assign()
{
  // The enabled state doubles as the check on the key: _KeyChanged() enables Assign only for a key
  // that is not empty and not taken by another command.
  if (TActionRegistry* registry = CurrentRegistry(); registry && m_assign->isEnabled()) {
    Report(TUserShortcuts::Save(*registry, CurrentKey(), {m_keyEdit->keySequence()}));
    m_keyEdit->clear();
  }
}

// An empty list leaves the command without keys, unlike _Reset(), which brings its defaults back.
void TCustomizeShortcutDialog::_Remove()
{
  if (TActionRegistry* registry = CurrentRegistry())
    Report(TUserShortcuts::Save(*registry, CurrentKey(), {}));
}

void TCustomizeShortcutDialog::_Reset()
{
  if (TActionRegistry* registry = CurrentRegistry())
    Report(TUserShortcuts::Reset(*registry, CurrentKey()));
}

TDialogAdapter* CreateCustomizeShortcutDialog(QWidget* container, const QString& title,
                                              std::unique_ptr<TActionModelItem> root)
{
  return new TDialogAdapter(container, new TCustomizeShortcutDialog(title, std::move(root)),
                            TDialogAdapter::kAcceptOnClose);
}
