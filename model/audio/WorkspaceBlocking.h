#pragma once
// Whether a modal window stands over the workspace: a stop then leaves the
// document's play start where it is, since the user works in that window.
// The workspace writes it whenever a modal window opens or closes; false
// in a program without windows. Main thread.
struct TWorkspaceBlocking
{
  bool modalWindowOpen = false;
};

TWorkspaceBlocking& WorkspaceBlocking();
