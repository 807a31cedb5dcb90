#pragma once

#include <QPoint>

class TPluginWindow;

// The master section's slots get their editors in plug-in windows: a slot's
// plug-in opens its own editor, or the one made of standard controls, in a
// window of its own or in the one chain window with a tab per slot. Called
// once at start, after the plug-in menus have put their answers in place,
// whose preset menus these answers pass on.
void InstallMasterWindowAnswers();
// Leaves the hooks as they were before, at shutdown.
void RemoveMasterWindowAnswers();
// Moves the slots' visible editor windows by the offset, the chain window
// once; the master-section window moved while floating.
void MoveSlotWindows(const QPoint& offset);
// Folds the slot's editor window to its title bar, or unfolds it; false
// when the slot shows no editor window.
bool ToggleSlotWindowShading(int slot);
// Whether the slot's editor window is folded to its title bar.
bool IsSlotWindowShaded(int slot);
// The slot's own editor window; none when it shows no editor.
TPluginWindow* SlotEditorWindow(int slot);
// The one plug-in chain window of the master section is there and shown.
bool IsChainWindowVisible();
