/*
 * Defines the one program-wide hook through which IWorkspaceBackstage is reached.
 */
#include "gui/workspace/WorkspaceBackstage.h"

THook<IWorkspaceBackstage> g_workspaceBackstage("WorkspaceBackstage", EHookNeed::kOptional);
