#pragma once

class QMenuBar;

// Marks the menu bar of a tool window ("_zid_ToolMenuBar"): each of its
// menus ("Menu", "Functions", "Settings") is drawn with a small arrow after
// its title, so that a title on a tool window reads as a menu to open and
// not as a label.
void MarkToolMenuBar(QMenuBar& bar);
