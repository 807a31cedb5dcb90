/*
 * Runs the commands that send the podcast, show its feed or edit its FTP settings. Each one first
 * lets the registry decide whether it is to run, then has the view write the shown item into the
 * podcast, so the feed is built from what the form displays. Publish serves the four sending
 * commands, which differ only in its two flags. Temporary files of a prepared feed are removed on
 * every way out that follows.
 */
#include "gui/podcast/TPodcastPublishCommands.h"

#include "engine/podcast/PodcastChecks.h"
#include "engine/podcast/PodcastPublishing.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/podcast/TFtpDialog.h"
#include "gui/podcast/TPodcastFormActions.h"
#include "gui/podcast/TPodcastView.h"
#include "gui/podcast/TextFileViewer.h"
#include "model/podcast/TPodcastDoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

// A call without a registry runs unconditionally; otherwise the registry may say no, and the slot
// then returns without any effect.
bool Runs(const TActionRegistry* registry)
{
  return !registry || registry->IsExecuteContext(true);
}

void RemoveTemporaryFiles(const TPodcastFeed& feed)
{
  // The list also holds files of the user, such as episode media, so only those marked temporary
  // may be deleted.
  for (const TPodcastUploadFile& file : feed.files)
    if (file.temporary)
      QFile::remove(file.localFile);
}

// Images the descriptions name that are not sent: the user decides whether
// the feed goes out without them.
bool AcceptRefusedImages(const TPodcastFeed& feed)
{
  if (feed.refusedImages.isEmpty())
    return true;
  return ContinueCancel(Tr("These images are not sent with the podcast: they lie outside the folder of their "
                           "description or are no pictures.\n\n%1")
                            .arg(feed.refusedImages.join(QLatin1Char('\n'))));
}

} // namespace

TPodcastPublishCommands::TPodcastPublishCommands(TPodcastView& view) : QObject(&view), m_view(view) {}

QString TPodcastPublishCommands::WorkFolder()
{
  const QString folder = TAppSettings::GetSettingPath(QStringLiteral("Podcast"));
  // The folder is created with any missing parents on each call; one that exists already is left
  // alone.
  QDir().mkpath(folder);
  return folder;
}

bool TPodcastPublishCommands::EditFtp(bool requireComplete)
{
  TPodcastDoc& podcast = m_view.Podcast();
  const bool usable = EditFtpSettings(&m_view, podcast.ftp, requireComplete);
  // The edit is reported whether or not the settings are usable, so nothing written into
  // podcast.ftp escapes the changed status and the undo history.
  m_view.PodcastEdited(QCoreApplication::translate("TAction", "FTP Settings"));
  return usable;
}

bool TPodcastPublishCommands::StartWithUsableFtp(const TActionRegistry* registry)
{
  if (!Runs(registry))
    return false;
  // The page edits are saved before the settings open, which keeps them in undo steps of their
  // own, apart from "FTP Settings".
  m_view.SaveShownItem();
  return EditFtp(true);
}

void TPodcastPublishCommands::Publish(const TActionRegistry* registry, bool selectedOnly, bool replace)
{
  if (!StartWithUsableFtp(registry))
    return;
  // The last argument below picks the item: -1 stands for all, otherwise it is the current row.
  // With row 3 current it is 3; with no current row, -1 is raised to 0, the feed, so that it does
  // not turn into "all".
  const TPodcastDoc& podcast = m_view.Podcast();
  TResult<TPodcastFeed> feed =
      PreparePodcastUpload(podcast, WorkFolder(), selectedOnly ? std::max(m_view.CurrentRow(), 0) : -1);
  if (!feed) {
    ShowError(feed.Error());
    return;
  }
  if (!AcceptRefusedImages(feed.Value())) {
    RemoveTemporaryFiles(feed.Value());
    return;
  }
  const TResult<TUploadReport> sent = UploadPodcastFiles(feed.Value(), podcast.ftp, replace);
  // The upload reads these files, so they go only after it, but before its result is looked at, so
  // that a failed upload clears them as well.
  RemoveTemporaryFiles(feed.Value());
  if (!sent) {
    ShowError(sent.Error());
    return;
  }
  AutoCloseMessage_Info(Tr("The Podcast has been published."), 2000);
}

void TPodcastPublishCommands::_ActUpdateAllItems(const TActionRegistry* registry)
{
  Publish(registry, false, false);
}

void TPodcastPublishCommands::_ActUpdateSelectedItem(const TActionRegistry* registry)
{
  Publish(registry, true, false);
}

void TPodcastPublishCommands::_ActUploadAllItems(const TActionRegistry* registry)
{
  Publish(registry, false, true);
}

void TPodcastPublishCommands::_ActUploadSelectedItem(const TActionRegistry* registry)
{
  Publish(registry, true, true);
}

void TPodcastPublishCommands::_ActViewPublishedPodcast(const TActionRegistry* registry)
{
  if (!StartWithUsableFtp(registry))
    return;
  // The address comes from the FTP settings alone; OpenWebLink checks it and shows the message
  // when it is malformed.
  OpenWebLink(PublishedFeedUrl(m_view.Podcast().ftp));
}

void TPodcastPublishCommands::_ActViewXMLSource(const TActionRegistry* registry)
{
  if (!StartWithUsableFtp(registry))
    return;
  const TPodcastDoc& podcast = m_view.Podcast();
  // The checks run before the feed is built, so a podcast that fails them shows its error and the
  // viewer does not open.
  if (TResult<void> valid = ValidatePodcast(podcast); !valid) {
    ShowError(valid.Error());
    return;
  }
  TPodcastFeedRequest request;
  request.feedFile = QDir(WorkFolder()).filePath(FeedFileTitle(podcast.ftp));
  const TResult<TPodcastFeed> feed = BuildPodcastFeed(podcast, request);
  if (!feed) {
    ShowError(feed.Error());
    return;
  }
  // The viewer opens the feed file next, so that file must never be listed among the temporary
  // ones.
  RemoveTemporaryFiles(feed.Value());
  ViewTextFile(&m_view, request.feedFile);
}

void TPodcastPublishCommands::_ActFtpSite(const TActionRegistry* registry)
{
  if (!Runs(registry))
    return;
  m_view.SaveShownItem();
  // Incomplete settings are acceptable here, so the result is not needed.
  EditFtp(false);
}
