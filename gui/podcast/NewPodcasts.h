#pragma once

// The podcasts the program makes and shows in a window of their own: a new
// one (a feed and one episode), one whose episode is an audio file, and a
// copy of an open podcast.

class QString;
class TPodcastDoc;

void OpenNewPodcast();
void CreatePodcastFromAudioFile(const QString& fileName);
void OpenPodcastClone(const TPodcastDoc& podcast);
