#pragma once

// The plug-in management answers the audio engine's error reports and shows
// its warnings, shows the questions and the progress of the start-up
// plug-in scan, and the montage plug-in menus follow a changed organisation.
void InstallPluginsAnswers();
void RemovePluginsAnswers();
