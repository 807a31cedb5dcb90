#include "gui/plugins/PluginTreeEditing.h"
#include "engine/plugins/organize/PluginTreeBuilder.h"
#include "engine/plugins/organize/TPluginTreeModel.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/plugins/tests/PluginsFixture.h"

#include <QTreeView>

namespace {

using PluginTreeEditingTest = PluginsTest;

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
  model.applyToSelection = [&](int column, const QString& text) {
    ApplyCategoryToSelection(model, &view, column, text);
  };
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::ExtendedSelection);
  QModelIndex first;
  for (const TPluginRef& plugin : plugins) {
    const QModelIndex row = model.Proxy()->mapFromSource(model.IndexOf(model.Root().FindByPlugin(plugin)));
    view.selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!first.isValid())
      first = row.sibling(row.row(), TPluginTreeModel::kColumnCategory);
  }
  ASSERT_TRUE(model.Proxy()->setData(first, "Mine", Qt::EditRole));
  for (int i = 0; i < plugins.size(); ++i)
    EXPECT_EQ(GetPluginUserSettings(plugins[i].GetKey()).category, i == 3 ? "" : "Mine") << i;
  ApplyCategoryToSelection(model, &view, TPluginTreeModel::kColumnCategory, "__delete__");
  EXPECT_TRUE(GetPluginUserSettings(plugins[0].GetKey()).category.isEmpty());
  EXPECT_FALSE(model.IsApplying());
}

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
  EXPECT_TRUE(RenameCustomCategories("Reverb", "  ", Qt::CaseSensitive).isEmpty());
  EXPECT_TRUE(RenameCustomCategories("Reverb", "Reverb", Qt::CaseSensitive).isEmpty());
  EXPECT_EQ(RenameCustomCategories("Reverb", " Space ", Qt::CaseSensitive).size(), 2);
  for (const auto& row : rows)
    EXPECT_EQ(PluginUserSettingsTable().value(row.key).category, row.renamed) << row.key;
}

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
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kExclam, "you need to select a <b>sort mode</b>");
  ClickOnCustomCategory(model, nullptr, 2, cell);
  EXPECT_EQ(messages->PendingSteps(), 0);
  // Other columns and group rows do nothing.
  ClickOnCustomCategory(model, nullptr, 2, cell.sibling(cell.row(), 4));
  ClickOnCustomCategory(model, nullptr, 2, model.IndexOf(model.Root().Child(0), 5));
  EXPECT_EQ(messages->Shown().size(), 1);
}

} // namespace
