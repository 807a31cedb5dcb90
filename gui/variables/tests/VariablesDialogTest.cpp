// The variables dialog: which tab each command opens, what acceptance keeps
// of the edits (and cancelling does not), the read-only automatic table,
// the user-variable presets.
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/variables/TVariablesAndSnippets.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/variables/TTextVariableConfig.h"
#include "gui/variables/TVariablesAndSnippetsDialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QListView>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Fills the global store before each test builds its dialog, because the dialog works on a copy of
// it. The store starts with one variable and one snippet, so a count of 1 in the tests below means
// that the store is untouched.
class VariablesDialog : public ::testing::Test
{
protected:
  void SetUp() override
  {
    GlobalVariablesAndSnippets().userVariables.SetVariables({UserVariable("%Artist%", "Artist", "The Band")});
    GlobalVariablesAndSnippets().snippets.setStringList({"Live"});
  }
  // The store is global to the process; without this reset the edits one test accepts would reach
  // the next.
  void TearDown() override { GlobalVariablesAndSnippets() = TVariablesAndSnippets(); }

  // Finds a child by its object name, so the dialog's widgets must keep the names the tests use. A
  // missing child is reported by name and null is returned.
  template <class T> static T* Child(QWidget* dialog, const char* name)
  {
    T* child = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(child) << name;
    return child;
  }
};

} // namespace

TEST_F(VariablesDialog, EachCommandOpensItsTabAndEmbeddedHasNoButtons)
{
  // The last case is a command the dialog does not know: it opens the first tab, as the empty
  // command does below.
  const std::pair<const char*, int> cases[] = {{"ActEditCustomVariables", 0},
                                               {"ActEditAutoVariables", 1},
                                               {"ActEditTextSnippets", 2},
                                               {"ActSomethingElse", 0}};
  for (const auto& [command, tab] : cases) {
    TVariablesAndSnippetsDialog dialog(nullptr, false, command);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), tab) << command;
    EXPECT_EQ(dialog.windowTitle(), "Variables");
  }
  TVariablesAndSnippetsDialog embedded(nullptr, true, QString());
  // The dialog must be shown first: isVisible() is false for every child of a hidden dialog, and
  // the check of the button box would then prove nothing.
  embedded.show();
  EXPECT_EQ(embedded.Tabs()->currentIndex(), 0);
  EXPECT_FALSE(Child<QDialogButtonBox>(&embedded, "m_buttonBox")->isVisible());
}

TEST_F(VariablesDialog, AcceptingKeepsWhatWasTypedWithoutEmptiesAndSorted)
{
  TVariablesAndSnippetsDialog dialog(nullptr, false, QString());
  auto* add = Child<QToolButton>(&dialog, "m_addVariable");
  add->click(); // left empty: no trace
  add->click();
  // The working copy is handed out as const; the cast lets the test write into the model in place
  // of a table editor.
  TUserVariablesModel& model = const_cast<TUserVariablesModel&>(dialog.WorkingCopy().userVariables);
  // Row 0 is one of the two added rows, not %Artist%: the checks after acceptance find both codes.
  // The text "Album" typed here comes back as the code %Album%.
  ASSERT_TRUE(model.setData(model.index(0, 0), "Album", Qt::EditRole));
  ASSERT_TRUE(model.setData(model.index(0, 2), "Greatest", Qt::EditRole));
  auto* snippets = const_cast<QStringListModel*>(&dialog.WorkingCopy().snippets);
  // One list tries three rules: "  zebra " loses its spaces, the blank entry is dropped once
  // trimmed, and "Banana" ends between "apple" and "zebra", where a case-sensitive sort would put
  // it first.
  snippets->setStringList({"  zebra ", "   ", "apple", "Banana"});

  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const QList<TTextVariable>& stored = GlobalVariablesAndSnippets().userVariables.Variables();
  // The copy held three variables, %Artist% and the two added ones. The one left empty is dropped,
  // and %Album% sorts before %Artist%.
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored.at(0).code, "%Album%");
  EXPECT_EQ(stored.at(0).value, "Greatest");
  EXPECT_EQ(stored.at(1).code, "%Artist%");
  EXPECT_EQ(GlobalVariablesAndSnippets().snippets.stringList(), QStringList({"apple", "Banana", "zebra"}));

  // Saved at once.
  const QString file = VariablesAndSnippetsFileName();
  ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
  // The file is read into a separate object, so the counts come from the disk and not from the
  // store in memory. They are 2 and 3, those after the clean-up, which shows that the cleaned
  // lists were saved.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, TFileName(file));
  TVariablesAndSnippets read;
  read.RestoreState(in);
  EXPECT_EQ(read.userVariables.Variables().size(), 2);
  EXPECT_EQ(read.snippets.stringList().size(), 3);
}

