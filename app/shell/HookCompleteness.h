#pragma once

// Which hooks of the linked subsystems are still at their neutral answer:
// the self-test of "sonmira -testNoUi" fails on a required hook that nobody
// installed, and on a hook declared as waiting for a subsystem that is built
// now or that is installed anyway (its mark is stale), and on a mark that
// names no folder the subsystem could live in: neither a folder of the build
// nor one its layer's README announces.

#include <QStringList>

struct THookCompleteness
{
  QStringList missing;           // required, neutral and not waiting: a wiring fault
  QStringList waiting;           // neutral, the answering subsystem not built yet: "name (folder)"
  QStringList optional;          // neutral, and the neutral answer is a valid configuration
  QStringList staleWaiting;      // declared waiting, but installed or its subsystem's folder is built
  QStringList impossibleWaiting; // declared waiting for a folder no layer has or announces, or below its own
};

// The folders a subsystem can have.
struct THookFolders
{
  // The source folders of the subsystems in the build, in the layers'
  // order; their first path parts are the layers.
  QStringList built;
  // The folders the layers' READMEs announce for subsystems still to come.
  QStringList announced;
};

// A waiting hook names the folder its subsystem will have ("model/montage"):
// one its layer announces, in a layer at or above the folder that declares
// the hook, which the hook's name begins with ("engine/devices: ...").
THookCompleteness CheckHookCompleteness(const THookFolders& folders);

// Registers the self-test "HookCompleteness" with the folders of the build.
void RegisterHookCompletenessSelfTest(const THookFolders& folders);
