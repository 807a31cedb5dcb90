#include "gui/workspace/WorkspaceMontage.h"

THook<IWorkspaceMontage> g_workspaceMontage("WorkspaceMontage", EHookNeed::kOptional);
