#pragma once

// Stand-ins for the subsystems that are not built yet: their commands say so
// instead of doing nothing. Each goes when its subsystem answers the hook in
// its own install function.
void InstallNotBuiltAnswers();
void RemoveNotBuiltAnswers();
