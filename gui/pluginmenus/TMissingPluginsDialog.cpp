/*
 * Lets the user pick a replacement for each plug-in a montage misses. The constructor fills in
 * proposals from the remapping history and builds one table row per missing plug-in, with row
 * numbers equal to the indexes of the missing table. Selecting a row shows where the plug-in is
 * used; clicking its right cell opens the montage menu that fits the first use and stores the
 * choice. Accepting asks about rows left open and, if the box is ticked, remembers the
 * replacements in the history.
 */
#include "gui/pluginmenus/TMissingPluginsDialog.h"

#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/plugins/TMontagePluginMenus.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("MontageMissingPlugins", text);
}

// One value for the whole program: the setting below reads and writes it, the check box starts
// from it, and accept() updates it.
bool s_saveAsDefault = true;

// Both functions must use the same tag, or a stored value would not be found again.
const TAutoSetting kMissingPluginsSetting(
    "MissingPlugins", [](TTaggedInputStream& in) { s_saveAsDefault = in.GetValue(true, "saveAsDefault"); },
    [](TTaggedOutputStream& out) { out.SetValue(s_saveAsDefault, "saveAsDefault"); });

// Turns a key into the reference the registry holds now. No engine or an unknown key gives an
// empty reference, which counts as no replacement. Both the history proposals and the menu choice
// go through here.
TPluginRef RegisteredRef(const QByteArray& key)
{
  TAudioEngine* engine = GetAudioEngine();
  TPluginInfo entry;
  if (engine && engine->GetRegistry().Lookup(key, entry))
    return entry.Ref;
  return {};
}

// The montage's own plug-in menu of the chain, at the position.
QVariant ChooseFromMontageMenu(EPluginContext chain, const QPoint& position)
{
  TMontagePluginMenus& menus = MontagePluginMenus();
  // Any context other than track or output gets the clip menu. An invalid value means there was no
  // menu or nothing was chosen, and the caller then keeps the replacement as it is.
  QMenu* menu = chain == EPluginContext::kMontageTrack    ? menus.ShowTrackMenu(position)
                : chain == EPluginContext::kMontageOutput ? menus.ShowOutputMenu(position)
                                                          : menus.ShowClipMenu(position);
  if (!menu)
    return {};
  QAction* chosen = RunPopupMenu(*menu, position);
  return chosen ? chosen->data() : QVariant();
}

const char kBr[] = "<br>";

} // namespace

// Returns a reference, so a caller can change the flag as well as read it.
bool& MissingPluginsSaveAsDefault()
{
  return s_saveAsDefault;
}

TMissingPluginsDialog::TMissingPluginsDialog(QWidget* parent, const QString& montageFileName,
                                             TMissingPluginTable& missing, const TMissingPluginUses& uses)
    : TDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint),
      m_missing(missing), m_uses(uses), m_chooser(&ChooseFromMontageMenu)
{
  setObjectName(QStringLiteral("MontageMissingPlugins"));
  resize(436, 482);
  setSizeGripEnabled(true);
  setWindowTitle(Tr("Missing plug-ins in %1").arg(montageFileName));
  auto* layout = new QVBoxLayout(this);

  m_label =
      new QLabel(Tr("<b>Missing Plug-ins</b><p>\nClick in the right column to select a replacement"), this);
  m_label->setObjectName(QStringLiteral("label_2"));
  layout->addWidget(m_label);

  m_table = new QTableWidget(int(missing.size()), 2, this);
  m_table->setObjectName(QStringLiteral("m_table"));
  m_table->setHorizontalHeaderLabels({Tr("Original"), Tr("Replacement")});
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setDropIndicatorShown(false);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setWordWrap(false);
  m_table->setMinimumHeight(100);
  m_table->setWhatsThis(
      Tr("Click in the cells on the right side to select a replacement for each missing plug-in "
         "listed on the left side."));
  m_label->setBuddy(m_table);
  layout->addWidget(m_table);

  m_pluginInfo = new QTextBrowser(this);
  m_pluginInfo->setObjectName(QStringLiteral("m_pluginInfo"));
  m_pluginInfo->setMaximumHeight(80);
  m_pluginInfo->setWhatsThis(Tr("Displays details about the selected missing plug-in."));
  layout->addWidget(m_pluginInfo);

  m_saveAsDefault = new QCheckBox(Tr("Save Replacements as Default"), this);
  m_saveAsDefault->setObjectName(QStringLiteral("m_saveAsDefault"));
  m_saveAsDefault->setWhatsThis(Tr(
      "If this option is activated, the replacements are saved and will be proposed as default next time."));
  m_saveAsDefault->setChecked(s_saveAsDefault);
  layout->addWidget(m_saveAsDefault);

  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Abort | QDialogButtonBox::Help,
                                     Qt::Horizontal, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  layout->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &TMissingPluginsDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  MontagePluginMenus().EnsureCreated();

  QHeaderView* header = m_table->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setStretchLastSection(true);
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->minimumSectionSize());

  // The history is read from storage only while the one in memory is empty, so entries remembered
  // earlier in this session are not overwritten.
  if (PluginRemappingHistory::History().isEmpty())
    PluginRemappingHistory::Load();
  // Must come before the rows are filled, as ShowReplacement() copies the proposals into the
  // cells. The lookup function lets a proposal be checked against the plug-ins registered now.
  MissingPlugins::ProposeFromHistory(m_missing, PluginRemappingHistory::History(), &RegisteredRef);
  // Row and table index must stay equal, because the other methods use the row to index the
  // missing table; the widget must therefore not be sorted. The key kept in the left cell is what
  // _ItemClicked() reads, and the right cell must exist before ShowReplacement() writes to it.
  for (int row = 0; row < m_missing.size(); ++row) {
    auto* original = new QTableWidgetItem(m_missing[row].missing.GetName());
    original->setData(Qt::UserRole, m_missing[row].missing.GetKey());
    m_table->setItem(row, 0, original);
    m_table->setItem(row, 1, new QTableWidgetItem);
    ShowReplacement(row);
  }

  if (!m_missing.isEmpty()) {
    // The first row is selected before the signals are connected, so the direct call at the end is
    // what fills the details for it. With an empty table that call clears them.
    m_table->selectRow(0);
    m_table->setCurrentCell(0, 1);
  }
  m_table->setFocus();
  connect(m_table, &QTableWidget::cellClicked, this, &TMissingPluginsDialog::_ItemClicked);
  connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TMissingPluginsDialog::_OnUpdatedSelectionModel);
  _OnUpdatedSelectionModel();
}

