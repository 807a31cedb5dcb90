/*
 * Builds plug-in menus from plug-ins that the tests register and compares entries, submenu levels
 * and the data the actions carry. One test counts how often TMontagePluginMenus builds and
 * refreshes its menus; the others call BuildPluginMenu directly, some of them repeatedly on one
 * QMenu, whose earlier entries each build must replace. Small helpers flatten a menu into strings
 * so that a whole menu is compared at once. Tests that expect no Favorites entry mark the settings
 * as read before they build.
 */
#include "gui/plugins/PluginMenus.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/plugins/TMontagePluginMenus.h"
#include "gui/plugins/tests/PluginsFixture.h"

#include "engine/plugins/organize/PluginTreeBuilder.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

namespace {

using PluginMenusTest = PluginsTest;

// Lists the top level only, in menu order; a submenu counts as one entry with its title. Hidden
// actions are listed too, so this cannot tell what a search has filtered out.
QStringList Entries(const QMenu* menu)
{
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << (action->isSeparator()                        ? QStringLiteral("-")
              : qobject_cast<const QWidgetAction*>(action) ? QStringLiteral("[search]")
                                                           : action->text());
  return texts;
}

// Looks among the direct entries only and returns the first submenu with exactly this title, or
// null. A plain action with the same text is passed over.
QMenu* Submenu(const QMenu* menu, const QString& text)
{
  for (const QAction* action : menu->actions())
    if (action->menu() && action->text() == text)
      return action->menu();
  return nullptr;
}

// The plug-in tree as the menu shows it, one line per entry, indented.
QStringList Tree(const QMenu* menu, const QString& indent = QString())
{
  QStringList lines;
  // An empty indent marks the outer call, which has to skip the commands above the search field.
  // Recursive calls pass at least two spaces and so collect from their first entry on.
  bool tree = indent.size() > 0;
  for (const QAction* action : menu->actions()) {
    if (qobject_cast<const QWidgetAction*>(action)) {
      tree = true; // the tree follows the search field
      continue;
    }
    if (!tree || action->isSeparator())
      continue;
    // Each level adds two spaces: Tool inside Compressor inside Dynamics inside V becomes "
    // Tool" with six. Recently Used and Favorites also stand below the search field and therefore
    // appear as lines.
    lines << indent + action->text();
    if (action->menu())
      lines << Tree(action->menu(), indent + "  ");
  }
  return lines;
}

// The settings as read from a file, so that Favorites shows only with
// favourites.
void MarkPluginSettingsRead()
{
  // Nothing is put into the stream after its creation, so no setting gets a value from it; the act
  // of reading is what counts here.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("PluginSettings"));
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadPluginSettings(in);
}

TEST_F(PluginMenusTest, MenusAreBuiltOnceAndTheirRecentPartAtEveryShowing)
{
  TMontagePluginMenus menus;
  EXPECT_EQ(menus.ShowClipMenu({}), nullptr) << "nothing before the menus exist";
  menus.EnsureCreated();
  Add("Reverb");
  QMenu* clip = menus.ShowClipMenu({10, 10});
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->title(), "Plug-ins");
  menus.ShowClipMenu({10, 10});
  // Counter 0 belongs to the clip menu, 1 to the track menu. Two showings without a change in
  // between cost one build but two refreshes.
  EXPECT_EQ(menus.BuildCount(0), 1);
  EXPECT_EQ(menus.RefreshCount(0), 2);

  Add("Delay");
  // Marking builds nothing by itself. The clip menu stays at one build while the track menu is
  // shown and reaches two only at its own next showing.
  menus.MarkDirty();
  menus.ShowTrackMenu({});
  EXPECT_EQ(menus.BuildCount(1), 1);
  EXPECT_EQ(menus.BuildCount(0), 1) << "each menu is rebuilt at its own next showing";
  menus.ShowClipMenu({});
  EXPECT_EQ(menus.BuildCount(0), 2);
  EXPECT_EQ(menus.BuildCount(2), 0);

  // Deleting leads back to the state before the first EnsureCreated: showing returns null until
  // the menus are created again.
  menus.DeleteMenus();
  EXPECT_EQ(menus.ShowOutputMenu({}), nullptr);
  menus.EnsureCreated();
  EXPECT_NE(menus.ShowOutputMenu({}), nullptr);
}

