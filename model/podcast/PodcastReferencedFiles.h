#pragma once

// The local files a podcast refers to: the episodes' media, the images of
// the HTML description files, the iTunes pictures. Saving a podcast with
// its files and publishing it gather them.

#include <QStringList>

class TPodcast;

// Whether a media or picture text names a remote address, not a local file.
bool IsRemotePodcastAddress(const QByteArray& text);
// Appends, item by item: the media when local, the HTML description file
// and its images, the iTunes picture.
void CollectReferencedFiles(const TPodcast& podcast, QStringList& files);
