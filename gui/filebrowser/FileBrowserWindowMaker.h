#pragma once

class QObject;
class TAbstractTabPanel;

// The "File browser" tool window (the id "FileBrowserWindow"), which sends
// the files it accepts to the receiver.
TAbstractTabPanel* CreateFileBrowserWindow(QObject* wantedFilesReceiver);
