#pragma once

// Publishing a podcast: the checks, the feed written to the local working
// folder with every file it refers to, and the upload of that set, the
// feed first and always, the other files only when changed or missing
// unless they are to be replaced.

#include "engine/podcast/FtpUpload.h"
#include "engine/podcast/PodcastFeed.h"

class TFtpConfig;
class TPodcast;

// "The FTP configuration is not valid. All fields must be properly set."
QString IncompleteFtpSettingsText();

// Checks the podcast and writes its feed into the folder (the feed file's
// name is the settings' feed file title); the feed is the first file of
// the set. The FTP settings must be complete.
TResult<TPodcastFeed> PreparePodcastUpload(const TPodcast& podcast, const QString& workFolder,
                                           int selectedRow, const TContextualVariableSet* context = nullptr);
// The set UploadFiles sends for the prepared feed: each local file once.
TUploadFileSet PodcastUploadSet(const TPodcastFeed& feed, const TFtpConfig& ftp, bool replace);
TResult<TUploadReport> UploadPodcastFiles(const TPodcastFeed& feed, const TFtpConfig& ftp, bool replace);
