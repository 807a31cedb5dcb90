#pragma once

// Makes the audio engine create the own editors of hosted plug-ins, which
// the plug-in windows show, and gives the plug-in windows their own title
// bar. Called once at start.
void InstallPluginWindowAnswers();
// Leaves the hook neutral again, at shutdown.
void RemovePluginWindowAnswers();
