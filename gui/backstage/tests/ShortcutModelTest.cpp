// The shortcut editor: commands under their sorted categories, those hidden
// unless bound left out, the nameless gathered under "Other Commands", a
// titled registry's commands under its own name; keys assigned, refused on
// a conflict, removed and reset, stored at once.
#include "gui/backstage/ShortcutModel.h"
#include "gui/appkit/ActionRegistries.h"
#include "gui/appkit/TActionInformer.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TUserShortcuts.h"
#include "gui/backstage/TCustomizeShortcutDialog.h"

#include <gtest/gtest.h>

#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Supplies the category names that the first test expects: the group's name where there is one,
// else the context's. With both empty, as for context 0x900 and group 7, the command falls to
// "Other Commands".
class TNamingInformer : public TActionInformer
{
public:
  QString GetActionContextUiName(int context, QIcon*) const override
  {
    // Only the bits above the low byte count: 0x100 to 0x1FF all give "Audio File", while 0x900
    // gives an empty name.
    return (context & ~0xFF) == 0x100 ? QStringLiteral("Audio File") : QString();
  }
  QString GetActionLogicalGroupUiName(int group, int) const override
  {
    return group == 19 ? QStringLiteral("Markers") : QString();
  }
};

// ActSmHidden and ActSmHiddenBound share the same last number and differ in the default key: F9 is
// what keeps the second one in the model. The row of null pointers ends the table.
const TAction::TSeed kSeeds[] = {
    {"ActSmZoom", "", 0x100, 5, -1, "Zoom", "", "", "", "", "", 0, 0, 0x30},
    {"ActSmCut", "", 0x100, 5, -1, "Cut", "", "", "", "", "", int(Qt::CTRL) | Qt::Key_X, 0, 0x30},
    {"ActSmMarker", "", 0x100, 19, -1, "Marker", "", "", "", "", "", 0, 0, 0x30},
    {"ActSmHidden", "", 0x100, 5, -1, "Hidden", "", "", "", "", "", 0, 0, 0x230},
    {"ActSmHiddenBound", "", 0x100, 5, -1, "Bound", "", "", "", "", "", Qt::Key_F9, 0, 0x230},
    {"ActSmLost", "", 0x900, 7, -1, "Lost", "", "", "", "", "", 0, 0, 0x10000230},
    {"ActSmRecord", "", 0x900, 7, -1, "Record", "", "", "", "", "", 0, 0, 0x30},
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

void RegisterSeeds()
{
  // Both tests call this function, but the static's initialiser registers the seeds once per
  // process.
  static const bool registered = (TActionRegistry::RegisterActionSeeds(kSeeds), true);
  (void)registered;
}

// Lists the direct children in model order, so a comparison checks the sorting as well as the
// content.
QStringList Names(const TActionModelItem& item)
{
  QStringList names;
  for (int i = 0; i < item.ChildCount(); ++i)
    names << item.Child(i)->Name();
  return names;
}

TEST(ShortcutModel, CommandsSitUnderTheirSortedCategoriesAndTheHiddenStayOut)
{
  // Keys of their own, so that the seeds stay beside the program's.
  RegisterSeeds();
  TNamingInformer informer;
  // Set before the model is built, since the categories come from the informer's names, and
  // cleared at the end because the informer lives on this test's stack.
  TActionInformer::SetCurrent(&informer);
  TActionRegistry main(QStringLiteral("Main"));
  for (const char* key :
       {"ActSmZoom", "ActSmCut", "ActSmMarker", "ActSmHidden", "ActSmHiddenBound", "ActSmLost"})
    main.CreateAction(key);
  auto recording =
      std::make_unique<TActionRegistry>(QStringLiteral("RecordingRegistry"), TActionRegistry::kWithTitle);
  recording->SetTitle(QStringLiteral("Record Window"), QIcon());
  recording->CreateAction("ActSmRecord");
  RegisterActionRegistry(&main);
  RegisterActionRegistry(recording.get());
  // The second registration of main must neither add an entry nor move it behind the recording
  // registry.
  RegisterActionRegistry(&main);
  ASSERT_EQ(AllActionRegistries(), (QList<TActionRegistry*>{&main, recording.get()})) << "each once";

  const std::unique_ptr<TActionModelItem> root = BuildShortcutModel(AllActionRegistries());
  // ActSmLost has neither a group name nor a context name and goes to "Other Commands".
  // ActSmRecord has the same context and group but sits under the title of its registry.
  ASSERT_EQ(Names(*root), (QStringList{"Audio File", "Markers", "Other Commands", "Record Window"}));
  EXPECT_EQ(Names(*root->Child(0)), (QStringList{"ActSmCut", "ActSmHiddenBound", "ActSmZoom"}))
      << "hidden unless bound: left out without a default key";
  EXPECT_EQ(Names(*root->Child(1)), QStringList{"ActSmMarker"}) << "its group's name comes first";
  const TActionModelItem* lost = root->Child(2)->Child(0);
  EXPECT_EQ(lost->Key(), "ActSmLost");
  EXPECT_EQ(lost->MenuOptions(), 0) << "kept out of menus";
  EXPECT_TRUE(lost->IsFixedMenu());
  EXPECT_EQ(root->Child(3)->Child(0)->Registry(), recording.get());
  EXPECT_EQ(root->Child(0)->Child(0)->MenuOptions(), 1);

  // Destroying the registry is enough to take it off the list. The model still holds items made
  // from it, so nothing below may follow an item back to its registry.
  recording.reset();
  EXPECT_EQ(AllActionRegistries(), QList<TActionRegistry*>{&main}) << "a destroyed registry leaves the list";
  TActionInformer::SetCurrent(nullptr);
}

} // namespace

