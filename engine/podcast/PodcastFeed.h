#pragma once

// The RSS feed of a podcast: written to a local file, with the list of
// every local file that must be uploaded beside it (episode media, feed
// and iTunes pictures, the images of the descriptions), each with its
// remote name and whether it is a temporary file the upload may delete.

#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TContextualVariableSet;
class TPodcast;

struct TPodcastUploadFile
{
  QString localFile;
  QByteArray remoteName; // "host/folder/name"; the upload uses the name
  bool temporary = false;
};

struct TPodcastFeedRequest
{
  bool skipDisabled = true;
  QString feedFile;
  // Resolves the texts' variables; none: the texts as they are.
  const TContextualVariableSet* context = nullptr;
  // -1: the whole podcast; else the row whose media (and, for the feed,
  // pictures) are uploaded.
  int selectedRow = -1;
  // The folder the images of the editor's descriptions must lie in (the
  // podcast's folder); empty: any, as long as they are images.
  QString imageFolder;
};

struct TPodcastFeed
{
  std::vector<TPodcastUploadFile> files;
  // Images the descriptions name that are not uploaded (outside their
  // folder, or not images).
  QStringList refusedImages;
};

// A missing local file or an oversized picture answers the error to show;
// a missing HTML description file of the feed fails silently (the checks
// report it before).
TResult<TPodcastFeed> BuildPodcastFeed(const TPodcast& podcast, const TPodcastFeedRequest& request);
// The feed's bytes alone (without writing a file), for the same request.
TResult<QByteArray> PodcastFeedBytes(const TPodcast& podcast, const TPodcastFeedRequest& request,
                                     TPodcastFeed* feed);

// "The following file cannot be found:\n\n"%1"".
QString MissingPodcastFileText(const QString& file);
