#pragma once

#include "gui/appkit/DocSelectionMenu.h"

class QMenu;
class QWidget;

// A menu of the open audio files ("Wave" documents) that calls back with
// the user's pick; flag 2 gives it the audio-file icon. The menu belongs to
// the parent.
QMenu* CreateWaveSelectionMenu(QWidget* parent, int selectionCapacity, int flags,
                               const TDocPickedCallback& callback);