namespace {

TEST(CustomizeShortcuts, AKeyIsAssignedRefusedOnAConflictRemovedAndResetAndStoredAtOnce)
{
  RegisterSeeds();
  TUserShortcuts::Forget();
  TActionRegistry main(QStringLiteral("CustomizeTest"));
  for (const char* key : {"ActSmZoom", "ActSmCut"})
    main.CreateAction(key);
  TCustomizeShortcutDialog dialog(QStringLiteral("Shortcuts"), BuildShortcutModel({&main}));
  QTreeWidgetItem* zoom = dialog.FindCommand("ActSmZoom");
  ASSERT_TRUE(zoom);
  EXPECT_EQ(zoom->text(0), "Zoom");
  EXPECT_EQ(dialog.FindCommand("ActSmCut")->text(1), QKeySequence(int(Qt::CTRL) | Qt::Key_X).toString());
  // The key edit and the buttons act on the tree's current item, so a command is made current
  // before its keys are touched.
  dialog.Tree()->setCurrentItem(zoom);

  // Ctrl+X belongs to Cut by its seed, so entering it for Zoom disables the assign button and
  // names the owner; nothing is assigned.
  dialog.KeyEdit()->setKeySequence(QKeySequence(int(Qt::CTRL) | Qt::Key_X));
  EXPECT_FALSE(dialog.AssignButton()->isEnabled());
  EXPECT_EQ(dialog.ConflictLabel()->text(), QString("The shortcut %1 is already used by \"Cut\".")
                                                .arg(QKeySequence(int(Qt::CTRL) | Qt::Key_X).toString()));

  dialog.KeyEdit()->setKeySequence(QKeySequence(Qt::Key_F7));
  ASSERT_TRUE(dialog.AssignButton()->isEnabled());
  QTest::mouseClick(dialog.AssignButton(), Qt::LeftButton);
  EXPECT_EQ(main.Find("ActSmZoom")->shortcut(), QKeySequence(Qt::Key_F7));
  EXPECT_EQ(zoom->text(1), QKeySequence(Qt::Key_F7).toString());
  // Forgetting first makes the lookup depend on what the click stored rather than on a copy in
  // memory.
  TUserShortcuts::Forget();
  EXPECT_EQ(TUserShortcuts::Find("CustomizeTest", "ActSmZoom"), QList<QKeySequence>{Qt::Key_F7}) << "stored";

  dialog.Tree()->setCurrentItem(dialog.FindCommand("ActSmCut"));
  QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
  EXPECT_TRUE(main.Find("ActSmCut")->shortcuts().isEmpty());
  QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton);
  EXPECT_EQ(main.Find("ActSmCut")->shortcut(), QKeySequence(int(Qt::CTRL) | Qt::Key_X)) << "the default back";
  // Zoom's seed has no key, so its reset leaves no user entry at all: the lookup comes back
  // without a value, not with an empty list.
  dialog.Tree()->setCurrentItem(zoom);
  QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton);
  EXPECT_FALSE(TUserShortcuts::Find("CustomizeTest", "ActSmZoom").has_value());
}

} // namespace
