#include "framework/appkit/TMessageBox.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/formatdialogs/tests/FormatDialogTestSupport.h"
#include "model/file/EAudioFileType.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Stores a format preset among the user's (or the factory's) presets;
// answers its file.
QString StorePreset(const QString& title, int type, bool factory = false)
{
  TAudioFileFormatConfig preset;
  preset.ResetToType(type);
  preset.RefreshFormatInfo();
  // Folder and title are joined without a separator, so this relies on the folder paths ending in
  // a slash.
  const QString file = (factory ? preset.FactoryFolder() : preset.UserFolder()) + title + ".dat";
  QDir().mkpath(QFileInfo(file).path());
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(preset.SaveWithName(file));
  return file;
}

TMultiFormatEntry Entry(const QString& name, bool active = true, const QString& suffix = {})
{
  TMultiFormatEntry entry;
  entry.presetName = name;
  entry.active = active;
  entry.suffix = suffix;
  return entry;
}

// An open dialog together with the data it works on. The order of the members matters: the
// selection is built with a pointer to the preset, and the dialog is built over the selection, so
// they are created in that order and destroyed in reverse.
struct TListDialog
{
  explicit TListDialog(std::initializer_list<TMultiFormatEntry> entries) : selection(&preset, true)
  {
    // The elements of an initializer list are const, so each entry is copied into an object that
    // the selection owns.
    for (const TMultiFormatEntry& entry : entries)
      selection.multi.entries.push_back(std::make_unique<TMultiFormatEntry>(entry));
    // Has to be set before the dialog is built, since the tests expect it to open on the list
    // page.
    selection.useMulti = true;
    dialog = std::make_unique<TAudioFileFormatDialog>(nullptr, selection, nullptr,
                                                      TAudioFileFormatDialog::kNoMatchSource, nullptr);
    // A fixed size and a processed show event give the cells real rectangles, which ClickCell and
    // the menu test need for their coordinates.
    dialog->resize(600, 400);
    dialog->show();
    QApplication::processEvents();
  }
  QTableView* List() { return dialog->m_formatList; }
  // Puts the mouse at a point of the cell and clicks it.
  void ClickCell(const QModelIndex& index, int x)
  {
    // The clicked signal carries only the index, so the mouse position within the cell has to come
    // from the cursor, which is moved first. The signal is emitted directly: no mouse press takes
    // place and no row gets selected by it.
    const QRect cell = List()->visualRect(index);
    QCursor::setPos(List()->viewport()->mapToGlobal(QPoint(cell.left() + x, cell.center().y())));
    QMetaObject::invokeMethod(List(), "clicked", Q_ARG(QModelIndex, index));
  }
  TAudioFileFormatConfig preset;
  TAudioFileFormatSelection selection;
  std::unique_ptr<TAudioFileFormatDialog> dialog;
};

} // namespace

TEST(FormatListPage, TheListPageShowsTheSelectionsListAndSwitchesTheTitle)
{
  TListDialog open({Entry("A.dat"), Entry("B.dat", false)});
  TAudioFileFormatDialog& d = *open.dialog;
  EXPECT_TRUE(d.m_singleMulti->isVisible());
  EXPECT_TRUE(d.m_multiFormat->isChecked());
  EXPECT_EQ(d.m_subDialogs->currentIndex(), 1);
  EXPECT_EQ(d.windowTitle(), "Multi Audio File Format");
  EXPECT_EQ(d.Model().rowCount(), 2);
  // Nothing is selected in a newly opened list, so there is nothing to remove.
  EXPECT_FALSE(d.m_remove->isEnabled());
  d.m_singleFormat->setChecked(true);
  EXPECT_EQ(d.m_subDialogs->currentIndex(), 0);
  EXPECT_EQ(d.windowTitle(), "Audio File Format");
  EXPECT_FALSE(d.IsMultiFormatMode());
}

TEST(FormatListPage, ClicksOnTheCheckBoxOrAnotherColumnOpenNoMenu)
{
  TListDialog open({Entry("A.dat")});
  TScriptedModalRunner runner;
  // In column 0 the offset decides: 5 pixels from the left is on the check box, 40 pixels is on
  // the name. The second click has the offset of the name but is in column 1, so only the third
  // one opens a menu.
  open.ClickCell(open.dialog->Model().index(0, 0), 5);
  open.ClickCell(open.dialog->Model().index(0, 1), 40);
  EXPECT_TRUE(runner.menus.isEmpty());
  open.ClickCell(open.dialog->Model().index(0, 0), 40);
  ASSERT_EQ(runner.menus.size(), 1);
  EXPECT_TRUE(runner.menus[0].contains("Edit..."));
  EXPECT_TRUE(runner.menus[0].contains("Remove"));
  // Creating a preset is offered in the menu below the rows, not in the menu of a row.
  EXPECT_FALSE(runner.menus[0].contains("Create Preset..."));
}

