/*
 * Keeps one replaceable executor in a function-local static; while it is empty, running a command
 * returns false instead of calling it.
 */
#include "gui/montage/ClipFadeCommandRunner.h"

namespace {

TClipFadeCommandRunner& Runner()
{
  static TClipFadeCommandRunner runner;
  return runner;
}

} // namespace

void SetClipFadeCommandRunner(TClipFadeCommandRunner runner)
{
  Runner() = std::move(runner);
}

bool HasClipFadeCommandRunner()
{
  return bool(Runner());
}

bool RunClipFadeCommand(const QByteArray& command, TMontage& montage)
{
  return Runner() && Runner()(command, montage);
}
