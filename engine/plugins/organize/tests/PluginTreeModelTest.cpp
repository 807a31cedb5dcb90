/*
 * Checks the plug-in tree from its items up to what a view sees: grouping, sorting and menu
 * shaping, the cells and their edits, and the filter proxy. BuildPluginTree fills the model's root
 * from the registry and the settings table between BeginRebuild and EndRebuild, and
 * ShapePluginTree rearranges an item tree in place. Edits made through setData go straight into
 * the shared settings table, so the tests read them back there instead of from the model. Names
 * and paths are read through the general Qt model interface, so the same helpers serve the model
 * and its proxy.
 */
#include "engine/plugins/organize/PluginTreeBuilder.h"
#include "engine/plugins/organize/TPluginTreeModel.h"
#include "engine/plugins/organize/tests/OrganizeFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

using TPluginTreeModelTest = TOrganizeFixture;

// Reads one level, in row order, so a comparison checks sorting as well as content. An invalid
// parent stands for the top level.
QStringList ChildNames(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
  QStringList names;
  for (int row = 0; row < model.rowCount(parent); ++row)
    names << model.index(row, 0, parent).data().toString();
  return names;
}

// Walks down by display name and gives the first match at each level. Children hang below column
// 0, so the wanted column is applied to the last step alone. A missing name yields an invalid
// index, which the tests also use to show absence.
QModelIndex Find(const QAbstractItemModel& model, const QStringList& path, int column = 0)
{
  QModelIndex parent;
  for (int level = 0; level < path.size(); ++level) {
    const QModelIndex found = [&] {
      for (int row = 0; row < model.rowCount(parent); ++row)
        if (model.index(row, 0, parent).data().toString() == path[level])
          return model.index(row, level + 1 == path.size() ? column : 0, parent);
      return QModelIndex();
    }();
    // Going on with an invalid parent would search the top level again and could find a wrong item
    // of the same name.
    if (!found.isValid())
      return QModelIndex();
    parent = found;
  }
  return parent;
}

// Five plug-ins chosen to collide and differ: two of one name in different formats, one with a
// nested category, a built-in without a file and a DirectX one.
class TFilledTree : public TPluginTreeModelTest
{
protected:
  void SetUp() override
  {
    // Has to run first, because Add needs the engine that it creates.
    TPluginTreeModelTest::SetUp();
    // The one plug-in registered as new; the newness filter test counts on that. Its empty uid
    // becomes "Reverb-id", which keeps it apart from the QBX 2 namesake with uid "77".
    m_reverb = Add("Reverb", kPluginTypeQbx3, "Zeltrano", "Space", "", "/opt/qbx/Reverb.qbx3", true);
    m_reverb2 = Add("Reverb", kPluginTypeQbx2, "Zeltrano", "Space", "77", "/opt/qbx/Reverb.qbx");
    m_eq = Add("Eq", kPluginTypeQbx3, "Acme", "Filter|Eq", "", "/opt/qbx/Eq.qbx3");
    m_meter = Add("Meter", kPluginTypeBuiltIn, "Acme", "Tools");
    m_dx = Add("Old Chorus", 4, "Acme", "Modulation");
    TPluginUserSettings favourite;
    favourite.favourite = true;
    SetPluginUserSettings(m_eq.GetKey(), favourite);
  }

  void Fill(TPluginTreeModel& model, int sortMode)
  {
    TPluginMenuOptions options;
    options.sortMode = sortMode;
    // With so few plug-ins, compressing or merging could fold the groups together, and the paths
    // that the tests look up would not exist.
    options.compressHierarchy = false;
    options.mergeSingleSubmenus = false;
    // The builder receives just the root item and cannot tell the model about its changes, so the
    // rebuild has to be bracketed for attached views and testers to follow it.
    model.BeginRebuild();
    BuildPluginTree(model.Root(), EPluginContext::kAny, options);
    model.EndRebuild();
  }

  TPluginRef m_reverb, m_reverb2, m_eq, m_meter, m_dx;
};

