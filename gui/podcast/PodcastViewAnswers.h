#pragma once

// Podcasts in the program's windows: their documents get the podcast view,
// the ribbon its podcast section, and the audio-file editor's "Create
// Podcast from Active File..." makes one.
void InstallPodcastViewAnswers();
void RemovePodcastViewAnswers();