// Copies one replacement from the table into its cell. The cell is only a display: the table entry
// is what counts, so it has to be changed first.
void TMissingPluginsDialog::ShowReplacement(int row)
{
  const TPluginRef& replacement = m_missing[row].replacement;
  QTableWidgetItem* item = m_table->item(row, 1);
  item->setText(replacement.IsEmpty() ? QString() : replacement.GetName());
  item->setData(Qt::UserRole, replacement.GetKey());
}

void TMissingPluginsDialog::_OnUpdatedSelectionModel()
{
  // Single selection of whole rows gives one index at most, so the first one is the selected
  // plug-in.
  const QModelIndexList rows = m_table->selectionModel()->selectedRows();
  if (rows.isEmpty()) {
    m_pluginInfo->clear();
    return;
  }
  const TPluginRef& plugin = m_missing[rows.first().row()].missing;
  const QList<TMissingPluginUse> uses = MissingPlugins::UsesOf(m_uses, plugin.GetKey());
  // Every type other than the version 3 one is shown as 2.
  QString html = Tr("Type: QBX-%1").arg(plugin.GetType() == kPluginTypeQbx3 ? 3 : 2) + kBr;
  // Only exactly one use has its own wording; none at all reads "Used 0 times:".
  html += (uses.size() == 1 ? Tr("Used once:") : Tr("Used %1 times:").arg(uses.size())) + kBr;
  for (const TMissingPluginUse& use : uses) {
    // Track and clip names are free text inside HTML, so they are escaped: a track called "A<B"
    // would otherwise be taken for the start of a tag. The output has no name to show.
    if (use.owner == EPluginContext::kMontageOutput)
      html += Tr("Used by Montage Output");
    else if (use.owner == EPluginContext::kMontageTrack)
      html += Tr("Used by track: \"%1\"").arg(use.ownerName.toHtmlEscaped());
    else
      html += Tr("Used by clip: \"%1\"").arg(use.ownerName.toHtmlEscaped());
    html += kBr;
  }
  m_pluginInfo->setHtml(html);
}

void TMissingPluginsDialog::_ItemClicked(int row, int column)
{
  // Only the replacement column reacts. The row check protects the table access below.
  if (column != 1 || row < 0 || row >= m_missing.size())
    return;
  const QByteArray key = m_table->item(row, 0)->data(Qt::UserRole).toByteArray();
  // One plug-in can be used in several places, but only one menu can open. The first use with a
  // montage context decides: listed for a track and then a clip, it opens the track menu. Without
  // such a use the clip menu is taken.
  EPluginContext chain = EPluginContext::kMontageClip;
  for (const TMissingPluginUse& use : MissingPlugins::UsesOf(m_uses, key)) {
    if (use.owner == EPluginContext::kMontageClip || use.owner == EPluginContext::kMontageTrack ||
        use.owner == EPluginContext::kMontageOutput) {
      chain = use.owner;
      break;
    }
  }
  // Goes through the stored function rather than calling the montage menus directly, so the menu
  // can be exchanged without touching this method.
  const QVariant chosen = m_chooser(chain, QCursor::pos());
  if (!chosen.isValid() || chosen.isNull())
    return;
  const QByteArray data = chosen.toByteArray();
  // The entry for removal has a fixed text as its data and becomes a marker, so it differs from a
  // row nobody has answered. Other data is taken as a registry key; one that is not registered
  // gives an empty reference and clears the cell.
  m_missing[row].replacement =
      data == QByteArrayLiteral("RemovePlugin") ? MissingPlugins::RemoveMarker() : RegisteredRef(data);
  ShowReplacement(row);
}

void TMissingPluginsDialog::accept()
{
  // The question appears only if a row is still open. Declining returns without calling the base
  // class, which keeps the dialog and its choices on screen.
  if (!MissingPlugins::AllReplaced(m_missing) &&
      !OkCancel(Tr("Some plug-ins have not been replaced. Continue anyway?")))
    return;
  // Stored only on acceptance, so leaving with Abort keeps the earlier setting.
  s_saveAsDefault = m_saveAsDefault->isChecked();
  // The conditions run in order: with the box off the history is not touched, and the file is
  // written only if RememberReplacements() answers true.
  if (s_saveAsDefault && MissingPlugins::RememberReplacements(m_missing, PluginRemappingHistory::History()))
    (void)PluginRemappingHistory::Save(); // a history that cannot be written is only not remembered
  TDialog::accept();
}

// Clicks write into the caller's table while the dialog is open, and the constructor has already
// added proposals. After a false answer the table may therefore differ from what was passed in,
// and the caller should not use it as a result.
bool RunMissingPluginsDialog(QWidget* parent, const QString& montageFileName, TMissingPluginTable& missing,
                             const TMissingPluginUses& uses)
{
  TMissingPluginsDialog dialog(parent, montageFileName, missing, uses);
  return RunModalDialog(dialog) == QDialog::Accepted;
}
