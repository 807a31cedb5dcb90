#pragma once

#include <functional>

class QObject;
class QWidget;
class TMenu;
class TWave;

// A menu of the open audio files, filled each time it opens; the focused
// document is left out. Choosing an entry hands its document on.
TMenu* CreateWaveSelectionMenu(QWidget* parent, std::function<void(TWave&)> chosen);

// Where InsertWaveIntoFocused puts the other file.
enum EWaveInsertionPoint
{
  kInsertAtStart = 0,
  kInsertAtEnd = 1,
  kInsertAtCursor = 2,
};
// Inserts all of the source into the target at the point, as one undo step;
// false when nothing was inserted (an empty source, a busy target).
bool InsertWaveInto(TWave& target, const TWave& source, int point);
