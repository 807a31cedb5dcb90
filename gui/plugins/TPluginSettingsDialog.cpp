/*
 * Runs the plug-in settings, either as a dialog of its own or as a page embedded in the
 * preferences. Menu options are edited in a working copy, m_menuOptions, which CommitData
 * publishes. Category edits in the tree go straight into the shared user settings table, so a
 * snapshot is taken at the start and put back when the dialog ends without being accepted. The
 * remaining fields are filled from the shared settings and read back on commit. Listeners are told
 * through one signal when the menu organisation has changed.
 */
#include "gui/plugins/TPluginSettingsDialog.h"

#include "engine/plugins/organize/PluginScanFiles.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/PluginTreeBuilder.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "engine/plugins/organize/TPluginTreeModel.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/plugins/PluginShortcuts.h"
#include "gui/plugins/PluginTreeEditing.h"
#include "gui/plugins/TIgnoredPluginsDialog.h"
#include "gui/preferences/TDialogAdapter.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QMenu>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("PluginSettings", text);
}

const TPluginRegistry* Registry()
{
  TAudioEngine* engine = GetAudioEngine();
  return engine ? &engine->GetRegistry() : nullptr;
}

int CountOfType(int type)
{
  const TPluginRegistry* registry = Registry();
  return registry ? registry->CountOfType(type) : 0;
}

QByteArray ReadIgnoreList()
{
  QFile file(GetPluginIgnoreListFile(true));
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  QList<QByteArray> lines;
  while (!file.atEnd()) {
    // Both kinds of line ending are stripped and the lines joined by a plain newline, as the text
    // field returns them. The file "a\r\nb\r\n" becomes "a\nb", so CommitData sees a difference
    // only when the user has edited the text.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
      line.chop(1);
    lines << line;
  }
  return lines.join('\n');
}

void AnnounceOrganization()
{
  // The montage plug-in menus, among others, are marked dirty by this signal and read the shared
  // options when next shown. New values must therefore be in place by the time of the showing.
  emit TAppSignals::Instance().SignalUpdatedPluginOrganization();
}

} // namespace

