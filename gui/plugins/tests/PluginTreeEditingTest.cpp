/*
 * Checks category and shortcut editing in the plug-in tree from the edited cell down to the stored
 * settings. A test registers plug-ins with Add(), builds the tree between BeginRebuild() and
 * EndRebuild(), edits through the model or the editing functions, then reads the result back from
 * the settings or shortcut store. Dialogs block their caller, so the code that answers one is
 * queued on a zero timer before the call that opens it. Settings are keyed by plug-in key and
 * process-wide, so the tests rely on the fixture to empty them.
 */
#include "gui/plugins/PluginTreeEditing.h"
#include "engine/plugins/organize/PluginTreeBuilder.h"
#include "engine/plugins/organize/TPluginTreeModel.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/plugins/tests/PluginsFixture.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/plugins/FindReplace.h"
#include "gui/plugins/PluginShortcuts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

using PluginTreeEditingTest = PluginsTest;

// D is switched off before the tree is built. Its category has to stay empty although the loop
// below treats it like the others, while A, B, C and E all take the new one.
TEST_F(PluginTreeEditingTest, ACategoryGoesToEverySelectedRowThatIsInAMenu)
{
  QList<TPluginRef> plugins;
  for (const char* name : {"A", "B", "C", "D", "E"})
    plugins << Add(name);
  TPluginUserSettings off;
  off.enabled = false;
  SetPluginUserSettings(plugins[3].GetKey(), off);
  TPluginTreeModel model;
  model.BeginRebuild();
  TPluginMenuOptions options;
  options.sortMode = 0;
  BuildPluginTree(model.Root(), EPluginContext::kAny, options);
  model.EndRebuild();
  QTreeView view;
  view.setModel(model.Proxy());
  // The edit of a single cell reaches the other selected rows through this hook, which is where
  // the view's selection comes in. The lambda holds model and view by reference, so it is usable
  // only while both live.
  model.applyToSelection = [&](int column, const QString& text) {
    ApplyCategoryToSelection(model, &view, column, text);
  };
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::ExtendedSelection);
  QModelIndex first;
  for (const TPluginRef& plugin : plugins) {
    // The view shows the proxy, so a source index has to be mapped before its selection model can
    // use it.
    const QModelIndex row = model.Proxy()->mapFromSource(model.IndexOf(model.Root().FindByPlugin(plugin)));
    // Select without Clear adds to what is already selected; Rows widens the one index to its
    // whole row.
    view.selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!first.isValid())
      first = row.sibling(row.row(), TPluginTreeModel::kColumnCategory);
  }
  // Only A's cell is written here. That B, C and E change as well shows that the hook ran.
  ASSERT_TRUE(model.Proxy()->setData(first, "Mine", Qt::EditRole));
  for (int i = 0; i < plugins.size(); ++i)
    EXPECT_EQ(GetPluginUserSettings(plugins[i].GetKey()).category, i == 3 ? "" : "Mine") << i;
  // This text is a command, not a name: it empties the category instead of being stored.
  ApplyCategoryToSelection(model, &view, TPluginTreeModel::kColumnCategory, "__delete__");
  EXPECT_TRUE(GetPluginUserSettings(plugins[0].GetKey()).category.isEmpty());
  EXPECT_FALSE(model.IsApplying());
}

// The search text is replaced wherever it stands inside a category, not only when it is the whole
// name: "Gated Reverb" becomes "Gated Space". "Delay" does not contain it and stays.
TEST_F(PluginTreeEditingTest, RenamingReplacesEveryOccurrence)
{
  const struct
  {
    const char* key;
    const char* category;
    const char* renamed;
  } rows[] = {
      {"a", "Reverb|Plate", "Space|Plate"}, {"b", "Gated Reverb", "Gated Space"}, {"c", "Delay", "Delay"}};
  for (const auto& row : rows) {
    TPluginUserSettings settings;
    settings.category = row.category;
    SetPluginUserSettings(row.key, settings);
  }
  // A replacement that is blank after trimming, or equal to the search text, changes nothing and
  // reports no keys. The third call therefore still finds both "Reverb" entries.
  EXPECT_TRUE(RenameCustomCategories("Reverb", "  ", Qt::CaseSensitive).isEmpty());
  EXPECT_TRUE(RenameCustomCategories("Reverb", "Reverb", Qt::CaseSensitive).isEmpty());
  // The result lists the keys that changed, here a and b. The blanks around the new name are
  // dropped before it is inserted.
  EXPECT_EQ(RenameCustomCategories("Reverb", " Space ", Qt::CaseSensitive).size(), 2);
  for (const auto& row : rows)
    EXPECT_EQ(PluginUserSettingsTable().value(row.key).category, row.renamed) << row.key;
}

