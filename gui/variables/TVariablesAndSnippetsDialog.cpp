/*
 * Edits custom variables and text snippets in a private copy, m_copy, and shows the current
 * document's automatic variables for reference. The views work directly on the models in m_copy,
 * while slots keep the preset, the title and the remove buttons in step with them. CommitData
 * tidies the copied lists, writes them to the global store under its lock and saves them, putting
 * the old store back if saving fails. The dialog runs either embedded in another widget or modally
 * through ExecVariablesAndSnippetsDialog.
 */
#include "gui/variables/TVariablesAndSnippetsDialog.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TLineEditItemDelegate.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/variables/TextVariableIcon.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/file/DocumentVariables.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("VariablesAndSnippets", text);
}

// Hands the widget or layout back with its own type, so that creating, naming and assigning fit in
// one expression.
template <class T> T* Named(T* widget, const char* name)
{
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QToolButton* IconButton(QWidget* parent, const char* name, const char* icon, const QString& whatsThis)
{
  auto* button = Named(new QToolButton(parent), name);
  button->setIcon(Icon(QLatin1String(icon)));
  button->setWhatsThis(whatsThis);
  return button;
}

// Columns follow their contents and the last one takes the remaining width; rows are fixed at the
// smallest height the header allows, and row numbers are hidden.
void SetUpTableHeaders(QTableView* view)
{
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->horizontalHeader()->setHighlightSections(false);
  view->horizontalHeader()->setStretchLastSection(true);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->minimumSectionSize());
  view->verticalHeader()->hide();
}

// The automatic entries with their icons, which the headless model leaves
// to the views.
class TAutoVariablesIconModel : public QIdentityProxyModel
{
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override
  {
    // Only the first column gets an icon. The source model supplies just a number under its own
    // role, which is turned into the picture here; other requests pass through unchanged.
    if (role == Qt::DecorationRole && index.column() == 0)
      return TextVariableIcon(QIdentityProxyModel::data(index, TAutoVariablesModel::kIconTypeRole).toInt());
    return QIdentityProxyModel::data(index, role);
  }
};

// Any name other than the two tested here leads to the custom variables, so an unknown command
// still opens a valid tab.
int TabOfCommand(const QString& commandName)
{
  if (commandName == QLatin1String("ActEditAutoVariables"))
    return TVariablesAndSnippetsDialog::kAutoVariablesTab;
  if (commandName == QLatin1String("ActEditTextSnippets"))
    return TVariablesAndSnippetsDialog::kTextSnippetsTab;
  return TVariablesAndSnippetsDialog::kCustomVariablesTab;
}

} // namespace