TEST_F(PluginMenusTest, TheMenuListsAllowedPluginsAndRefillsItsRecentSubmenu)
{
  const TPluginRef reverb = Add("Reverb", kPluginTypeQbx3, "Acme", "Space");
  Add("Meter", kPluginTypeBuiltIn, "Acme", "Tools"); // not for montage chains
  TPluginMenuOptions options;
  // Mode 0 groups by category alone, so Reverb sits directly in Space and the vendor Acme gets no
  // level.
  options.sortMode = 0;
  QMenu menu;
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, options);
  // Favorites is expected without any favourite because this test does not call
  // MarkPluginSettingsRead. Tools is absent, as its one plug-in, Meter, is not allowed in a
  // montage clip.
  EXPECT_EQ(Entries(&menu),
            (QStringList{"Remove Plug-in", "-", "[search]", "Recently Used", "Favorites", "-", "Space"}));
  QMenu* space = menu.findChild<QMenu*>("pm_category");
  ASSERT_NE(space, nullptr);
  // A plug-in's action carries the plug-in key as its data.
  EXPECT_EQ(space->actions().value(0)->data().toByteArray(), reverb.GetKey());

  TPluginHistorian historian(TTestEnvironment::NewFolder("menu-recent") + "/lru.txt");
  historian.AddPlugin(reverb.GetKey(), EPluginContext::kMontageClip);
  // The history accepts a key that no registered plug-in has; the submenu must leave it out.
  historian.AddPlugin("[unknown/7]", EPluginContext::kMontageClip);
  AddRecentPluginsToMenu(historian, &menu, EPluginContext::kMontageClip);
  QMenu* recents = menu.findChild<QMenu*>("pm_recents");
  ASSERT_NE(recents, nullptr);
  EXPECT_EQ(Entries(recents), QStringList{"Reverb"});
  AddRecentPluginsToMenu(historian, &menu, EPluginContext::kMontageClip);
  EXPECT_EQ(Entries(recents), QStringList{"Reverb"}) << "refilled, not appended";

  // A menu without a recent submenu must come through unchanged rather than gain one.
  QMenu plain;
  plain.addAction("Other");
  AddRecentPluginsToMenu(historian, &plain, EPluginContext::kMontageClip);
  EXPECT_EQ(Entries(&plain), QStringList{"Other"});
}

TEST_F(PluginMenusTest, TheSortOrderChoosesTheLevelsOfVendorAndCategory)
{
  MarkPluginSettingsRead();
  Add("Tool", kPluginTypeQbx2, "V", "Dynamics|Compressor");
  TPluginMenuOptions options; // the path alone, unshaped
  options.compressHierarchy = false;
  options.mergeSingleSubmenus = false;
  options.prefixSubmenus = false;
  QMenu menu;
  // The bar in "Dynamics|Compressor" separates two category levels. The default sort mode puts the
  // vendor above them, mode 1 puts it below, mode 0 drops the vendor and mode 2 drops the
  // category.
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, options);
  EXPECT_EQ(Tree(&menu), (QStringList{"Recently Used", "V", "  Dynamics", "    Compressor", "      Tool"}));
  EXPECT_EQ(menu.findChild<QMenu*>("pm_vendor")->title(), QStringLiteral("V"));
  options.sortMode = 1;
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, options);
  EXPECT_EQ(Tree(&menu), (QStringList{"Recently Used", "Dynamics", "  Compressor", "    V", "      Tool"}));
  options.sortMode = 0;
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, options);
  EXPECT_EQ(Tree(&menu), (QStringList{"Recently Used", "Dynamics", "  Compressor", "    Tool"}));
  options.sortMode = 2;
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, options);
  EXPECT_EQ(Tree(&menu), (QStringList{"Recently Used", "V", "  Tool"}));
  // With the default shaping a lone subgroup merges into its parent.
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, TPluginMenuOptions());
  // Dynamics holds only Compressor, and that only Tool, so both levels fold into one entry with
  // the names joined by ": ". The vendor group V stays a level of its own.
  EXPECT_EQ(Tree(&menu), (QStringList{"Recently Used", "V", "  Dynamics: Compressor: Tool"}));
}

