#pragma once

#include <QStringList>

// The folders the user worked in lately, newest first: every folder a file
// was opened from or saved to through the program's file browsers and
// selectors. Kept in the start-up switches store, at most as many as the
// user's "Recent Folders" limit (WorkspaceOptions).
QStringList RecentFolders();
// Puts the folder at the top of the list (moving it when it is there).
void AddRecentFolder(const QString& folder);