TEST_F(TFilledTree, TheTreeIsGroupedAndSortedAsTheSortModeSays)
{
  TPluginTreeModel model;
  // Attached before the first fill, so the rebuilds themselves are watched too. In this mode a
  // broken model rule aborts the run instead of being logged.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  Fill(model, 3); // by vendor, then category
  // The DirectX plug-in gets no vendor group, so its category "Modulation" stands at the top
  // level, after the vendors. "Recently Used" is present although nothing has been used.
  EXPECT_EQ(ChildNames(model), (QStringList{"Recently Used", "Favorites", "Acme", "Zeltrano", "Modulation"}));
  EXPECT_EQ(ChildNames(model, Find(model, {"Favorites"})), QStringList{"Eq"});
  EXPECT_EQ(ChildNames(model, Find(model, {"Acme"})), (QStringList{"Filter", "Tools"}));
  // The bar in "Filter|Eq" splits the category into nested groups, so the plug-in Eq sits in a
  // group of the same name.
  EXPECT_TRUE(Find(model, {"Acme", "Filter", "Eq", "Eq"}).isValid());
  // Of two plug-ins of one name, QBX 3 first.
  const QModelIndex space = Find(model, {"Zeltrano", "Space"});
  ASSERT_EQ(model.rowCount(space), 2);
  EXPECT_EQ(model.ItemOf(model.index(0, 0, space))->GetPlugin().GetType(), kPluginTypeQbx3);

  Fill(model, 0); // by category
  EXPECT_EQ(ChildNames(model),
            (QStringList{"Recently Used", "Favorites", "Filter", "Modulation", "Space", "Tools"}));
  Fill(model, 2); // by vendor: a DirectX plug-in has no vendor group
  // Without a category level either, the DirectX plug-in itself ends up at the top, behind the
  // groups.
  EXPECT_EQ(ChildNames(model), (QStringList{"Recently Used", "Favorites", "Acme", "Zeltrano", "Old Chorus"}));
}

TEST(PluginItem, SortKeysPutGroupsFirstAndPrefixGroupsBeforeTheirNamesakes)
{
  TPluginItem root(nullptr, QString(), TPluginRef(), QIcon(), EPluginItemKind::kRoot);
  // Children are added in an order unlike the expected one, so the result is the work of SortTree.
  root.AddChild("filter", TPluginRef::Create("filter", 6), QIcon(), EPluginItemKind::kPlugin);
  root.AddChild("Filter", TPluginRef(), QIcon(), EPluginItemKind::kPrefix);
  root.AddChild("Zed", TPluginRef(), QIcon(), EPluginItemKind::kSpecialGroup);
  root.AddChild("Bee", TPluginRef(), QIcon(), EPluginItemKind::kCategory);
  root.AddChild("Ant", TPluginRef(), QIcon(), EPluginItemKind::kVendor);
  root.AddChild("Favorites", TPluginRef(), QIcon(), EPluginItemKind::kFavourites);
  root.AddChild("Recently Used", TPluginRef(), QIcon(), EPluginItemKind::kRecents);
  root.SortTree();
  QStringList order;
  // The kind's number is appended to tell namesakes apart: "Filter5" is the prefix group and
  // "filter8" the plug-in.
  for (int i = 0; i < root.ChildCount(); ++i)
    order << root.Child(i)->GetName() + QString::number(int(root.Child(i)->GetKind()));
  EXPECT_EQ(order,
            (QStringList{"Recently Used7", "Favorites6", "Ant3", "Bee4", "Zed2", "Filter5", "filter8"}));
  // An empty sort key compares below any other, which holds "Recently Used" at the top whatever
  // the names of the rest.
  EXPECT_TRUE(root.Child(0)->GetSortKey().isEmpty());

  TPluginItem* plugin = root.Child(6);
  // A plug-in item is not a group, so it does not match even its own kind, whereas the root below
  // does find itself.
  EXPECT_EQ(plugin->FindGroupOfKind(EPluginItemKind::kPlugin), nullptr);
  EXPECT_EQ(root.FindGroupOfKind(EPluginItemKind::kFavourites), root.Child(1));
  EXPECT_EQ(root.FindGroupOfKind(EPluginItemKind::kRoot), &root);
  // The ref is made from "FILTER" and still finds "filter": letter case in the name does not
  // matter here.
  EXPECT_EQ(root.FindByPlugin(TPluginRef::Create("FILTER", 6)), plugin);
  EXPECT_EQ(plugin->IndexInParent(), 6);
  // The root has no parent to be counted in, hence -1.
  EXPECT_EQ(root.IndexInParent(), -1);
}