TEST_F(VariablesDialog, CancellingLeavesTheStoreAsItWas)
{
  // Adding and typing change only the working copy, so after reject() the store must still hold
  // its single %Artist%.
  TVariablesAndSnippetsDialog dialog(nullptr, false, QString());
  Child<QToolButton>(&dialog, "m_addVariable")->click();
  TUserVariablesModel& model = const_cast<TUserVariablesModel&>(dialog.WorkingCopy().userVariables);
  ASSERT_TRUE(model.setData(model.index(0, 0), "Draft", Qt::EditRole));
  dialog.reject();
  ASSERT_EQ(GlobalVariablesAndSnippets().userVariables.Variables().size(), 1);
  EXPECT_EQ(GlobalVariablesAndSnippets().userVariables.Variables().at(0).code, "%Artist%");
}

TEST_F(VariablesDialog, RemoveButtonsFollowTheSelection)
{
  TVariablesAndSnippetsDialog dialog(nullptr, false, QString());
  auto* remove = Child<QToolButton>(&dialog, "m_removeVariable");
  auto* view = Child<QTableView>(&dialog, "m_userVariablesView");
  EXPECT_FALSE(remove->isEnabled());
  // Selecting through the selection model emits the same change signal as a click in the view, and
  // the button's state follows from it.
  view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
  EXPECT_TRUE(remove->isEnabled());
  remove->click();
  EXPECT_TRUE(dialog.WorkingCopy().userVariables.Variables().isEmpty());
  // The removed row takes the selection with it, so the button must go off again without a further
  // click.
  EXPECT_FALSE(remove->isEnabled());

  auto* removeSnippet = Child<QToolButton>(&dialog, "m_removeSnippet");
  auto* list = Child<QListView>(&dialog, "m_snippets");
  EXPECT_FALSE(removeSnippet->isEnabled());
  // The snippets have a button and a selection of their own; the index comes from the working
  // copy's model, which the list must be showing for the selection to count.
  list->selectionModel()->select(dialog.WorkingCopy().snippets.index(0), QItemSelectionModel::Select);
  EXPECT_TRUE(removeSnippet->isEnabled());
  // The store has not seen any of it.
  EXPECT_EQ(GlobalVariablesAndSnippets().userVariables.Variables().size(), 1);
}

TEST_F(VariablesDialog, TheAutomaticTableShowsCurrentValuesAndTakesNoEdits)
{
  TVariablesAndSnippetsDialog dialog(nullptr, false, "ActEditAutoVariables");
  auto* view = Child<QTableView>(&dialog, "m_autoVariablesView");
  QAbstractItemModel* model = view->model();
  // Pins the number of automatic variables: whoever adds or removes one has to change it here.
  ASSERT_EQ(model->rowCount(), 99);
  EXPECT_EQ(view->selectionMode(), QAbstractItemView::NoSelection);
  // Column 2 holds the code and column 3 the value. Keyed by code, the checks below do not depend
  // on the order of the rows.
  QMap<QString, QString> values;
  for (int row = 0; row < model->rowCount(); ++row) {
    values.insert(model->index(row, 2).data().toString(), model->index(row, 3).data().toString());
    EXPECT_FALSE(model->flags(model->index(row, 3)) & Qt::ItemIsEditable);
  }
  // No document open: the default pattern and the moment of opening.
  EXPECT_EQ(values.value("@SampleRate@"), "44100");
  EXPECT_EQ(values.value("@ThisYear@"), QString::number(QDate::currentDate().year()));
  // A random value cannot be foreseen, so only its length is checked.
  EXPECT_EQ(values.value("@Random4@").size(), 4);
}

TEST_F(VariablesDialog, APresetReplacesTheUserVariablesOnlyInTheDialog)
{
  TTextVariableConfig preset;
  // Two variables, neither of them %Artist%, so a replaced list can be told from one that was
  // merely added to.
  preset.variables = {UserVariable("%Label%", "Label", "Indie"), UserVariable("%Year%", "Year", "2001")};
  preset.SetTitle("Label set");
  ASSERT_TRUE(preset.SaveWithName(preset.UserFolder() + "Label set.dat"));

  TVariablesAndSnippetsDialog dialog(nullptr, false, QString());
  auto* box = Child<TPresetBox>(&dialog, "m_presetBox");
  ASSERT_TRUE(box->LoadPresetAndSignal(preset.UserFolder() + "Label set.dat"));
  // Equality with the preset's list shows that %Artist% is gone from the copy, while the store
  // keeps its one variable until accept() brings it to two.
  EXPECT_EQ(dialog.WorkingCopy().userVariables.Variables(), preset.variables);
  EXPECT_EQ(GlobalVariablesAndSnippets().userVariables.Variables().size(), 1);
  dialog.accept();
  EXPECT_EQ(GlobalVariablesAndSnippets().userVariables.Variables().size(), 2);

  // The preset's own stored form reads back the same list.
  TTextVariableConfig back;
  ASSERT_TRUE(back.Load(preset.UserFolder() + "Label set.dat"));
  EXPECT_EQ(back.variables, preset.variables);
  EXPECT_FALSE(back.IsDifferent(preset));
  // Changing a single value from 2001 to 2002 must be enough for the two presets to count as
  // different.
  back.variables[1].value = "2002";
  EXPECT_TRUE(back.IsDifferent(preset));
}
