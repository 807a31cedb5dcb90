/*
 * Turns a podcast into a set of upload tasks in three steps: settings and content are checked, the
 * feed is built with the list of files it needs, and that list becomes one task per local file.
 * The feed must sit at index 0 of the list, because the task builder knows it by position alone. A
 * failed check returns before anything is built.
 */
#include "engine/podcast/PodcastPublishing.h"

#include "engine/podcast/PodcastChecks.h"
#include "model/podcast/TPodcast.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

QString IncompleteFtpSettingsText()
{
  return QCoreApplication::translate("Podcast",
                                     "The FTP configuration is not valid. All fields must be properly set.");
}

TResult<TPodcastFeed> PreparePodcastUpload(const TPodcast& podcast, const QString& workFolder,
                                           int selectedRow, const TContextualVariableSet* context)
{
  if (!podcast.ftp.IsComplete())
    return TError{IncompleteFtpSettingsText()};
  if (TResult<void> valid = ValidatePodcast(podcast); !valid)
    return std::move(valid).Error();
  TPodcastFeedRequest request;
  request.skipDisabled = true;
  request.feedFile = QDir(workFolder).filePath(FeedFileTitle(podcast.ftp));
  request.context = context;
  request.selectedRow = selectedRow;
  TResult<TPodcastFeed> built = BuildPodcastFeed(podcast, request);
  if (!built)
    return built;
  TPodcastFeed feed = std::move(built.Value());
  QByteArray remote = FtpTargetPath(podcast.ftp, request.feedFile, nullptr, true);
  feed.files.insert(feed.files.begin(), TPodcastUploadFile{request.feedFile, remote, false});
  return feed;
}

TUploadFileSet PodcastUploadSet(const TPodcastFeed& feed, const TFtpConfig& ftp, bool replace)
{
  TUploadFileSet set;
  set.host = FtpBareHost(ftp);
  set.userName = ftp.userName;
  set.password = ftp.password;
  set.passiveMode = ftp.passiveMode;
  set.remoteFolder = FtpRemoteFolder(ftp);
  QSet<QString> seen;
  for (size_t i = 0; i < feed.files.size(); ++i) {
    const TPodcastUploadFile& file = feed.files[i];
    const QString canonical = QFileInfo(file.localFile).absoluteFilePath();
    // The first entry for a path wins, with its remote name and temporary flag; a later one is
    // dropped even if those differ.
    if (seen.contains(canonical))
      continue;
    seen.insert(canonical);
    TFtpFileTask task;
    task.localFile = file.localFile;
    const int slash = file.remoteName.lastIndexOf('/');
    // "host/folder/a.mp3" gives "a.mp3"; a name without a slash is taken whole.
    task.remoteFileName = slash < 0 ? file.remoteName : file.remoteName.mid(slash + 1);
    // The index counts the feed's list, not the tasks, so skipped duplicates do not shift it.
    task.onlyWhenChanged = i != 0 && !replace;
    task.temporary = file.temporary;
    set.tasks.push_back(task);
  }
  return set;
}

TResult<TUploadReport> UploadPodcastFiles(const TPodcastFeed& feed, const TFtpConfig& ftp, bool replace)
{
  return UploadFiles(PodcastUploadSet(feed, ftp, replace));
}
