#pragma once

// The processors this process may run on: fewer than the machine has when
// it is bound to some of them (taskset, a container's share). At least 1.
int UsableProcessors();
