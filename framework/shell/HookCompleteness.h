#pragma once

// Which hooks of the linked subsystems are still at their neutral answer:
// the self-test of "sonmira -testNoUi" fails on a required hook that nobody
// installed, and on a hook declared as waiting for a subsystem that is built
// now or that is installed anyway (its mark is stale).

#include <QStringList>

struct THookCompleteness
{
  QStringList missing;      // required, neutral and not waiting: a wiring fault
  QStringList waiting;      // neutral, the answering subsystem not built yet
  QStringList optional;     // neutral, and the neutral answer is a valid configuration
  QStringList staleWaiting; // declared waiting, but installed or its subsystem's folder is built
};

// builtFolders: the source folders of the subsystems in the build.
THookCompleteness CheckHookCompleteness(const QStringList& builtFolders);

// Registers the self-test "HookCompleteness" with the folders of the build.
void RegisterHookCompletenessSelfTest(const QStringList& builtFolders);
