#pragma once

// Makes the audio engine create the own editors of hosted plug-ins, which
// the plug-in windows show. Called once at start.
void InstallPluginWindowAnswers();
// Leaves the hook neutral again, at shutdown.
void RemovePluginWindowAnswers();