TPluginSettingsDialog::TPluginSettingsDialog(QWidget* parent, int page, bool embedded)
    : TDialog(parent, embedded ? Qt::Widget
                               : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint),
      m_userSettingsSnapshot(PluginUserSettingsTable()), m_embedded(embedded)
{
  // Gives the snapshot data of its own, apart from the table that the tree edits in place.
  m_userSettingsSnapshot.detach();
  m_ui.setupUi(this);
  SetLabelsWhatsThis();
  if (embedded) {
    // An embedded page is closed by its host, so it shows neither buttons nor a size grip.
    m_ui.m_buttonBox->hide();
    setSizeGripEnabled(false);
  } else {
    SetCommonButtonIcons();
  }
  connect(m_ui.m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui.m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
  m_ui.m_filterPlugins->setPlaceholderText(Tr("Search"));
  // From here on the slots change this copy only; the shared options stay as they are until
  // CommitData.
  m_menuOptions = PluginMenuOptions();
  m_menuOptions.RebuildCategoryMap();
  FillGeneralTab();
  m_ignoreListText = ReadIgnoreList();
  m_ui.m_ignoreList->setPlainText(QString::fromUtf8(m_ignoreListText));

  // The tree.
  m_treeModel = new TPluginTreeModel(this);
  m_treeModel->revealFile = [](const QString&) { return false; };
  // The model hands a finished edit to this hook so that one typed category reaches every selected
  // cell of the column.
  m_treeModel->applyToSelection = [this](int column, const QString& text) {
    ApplyCategoryToSelection(*m_treeModel, m_ui.m_tree, column, text);
  };
  m_treeModel->shortcutText = [](const QByteArray& key) { return PluginShortcutsText(key); };
  m_treeModel->editShortcut = [this](const QModelIndex& index) {
    return EditPluginShortcut(*m_treeModel, this, index);
  };
  // The tree is built from the working options, so this must come after they have been loaded and
  // their category map rebuilt.
  _ResetTree();
  m_ui.m_tree->setModel(m_treeModel->Proxy());
  // Must follow setModel: the view installs a selection model of its own there, and it accepts
  // only one that works on its current model.
  m_ui.m_tree->setSelectionModel(new QItemSelectionModel(m_treeModel->Proxy(), m_ui.m_tree));
  // Neither clicks nor keys open a cell by themselves. Editing starts through
  // ClickOnCustomCategory, which calls edit() explicitly and is not bound by the triggers.
  m_ui.m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_ui.m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(m_ui.m_tree, &QTreeView::clicked, this, &TPluginSettingsDialog::_ClickOnCustomCategory);
  // A double click on a Shortcut or File cell runs the cell's action.
  connect(m_ui.m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& viewIndex) {
    const QModelIndex index = m_treeModel->Proxy()->mapToSource(viewIndex);
    // The role answers true on cells that have an action, and writing the same role runs that
    // action. Other cells ignore the double click here.
    if (index.data(TPluginTreeModel::kClickActionRole).toBool())
      m_treeModel->setData(index, true, TPluginTreeModel::kClickActionRole);
  });
  connect(m_ui.m_filterPlugins, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Escaping makes the typed text match literally, so a "(" or "+" in a plug-in name can be
    // searched for.
    m_treeModel->Proxy()->setFilterRegularExpression(
        QRegularExpression(QRegularExpression::escape(text), QRegularExpression::CaseInsensitiveOption));
    if (!text.isEmpty())
      m_ui.m_tree->expandAll();
  });
  connect(m_ui.m_expandAll, &QToolButton::clicked, m_ui.m_tree, &QTreeView::expandAll);
  connect(m_ui.m_collapseAll, &QToolButton::clicked, m_ui.m_tree, &QTreeView::collapseAll);
  connect(m_ui.m_onlyShowNew, &QCheckBox::toggled, m_ui.toolButton_2, &QWidget::setEnabled);
  // toggled fires for every change of state, clicked only for the user's own, so the filter is not
  // run when code sets the box.
  connect(m_ui.m_onlyShowNew, &QCheckBox::clicked, this, &TPluginSettingsDialog::_OnlyShowNewPlugins);
  connect(m_ui.toolButton_2, &QToolButton::clicked, this, &TPluginSettingsDialog::_ClearNew);
  connect(m_ui.toolButton, &QToolButton::clicked, this, &TPluginSettingsDialog::_QbxPathInfo);
  connect(m_ui.m_resetTreeButton, &QPushButton::clicked, this, &TPluginSettingsDialog::_ResetTree);
  connect(m_ui.m_detectAgain, &QPushButton::clicked, this, &TPluginSettingsDialog::_ForceRescan);
  connect(m_ui.m_ignoredPlugins, &QPushButton::clicked, this, &TPluginSettingsDialog::_DisplayIgnoredPlugins);
  connect(m_ui.m_hyperLink, &QPushButton::clicked, this, &TPluginSettingsDialog::_PluginStats);

  // The sort combo: a stored mode other than the first runs its check once.
  {
    // The first item added moves the current index from -1 to 0, which would emit a change; the
    // blocker keeps that from going out.
    const QSignalBlocker blocker(m_ui.m_subMenuSorting);
    m_ui.m_subMenuSorting->addItem(Tr("Sort by Category"), 0);
    m_ui.m_subMenuSorting->addItem(Tr("Sort by Category, Then Vendor"), 1);
    m_ui.m_subMenuSorting->addItem(Tr("Sort by Vendor"), 2);
    m_ui.m_subMenuSorting->addItem(Tr("Sort by Vendor, Then Category"), 3);
  }
  connect(m_ui.m_subMenuSorting, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TPluginSettingsDialog::_SortMode);
  // Connected before the index is set, so a stored mode of 2 moves the box from 0 to 2 and runs
  // _SortMode. An unknown mode gives -1 and leaves the box on its first entry.
  const int sortIndex = m_ui.m_subMenuSorting->findData(m_menuOptions.sortMode);
  if (sortIndex >= 0)
    m_ui.m_subMenuSorting->setCurrentIndex(sortIndex);

  FillCategoryTable();
  connect(m_ui.m_categoryMap, &QTableWidget::itemChanged, this, &TPluginSettingsDialog::_CategoryMapChanged);
  connect(m_ui.m_categoryMap, &QTableWidget::itemClicked, this,
          &TPluginSettingsDialog::_ClickOnVendorCategory);

  // The controls get their values before their signals are connected, so filling them does not run
  // the slots.
  m_ui.m_numRecentPlugins->setValue(m_menuOptions.recentSize);
  m_ui.m_compressHierarchy->setChecked(m_menuOptions.compressHierarchy);
  m_ui.m_compressHierarchyThreshold->setValue(m_menuOptions.compressionThreshold);
  m_ui.m_lruPerContext->setChecked(m_menuOptions.recentPerContext);
  m_ui.m_useRecentMenu->setChecked(m_menuOptions.useRecentSubmenu);
  m_ui.m_autoSubMenus->setChecked(m_menuOptions.prefixSubmenus);
  m_ui.m_autoSubMenusThreshold->setValue(m_menuOptions.prefixMinimum);
  m_ui.m_mergeSubMenus->setChecked(m_menuOptions.mergeSingleSubmenus);
  connect(m_ui.m_numRecentPlugins, qOverload<int>(&QSpinBox::valueChanged), this,
          &TPluginSettingsDialog::_LruSize);
  connect(m_ui.m_useRecentMenu, &QGroupBox::toggled, this, &TPluginSettingsDialog::_UseRecentMenu);
  connect(m_ui.m_compressHierarchyThreshold, qOverload<int>(&QSpinBox::valueChanged), this,
          &TPluginSettingsDialog::_CompressionThreshold);
  connect(m_ui.m_autoSubMenusThreshold, qOverload<int>(&QSpinBox::valueChanged), this,
          &TPluginSettingsDialog::_AutoSubMenuThreshold);
  connect(m_ui.m_compressHierarchy, &QGroupBox::clicked, this, &TPluginSettingsDialog::_CompressHiearchy);
  connect(m_ui.m_autoSubMenus, &QGroupBox::clicked, this, &TPluginSettingsDialog::_AutoSubMenus);
  connect(m_ui.m_mergeSubMenus, &QCheckBox::clicked, this, &TPluginSettingsDialog::_MergeSingleMenus);

  if (page == kPageOrganize) {
    m_ui.m_tabs->setCurrentWidget(m_ui.m_organizeTab);
    // The view shows the proxy, so the index of the group must be mapped before it can be
    // expanded.
    if (TPluginItem* favourites = m_treeModel->Root().FindGroupOfKind(EPluginItemKind::kFavourites))
      m_ui.m_tree->expand(m_treeModel->Proxy()->mapFromSource(m_treeModel->IndexOf(favourites)));
  }
}

