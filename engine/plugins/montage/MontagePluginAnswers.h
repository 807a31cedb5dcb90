#pragma once

// The engine's answer to what a montage's effect chains ask of plug-in
// hosting: identities through the audio engine's registry, and running
// plug-ins made by the audio engine and hosted by TMontageQbxPlugin.

void InstallMontagePluginAnswers();
void RemoveMontagePluginAnswers();
