/*
 * Fills a combo box and a reset button's menu through FillThemeCombo, checks the order and the
 * ids, then triggers the menu entries to see what the callback receives.
 */
#include "gui/themes/ThemeCombo.h"
#include "gui/themes/tests/ThemeFixture.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

TEST_F(TThemeFixture, ThemeComboListsTheThemesAndTheResetMenuTheFactoryOnes)
{
  QComboBox combo;
  QToolButton reset;
  std::vector<std::pair<int, QString>> picked;
  FillThemeCombo(&combo, &reset,
                 [&picked](int theme, const QString& caption) { picked.emplace_back(theme, caption); });
  ASSERT_EQ(combo.count(), 5);
  // Row and theme id differ: row 0 holds id 2, so a choice has to be read from the item data.
  const std::vector<std::pair<QString, int>> expected{
      {"Black Theme", 2}, {"Dark Theme", 1}, {"Light Theme", 0}, {"Sonmira 8 Theme", 1000}, {"Custom", 100}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(combo.itemText(i), expected[size_t(i)].first);
    EXPECT_EQ(combo.itemData(i).toInt(), expected[size_t(i)].second);
  }
  ASSERT_NE(reset.menu(), nullptr);
  const QList<QAction*> actions = reset.menu()->actions();
  ASSERT_EQ(actions.size(), 5);
  EXPECT_TRUE(actions[0]->isSeparator());
  EXPECT_EQ(actions[0]->text(), "Reset From Factory Theme");
  EXPECT_TRUE(reset.property("_zid_ForceNoPopupMenuArrow").toBool());
  // Entry 0 is the heading, so triggering starts at 1; "Custom" is expected in the combo box but
  // not here.
  for (int i = 1; i < 5; ++i)
    actions[i]->trigger();
  const std::vector<std::pair<int, QString>> triggered{
      {2, "Black Theme"}, {1, "Dark Theme"}, {0, "Light Theme"}, {1000, "Sonmira 8 Theme"}};
  EXPECT_EQ(picked, triggered);
}
