#pragma once

// Stand-ins for the subsystems that are not built yet: their commands say so
// instead of doing nothing. Each goes when its subsystem registers its work
// with the editor's services in its own install function.
void InstallNotBuiltAnswers();
void RemoveNotBuiltAnswers();
