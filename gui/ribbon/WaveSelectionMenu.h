#pragma once

#include <functional>

class QObject;
class QWidget;
class TMenu;
class TWave;

// A menu of the open audio files, filled each time it opens; the focused
// document is left out. Choosing an entry hands its document on.
TMenu* CreateWaveSelectionMenu(QWidget* parent, std::function<void(TWave&)> chosen);

// Where the insert menus put the other file (InsertPickedAudioFile).
enum EWaveInsertionPoint
{
  kInsertAtStart = 0,
  kInsertAtEnd = 1,
  kInsertAtCursor = 2,
};
