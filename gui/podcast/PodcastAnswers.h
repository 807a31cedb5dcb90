#pragma once

// The audio-file editor's "Upload to SoundCloud" and the upload of a
// rendered file that the render options ask for: the checks of the
// document, the service's token asked for once a run (it is never stored),
// and the upload, whose failure is told to the user.
void InstallPodcastAnswers();
void RemovePodcastAnswers();
