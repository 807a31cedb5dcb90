/*
 * Checks the families of numbered shortcuts from their table down to the keys on a window. A
 * family joins a command, a key and a count; its numbers run from 1, while handlers receive an
 * index from 0. The same numbering feeds the shortcuts installed on a widget and the commands in
 * the shortcut editor's registry, and user bindings have to reach both. Tests that need command
 * titles register the workspace seeds first and clear them at the end, because the seeds are
 * global.
 */
#include "gui/workspace/NumericShortcuts.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TUserShortcuts.h"
#include "gui/workspace/WorkspaceCommandTables.h"

#include <QShortcut>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

TEST(NumericShortcuts, FamiliesAndTheirInstallingOrder)
{
  // The lookup gives null for a command without a family, so this has to stop the test before the
  // pointer is used below.
  ASSERT_TRUE(FindNumShortcutFamily("ActNumShortcutMuteTrack"));
  EXPECT_EQ(FindNumShortcutFamily("ActNumShortcutMuteTrack")->count, 99);
  EXPECT_EQ(FindNumShortcutFamily("ActNumShortcutRibbonTab")->key, Qt::Key_D);
  // Defined in the command tables, but without a family of numbered commands.
  EXPECT_FALSE(FindNumShortcutFamily("ActNumShortcutFileGroup"));
  EXPECT_FALSE(FindNumShortcutFamily("ActNumShortcutControlWindow"));
  EXPECT_EQ(NumShortcutInstallOrder(),
            QList<QByteArray>({"ActNumShortcutFileTab", "ActNumShortcutMuteTrack", "ActNumShortcutSoloTrack",
                               "ActNumShortcutMarker", "ActNumShortcutRegionStart",
                               "ActNumShortcutSelectionEdge", "ActNumShortcutPluginInChainWindow",
                               "ActNumShortcutSelectTrack", "ActNumShortcutRibbonTab"}));
}

TEST(NumericShortcuts, TheShortcutEditorsRegistryHoldsEveryNumberedCommandSortedByNumber)
{
  TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
  std::unique_ptr<TActionRegistry> registry(CreatePureShortcutsRegistry());
  EXPECT_EQ(registry->Name(), "PureShortcuts");
  int count = 0;
  // Inserting a sequence that is already there reports false, which is how two commands sharing
  // keys are found across families.
  std::set<QString> sequences;
  for (const TNumShortcutFamily& family : NumShortcutFamilies())
    for (int n = 1; n <= family.count; ++n) {
      // The key name joins command and number with a > sign, as in ActNumShortcutMuteTrack>5.
      TAction* action = registry->Find(CreateArgumentedKeyName(family.command, QString::number(n)));
      ASSERT_TRUE(action) << family.command << " " << n;
      ++count;
      const QString sequence = action->data().toString();
      EXPECT_FALSE(sequence.isEmpty());
      EXPECT_TRUE(sequences.insert(sequence).second)
          << "one sequence per command: " << sequence.toStdString();
      // The shortcut editor lists the command by its title with its number.
      EXPECT_TRUE(action->text().contains("#" + QString::number(n)) && !action->text().contains("%1"))
          << action->text().toStdString();
    }
  // One term per family, 498 commands together. Changing a family's count means changing its term
  // here.
  EXPECT_EQ(count, 50 + 99 + 99 + 2 + 15 + 25 + 99 + 99 + 10);
  TAction* fifth = registry->Find(CreateArgumentedKeyName("ActNumShortcutMuteTrack", "5"));
  // The sort key holds 10000 plus the index from 0, so number 5 gives 10004. With five digits
  // throughout, sorting as text follows the numbers, whereas #12 would come before #5.
  EXPECT_EQ(fifth->property("_zid_SortKey").toString(), "Mute Track #%10004");
  EXPECT_EQ(fifth->text(), "Mute Track #5");
  EXPECT_EQ(registry->Find(CreateArgumentedKeyName("ActNumShortcutFileTab", "3"))->text(),
            "Activate File Tab #3");
  EXPECT_EQ(registry->Find(CreateArgumentedKeyName("ActNumShortcutPluginInChainWindow", "12"))->text(),
            "Activate Plug-in #12 in Chain Window");
  TActionRegistry::ClearRegisteredSeeds();
}

// If one sequence were the beginning of another, Qt would have to wait for a further key after the
// shorter one. Equal sequences are skipped here; the test of the editor's registry rules those
// out.
TEST(NumericShortcuts, NoSequenceBeginsAnother)
{
  QList<QKeySequence> all;
  for (const TNumShortcutFamily& family : NumShortcutFamilies())
    for (int n = 1; n <= family.count; ++n)
      all << NumericKeySequence(n, family.key, family.count);
  for (const QKeySequence& a : all)
    for (const QKeySequence& b : all)
      if (a != b) {
        ASSERT_NE(b.matches(a), QKeySequence::PartialMatch)
            << a.toString().toStdString() << " begins " << b.toString().toStdString();
      }
}

TEST(NumericShortcuts, HandlersGetTheZeroBasedIndexOfTheirFamiliesOnly)
{
  QWidget window;
  std::vector<int> fileTabs, ribbonTabs;
  InstallNumericShortcuts(&window, {{"ActNumShortcutFileTab", [&](int i) { fileTabs.push_back(i); }},
                                    {"ActNumShortcutRibbonTab", [&](int i) { ribbonTabs.push_back(i); }}});
  const QList<QShortcut*> shortcuts = window.findChildren<QShortcut*>();
  EXPECT_EQ(shortcuts.size(), 50 + 10) << "families without a handler are skipped";
  // The signal is emitted directly, so neither focus nor key events are needed. The highest file
  // tab, 50, must arrive as 49 and the first ribbon tab as 0.
  for (QShortcut* shortcut : shortcuts)
    if (shortcut->objectName() == "ActNumShortcutFileTab>50" ||
        shortcut->objectName() == "ActNumShortcutRibbonTab>1")
      emit shortcut->activated();
  EXPECT_EQ(fileTabs, std::vector<int>{49});
  EXPECT_EQ(ribbonTabs, std::vector<int>{0});
}

