#pragma once
// What a document asks of the views that show it, and cannot reach itself:
// the remote controller moves the cursor of its current view, cursor steps
// run the main window's cursor commands (TAudioControllerNotices), and a
// modal window over the workspace keeps a stop from placing the play start
// (the value WorkspaceBlocking, written whenever a window opens or closes).
// Main thread.

void FollowAudioObjectViewRequests();
void StopFollowingAudioObjectViewRequests();