TEST(FormatListPage, TheMenuBelowTheRowsAddsUserAndFactoryPresets)
{
  StorePreset("ListUser", kFileTypeAiff);
  const QString factoryFile = StorePreset("ListFactory", kFileTypeWave, true);
  TListDialog open({Entry("A.dat")});
  TAudioFileFormatDialog& d = *open.dialog;
  TScriptedModalRunner runner;
  // The answer is the text of the menu entry to choose; an entry in a submenu is written as a path
  // with slashes.
  runner.onMenu = [](const QStringList&) { return QStringLiteral("ListUser"); };
  // Two pixels above the lower edge of the viewport. With a single row in a dialog 400 pixels
  // high, that point lies below the rows.
  const QPoint below(20, open.List()->viewport()->height() - 2);
  QMetaObject::invokeMethod(open.List(), "customContextMenuRequested", Q_ARG(QPoint, below));
  ASSERT_EQ(runner.menus.size(), 1);
  EXPECT_TRUE(runner.menus[0].contains("Create Preset..."));
  EXPECT_TRUE(runner.menus[0].contains("Factory Presets/ListFactory"));
  ASSERT_EQ(d.Model().rowCount(), 2);
  EXPECT_EQ(d.Model().entries[1]->presetName, "ListUser.dat");
  EXPECT_TRUE(d.m_remove->isEnabled()) << "the new row is selected";

  runner.onMenu = [](const QStringList&) { return QStringLiteral("Factory Presets/ListFactory"); };
  d.m_add->click();
  ASSERT_EQ(d.Model().rowCount(), 3);
  // A user preset is stored by its bare file name, while a factory preset gets the "%factory%/"
  // prefix that tells the two folders apart.
  EXPECT_EQ(d.Model().entries[2]->presetName, "%factory%/ListFactory.dat");
  // The button must not stay pressed once its menu has closed.
  EXPECT_FALSE(d.m_add->isDown());

  d.m_remove->click();
  EXPECT_EQ(d.Model().rowCount(), 2);
  // Without this the preset would stay in the factory folder and appear in the menus of later
  // tests.
  QFile::remove(factoryFile);
}

TEST(FormatListPage, NestedDialogsEditAndCreateThePresetFilesOfTheList)
{
  StorePreset("Nested", kFileTypeWave);
  TListDialog open({Entry("Nested.dat"), Entry("Missing.dat")});
  TAudioFileFormatDialog& d = *open.dialog;
  TScriptedModalRunner runner;
  int nestedOptions = 0;
  bool hasSave = false;
  // Runs while the nested dialog is open, so its options and buttons have to be read here and kept
  // in locals for the checks afterwards. The cast is unchecked and relies on the format dialog
  // being the only kind opened in this test.
  runner.onDialog = [&](QDialog& dialog) {
    auto& nested = static_cast<TAudioFileFormatDialog&>(dialog);
    nestedOptions = nested.Options();
    QPushButton* save = nested.m_buttonBox->button(QDialogButtonBox::Save);
    hasSave = save && !nested.m_buttonBox->button(QDialogButtonBox::Ok);
    // Replaces the prompt for a preset name, so that Save stores the nested preset as "Created"
    // without asking.
    nested.m_presetBox->SetNameRequest([] { return QStringLiteral("Created"); });
    if (save)
      save->click();
  };
  // A row whose preset cannot be loaded cannot be edited.
  QMetaObject::invokeMethod(open.List(), "doubleClicked", Q_ARG(QModelIndex, d.Model().index(1, 0)));
  // "Missing.dat" was never stored, so the double click ends before a dialog is opened.
  EXPECT_EQ(runner.dialogs, 0);

  QMetaObject::invokeMethod(open.List(), "doubleClicked", Q_ARG(QModelIndex, d.Model().index(0, 0)));
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(nestedOptions, TAudioFileFormatDialog::kNoMatchSource | TAudioFileFormatDialog::kPresetEditing);
  EXPECT_TRUE(hasSave);
  // The row follows the name chosen in the nested dialog: "Nested.dat" has become "Created.dat".
  EXPECT_EQ(d.Model().entries[0]->presetName, "Created.dat");
  EXPECT_TRUE(d.PresetSaved() == false) << "the nested dialog saved its own preset";

  // Created from the menu; a cancelled nested dialog adds nothing.
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Create Preset..."); };
  runner.onDialog = [](QDialog& dialog) { dialog.reject(); };
  d.m_add->click();
  // Still the two rows from the start, because the rejected dialog left no preset to add.
  EXPECT_EQ(d.Model().rowCount(), 2);
}