void TPluginSettingsDialog::FillGeneralTab()
{
  const TPluginSearchSettings& settings = PluginSearchSettings();
  m_ui.m_useSharedQbxFolder->setChecked(settings.useSharedQbxFolder);
  m_ui.m_fasterGraphics->setChecked(settings.fastQbxGraphics);
  m_ui.m_keepUntilExit->setChecked(settings.keepPluginsLoadedUntilExit);
  m_ui.m_ignoredQbxFolder->setText(settings.ignoredFolders64);
  m_ui.m_extraQbxFolder->SetFolder(settings.extraQbxFolder64[0].qString());
  m_ui.m_extraQbxFolder2->SetFolder(settings.extraQbxFolder64[1].qString());
  m_ui.m_extraQbxFolder3->SetFolder(settings.extraQbxFolder64[2].qString());
  // A stored mode without a matching button gives null here and leaves the group as the form
  // defines it.
  if (QAbstractButton* knob = m_ui.m_knobGroup->button(settings.knobMode))
    knob->setChecked(true);
}

void TPluginSettingsDialog::FillCategoryTable()
{
  // Without the blocker each item set would run _CategoryMapChanged on a half-filled table.
  const QSignalBlocker blocker(m_ui.m_categoryMap);
  QTableWidget* table = m_ui.m_categoryMap;
  table->verticalHeader()->setDefaultSectionSize(table->verticalHeader()->minimumSectionSize());
  // The two lists are read as pairs, so the shorter one decides: five originals and four
  // replacements give four rows.
  const int rows = qMin(m_menuOptions.originalCategories.size(), m_menuOptions.modifiedCategories.size());
  table->setRowCount(rows);
  for (int i = 0; i < rows; ++i) {
    auto* original = new QTableWidgetItem(m_menuOptions.originalCategories[i]);
    // The original name is not typed in: it is not editable and gets its text from the menu of
    // _ClickOnVendorCategory.
    original->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    table->setItem(i, 0, original);
    table->setItem(i, 1, new QTableWidgetItem(m_menuOptions.modifiedCategories[i]));
  }
  NormalizeCategoryTable(false);
}