TEST_F(TFilledTree, ChecksWriteTheSettingsAndRefreshTheWholeRow)
{
  TPluginTreeModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  Fill(model, 0);
  const QModelIndex effect = Find(model, {"Filter", "Eq", "Eq"}, TPluginTreeModel::kColumnEffect);
  ASSERT_TRUE(effect.isValid());
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // This plug-in has neither final nor playback set, so unchecking the effect cell takes it out of
  // its last menu. The other cells of the row then change their look and flags, which is why one
  // signal has to span columns 0 to 6.
  ASSERT_TRUE(model.setData(effect, Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(GetPluginUserSettings(m_eq.GetKey()).enabled);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().column(), 0);
  EXPECT_EQ(changed.at(0).at(1).toModelIndex().column(), 6);

  // In no menu now: the favourite shows unchecked and the later cells are inert.
  const auto cell = [&](int column) { return effect.sibling(effect.row(), column); };
  EXPECT_EQ(cell(3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // The stored flag outlives the unchecked display, so the favourite can return once the plug-in
  // is in a menu again.
  EXPECT_TRUE(GetPluginUserSettings(m_eq.GetKey()).favourite);
  for (int column = 3; column <= 6; ++column)
    EXPECT_EQ(model.flags(cell(column)), Qt::NoItemFlags) << column;
  EXPECT_TRUE(model.flags(cell(1)) & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(model.flags(cell(2)) & Qt::ItemIsUserCheckable);
  // The group still shows it.
  EXPECT_TRUE(Find(model, {"Filter", "Eq", "Eq"}).isValid());

  // Cells 3 to 6 come back to life with this, and the spy is cleared afterwards because this
  // change sends a signal of its own.
  ASSERT_TRUE(model.setData(cell(1), Qt::Checked, Qt::CheckStateRole));
  changed.clear();
  ASSERT_TRUE(model.setData(cell(3), Qt::Unchecked, Qt::CheckStateRole));
  ASSERT_EQ(changed.count(), 1);
  // No other cell depends on the favourite flag, so the refresh is limited to the one cell.
  EXPECT_EQ(changed.at(0).at(0).toModelIndex(), cell(3));
  EXPECT_FALSE(GetPluginUserSettings(m_eq.GetKey()).favourite);
  // Neither the name column nor a group row takes a check, and setData says so by returning false.
  EXPECT_FALSE(model.setData(cell(0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_FALSE(model.setData(Find(model, {"Filter"}, 1), Qt::Checked, Qt::CheckStateRole));

  ASSERT_TRUE(model.setData(cell(5), "Mine|Eq", Qt::EditRole));
  EXPECT_EQ(GetPluginUserSettings(m_eq.GetKey()).category, "Mine|Eq");
  EXPECT_EQ(cell(5).data().toString(), "Mine|Eq");
}

TEST_F(TFilledTree, CellsShowFilesBuiltInsAndGroupFlags)
{
  TPluginTreeModel model;
  Fill(model, 0);
  // Two plug-ins match this path. Find stops at the first, the QBX 3 one, hence the .qbx3 file.
  EXPECT_EQ(Find(model, {"Space", "Reverb"}, 6).data().toString(),
            TFileName("/opt/qbx/Reverb.qbx3").GetAsTitleExThenPath());
  EXPECT_EQ(Find(model, {"Tools", "Meter"}, 6).data().toString(), "Built-in");
  // Neither this plug-in nor the meter was given a file, but only the built-in gets a text in
  // place of one.
  EXPECT_TRUE(Find(model, {"Modulation", "Old Chorus"}, 6).data().toString().isEmpty());
  EXPECT_EQ(model.flags(Find(model, {"Tools"})), Qt::ItemIsEnabled);
  EXPECT_EQ(model.flags(Find(model, {"Tools"}, 3)), Qt::ItemIsEnabled);
  EXPECT_FALSE(Find(model, {"Tools"}, 1).data(Qt::CheckStateRole).isValid());
  EXPECT_EQ(Find(model, {"Tools", "Meter"}, 4).data(TPluginTreeModel::kClickActionRole), true);
  EXPECT_EQ(Find(model, {"Tools", "Meter"}, 5).data(TPluginTreeModel::kSelectionWideRole), true);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Effect");
  EXPECT_FALSE(model.headerData(3, Qt::Horizontal).isValid());

  // A plug-in taken out of the registry shows no file any more.
  const QModelIndex reverb = Find(model, {"Space", "Reverb"}, 6);
  TAudioEngine other;
  // The index stays the same while the lookup now goes to an empty registry, which shows that the
  // cell asks the current engine each time it is read.
  SetAudioEngine(&other);
  EXPECT_TRUE(reverb.data().toString().isEmpty());
  // Put back while the other engine still exists, so the global pointer does not outlive it.
  SetAudioEngine(m_engine.get());
}

TEST_F(TFilledTree, TheProxyFiltersByPluginNameAndNewness)
{
  TPluginTreeModel model;
  Fill(model, 0);
  TPluginProxyModel& proxy = *model.Proxy();
  QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Both Reverbs match, whatever their case. A group stays visible through a matching plug-in
  // below it, so "Favorites", which holds just Eq, disappears along with the empty "Recently
  // Used".
  proxy.setFilterRegularExpression(QRegularExpression("rev", QRegularExpression::CaseInsensitiveOption));
  EXPECT_EQ(ChildNames(proxy), QStringList{"Space"});
  // A text that matches only a group's name hides the group.
  proxy.setFilterRegularExpression(QRegularExpression("Tools"));
  EXPECT_TRUE(ChildNames(proxy).isEmpty());
  // An empty expression matches every name, leaving newness as the one remaining condition.
  proxy.setFilterRegularExpression(QRegularExpression());
  proxy.SetOnlyNew(true);
  EXPECT_TRUE(proxy.IsFiltering());
  EXPECT_EQ(ChildNames(proxy), QStringList{"Space"});
  // Of the two Reverbs in "Space", one was registered as new.
  EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 1);
  ClearNewPluginsFlag() = true;
  // The flag is a plain global that the proxy is not told about, so it has to be made to filter
  // again. With the flag set, no plug-in counts as new and no group remains.
  proxy.invalidate();
  EXPECT_EQ(proxy.rowCount(), 0);
}

// Lists the tree depth first with two spaces per level, so one comparison covers names, order and
// nesting.
QStringList Flat(const TPluginItem& group, const QString& indent = QString())
{
  QStringList lines;
  for (int i = 0; i < group.ChildCount(); ++i) {
    lines << indent + group.Child(i)->GetName();
    lines << Flat(*group.Child(i), indent + "  ");
  }
  return lines;
}

TEST(PluginTreeShape, CompressionMergingAndPrefixesShapeTheMenus)
{
  // Makes a fresh tree for each case, because ShapePluginTree changes the one it is given. The
  // options object, by contrast, carries over, so each step must switch off what the previous one
  // turned on.
  const auto tree = [] {
    auto root =
        std::make_unique<TPluginItem>(nullptr, QString(), TPluginRef(), QIcon(), EPluginItemKind::kRoot);
    TPluginItem* vendor = root->AddChild("Acme", TPluginRef(), QIcon(), EPluginItemKind::kVendor);
    TPluginItem* dynamics = vendor->AddChild("Dynamics", TPluginRef(), QIcon(), EPluginItemKind::kCategory);
    for (const char* name : {"Comp One", "Comp Two", "Gate"})
      dynamics->AddChild(name, TPluginRef::Create(name, 6), QIcon(), EPluginItemKind::kPlugin);
    TPluginItem* single = root->AddChild("Solo", TPluginRef(), QIcon(), EPluginItemKind::kVendor);
    TPluginItem* inner = single->AddChild("Reverb", TPluginRef(), QIcon(), EPluginItemKind::kCategory);
    inner->AddChild("Hall", TPluginRef::Create("Hall", 6), QIcon(), EPluginItemKind::kPlugin);
    return root;
  };
  TPluginMenuOptions options;
  options.compressHierarchy = false;
  options.mergeSingleSubmenus = false;
  options.prefixSubmenus = false;
  // With all three switches off the tree stays as built, and this result serves as the reference
  // for a later case.
  auto plain = tree();
  ShapePluginTree(*plain, options);
  EXPECT_EQ(Flat(*plain), (QStringList{"Acme", "  Dynamics", "    Comp One", "    Comp Two", "    Gate",
                                       "Solo", "  Reverb", "    Hall"}));

  options.prefixSubmenus = true;
  auto prefixed = tree();
  ShapePluginTree(*prefixed, options);
  prefixed->SortTree();
  // "Comp One" and "Comp Two" share their first word, so they move into a group "Comp" and keep
  // just the rest of their names. "Gate" shares nothing and stays put.
  EXPECT_EQ(Flat(*prefixed), (QStringList{"Acme", "  Dynamics", "    Comp", "      One", "      Two",
                                          "    Gate", "Solo", "  Reverb", "    Hall"}));
  // Two names share "Comp", one short of the new minimum of three, so no prefix group is made.
  options.prefixMinimum = 3;
  auto tooFew = tree();
  ShapePluginTree(*tooFew, options);
  EXPECT_EQ(Flat(*tooFew), Flat(*plain));

  // Fewer plug-ins than the threshold: one submenu, names telling whence.
  options.prefixSubmenus = false;
  options.compressHierarchy = true;
  // Acme holds three plug-ins and Solo one, both below 10, so each loses its category level and
  // the category moves into the names.
  options.compressionThreshold = 10;
  auto compressed = tree();
  ShapePluginTree(*compressed, options);
  EXPECT_EQ(Flat(*compressed), (QStringList{"Acme", "  Dynamics: Comp One", "  Dynamics: Comp Two",
                                            "  Dynamics: Gate", "Solo", "  Reverb: Hall"}));
  EXPECT_TRUE(compressed->Child(0)->Child(0)->IsCompressed());

  options.compressHierarchy = false;
  // Acme and Solo each have a single submenu, which is folded into its parent with the same naming
  // as above. The text cannot tell merging from compression, so the IsMerged flag is checked as
  // well.
  options.mergeSingleSubmenus = true;
  auto merged = tree();
  ShapePluginTree(*merged, options);
  EXPECT_EQ(Flat(*merged), (QStringList{"Acme", "  Dynamics: Comp One", "  Dynamics: Comp Two",
                                        "  Dynamics: Gate", "Solo", "  Reverb: Hall"}));
  EXPECT_TRUE(merged->Child(1)->Child(0)->IsMerged());
}

} // namespace