TEST_F(PluginMenusTest, SmallGroupsNamePrefixesCaseAndTypeShapeTheTree)
{
  MarkPluginSettingsRead();
  Add("Name", kPluginTypeQbx2, "ACME", "Dynamics");
  Add("Acme EQ Low", kPluginTypeQbx2, "Acme", "");
  Add("Acme EQ High", kPluginTypeQbx2, "acme", "");
  Add("Acme Verb", kPluginTypeQbx2, "Acme", "");
  Add("Acme X", kPluginTypeQbx2, "Acme", "");
  Add("Acme Y", kPluginTypeQbx2, "Acme", "");
  Add("Same", kPluginTypeQbx2, "Acme", "");
  Add("Same", kPluginTypeQbx3, "Acme", "");
  Add("Chorus", 4, "Acme", ""); // DirectX: no vendor group, and its type's group as category
  TPluginUserSettings mine;
  mine.category = QStringLiteral("Mine");
  const TPluginRef user = Add("Acme EQ Mid", kPluginTypeQbx2, "Acme", "");
  // The user's category replaces the plug-in's empty one. It also keeps this plug-in out of the
  // "Acme EQ" group, although its name starts with the same words.
  SetPluginUserSettings(user.GetKey(), mine);
  TPluginMenuOptions options;
  QMenu menu;
  BuildPluginMenu(&menu, EPluginContext::kMasterSection, options);
  // One vendor group named as the first plug-in spelled it, under 25
  // plug-ins and so flat; "Acme EQ" groups Low and High; Acme X and Y and
  // Acme Verb stay; the plug-in with a category of the user's keeps its
  // place; of two plug-ins named Same the QBX 3 one comes first.
  QStringList tree = Tree(&menu);
  ASSERT_GT(tree.size(), 1);
  // The vendor is registered as ACME, Acme and acme, and which spelling wins depends on the
  // registry's order. The line is therefore compared in lower case and then set to a fixed
  // spelling for the comparison of the whole tree.
  EXPECT_EQ(tree[1].toLower(), QStringLiteral("acme")); // as the registry's order met it first
  tree[1] = QStringLiteral("ACME");
  // Inside the prefix group the shared words are cut, so "Acme EQ High" reads "High". Dynamics and
  // Mine hold one plug-in each and fold into a single entry.
  EXPECT_EQ(tree, (QStringList{"Recently Used", "ACME", "  Acme EQ", "    High", "    Low", "  Acme Verb",
                               "  Acme X", "  Acme Y", "  Dynamics: Name", "  Mine: Acme EQ Mid", "  Same",
                               "  Same", "DirectX", "  Chorus"}));
  QMenu* acme = menu.findChild<QMenu*>("pm_vendor");
  ASSERT_NE(acme, nullptr);
  const QList<QAction*> entries = acme->actions();
  // Both entries read "Same", so only the key in the data can prove their order. DirectX has no
  // vendor group, which makes the Acme menu the one found as "pm_vendor".
  EXPECT_EQ(entries.at(entries.size() - 2)->data().toByteArray(), QByteArray("Same-id"));
  EXPECT_EQ(menu.findChild<QMenu*>("pm_favourites"), nullptr) << "no favourites: no Favorites";
}