TEST(FormatListPage, OkWithoutActiveFormatsAsksAndStaysOpen)
{
  TListDialog open({Entry("A.dat", false), Entry("B.dat", false)});
  TAudioFileFormatDialog& d = *open.dialog;
  TScopedScriptedMessages script;
  // The answer No changes nothing: the dialog stays open and in multi format mode.
  script->Expect(EMessageKind::kYesNo, "There is no active format in the list", kMessageNo);
  d.accept();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.IsMultiFormatMode());
  // The answer Yes switches to the single format page but does not close the dialog. It takes a
  // third accept, now in single format mode, to close it and to write useMulti = false back to the
  // selection.
  script->Expect(EMessageKind::kYesNo, "There is no active format in the list", kMessageYes);
  d.accept();
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.IsMultiFormatMode());
  EXPECT_EQ(d.m_subDialogs->currentIndex(), 0);
  d.accept();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(open.selection.useMulti);
  EXPECT_TRUE(script->Unexpected().isEmpty());
}

TEST(FormatListPage, SameOutputNamesKeepTheDialogOpenUntilASuffixSetsThemApart)
{
  StorePreset("TwinA", kFileTypeWave);
  StorePreset("TwinB", kFileTypeWave);
  TListDialog open({Entry("TwinA.dat"), Entry("TwinB.dat")});
  TAudioFileFormatDialog& d = *open.dialog;
  TScopedScriptedMessages script;
  // Both presets are wave files and neither entry has a suffix, so the two outputs would get the
  // same name.
  script->Expect(EMessageKind::kStop, "same name at the same location");
  d.accept();
  EXPECT_TRUE(d.isVisible());
  // The selection keeps what was copied while the dialog stays open.
  EXPECT_TRUE(open.selection.useMulti);
  EXPECT_EQ(open.selection.multi.entries.size(), 2u);
  // Column 2 holds the suffix. With "_b" on the second entry the names differ, and the next accept
  // closes the dialog.
  ASSERT_TRUE(d.Model().setData(d.Model().index(1, 2), "_b", Qt::EditRole));
  d.accept();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(open.selection.multi.entries[1]->suffix, "_b");
  EXPECT_TRUE(script->Unexpected().isEmpty());
}

TEST(FormatListPage, ACancelledLoadLeavesRemoveEnabledOnlyForASelectedRow)
{
  TListDialog open({Entry("A.dat"), Entry("B.dat")});
  TAudioFileFormatDialog& d = *open.dialog;
  // The stored list differs from the open one in its row count (one instead of two) and in its
  // multicore setting, so a load that really happened can be told from a refused one.
  const QString file = TMultiAudioFileFormatConfig().UserFolder() + "Loaded.dat";
  TMultiAudioFileFormatConfig stored;
  stored.entries.push_back(std::make_unique<TMultiFormatEntry>(Entry("Only.dat")));
  stored.multicoreRendering = false;
  ASSERT_TRUE(stored.SaveWithName(file));

  open.List()->selectionModel()->select(d.Model().index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_TRUE(d.m_remove->isEnabled());
  // A refused load ends the reset, which drops the selection, and Remove follows it.
  QObject::connect(d.m_presetBoxEx, &TPresetBox::SignalAboutToLoadPreset,
                   [](TAbstractPreset::EType, int, const QString&, bool* cancel) { *cancel = true; });
  EXPECT_FALSE(d.m_presetBoxEx->LoadPresetAndSignal(file));
  // The reset has to be ended on the refused path too, or the model would stay in the middle of
  // it.
  EXPECT_FALSE(d.Model().IsResetting());
  EXPECT_EQ(d.Model().rowCount(), 2);
  EXPECT_TRUE(open.List()->selectionModel()->selectedRows().isEmpty());
  EXPECT_FALSE(d.m_remove->isEnabled());

  // Null for receiver and slot removes every connection of this signal, the dialog's own as well
  // as the refusing lambda.
  QObject::disconnect(d.m_presetBoxEx, &TPresetBox::SignalAboutToLoadPreset, nullptr, nullptr);
  // Puts back the dialog's own handler, called by name. The cancel flag is not passed on, so this
  // load goes ahead.
  QObject::connect(d.m_presetBoxEx, &TPresetBox::SignalAboutToLoadPreset, &d,
                   [&d] { QMetaObject::invokeMethod(&d, "_AboutToLoadPreset"); });
  ASSERT_TRUE(d.m_presetBoxEx->LoadPresetAndSignal(file));
  EXPECT_FALSE(d.Model().IsResetting());
  EXPECT_EQ(d.Model().rowCount(), 1);
  EXPECT_FALSE(d.m_remove->isEnabled());
  EXPECT_FALSE(d.m_multicoreRendering->isChecked());
}