TVariablesAndSnippetsDialog::TVariablesAndSnippetsDialog(QWidget* parent, bool embedded,
                                                         const QString& commandName)
    : TDialog(parent, embedded ? Qt::Widget
                               : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint),
      m_copy(GlobalVariablesAndSnippets()),
      m_context(MakeDocumentVariables(EVariableUsage::kText, GetCurrentAudioObject())), m_embedded(embedded)
{
  // Has to come first: everything below uses the widgets it creates.
  BuildForm();
  SetLabelsWhatsThis();
  if (embedded) {
    // Embedded, the dialog is a plain child widget, so its own buttons and size grip are out of
    // place.
    m_buttonBox->hide();
    setSizeGripEnabled(false);
  } else {
    SetCommonButtonIcons();
  }
  m_presetBox->Init(this, m_preset, false);
  connect(m_presetBox, &TPresetBox::SignalLoadedPreset, this, &TVariablesAndSnippetsDialog::_LoadedPreset);

  // setModel gives the view a new selection model, so the selection signal can only be connected
  // after it. The same order holds for the snippets below.
  m_userVariablesView->setModel(&m_copy.userVariables);
  connect(m_userVariablesView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TVariablesAndSnippetsDialog::_UserVariableSelectionChanged);
  m_userVariablesView->setItemDelegateForColumn(TUserVariablesModel::kValueColumn,
                                                new TLineEditItemDelegate(m_userVariablesView));

  // The values computed for the current document, now.
  m_copy.autoVariables.SetVariables(m_context->AutoVariables());
  // The view gets the proxy rather than the model itself; otherwise the table would show no icons.
  auto* icons = new TAutoVariablesIconModel(this);
  icons->setSourceModel(&m_copy.autoVariables);
  m_autoVariablesView->setModel(icons);

  m_snippets->setModel(&m_copy.snippets);
  connect(m_snippets->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TVariablesAndSnippetsDialog::_SnippetSelectionChanged);

  // Nothing has been signalled yet, so the slots are called by hand once: the preset receives the
  // initial list, and the remove buttons are disabled while nothing is selected.
  _UserDataChange();
  _UserVariableSelectionChanged();
  _SnippetSelectionChanged();
  // Covers edits to existing cells. Adding and removing rows is not a dataChanged in Qt, which is
  // why those slots call _UserDataChange themselves.
  connect(&m_copy.userVariables, &QAbstractItemModel::dataChanged, this,
          &TVariablesAndSnippetsDialog::_UserDataChange);
  m_tabs->setCurrentIndex(TabOfCommand(commandName));
}

void TVariablesAndSnippetsDialog::BuildForm()
{
  setObjectName(QStringLiteral("VariablesAndSnippets"));
  setWindowTitle(Tr("Variables"));
  resize(758, 617);
  setSizeGripEnabled(true);
  setProperty("WhatsThisButton", QStringLiteral("topRight"));
  auto* grid = Named(new QGridLayout(this), "gridLayout_3");
  m_tabs = Named(new QTabWidget(this), "m_tabs");
  // The order of the pages must agree with the tab constants, as TabOfCommand's result is used
  // directly as the tab index.
  m_tabs->addTab(BuildCustomVariablesPage(), Tr("Custom Variables"));
  m_tabs->addTab(BuildAutoVariablesPage(), Tr("Auto Variables"));
  m_tabs->addTab(BuildSnippetsPage(), Tr("Text Snippets"));
  grid->addWidget(m_tabs, 0, 0);
  m_buttonBox =
      Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                 Qt::Horizontal, this),
            "m_buttonBox");
  grid->addWidget(m_buttonBox, 1, 0);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QWidget* TVariablesAndSnippetsDialog::BuildCustomVariablesPage()
{
  auto* page = Named(new QWidget(this), "m_tabs2");
  auto* grid = Named(new QGridLayout(page), "gridLayout");
  auto* buttons = Named(new QHBoxLayout, "horizontalLayout_2");
  m_addVariable = IconButton(page, "m_addVariable", "plus 16", Tr("Creates a new variable."));
  m_removeVariable =
      IconButton(page, "m_removeVariable", "minus 16", Tr("Deletes the currently edited variable."));
  buttons->addWidget(m_addVariable);
  buttons->addWidget(m_removeVariable);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 0);
  m_userVariablesView = Named(new QTableView(page), "m_userVariablesView");
  // These triggers include a change of the current cell, so making a cell current is enough to
  // start editing it; _AddVariable relies on this.
  m_userVariablesView->setEditTriggers(QAbstractItemView::AllEditTriggers);
  m_userVariablesView->setSelectionMode(QAbstractItemView::SingleSelection);
  SetUpTableHeaders(m_userVariablesView);
  grid->addWidget(m_userVariablesView, 1, 0);
  m_presetBox = Named(new TPresetBox(page), "m_presetBox");
  m_presetBox->setProperty("CanRestoreFactorySettings", false);
  grid->addWidget(m_presetBox, 2, 0);
  connect(m_addVariable, &QToolButton::clicked, this, &TVariablesAndSnippetsDialog::_AddVariable);
  connect(m_removeVariable, &QToolButton::clicked, this, &TVariablesAndSnippetsDialog::_RemoveVariable);
  return page;
}