// Brings the table into its resting form, with one unfinished row at the end for a new pair, and
// copies the rows above it into the options. With rows (A,B), (empty), (C,D) the middle one is
// removed, an empty one is added at the end, and the options receive A to B and C to D. With
// markChanged false, a table already in that form leaves the options untouched.
void TPluginSettingsDialog::NormalizeCategoryTable(bool markChanged)
{
  m_tableUpdating = true;
  // Silences the widget's own signals only; the model inside the table still tells the view about
  // rows that come and go.
  const QSignalBlocker blocker(m_ui.m_categoryMap);
  QTableWidget* table = m_ui.m_categoryMap;
  const auto text = [table](int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
  };
  bool changed = markChanged;
  bool entryRow = false;
  for (int row = 0; row < table->rowCount();) {
    const bool hasOriginal = !text(row, 0).isEmpty(), hasModified = !text(row, 1).isEmpty();
    if (hasOriginal && hasModified) {
      ++row;
      continue;
    }
    // An unfinished last row serves as the entry row, even when one of its cells is already
    // filled. It is not stored until both cells have text.
    if (row == table->rowCount() - 1) {
      entryRow = true;
      break;
    }
    if (!hasOriginal && !hasModified) {
      // The following row moves up into this place, so the row number is not advanced.
      table->removeRow(row);
      changed = true;
      continue;
    }
    // A half-filled row above the last one is kept, so the user can still complete it.
    ++row;
  }
  if (entryRow && !changed) {
    m_tableUpdating = false;
    return;
  }
  // Reached when every row is complete or the table is empty, for instance right after the user
  // has filled in the previous entry row.
  if (!entryRow) {
    const int row = table->rowCount();
    table->insertRow(row);
    auto* original = new QTableWidgetItem();
    original->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    table->setItem(row, 0, original);
    table->setItem(row, 1, new QTableWidgetItem());
  }
  m_menuOptions.originalCategories.clear();
  m_menuOptions.modifiedCategories.clear();
  // The loop stops one short of the row count to leave out the entry row.
  for (int row = 0; row + 1 < table->rowCount(); ++row) {
    m_menuOptions.originalCategories << text(row, 0);
    m_menuOptions.modifiedCategories << text(row, 1);
  }
  // The map is derived from the two lists, so it has to be rebuilt whenever they are.
  m_menuOptions.RebuildCategoryMap();
  m_tableUpdating = false;
}

QModelIndex TPluginSettingsDialog::ToSource(const QModelIndex& viewIndex) const
{
  if (viewIndex.model() == m_treeModel->Proxy())
    return m_treeModel->Proxy()->mapToSource(viewIndex);
  return viewIndex;
}

