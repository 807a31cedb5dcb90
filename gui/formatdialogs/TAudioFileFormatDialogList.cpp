// The format-list page of the audio file format dialog: the list of format
// presets written all at once, its menu, the nested dialogs that edit or
// create the presets of the list, and the checks made on OK.
#include "gui/formatdialogs/TAudioFileFormatDialog.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TMenu.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "model/formats/TAudioFileFormatSet.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QMouseEvent>

namespace {
// Menu ids below this base are indexes into the user preset list; ids from it upward are indexes
// into the factory list.
constexpr int kFactoryBase = TAudioFileFormatDialog::kFactoryMenuIdBase;
constexpr int kCheckBoxWidth = 20;
// The two bits combine to 0x81. EditPresetInNestedDialog passes no source pattern, so there is
// nothing for "Match Source File" to refer to.
constexpr int kNestedOptions =
    TAudioFileFormatDialog::kNoMatchSource | TAudioFileFormatDialog::kPresetEditing;
const char* const kMenuItemId = "_zid_MenuItemId";

// Looks the text up in the translation context of TPresetBox, not of this dialog, so a new menu
// string needs its translation there.
QString TrBox(const char* text)
{
  return QCoreApplication::translate("TPresetBox", text);
}

// The preset files of a folder, by their names relative to it, sorted.
QStringList PresetFilesIn(const QString& folder)
{
  QStringList files;
  const QDir dir(folder);
  // Subfolders are not searched, and a folder that doesn't exist gives an empty list.
  for (const QString& file : dir.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
    files.append(file);
  return files;
}

// Each action carries firstId plus its index in files, so the caller must keep the same list, in
// the same order, to turn an id back into a file.
void AddPresetItems(QMenu* menu, const QStringList& files, int firstId)
{
  for (int i = 0; i < files.size(); ++i) {
    // Drops only the last suffix: "My.Mix.dat" is shown as "My.Mix".
    QAction* action = menu->addAction(QFileInfo(files[i]).completeBaseName());
    action->setProperty(kMenuItemId, firstId + i);
  }
}
} // namespace

void TAudioFileFormatDialog::PrepareListPage()
{
  m_formatList->setModel(m_model);
  // Must follow setModel, which gives the view a fresh selection model of its own and would
  // replace this one.
  m_formatList->setSelectionModel(m_selectionModel);
  m_presetBoxEx->InitEx(this, *m_model);
  connect(m_presetBoxEx, &TPresetBox::SignalSavedPreset, this, [this] { m_presetSaved = true; });
  connect(m_presetBoxEx, &TPresetBox::SignalAboutToLoadPreset, this,
          &TAudioFileFormatDialog::_AboutToLoadPreset);
  connect(m_presetBoxEx, &TPresetBox::SignalCancelledLoadPreset, this,
          &TAudioFileFormatDialog::_CancelledLoadPreset);
  connect(m_presetBoxEx, &TPresetBox::SignalLoadedPreset, this, &TAudioFileFormatDialog::_LoadedMultiPreset);
  // Connected to clicked rather than toggled, so setChecked calls from code do not run the check;
  // _LoadedMultiPreset relies on this.
  connect(m_multicoreRendering, &QCheckBox::clicked, this, &TAudioFileFormatDialog::_CheckMultiFormatConfig);
  connect(m_model, &QAbstractItemModel::dataChanged, this, &TAudioFileFormatDialog::_CheckMultiFormatConfig);
  connect(m_formatList, &QAbstractItemView::clicked, this, &TAudioFileFormatDialog::_CellClicked);
  connect(m_formatList, &QAbstractItemView::doubleClicked, this, &TAudioFileFormatDialog::_CellDoubleClicked);
  connect(m_formatList, &QWidget::customContextMenuRequested, this, &TAudioFileFormatDialog::_ListClicked);
  connect(m_selectionModel, &QItemSelectionModel::selectionChanged, this,
          &TAudioFileFormatDialog::_SelectedAudioFileFormatPreset);
}

void TAudioFileFormatDialog::_MultiFormat(bool multi)
{
  m_subDialogs->setCurrentIndex(multi ? 1 : 0);
  setWindowTitle(multi ? QCoreApplication::translate("TAudioFileFormatDialog", "Multi Audio File Format")
                       : QCoreApplication::translate("TAudioFileFormatDialog", "Audio File Format"));
  m_multiMode = multi;
}

QString TAudioFileFormatDialog::RunFormatListMenu(const QPoint& at, const QModelIndex& index)
{
  // A default preset, used only to ask for the factory and user folders.
  const TAudioFileFormatConfig kinds;
  TMenu menu(this);
  QAction* edit = nullptr;
  QAction* create = nullptr;
  QAction* remove = nullptr;
  // An invalid index means no row was hit, so the menu offers to create a preset; a row gets Edit
  // and Remove instead.
  if (!index.isValid()) {
    create = menu.addAction(QIcon(QStringLiteral(":/icons/new 16.png")), TrBox("Create Preset..."));
  } else {
    edit = menu.addAction(QIcon(QStringLiteral(":/icons/settings 16.png")), TrBox("Edit..."));
    remove = menu.addAction(QIcon(QStringLiteral(":/icons/minus 16.png")), TrBox("Remove"));
  }
  menu.AddSeparator();
  QStringList factoryFiles;
  if (QDir(kinds.FactoryFolder()).exists()) {
    factoryFiles = PresetFilesIn(kinds.FactoryFolder());
    QMenu* factory =
        menu.addMenu(QIcon(QStringLiteral(":/icons/preset_factory 16.png")), TrBox("Factory Presets"));
    AddPresetItems(factory, factoryFiles, kFactoryBase);
  }
  const QStringList userFiles = PresetFilesIn(kinds.UserFolder());
  AddPresetItems(&menu, userFiles, 0);

  QAction* chosen = RunPopupMenu(menu, at);
  if (!chosen)
    return QString();
  // chosen is not null here, so actions that were not added, and are still null, cannot match.
  if (chosen == edit)
    return EditRowPreset(index.row());
  if (chosen == create)
    return CreatePreset();
  if (chosen == remove) {
    // Works on the selection, not on index: nothing is removed unless exactly one row is selected.
    // The empty answer keeps callers from writing a name into the list afterwards.
    _RemoveFormat();
    return QString();
  }
  // An action without the id property leaves ok false. Without this test its value of 0 would pass
  // for the first user preset.
  bool ok = false;
  const int id = chosen->property(kMenuItemId).toInt(&ok);
  if (!ok)
    return QString();
  if (id < kFactoryBase && id >= 0 && id < userFiles.size())
    return userFiles[id];
  // For example, id 100002 gives factoryFiles[2]. The token prefix tells the factory preset from a
  // user preset with the same file name.
  if (id >= kFactoryBase && id - kFactoryBase < factoryFiles.size())
    return TAbstractPreset::kFactoryToken + QLatin1Char('/') + factoryFiles[id - kFactoryBase];
  return QString();
}

// Runs a second dialog of this class on the preset, through a selection that points at it. Answers
// the preset's relative name, which may differ from before if it was saved under another one, or
// nothing if the dialog was not accepted.
QString TAudioFileFormatDialog::EditPresetInNestedDialog(TAudioFileFormatConfig& preset)
{
  TAudioFileFormatSelection selection(&preset, false);
  TAudioFileFormatDialog nested(this, selection, nullptr, kNestedOptions, m_contextData);
  // The nested dialog is accepted only after its Save stored the preset.
  if (RunModalDialog(nested) != QDialog::Accepted)
    return QString();
  return preset.GetRelativeFileName();
}

QString TAudioFileFormatDialog::EditRowPreset(int row)
{
  if (row < 0 || row >= int(m_model->entries.size()))
    return QString();
  TAudioFileFormatConfig preset;
  const QString file =
      TMultiAudioFileFormatConfig::AbsolutePresetFileName(m_model->entries[size_t(row)]->presetName);
  // A name that resolves to no file, or a preset that fails to load, ends as a cancelled edit
  // does: the caller gets an empty name and leaves the row alone.
  if (file.isEmpty() || !preset.Load(file))
    return QString();
  return EditPresetInNestedDialog(preset);
}

QString TAudioFileFormatDialog::CreatePreset()
{
  TAudioFileFormatConfig preset;
  return EditPresetInNestedDialog(preset);
}

void TAudioFileFormatDialog::_AddFormat()
{
  _AddFormatAt(m_add->mapToGlobal(QPoint(10, m_add->height() + 10)));
}

void TAudioFileFormatDialog::_AddFormatAt(const QPoint& at)
{
  const QString file = RunFormatListMenu(at, QModelIndex());
  // The button must not stay pressed after the menu.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // sendEvent delivers before it returns, so the event can live on the stack.
  QCoreApplication::sendEvent(m_add, &release);
  if (!file.isEmpty())
    AddPresetRow(file);
}

void TAudioFileFormatDialog::AddPresetRow(const QString& presetName)
{
  TMultiFormatEntry entry;
  entry.presetName = presetName;
  const QModelIndex added = m_model->AddEntry(entry);
  if (added.isValid()) {
    m_formatList->setFocus();
    SelectRow(added);
  }
}

void TAudioFileFormatDialog::SelectRow(const QModelIndex& index)
{
  // Clearing first makes the select call report a change even if the row was already selected, and
  // that signal enables the Remove button.
  m_selectionModel->clearSelection();
  m_selectionModel->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  m_selectionModel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void TAudioFileFormatDialog::_CellClicked(const QModelIndex& index)
{
  if (!index.isValid()) {
    m_selectionModel->clearSelection();
  } else {
    if (index.column() != 0)
      return;
    const QRect cell = m_formatList->visualRect(index);
    // The clicked signal carries no position, so the cursor is read. In a cell spanning x 0 to
    // 199, a click at 12 is left to the check box and one at 20 or beyond opens the menu.
    const QPoint mouse = m_formatList->viewport()->mapFromGlobal(QCursor::pos());
    // The first pixels hold the row's active check box, which the model toggles.
    if (!cell.adjusted(kCheckBoxWidth, 0, 0, 0).contains(mouse))
      return;
  }
  const QString file = RunFormatListMenu(QCursor::pos(), index);
  if (file.isEmpty())
    return;
  if (index.isValid())
    m_model->setData(index, file, Qt::EditRole);
  else
    AddPresetRow(file);
}

void TAudioFileFormatDialog::_CellDoubleClicked(const QModelIndex& index)
{
  if (!index.isValid() || index.column() != 0)
    return;
  const QString file = EditRowPreset(index.row());
  if (!file.isEmpty())
    m_model->setData(index, file, Qt::EditRole);
}

void TAudioFileFormatDialog::_ListClicked(const QPoint& at)
{
  _CellClicked(m_formatList->indexAt(at));
}

void TAudioFileFormatDialog::_RemoveFormat()
{
  // Holds only rows selected across their full width, which SelectRow ensures with the Rows flag.
  const QModelIndexList selected = m_selectionModel->selectedRows();
  if (selected.size() != 1)
    return;
  const QModelIndex next = m_model->RemoveEntry(selected.first().row());
  if (next.isValid())
    SelectRow(next);
}

void TAudioFileFormatDialog::_SelectedAudioFileFormatPreset(const QItemSelection& selected,
                                                            const QItemSelection&)
{
  m_remove->setEnabled(!selected.indexes().isEmpty());
}

void TAudioFileFormatDialog::_AboutToLoadPreset()
{
  // Opens a model reset that stays open while the preset loads. _CancelledLoadPreset closes it,
  // directly or through _LoadedMultiPreset, so each begin needs one of these two outcomes.
  m_model->BeginResetModel();
}

void TAudioFileFormatDialog::_CancelledLoadPreset(TAbstractPreset::EType, int)
{
  m_model->EndResetModel();
  // A model reset clears the selection without emitting selectionChanged, so the Remove button is
  // brought up to date by hand.
  const QModelIndexList rows = m_selectionModel->selectedRows();
  m_remove->setEnabled(rows.size() == 1 && rows.first().isValid() &&
                       rows.first().row() < m_model->rowCount());
}

void TAudioFileFormatDialog::_LoadedMultiPreset(TAbstractPreset::EType type, int context)
{
  // Loading ends the reset the same way as cancelling, and this must come before the new values
  // are shown.
  _CancelledLoadPreset(type, context);
  m_multicoreRendering->setChecked(m_model->multicoreRendering);
}

void TAudioFileFormatDialog::_CheckMultiFormatConfig()
{
  // The controls are stored first so that the preset box judges its title by the current values.
  SaveData();
  m_presetBoxEx->UpdateTitleHL();
}

bool TAudioFileFormatDialog::ChecksPassOnOk()
{
  // Reads the caller's selection, so edits to the list must have reached m_selection.multi before
  // this call.
  TAudioFileFormatSet set(m_selection.multi);
  if (set.GetActiveFormatCount() == 0) {
    if (YesNo(QCoreApplication::translate("TAudioFileFormatDialog",
                                          "There is no active format in the list. Multiformat mode will be "
                                          "disabled.")))
      m_singleFormat->setChecked(true); // leaves multi-format mode
    // False even when the user agrees to leave multi-format mode, so this OK does not pass.
    return false;
  }
  return ShowIfFailed(set.CheckUniqueOutputNames());
}
