#pragma once

// The engine's answer to a montage's play commands: the request of the
// play kind (as an audio file's, with the montage's playback agent in it),
// started on the playback engine; and the mixdown of a montage file that
// another montage takes as a clip.

void InstallMontageStreamAnswers();
void RemoveMontageStreamAnswers();
