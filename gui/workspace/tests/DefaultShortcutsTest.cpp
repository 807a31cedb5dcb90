#include "gui/appkit/CommandSeedTables.h"
#include "gui/appkit/TAction.h"
#include "gui/commands/CommandAnswers.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/workspace/WorkspaceCommandTables.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Whether commands of the two contexts take keys at the same time: an
// editor's commands live while its kind of view is active, so two editors
// never meet; the main window's and the shared contexts meet every editor.
bool ContextsMeet(qint32 a, qint32 b)
{
  const auto editor = [](qint32 context) {
    return context == kContextWaveEditor || context == kContextMontageEditor ||
           context == kContextPodcastEditor || context == kContextMasterSection;
  };
  if (a == b)
    return true;
  if (a == kContextWaveElseMontage || b == kContextWaveElseMontage) {
    const qint32 other = a == kContextWaveElseMontage ? b : a;
    return other != kContextPodcastEditor && other != kContextMasterSection;
  }
  return !editor(a) || !editor(b);
}

struct TBoundCommand
{
  const char* key;
  qint32 context;
};

} // namespace

// A key that two live commands share runs neither (Qt finds the shortcut
// ambiguous): no default shortcut of the tables the main window's commands
// are made from may meet another of a context that is active with it.
TEST(DefaultShortcuts, NoKeyIsSharedByCommandsThatAreLiveTogether)
{
  InstallCommandAnswers();
  AddWorkspaceCommandTables();
  std::map<int, std::vector<TBoundCommand>> bound;
  for (const TAction::TSeed* table : CommandSeedTables().actions)
    for (const TAction::TSeed* seed = table; seed->key; ++seed)
      for (const int shortcut : {seed->shortcut, seed->secondShortcut})
        if (shortcut)
          bound[shortcut].push_back({seed->key, seed->options & ~0xFF});
  ASSERT_GT(bound.size(), 20u);
  for (const auto& [shortcut, commands] : bound)
    for (size_t i = 0; i < commands.size(); ++i)
      for (size_t j = i + 1; j < commands.size(); ++j)
        if (QByteArray(commands[i].key) != commands[j].key)
          EXPECT_FALSE(ContextsMeet(commands[i].context, commands[j].context))
              << QKeySequence(shortcut).toString().toStdString() << " is " << commands[i].key << " and "
              << commands[j].key;
  RemoveCommandAnswers();
}