QWidget* TVariablesAndSnippetsDialog::BuildAutoVariablesPage()
{
  auto* page = Named(new QWidget(this), "tab");
  auto* grid = Named(new QGridLayout(page), "gridLayout_4");
  auto* label = Named(
      new QLabel(Tr("The values of these variables are <b>automatically</b> set when running $APP_NAME$."),
                 page),
      "label");
  auto* label2 = Named(new QLabel(Tr("This table is a read-only reference."), page), "label_2");
  label->setWordWrap(true);
  label2->setWordWrap(true);
  grid->addWidget(label, 0, 0);
  grid->addWidget(label2, 1, 0);
  m_autoVariablesView = Named(new QTableView(page), "m_autoVariablesView");
  // Neither selecting nor editing is possible here, so this page needs no selection slot and
  // CommitData leaves its values out.
  m_autoVariablesView->setSelectionMode(QAbstractItemView::NoSelection);
  m_autoVariablesView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SetUpTableHeaders(m_autoVariablesView);
  grid->addWidget(m_autoVariablesView, 2, 0);
  return page;
}

QWidget* TVariablesAndSnippetsDialog::BuildSnippetsPage()
{
  auto* page = Named(new QWidget(this), "tab_2");
  auto* grid = Named(new QGridLayout(page), "gridLayout_2");
  auto* buttons = Named(new QHBoxLayout, "horizontalLayout");
  m_addSnippet = IconButton(page, "m_addSnippet", "plus 16", QString());
  m_removeSnippet = IconButton(page, "m_removeSnippet", "minus 16", QString());
  buttons->addWidget(m_addSnippet);
  buttons->addWidget(m_removeSnippet);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 0);
  m_snippets = Named(new QListView(page), "m_snippets");
  m_snippets->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid->addWidget(m_snippets, 1, 0);
  connect(m_addSnippet, &QToolButton::clicked, this, &TVariablesAndSnippetsDialog::_AddSnippet);
  connect(m_removeSnippet, &QToolButton::clicked, this, &TVariablesAndSnippetsDialog::_RemoveSnippet);
  return page;
}

void TVariablesAndSnippetsDialog::_UserDataChange()
{
  // The preset box was given m_preset at Init, so the preset must hold the new list before the box
  // updates its title.
  m_preset.variables = m_copy.userVariables.Variables();
  m_presetBox->UpdateTitleHL();
  _UpdateTitle();
}

void TVariablesAndSnippetsDialog::_AddVariable()
{
  // Leaving the current cell first lets the view finish an open editor before the new row moves
  // the others down.
  m_userVariablesView->setCurrentIndex(QModelIndex());
  m_copy.userVariables.InsertEmptyVariable();
  const QModelIndex first = m_copy.userVariables.index(0, 0);
  m_userVariablesView->scrollTo(first);
  m_userVariablesView->setCurrentIndex(first);
  _UserDataChange();
}

void TVariablesAndSnippetsDialog::_AddSnippet()
{
  m_snippets->setCurrentIndex(QModelIndex());
  // Inserts an empty string at the top, pushing the old first snippet to row 1. If it is never
  // filled in, CommitData drops it.
  m_copy.snippets.insertRows(0, 1);
  const QModelIndex first = m_copy.snippets.index(0);
  m_snippets->scrollTo(first);
  m_snippets->setCurrentIndex(first);
  m_snippets->edit(first);
  _UserDataChange();
}

void TVariablesAndSnippetsDialog::_RemoveVariable()
{
  const QModelIndexList selected = m_userVariablesView->selectionModel()->selectedIndexes();
  // Single selection yields at most one index, whose row is the variable to delete. With none, the
  // list stays as it is and the refresh below changes nothing.
  if (!selected.isEmpty())
    m_copy.userVariables.RemoveVariable(selected.first().row());
  // A removed row leaves the selection without a signal.
  _UserVariableSelectionChanged();
  _UserDataChange();
}

