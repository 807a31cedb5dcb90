#pragma once

class QDockWidget;

// A tool window's dock as the user's window options ask. Docked alone on a
// side it shows its title bar only while "Show Title for Single Tool
// Windows" is on, else a slim grip that still moves it (a dock tabbed with
// others shows its title on its tab). Floating, it lets the windows behind
// it show through by the tool-window transparency while the user works
// elsewhere, and is opaque under the mouse or while active.
void FollowToolWindowOptions(QDockWidget& dock);
// After a change of the options or of the docks' arrangement: every dock
// that follows them takes them anew.
void ApplyToolWindowOptions();
// The opacity a floating tool window has while the user works elsewhere.
double InactiveToolWindowOpacity();
