#pragma once

// The montage as a kind of playable document: what must hold before one
// plays, its playback agent, the source renderings and analyses read and
// its rendering by the render controls; and the mixdown of a montage file
// that another montage takes as a clip.

void InstallMontageStreamAnswers();
void RemoveMontageStreamAnswers();