void TPluginSettingsDialog::_DisplayIgnoredPlugins()
{
  const TPluginScanResults results = PluginScanResults();
  if (results.nonPluginFiles.isEmpty()) {
    InfoMessage(Tr("When scanning the QBX folders no plug-in was ignored."));
    return;
  }
  TIgnoredPluginsDialog dialog(this, results.nonPluginFiles, results.retestFiles);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return;
  // The choice is passed on even when it is empty, so deselecting everything is handed over just
  // like any other choice.
  OkElseShown(WritePluginRetestFile(dialog.ChosenFiles()));
}

void TPluginSettingsDialog::ApplyOnlyNew(bool checked)
{
  m_treeModel->Proxy()->SetOnlyNew(checked);
  // Plug-ins left by the filter may sit in closed groups, so the tree is opened. Switching the
  // filter off does not close it again.
  if (checked)
    m_ui.m_tree->expandAll();
}

void TPluginSettingsDialog::_ClearNew()
{
  // True means that the new plug-ins have already been dismissed, so there is nothing left to ask.
  if (ClearNewPluginsFlag()) {
    InfoMessage(Tr("No new plug-in was recently detected."));
    return;
  }
  if (!OkCancel(Tr("Plug-ins that were detected recently are not considered \"new\" any longer.")))
    return;
  ClearNewPluginsFlag() = true;
  // The flag alone does not refresh the view; the filter is applied again with the present state
  // of the box.
  ApplyOnlyNew(m_ui.m_onlyShowNew->isChecked());
}

void TPluginSettingsDialog::_OnlyShowNewPlugins(bool checked)
{
  ApplyOnlyNew(checked);
}

void TPluginSettingsDialog::_QbxPathInfo()
{
  QString text = Tr("On startup, the following folders and subfolders were searched for plug-ins:") + "<p>";
  const QStringList folders = PluginScanResults().searchedFolders;
  for (const QString& folder : folders)
    text += "\"" + folder.toHtmlEscaped() + "\"<br>";
  InfoMessage(text);
}

void TPluginSettingsDialog::_ResetTree()
{
  // The items are replaced between BeginRebuild and EndRebuild. The tree follows the working
  // options, so a newly chosen sort mode shows up with the next reset, before anything is
  // committed. Recent plug-ins are added only when the tree has a group for them and a historian
  // exists.
  m_treeModel->BeginRebuild();
  BuildPluginTree(m_treeModel->Root(), EPluginContext::kAny, m_menuOptions);
  if (TPluginItem* recents = m_treeModel->Root().FindGroupOfKind(EPluginItemKind::kRecents))
    if (TPluginHistorian* historian = GetPluginHistorian())
      AddRecentPluginItems(*historian, *recents, EPluginContext::kAny, m_menuOptions);
  m_treeModel->EndRebuild();
}

void TPluginSettingsDialog::_ForceRescan()
{
  // Only a cache that is gone makes the next start examine every file.
  if (OkElseShown(DeletePluginCacheFile()))
    InfoMessage(Tr("Next time $APP_NAME$ opens, QBX plug-ins will be searched again."));
}

void TPluginSettingsDialog::_SortMode()
{
  const QVariant data = m_ui.m_subMenuSorting->currentData();
  // Without a valid entry the mode falls back to 3.
  m_menuOptions.sortMode = data.isValid() ? data.toInt() : 3;
  // Modes 0 and 2 sort by a single criterion, which makes for long submenus when there are many
  // plug-ins. The two-level modes 1 and 3 need no advice.
  if (m_menuOptions.sortMode != 0 && m_menuOptions.sortMode != 2)
    return;
  const int count = CountOfType(7) + CountOfType(5) + CountOfType(4) + CountOfType(1) + CountOfType(6);
  // 200 plug-ins pass without a word; from 201 on the message appears.
  if (count <= 200)
    return;
  const auto entryText = [this](int mode) {
    // The names are taken from the box itself, so the advice uses the same translated text that
    // the user sees there.
    const int index = m_ui.m_subMenuSorting->findData(mode);
    return index >= 0 ? m_ui.m_subMenuSorting->itemText(index) : QString();
  };
  InfoMessage(Tr("The number of plug-ins is large. You should select \"%1\" or \"%2\"")
                  .arg(entryText(1), entryText(3)),
              TMessageOption("SortPluginWarning"));
}

