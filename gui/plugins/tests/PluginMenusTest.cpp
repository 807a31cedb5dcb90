#include "gui/plugins/PluginMenus.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/plugins/TMontagePluginMenus.h"
#include "gui/plugins/tests/PluginsFixture.h"

#include <QMenu>

namespace {

using PluginMenusTest = PluginsTest;

QStringList Entries(const QMenu* menu)
{
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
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
  EXPECT_EQ(menus.BuildCount(0), 1);
  EXPECT_EQ(menus.RefreshCount(0), 2);

  Add("Delay");
  menus.MarkDirty();
  menus.ShowTrackMenu({});
  EXPECT_EQ(menus.BuildCount(1), 1);
  EXPECT_EQ(menus.BuildCount(0), 1) << "each menu is rebuilt at its own next showing";
  menus.ShowClipMenu({});
  EXPECT_EQ(menus.BuildCount(0), 2);
  EXPECT_EQ(menus.BuildCount(2), 0);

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
  options.sortMode = 0;
  QMenu menu;
  BuildPluginMenu(&menu, EPluginContext::kMontageClip, options);
  EXPECT_EQ(Entries(&menu), (QStringList{"Recently Used", "Favorites", "Space", "-", "Edit..."}));
  QMenu* space = menu.findChild<QMenu*>("pm_category");
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->actions().value(0)->data().toByteArray(), reverb.GetKey());

  TPluginHistorian historian(TTestEnvironment::NewFolder("menu-recent") + "/lru.txt");
  historian.AddPlugin(reverb.GetKey(), EPluginContext::kMontageClip);
  historian.AddPlugin("[unknown/7]", EPluginContext::kMontageClip);
  AddRecentPluginsToMenu(historian, &menu, EPluginContext::kMontageClip);
  QMenu* recents = menu.findChild<QMenu*>("pm_recents");
  ASSERT_NE(recents, nullptr);
  EXPECT_EQ(Entries(recents), QStringList{"Reverb"});
  AddRecentPluginsToMenu(historian, &menu, EPluginContext::kMontageClip);
  EXPECT_EQ(Entries(recents), QStringList{"Reverb"}) << "refilled, not appended";

  QMenu plain;
  plain.addAction("Other");
  AddRecentPluginsToMenu(historian, &plain, EPluginContext::kMontageClip);
  EXPECT_EQ(Entries(&plain), QStringList{"Other"});
}

} // namespace
