#pragma once

#include <QByteArray>

#include <functional>

class TMontage;

// The executor of the clip fade and envelope commands: the commands that do
// not edit the clip themselves hand their own name to it ("ActClipFadeInSinus",
// "ActRemoveFadeOut", "ActEnvResetAll"...), and it performs the edit on the
// montage's focused clip as one undoable step; false when nothing was done.
// The folder that builds the executor sets it in its install function;
// without one, the commands that need it are disabled. Main thread.
using TClipFadeCommandRunner = std::function<bool(const QByteArray& command, TMontage& montage)>;
void SetClipFadeCommandRunner(TClipFadeCommandRunner runner);
bool HasClipFadeCommandRunner();
bool RunClipFadeCommand(const QByteArray& command, TMontage& montage);
