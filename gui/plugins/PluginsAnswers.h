#pragma once

// The plug-in management answers the audio engine's error reports and shows
// its warnings, and the montage plug-in menus follow a changed organisation.
void InstallPluginsAnswers();
void RemovePluginsAnswers();
