#include "gui/workspace/WorkspaceStartUp.h"

THook<IWorkspaceStartUp> g_workspaceStartUp("WorkspaceStartUp", EHookNeed::kOptional);
