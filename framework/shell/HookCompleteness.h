#pragma once

// Which hooks of the linked subsystems are still at their neutral answer:
// the self-test of "sonmira -testNoUi" fails on a required hook that nobody
// installed, and on a hook declared as waiting for a subsystem that is built
// now or that is installed anyway (its mark is stale), and on a mark that
// names no folder the subsystem could live in.

#include <QStringList>

struct THookCompleteness
{
  QStringList missing;           // required, neutral and not waiting: a wiring fault
  QStringList waiting;           // neutral, the answering subsystem not built yet
  QStringList optional;          // neutral, and the neutral answer is a valid configuration
  QStringList staleWaiting;      // declared waiting, but installed or its subsystem's folder is built
  QStringList impossibleWaiting; // declared waiting for a folder outside every layer, or below its own
};

// builtFolders: the source folders of the subsystems in the build, in the
// layers' order. Their first path parts are the layers; a waiting hook names
// the folder its subsystem will have ("model/montage"), in a layer at or above
// the folder that declares the hook, which the hook's name begins with
// ("engine/devices: ...").
THookCompleteness CheckHookCompleteness(const QStringList& builtFolders);

// Registers the self-test "HookCompleteness" with the folders of the build.
void RegisterHookCompletenessSelfTest(const QStringList& builtFolders);