void TVariablesAndSnippetsDialog::_RemoveSnippet()
{
  const QModelIndexList selected = m_snippets->selectionModel()->selectedIndexes();
  if (!selected.isEmpty())
    m_copy.snippets.removeRows(selected.first().row(), 1);
  // Needed for the same reason as in _RemoveVariable: the button would otherwise keep its old
  // state after the row has gone.
  _SnippetSelectionChanged();
  _UserDataChange();
}

void TVariablesAndSnippetsDialog::_LoadedPreset(TAbstractPreset::EType type, int)
{
  // Only a user preset replaces the table; for other types the edited variables stay. The list is
  // read from m_preset, which the box has filled by then.
  if (type != TAbstractPreset::kUserPreset)
    return;
  m_copy.userVariables.SetVariables(m_preset.variables);
}

void TVariablesAndSnippetsDialog::_UserVariableSelectionChanged()
{
  m_removeVariable->setEnabled(m_userVariablesView->selectionModel()->hasSelection());
}

void TVariablesAndSnippetsDialog::_SnippetSelectionChanged()
{
  m_removeSnippet->setEnabled(m_snippets->selectionModel()->hasSelection());
}

// Returns false only when saving fails. The lists are tidied in local copies first, so the store
// is locked just for the assignments.
bool TVariablesAndSnippetsDialog::CommitData()
{
  (void)TDialog::CommitData();
  QList<TTextVariable> variables = m_copy.userVariables.Variables();
  variables.erase(std::remove_if(variables.begin(), variables.end(),
                                 [](const TTextVariable& v) {
                                   // Drops rows left completely blank, such as one added and never
                                   // filled in. A row with only a name, a code or a value is kept.
                                   return v.code.isEmpty() && v.name.isEmpty() && v.value.isEmpty();
                                 }),
                  variables.end());
  // Stable, so variables that compare as equal keep the order they had in the table.
  std::stable_sort(variables.begin(), variables.end(), [](const TTextVariable& a, const TTextVariable& b) {
    return CompareTextVariables(a, b) < 0;
  });
  // Snippets are trimmed, blank ones dropped and the rest sorted regardless of case: "  beta ", "
  // ", "Alpha" becomes "Alpha", "beta". Duplicates are kept.
  QStringList snippets;
  for (const QString& snippet : m_copy.snippets.stringList())
    if (!snippet.trimmed().isEmpty())
      snippets.append(snippet.trimmed());
  std::sort(snippets.begin(), snippets.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

  TVariablesAndSnippets& store = GlobalVariablesAndSnippets();
  // Taken before the store is changed, as it is the only way back if saving fails.
  const TVariablesAndSnippets before = store;
  {
    const std::lock_guard lock(GlobalVariablesAndSnippetsLock());
    store.userVariables.SetVariables(variables);
    store.snippets.setStringList(snippets);
  }
  // The dialog takes over the tidied lists too, so it shows what was committed. After a failed
  // save these remain, while the store returns to its former state.
  m_copy.userVariables.SetVariables(variables);
  m_copy.snippets.setStringList(snippets);
  // A store that cannot be saved keeps the dialog open with the edits.
  if (!OkElseShown(SaveVariablesAndSnippets())) {
    // The first lock ended with its block, so it is taken again for writing the old lists back.
    const std::lock_guard lock(GlobalVariablesAndSnippetsLock());
    store = before;
    return false;
  }
  return true;
}

// Blocks until the dialog closes and returns true only if it was accepted; cancelling gives false.
bool ExecVariablesAndSnippetsDialog(QWidget* parent, const QString& commandName)
{
  TVariablesAndSnippetsDialog dialog(parent, false, commandName);
  return RunModalDialog(dialog) == QDialog::Accepted;
}
