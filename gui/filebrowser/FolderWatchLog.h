#pragma once

class QFileSystemModel;

// Lines on "Log.WatchFolders" (the Diagnostics preferences' "Watch
// Folders") for what the model notices of the folders it watches: a folder
// listed, entries that came, went or were renamed. `what` names the model
// in the lines ("file list", "folder tree").
void LogFolderChanges(QFileSystemModel& model, const char* what);
