/*
 * Covers the document kinds a tab group can give precedence to, held as a bit mask in which -1
 * means no precedence. Two table-like tests check how a mask changes and which icon it gets. The
 * fixture then builds a real edit area and triggers entries in the menu of the group's center
 * button. One trigger has to reach the group's mask, the check marks, the button's icon and the
 * key a layout stores.
 */
#include "gui/workspace/FileTypePrecedenceMenu.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileTabGroupOptions.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/workspace/DockFactories.h"
#include "gui/workspace/TEditArea.h"

#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Wave and montage together make 3; adding the podcast kind completes this mask, and a complete
// mask turns into -1.
constexpr int kEditable = kDocTypeWave | kDocTypeAudioMontage | kDocTypePodcast;

TEST(FileTypePrecedence, CheckingAndUncheckingEntries)
{
  const struct
  {
    // The mask before the click and the kind of the entry clicked; a value of -1 is the "No
    // Priority" entry.
    int mask, value;
    bool checked;
    int result;
  } cases[] = {
      {-1, kDocTypeWave, true, kDocTypeWave},         // the first kind leaves "No Priority"
      {kDocTypeWave, kDocTypeAudioMontage, true, 3},  // kinds add up
      {3, kDocTypePodcast, true, -1},                 // every editable kind is no precedence
      {3, kDocTypeWave, false, kDocTypeAudioMontage}, // unchecking takes one away
      {kDocTypeWave, kDocTypeWave, false, -1},        // unchecking the last one
      {3, -1, true, -1},                              // "No Priority" itself
      {-1, kDocTypeAudioMontage, false, -1},          // nothing to take away
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChangedPrecedence(c.mask, c.value, c.checked, kEditable), c.result)
        << c.mask << " " << c.value << " " << c.checked;
}

TEST(FileTypePrecedence, IconOfAMask)
{
  EXPECT_EQ(PrecedenceIconName(-1), "all 32");
  // Several kinds share one icon, whichever they are; a single kind has its own.
  EXPECT_EQ(PrecedenceIconName(3), "check_boxes 32");
  EXPECT_EQ(PrecedenceIconName(kDocTypeWave), "wave_ribbon 32");
  EXPECT_EQ(PrecedenceIconName(kDocTypeBatch), "batch_processor_ribbon 32");
  EXPECT_EQ(PrecedenceIconName(kDocTypeScript), "script_ribbon 32");
  EXPECT_TRUE(PrecedenceIconName(0).isEmpty()) << "mask 0 leaves the icon";
  EXPECT_TRUE(PrecedenceIconName(int(0x80000000u)).isEmpty()) << "an unknown kind leaves the icon";
}

class PrecedenceMenu : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The tab groups are instantiated last, once the factories are installed and the area is set
    // up; Group() relies on finding one.
    InstallDockFactories(record, area.get(), nullptr);
    area->Setup();
    area->InstantiateActiveProjectTabGroups(nullptr, {}, false);
  }
  void TearDown() override
  {
    // The area goes before the project ends, and before the window manager and the factories,
    // which are members.
    area.reset();
    TProject::Instance().EndProject();
  }
  TFileTabGroup* Group()
  {
    // With no tab group, value(0) is null and the cast passes it on, so the test's assertion
    // catches it.
    return qobject_cast<TFileTabGroup*>(area->ActiveDockSpace()->TabGroups().value(0));
  }
  // Gives the first match only. Both kinds are called "Text File" here, so the tests reach those
  // entries by position.
  static QAction* Entry(QMenu* menu, const QString& text)
  {
    for (QAction* action : menu->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }

  TWindowManager wm;
  TDockSystemFactory record;
  TTextFactory waves;
  TTextFactory montages{"AudioMontage", kDocTypeAudioMontage, "200"};
  std::unique_ptr<TEditArea> area = std::make_unique<TEditArea>();
};

TEST_F(PrecedenceMenu, EntriesSetThePrecedenceThatTheStoredLayoutKeeps)
{
  TFileTabGroup* group = Group();
  ASSERT_TRUE(group);
  QMenu* menu = group->CenterButton()->menu();
  ASSERT_TRUE(menu);
  QStringList texts;
  for (QAction* action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts, QStringList({"File Type Precedence", "No Priority", "Text File", "Text File"}));
  QAction* none = Entry(menu, "No Priority");
  QAction* audio = menu->actions().value(2);
  ASSERT_TRUE(none && audio);
  EXPECT_EQ(audio->data().toInt(), kDocTypeWave);
  EXPECT_TRUE(none->isChecked()) << "a group made without options has no precedence";
  EXPECT_EQ(group->CenterButton()->property("iconName").toString(), "all 32");

  audio->trigger(); // checks it
  EXPECT_EQ(group->Precedence(), kDocTypeWave);
  EXPECT_FALSE(none->isChecked());
  EXPECT_EQ(group->CenterButton()->property("iconName").toString(), "wave_ribbon 32");
  EXPECT_EQ(TFileTabGroupOptions::FromByteArray(group->SecondKey()).precedence, kDocTypeWave)
      << "a captured layout keeps the precedence";

  // The options menu shows the same entries.
  std::unique_ptr<QMenu> options(area->CreateTabGroupMenu(group));
  // Compares pointers: the options menu has to hold the very same actions, not copies.
  EXPECT_TRUE(options->actions().contains(audio));
  EXPECT_TRUE(options->actions().contains(none));

  // Only two kinds have factories here, so 1 and 2 together already cover every editable kind and
  // 3 becomes -1, unlike in the table above.
  menu->actions().value(3)->trigger(); // and the montages: both editable kinds
  EXPECT_EQ(group->Precedence(), -1);
  EXPECT_TRUE(none->isChecked());
  EXPECT_FALSE(audio->isChecked());
}

} // namespace
