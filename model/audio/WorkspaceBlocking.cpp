/*
 * Holds the program's one modal-window flag, created on first use.
 */
#include "model/audio/WorkspaceBlocking.h"

TWorkspaceBlocking& WorkspaceBlocking()
{
  static TWorkspaceBlocking blocking;
  return blocking;
}
