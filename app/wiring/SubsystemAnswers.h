#pragma once

#include <QStringList>

// Installs every subsystem's answers to the hooks of the subsystems below
// it, in subsystem order: the one place where hooks are installed (a new
// answer goes here, not into a file of its own). Runs once, before the
// application object exists.
void InstallSubsystemAnswers();

// Registers the document factories with the document manager, which keeps
// them until it is emptied at shutdown. Runs once the application object is
// initialised (the factories' names are translated texts).
void InstallDocumentFactories();

// The source folders of the build, in layer order: a hook declared as
// waiting for one of them must be installed by now.
QStringList BuiltSourceFolders();
