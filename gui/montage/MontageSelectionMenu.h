#pragma once

#include "gui/appkit/DocSelectionMenu.h"

class QMenu;
class QWidget;

// A menu of the open montages ("AudioMontage" documents) that calls back
// with the user's pick; flag 2 gives it the montage icon. The menu belongs
// to the parent.
QMenu* CreateMontageSelectionMenu(QWidget* parent, int selectionCapacity, int flags,
                                  const TDocPickedCallback& callback);