TEST_F(PluginMenusTest, EachContextHasItsCommandsAndAnEmptyRegistryItsFrame)
{
  // One menu is rebuilt for every context in turn, so each expected list also proves that no entry
  // of the context before it is left.
  MarkPluginSettingsRead();
  QMenu menu;
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, TPluginMenuOptions());
  EXPECT_EQ(Entries(&menu), (QStringList{"Remove Plug-in", "-", "[search]", "Recently Used"}));
  EXPECT_TRUE(Entries(Submenu(&menu, "Recently Used")).isEmpty());
  EXPECT_EQ(menu.actions().at(0)->data().toString(), QStringLiteral("RemovePlugin"));
  // The separator carries data as well: a marker constant in place of a command's id.
  EXPECT_EQ(menu.actions().at(1)->data().toString(), QString::fromLatin1(s_idAlwaysVisibleOnSearch));

  BuildPluginMenu(&menu, EPluginContext::kAny, TPluginMenuOptions());
  // This context shows Favorites without a favourite even though the settings are marked as read;
  // the builds before and after it do not.
  EXPECT_EQ(Entries(&menu), (QStringList{"Remove Plug-in", "-", "[search]", "Recently Used", "Favorites"}));
  QMenu* favourites = Submenu(&menu, "Favorites");
  EXPECT_EQ(Entries(favourites), (QStringList{"-", "Edit..."}));
  EXPECT_EQ(favourites->actions().last()->data().toString(), QStringLiteral("EditPluginFavorites"));
  EXPECT_EQ(favourites->menuAction()->data().toString(), QStringLiteral("pm_favourites"));
  // The id in the action's data, "pm_recentPlugins", is not the object name "pm_recents" by which
  // findChild reaches the same submenu.
  EXPECT_EQ(Submenu(&menu, "Recently Used")->menuAction()->data().toString(),
            QStringLiteral("pm_recentPlugins"));

  BuildPluginMenu(&menu, EPluginContext::kMasterSection, TPluginMenuOptions());
  EXPECT_EQ(Entries(&menu), (QStringList{"Remove Plug-in", "Shift All Plug-ins Down", "Shift All Plug-ins Up",
                                         "-", "Active", "-", "[search]", "Recently Used"}));
  EXPECT_EQ(menu.actions().at(2)->data().toString(), QStringLiteral("ShifPluginstUp"));
  // Positions include separators: three commands and a separator take 0 to 3, which puts Active at
  // 4.
  EXPECT_TRUE(menu.actions().at(4)->isCheckable());
  BuildPluginMenu(&menu, EPluginContext::kPostMaster, TPluginMenuOptions());
  EXPECT_EQ(Entries(&menu), (QStringList{"Remove Plug-in", "Internal Dithering", "-", "Active", "-",
                                         "[search]", "Recently Used"}));

  // A favourite brings Favorites into every context.
  TPluginUserSettings favourite;
  favourite.favourite = true;
  SetPluginUserSettings(Add("Reverb", kPluginTypeQbx3, "Acme", "Space").GetKey(), favourite);
  BuildPluginMenu(&menu, EPluginContext::kMontageTrack, TPluginMenuOptions());
  EXPECT_EQ(Entries(Submenu(&menu, "Favorites")), (QStringList{"Reverb", "-", "Edit..."}));
}

TEST_F(PluginMenusTest, TheSearchFieldKeepsTheCommandsAndTheMatchingPlugins)
{
  Add("Reverb", kPluginTypeQbx3, "Acme", "Space");
  Add("Delay", kPluginTypeQbx3, "Zeta", "Time");
  QMenu menu;
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, TPluginMenuOptions());
  auto* search = menu.findChild<QLineEdit*>("pm_search");
  ASSERT_NE(search, nullptr);
  // Setting the text emits textChanged, so the filter runs without simulated typing. "verb" occurs
  // inside "Reverb", which keeps the vendor group Acme; nothing under Zeta contains it.
  search->setText("verb");
  // A missing entry also gives false, so the check that Zeta is hidden has weight only together
  // with the later one that it is visible again.
  const auto visible = [](const QMenu* m, const QString& text) {
    for (const QAction* action : m->actions())
      if (action->text() == text)
        return action->isVisible();
    return false;
  };
  EXPECT_TRUE(visible(&menu, "Remove Plug-in"));
  EXPECT_TRUE(visible(&menu, "Acme"));
  EXPECT_FALSE(visible(&menu, "Zeta"));
  search->clear();
  EXPECT_TRUE(visible(&menu, "Zeta"));
}

TEST_F(PluginMenusTest, Screenshot)
{
  for (const char* name : {"Acme EQ Low", "Acme EQ High", "Acme Verb", "Room"})
    Add(name, kPluginTypeQbx3, "Acme", "Effects");
  Add("Limiter", kPluginTypeQbx2, "Vantorell", "Dynamics");
  QMenu menu;
  BuildPluginMenu(&menu, EPluginContext::kMasterSection, TPluginMenuOptions());
  // popup returns at once, unlike exec, so the test can go on to take the picture while the menu
  // is open.
  menu.popup({20, 20});
  QMenu* acme = Submenu(&menu, "Acme");
  ASSERT_NE(acme, nullptr);
  // Saving a picture does not create folders, so the target folder has to exist first.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(menu.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/plugin-selection-menu.png"));
  acme->popup({200, 20});
  EXPECT_TRUE(acme->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/plugin-selection-menu-vendor.png"));
  menu.hide();
}

} // namespace