void TPluginSettingsDialog::_PluginStats()
{
  const int qbx3 = CountOfType(5), qbx2 = CountOfType(7), other = CountOfType(1) + CountOfType(6);
  InfoMessage(Tr("QBX-3 Plug-ins: <b>%1</b><p>").arg(qbx3) + Tr("QBX-2 Plug-ins: <b>%1</b><p>").arg(qbx2) +
              Tr("Other Plug-ins: <b>%1</b><p>").arg(other) +
              Tr("Total: <b>%1</b><p>").arg(qbx3 + qbx2 + other));
}

void TPluginSettingsDialog::_LruSize()
{
  // Like the slots that follow, this touches only the working copy, so cancelling needs no undo
  // for it.
  m_menuOptions.recentSize = m_ui.m_numRecentPlugins->value();
}

void TPluginSettingsDialog::_UseRecentMenu(bool state)
{
  m_menuOptions.useRecentSubmenu = state;
}

void TPluginSettingsDialog::_CompressionThreshold()
{
  m_menuOptions.compressionThreshold = m_ui.m_compressHierarchyThreshold->value();
}

void TPluginSettingsDialog::_AutoSubMenuThreshold()
{
  m_menuOptions.prefixMinimum = m_ui.m_autoSubMenusThreshold->value();
}

void TPluginSettingsDialog::_CompressHiearchy(bool state)
{
  m_menuOptions.compressHierarchy = state;
}

void TPluginSettingsDialog::_AutoSubMenus(bool state)
{
  m_menuOptions.prefixSubmenus = state;
}

void TPluginSettingsDialog::_MergeSingleMenus(bool state)
{
  m_menuOptions.mergeSingleSubmenus = state;
}

void TPluginSettingsDialog::_CategoryMapChanged(QTableWidgetItem*)
{
  // Changes made by the normalising itself are ignored; otherwise it would call itself again from
  // within its own loop.
  if (!m_tableUpdating)
    NormalizeCategoryTable(true);
}

void TPluginSettingsDialog::_ClickOnCustomCategory(const QModelIndex& index)
{
  // The mode shown in the box counts here, not the committed one, so the refusal in
  // ClickOnCustomCategory follows the user's present choice.
  ClickOnCustomCategory(*m_treeModel, m_ui.m_tree, m_ui.m_subMenuSorting->currentData().toInt(), index);
}

void TPluginSettingsDialog::_Shortcut()
{
  EditPluginShortcut(*m_treeModel, this, m_treeModel->Proxy()->mapToSource(m_ui.m_tree->currentIndex()));
}

void TPluginSettingsDialog::_ClickOnVendorCategory(QTableWidgetItem* item)
{
  // Only the column of original names opens the menu; the replacement column is typed into
  // directly.
  if (!item || item->column() != 0)
    return;
  QMenu menu(this);
  // "None" carries an empty text and is a real choice, whereas a dismissed menu gives a null
  // action and changes nothing.
  menu.addAction(QIcon::fromTheme(QStringLiteral("edit-delete")), Tr("None"))->setData(QString());
  menu.addSeparator();
  if (const TPluginRegistry* registry = Registry())
    for (const QString& name : registry->GetCategories())
      menu.addAction(name)->setData(name);
  QAction* chosen = RunPopupMenu(menu, QCursor::pos());
  if (!chosen)
    return;
  const QString text = chosen->data().toString();
  item->setText(text);
  QTableWidgetItem* modified = m_ui.m_categoryMap->item(item->row(), 1);
  if (!text.isEmpty() && modified)
    m_ui.m_categoryMap->editItem(modified);
  else if (modified)
    modified->setText(QString());
}

