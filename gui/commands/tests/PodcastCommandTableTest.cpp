// The podcast editor's command table: every command the view serves is in
// it under the view's context, and no key is bound to two commands a user
// reaches while a podcast is in front, since a key bound twice in one
// window runs neither.
#include "gui/commands/PodcastCommandTables.h"
#include "gui/commands/ShellCommandTables.h"

#include <QKeySequence>
#include <QMap>

#include <gtest/gtest.h>

namespace {

const TAction::TSeed* Find(const TAction::TSeed* table, const QByteArray& key)
{
  for (const TAction::TSeed* seed = table; seed->key; ++seed)
    if (key == seed->key)
      return seed;
  return nullptr;
}

} // namespace

TEST(PodcastCommandTable, TheViewsCommandsAreItsOwn)
{
  for (const QByteArray& key : PodcastViewCommandKeys()) {
    const TAction::TSeed* seed = Find(kPodcastCommandSeeds, key);
    ASSERT_TRUE(seed) << key.constData();
    EXPECT_EQ(seed->options & ~0xFF, kContextPodcastEditor) << key.constData();
  }
  const TAction::TSeed* options = Find(kPodcastCommandSeeds, "ActPodcastOptions");
  ASSERT_TRUE(options);
  EXPECT_EQ(options->options & ~0xFF, kContextMainWindow) << "the main window serves the global options";
}

TEST(PodcastCommandTable, NoKeyRunsTwoCommandsOfThePodcastEditor)
{
  QMap<int, QByteArray> owners;
  const auto bind = [&](const TAction::TSeed& seed) {
    for (int shortcut : {seed.shortcut, seed.secondShortcut}) {
      if (shortcut == 0)
        continue;
      EXPECT_FALSE(owners.contains(shortcut)) << QKeySequence(shortcut).toString().toStdString() << " runs "
                                              << owners.value(shortcut).constData() << " and " << seed.key;
      owners.insert(shortcut, seed.key);
    }
  };
  // Undo and redo are served by the podcast view too.
  for (const char* key : {"ActUndo", "ActUndo2", "ActRedo", "ActRedo2"}) {
    const TAction::TSeed* seed = Find(kWaveEditingCommandSeeds, key);
    ASSERT_TRUE(seed) << key;
    bind(*seed);
  }
  for (const TAction::TSeed* seed = kPodcastCommandSeeds; seed->key; ++seed)
    bind(*seed);
}