// " Space " and "Space" count as one name after trimming, and "Gone" is left out because its key
// belongs to no registered plug-in. "alpha" comes before "Space", so the order ignores case; by
// character code the capital S would come first.
TEST_F(PluginTreeEditingTest, CategoriesInUseAreRegisteredTrimmedAndOnce)
{
  const TPluginRef a = Add("A"), b = Add("B");
  TPluginUserSettings settings;
  settings.category = " Space ";
  SetPluginUserSettings(a.GetKey(), settings);
  settings.category = "Space";
  SetPluginUserSettings(b.GetKey(), settings);
  settings.category = "Gone";
  SetPluginUserSettings("[not registered/7]", settings);
  settings.category = "alpha";
  SetPluginUserSettings(Add("C").GetKey(), settings);
  EXPECT_EQ(GetCategoryNamesInUse(), (QStringList{"alpha", "Space"}));
}

TEST_F(PluginTreeEditingTest, SortingByVendorRefusesCategoryEditing)
{
  const TPluginRef a = Add("A");
  TPluginTreeModel model;
  model.BeginRebuild();
  BuildPluginTree(model.Root(), EPluginContext::kAny, TPluginMenuOptions());
  model.EndRebuild();
  const QModelIndex cell = model.IndexOf(model.Root().FindByPlugin(a), TPluginTreeModel::kColumnCategory);
  // The script has to be in place before the click, so that it receives the message instead of a
  // real box waiting for a user.
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kExclam, "you need to select a <b>sort mode</b>");
  ClickOnCustomCategory(model, nullptr, 2, cell);
  // No step left means that the expected message was really shown.
  EXPECT_EQ(messages->PendingSteps(), 0);
  // Other columns and group rows do nothing.
  ClickOnCustomCategory(model, nullptr, 2, cell.sibling(cell.row(), 4));
  ClickOnCustomCategory(model, nullptr, 2, model.IndexOf(model.Root().Child(0), 5));
  EXPECT_EQ(messages->Shown().size(), 1);
}

// Runs the shortcut editor that opens next: types the keys (none to remove
// the binding), then answers it.
void AnswerTheShortcutEditor(const QKeySequence& keys, bool accept, QString* title = nullptr)
{
  // The timer fires inside the dialog's own event loop, once the dialog is the active modal
  // widget. The arguments are captured by value because this function has returned by then;
  // whatever title points to must still exist.
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog && dialog->objectName() == "TShortcutEditor");
    if (title)
      *title = dialog->windowTitle();
    auto* edit = dialog->findChild<QKeySequenceEdit*>("m_shortcut");
    ASSERT_TRUE(edit);
    if (keys.isEmpty())
      dialog->findChild<QPushButton*>("m_removeShortcut")->click();
    else
      edit->setKeySequence(keys);
    accept ? dialog->accept() : dialog->reject();
  });
}

