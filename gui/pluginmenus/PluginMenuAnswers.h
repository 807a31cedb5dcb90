#pragma once

// Puts the preset menus in place of the plug-in windows' neutral answers:
// the slot preset menu behind a window's preset box and the program menu of
// version 2 editors. The master section's and the montages' answers, once
// they exist, join this one (they derive from it). Main thread.
void InstallPluginMenuAnswers();
void RemovePluginMenuAnswers();