// Takes the dialog's values over in stages: search settings, then menu options with the
// announcement, then the ignore list, and at last the save. False means that writing the ignore
// list or saving the settings failed.
bool TPluginSettingsDialog::CommitData()
{
  // The base only commits the field that has the focus; the options below decide.
  (void)TDialog::CommitData();
  // This box has no slot of its own, so its state enters the working copy only here.
  m_menuOptions.recentPerContext = m_ui.m_lruPerContext->isChecked();
  m_menuOptions.useRecentSubmenu = m_ui.m_useRecentMenu->isChecked();
  TPluginSearchSettings& settings = PluginSearchSettings();
  settings.useSharedQbxFolder = m_ui.m_useSharedQbxFolder->isChecked();
  settings.fastQbxGraphics = m_ui.m_fasterGraphics->isChecked();
  settings.keepPluginsLoadedUntilExit = m_ui.m_keepUntilExit->isChecked();
  settings.ignoredFolders64 = m_ui.m_ignoredQbxFolder->text();
  settings.extraQbxFolder64[0] = TFileName(m_ui.m_extraQbxFolder->GetFolder());
  settings.extraQbxFolder64[1] = TFileName(m_ui.m_extraQbxFolder2->GetFolder());
  settings.extraQbxFolder64[2] = TFileName(m_ui.m_extraQbxFolder3->GetFolder());
  // checkedId() is -1 when no button is checked; that is stored as 0.
  settings.knobMode = qMax(0, m_ui.m_knobGroup->checkedId());
  // The table is compared as well because the tree has already changed it in place, and the
  // listeners have not heard of that yet.
  if (m_menuOptions != PluginMenuOptions() || PluginUserSettingsTable() != m_userSettingsSnapshot) {
    PluginMenuOptions() = m_menuOptions;
    // The committed table becomes the new reference. A later cancel goes back to this state and
    // not to the one at opening, and a second commit without edits announces nothing.
    m_userSettingsSnapshot = PluginUserSettingsTable();
    AnnounceOrganization();
  }
  const QByteArray ignoreList = m_ui.m_ignoreList->toPlainText().toUtf8();
  if (ignoreList != m_ignoreListText) {
    // A list that cannot be written keeps the dialog open with the text.
    if (!OkElseShown(WritePluginIgnoreList(ignoreList)))
      return false;
    // Moved forward only after a successful write, so a failed one is tried again at the next
    // commit.
    m_ignoreListText = ignoreList;
  }
  return OkElseShown(SavePluginSettings());
}

void TPluginSettingsDialog::RevertUserSettings()
{
  // Without edits there is nothing to put back, and the listeners are spared a needless rebuild.
  if (PluginUserSettingsTable() == m_userSettingsSnapshot)
    return;
  PluginUserSettingsTable() = m_userSettingsSnapshot;
  AnnounceOrganization();
}

void TPluginSettingsDialog::done(int result)
{
  // Accepting, cancelling and closing the window all end in done(), so this one place covers every
  // way out. The table is restored before the base class finishes the dialog.
  if (result != QDialog::Accepted)
    RevertUserSettings();
  TDialog::done(result);
}

void ShowPluginSettingsDialog(QWidget* parent, int page)
{
  TPluginSettingsDialog dialog(parent, page, false);
  RunModalDialog(dialog);
}

TDialogAdapter* CreatePluginSettingsPage(QWidget* parent, int page)
{
  // The page is created without a parent and handed to the adapter. Its buttons are hidden, so the
  // adapter is told to accept it on closing.
  return new TDialogAdapter(parent, new TPluginSettingsDialog(nullptr, page, true),
                            TDialogAdapter::kAcceptOnClose);
}
