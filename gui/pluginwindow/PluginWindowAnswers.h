#pragma once

class IRemotePluginWindows;

// Makes the audio engine create the own editors of hosted plug-ins, which
// the plug-in windows show, gives the plug-in windows their own title bar
// and lets the AI knob reach their parameters. Called once at start.
void InstallPluginWindowAnswers();
// Leaves the hook neutral again, at shutdown.
void RemovePluginWindowAnswers();

// The plug-in windows as remote control's parameters at the mouse reach
// them; the install hands them over.
const IRemotePluginWindows& RemotePluginWindows();
