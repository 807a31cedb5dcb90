#pragma once

// Podcasts in the program's windows: their documents get the podcast view.
void InstallPodcastViewAnswers();
void RemovePodcastViewAnswers();
