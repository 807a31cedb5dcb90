#pragma once

// Makes the audio engine create the effect element and the parameter set
// of every hosted plug-in with a file. Called once at start.
void InstallHostedPluginAnswers();
// Leaves the hook neutral again and unloads the plug-in modules, at shutdown.
void RemoveHostedPluginAnswers();
