#pragma once

// The master section's slots get their editors in plug-in windows: a slot's
// plug-in opens its own editor, or the one made of standard controls, in a
// window of its own or in the one chain window with a tab per slot. Called
// once at start, after the plug-in menus have put their answers in place,
// whose preset menus these answers pass on.
void InstallMasterSectionEditorWindows();
// Leaves the hooks as they were before, at shutdown.
void RemoveMasterSectionEditorWindows();