// Follows one binding through its life: set, kept on cancel, found by a second registry, removed.
// After each step the store is compared, and where it matters the command or the cell too.
TEST_F(PluginTreeEditingTest, AShortcutBindsTheCommandThatPlacesThePluginInTheMasterSection)
{
  const TPluginRef glow = Add("Glow");
  // The fixture's Reset() does not touch the shortcut store, so the test starts by emptying Glow's
  // binding itself.
  ASSERT_TRUE(SaveShortcuts(glow.GetKey(), {}));
  TPluginTreeModel model;
  model.BeginRebuild();
  BuildPluginTree(model.Root(), EPluginContext::kAny, TPluginMenuOptions());
  model.EndRebuild();
  // The cell asks for its text through this hook, so it follows the store without the tree being
  // rebuilt.
  model.shortcutText = [](const QByteArray& key) { return PluginShortcutsText(key); };
  TActionRegistry registry(QStringLiteral("MasterSectionRegistry"), 0);
  QObject receiver;
  SetPluginCommandHost([&] { return TPluginCommandHost{&registry, &receiver}; });
  const QModelIndex cell = model.IndexOf(model.Root().FindByPlugin(glow), TPluginTreeModel::kColumnShortcut);

  EXPECT_FALSE(EditPluginShortcut(model, nullptr, model.IndexOf(model.Root().Child(0), 4)))
      << "a group row has no shortcut";

  QString title;
  AnswerTheShortcutEditor(QKeySequence("Ctrl+Alt+G"), true, &title);
  EXPECT_TRUE(EditPluginShortcut(model, nullptr, cell));
  EXPECT_EQ(title, "Glow") << "the editor is titled with the plug-in's name";
  EXPECT_EQ(ReadPluginShortcuts(glow.GetKey()), QList<QKeySequence>{QKeySequence("Ctrl+Alt+G")});
  EXPECT_EQ(cell.data().toString(), QKeySequence("Ctrl+Alt+G").toString(QKeySequence::NativeText));
  // The command's name is a fixed prefix followed by the plug-in's key.
  TAction* command = registry.Find("ActMsInsertPlugin>" + glow.GetKey());
  ASSERT_TRUE(command);
  EXPECT_EQ(command->shortcut(), QKeySequence("Ctrl+Alt+G"));
  EXPECT_EQ(command->text(), "Glow");

  // Cancel keeps the binding; a new registry (the next start) finds it.
  AnswerTheShortcutEditor(QKeySequence("Ctrl+Alt+H"), false);
  // True although the dialog was cancelled: the result says that the row could be edited, not that
  // the binding changed.
  EXPECT_TRUE(EditPluginShortcut(model, nullptr, cell));
  EXPECT_EQ(ReadPluginShortcuts(glow.GetKey()), QList<QKeySequence>{QKeySequence("Ctrl+Alt+G")});
  TActionRegistry nextStart(QStringLiteral("MasterSectionRegistry"), 0);
  // One command is made, since Glow has the only stored binding.
  EXPECT_EQ(RegisterStoredPluginCommands(nextStart), 1);
  ASSERT_TRUE(nextStart.Find("ActMsInsertPlugin>" + glow.GetKey()));
  EXPECT_EQ(nextStart.Find("ActMsInsertPlugin>" + glow.GetKey())->shortcut(), QKeySequence("Ctrl+Alt+G"));

  // Removing the binding empties the store and the command's keys.
  AnswerTheShortcutEditor(QKeySequence(), true);
  EXPECT_TRUE(EditPluginShortcut(model, nullptr, cell));
  EXPECT_TRUE(ReadPluginShortcuts(glow.GetKey()).isEmpty());
  EXPECT_TRUE(command->shortcut().isEmpty());
  EXPECT_TRUE(cell.data().toString().isEmpty());
  // The host refers to registry and receiver, which are locals of this test, so it is taken out
  // while they still exist.
  SetPluginCommandHost(nullptr);
}

TEST_F(PluginTreeEditingTest, TheRenameRequestReturnsWhatTheUserTypedAndTheCaseChoice)
{
  TFindReplace request;
  request.title = "Rename Category";
  request.find = "Reverb";
  QString shownTitle, shownFind;
  // Capturing by reference works here because FindReplace() returns only after the dialog closes,
  // with these locals still in scope.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog && dialog->objectName() == "TFindReplace");
    shownTitle = dialog->windowTitle();
    shownFind = dialog->findChild<QLineEdit*>("m_find")->text();
    dialog->findChild<QLineEdit*>("m_replace")->setText("  Space ");
    dialog->findChild<QCheckBox*>("m_matchCase")->setChecked(false);
    dialog->adjustSize();
    // Saving an image does not create missing folders.
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR) + "/plugin-rename-category.png"));
    dialog->accept();
  });
  ASSERT_TRUE(FindReplace(nullptr, request));
  EXPECT_EQ(shownTitle, "Rename Category");
  EXPECT_EQ(shownFind, "Reverb");
  EXPECT_EQ(request.replace, "  Space ") << "the rename trims it, not the request";
  EXPECT_EQ(request.caseSensitivity, Qt::CaseInsensitive);

  TPluginUserSettings settings;
  settings.category = "gated reverb";
  SetPluginUserSettings("[x/7]", settings);
  // "Reverb" finds "gated reverb" only because the case choice from the dialog is passed on. The
  // untouched part keeps its spelling, giving "gated Space".
  EXPECT_EQ(RenameCustomCategories(request.find, request.replace, request.caseSensitivity),
            QList<QByteArray>{"[x/7]"});
  EXPECT_EQ(GetPluginUserSettings("[x/7]").category, "gated Space");

  QTimer::singleShot(0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
  EXPECT_FALSE(FindReplace(nullptr, request)) << "cancel";
}

} // namespace
