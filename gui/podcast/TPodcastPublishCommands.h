#pragma once

// The podcast editor's publishing commands: the feed and the files it
// refers to sent to the podcast's FTP server (all items or the selected
// one; only what changed, or everything again), the published feed opened
// in the browser, the feed's XML shown, and the podcast's FTP settings.
// Publishing first makes sure the FTP settings are complete (the dialog
// opens when they are not) and that the podcast passes its checks.

#include <QObject>

class TActionRegistry;
class TPodcastView;

class TPodcastPublishCommands : public QObject
{
  Q_OBJECT
public:
  explicit TPodcastPublishCommands(TPodcastView& view);

  // The local folder the feed is written to before it is sent or shown.
  static QString WorkFolder();

public slots:
  void _ActUpdateAllItems(const TActionRegistry* registry);
  void _ActUpdateSelectedItem(const TActionRegistry* registry);
  void _ActUploadAllItems(const TActionRegistry* registry);
  void _ActUploadSelectedItem(const TActionRegistry* registry);
  void _ActViewPublishedPodcast(const TActionRegistry* registry);
  void _ActViewXMLSource(const TActionRegistry* registry);
  void _ActFtpSite(const TActionRegistry* registry);

private:
  void Publish(const TActionRegistry* registry, bool selectedOnly, bool replace);
  // requireComplete: only incomplete settings open the dialog. The edit is
  // one undo step of the podcast.
  bool EditFtp(bool requireComplete);
  // When the command runs: the shown item written, then the settings made
  // complete; false when the command ends there.
  bool StartWithUsableFtp(const TActionRegistry* registry);

  TPodcastView& m_view;
};
