#pragma once

#include <QStringList>

// Calls every subsystem's install function, in layer order: each subsystem
// answers the hooks of the layers below it in its own Install…Answers().
// Runs before the application object exists; after
// RemoveSubsystemAnswers() it installs the same answers again.
void InstallSubsystemAnswers();
// Puts every hook back to its neutral answer, the subsystems in the reverse
// order; at the end of shutdown, when nothing calls through them any more.
void RemoveSubsystemAnswers();

// The source folders of the build, in layer order: a hook declared as
// waiting for one of them must be installed by now.
QStringList BuiltSourceFolders();
