#pragma once

#include "app/shell/HookCompleteness.h"

#include <QStringList>

// Calls every subsystem's install function, in layer order: each subsystem
// answers the hooks of the layers below it in its own Install…Answers().
// Runs before the application object exists; after
// RemoveSubsystemAnswers() it installs the same answers again.
void InstallSubsystemAnswers();
// Puts every hook back to its neutral answer, the subsystems in the reverse
// order; at the end of shutdown, when nothing calls through them any more.
void RemoveSubsystemAnswers();

// The source folders of the build, in layer order, and those the layers'
// READMEs announce for subsystems still to come: a hook declared as waiting
// for a built one must be installed by now, and one waiting for any other
// folder names no subsystem.
THookFolders SourceFolders();