// The shortcut editor makes a numbered command through its family's
// factory: in the parent registry when it names one, on its family's entry.
TEST(NumericShortcuts, TheFactoryMakesACommandOnItsFamilysEntryInTheParentRegistry)
{
  TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
  TActionRegistry own(QStringLiteral("Own")), parent(QStringLiteral("Parent"));
  // The factory takes the index from 0, so 11 stands for marker 12. The sort key shows the same
  // index as 10011, while the title and the key sequence use 12.
  const TNumShortcutActionFactory factory(11, Qt::Key_M, 99);
  const IActionFactory& asMade = factory;
  const QByteArray key = CreateArgumentedKeyName("ActNumShortcutMarker", "12");
  // The number is cut off before the seed is looked up, so numbered and plain names lead to the
  // same entry; an unknown command gives null.
  ASSERT_EQ(GetActionGerm(key), TActionRegistry::FindSeed("ActNumShortcutMarker"));
  EXPECT_EQ(GetActionGerm("ActNumShortcutMarker"), TActionRegistry::FindSeed("ActNumShortcutMarker"));
  EXPECT_EQ(GetActionGerm("ActNoSuchCommand>3"), nullptr);
  // A parent registry is given, so the command is made there and the first registry stays without
  // it.
  TAction* made = asMade.CreateAction(own, &parent, key);
  ASSERT_TRUE(made);
  EXPECT_EQ(parent.Find(key), made);
  EXPECT_EQ(own.Find(key), nullptr);
  EXPECT_EQ(made->text(), "Jump to Marker #12");
  EXPECT_EQ(made->property("_zid_SortKey").toString(), "Jump to Marker #%10011");
  EXPECT_EQ(made->data().toString(), NumericKeySequence(12, Qt::Key_M, 99).toString());
  TActionRegistry::ClearRegisteredSeeds();
}

// A binding the user stores for a numbered command replaces its family's
// key on the window at once, in the next run too, and a reset brings the
// family's key back; the shortcut editor's command shows the same keys.
TEST(NumericShortcuts, TheUsersBindingsReplaceTheFamilysKeyAtOnce)
{
  TActionRegistry::RegisterActionSeeds(kWorkspaceCommandSeeds);
  // Bindings are kept outside the window and the registry, so leftovers from earlier tests are
  // dropped before anything is installed.
  TUserShortcuts::Forget();
  std::vector<int> fileTabs;
  const TNumShortcutHandlers handlers = {{"ActNumShortcutFileTab", [&](int i) { fileTabs.push_back(i); }}};
  QWidget window;
  InstallNumericShortcuts(&window, handlers);
  std::unique_ptr<TActionRegistry> registry(CreatePureShortcutsRegistry());
  const QByteArray third = CreateArgumentedKeyName("ActNumShortcutFileTab", "3");
  const QList<QKeySequence> family = {NumericKeySequence(3, Qt::Key_F, 50)};
  const QList<QKeySequence> bound = {QKeySequence("Ctrl+Alt+3")};
  // Looks the shortcuts up by name at each call and keeps no pointers, so it stays valid if a new
  // binding replaces the shortcut objects.
  const auto keysOn = [&third](QWidget& widget) {
    QList<QKeySequence> keys;
    for (QShortcut* shortcut : widget.findChildren<QShortcut*>(QString::fromLatin1(third)))
      keys << shortcut->key();
    return keys;
  };
  EXPECT_EQ(keysOn(window), family);
  EXPECT_EQ(registry->Find(third)->shortcuts(), family);

  ASSERT_TRUE(TUserShortcuts::Save(*registry, third, bound));
  EXPECT_EQ(keysOn(window), bound);
  EXPECT_EQ(registry->Find(third)->shortcuts(), bound);
  EXPECT_EQ(window.findChildren<QShortcut*>().size(), 50) << "the other commands keep their keys";
  // The new keys must still lead to the family's handler with the same index, 2 for number 3.
  for (QShortcut* shortcut : window.findChildren<QShortcut*>(QString::fromLatin1(third)))
    emit shortcut->activated();
  EXPECT_EQ(fileTabs, std::vector<int>{2});
  {
    // A fresh widget and a fresh registry stand for the next start of the program: both must pick
    // up the stored binding without another Save.
    QWidget nextRun;
    InstallNumericShortcuts(&nextRun, handlers);
    EXPECT_EQ(keysOn(nextRun), bound);
    const std::unique_ptr<TActionRegistry> nextEditor(CreatePureShortcutsRegistry());
    EXPECT_EQ(nextEditor->Find(third)->shortcuts(), bound);
  }

  // An empty list is a binding of its own and leaves the command without keys. Reset is what
  // removes the stored binding and brings the family's key back.
  ASSERT_TRUE(TUserShortcuts::Save(*registry, third, {}));
  EXPECT_TRUE(keysOn(window).isEmpty()) << "left without keys";
  ASSERT_TRUE(TUserShortcuts::Reset(*registry, third));
  EXPECT_EQ(keysOn(window), family);
  EXPECT_EQ(registry->Find(third)->shortcuts(), family);
  TActionRegistry::ClearRegisteredSeeds();
}
