#pragma once

// What the buttons of the podcast editor's form do: the file selections of
// the HTML description, the media and the iTunes picture, the menu of the
// open audio files, the iTunes category menu, the check and opening of the
// link, the external HTML editor, and the opening of a media file or
// picture with the system's application. A podcast file may come from
// anyone, so only web links and only files of the expected kind (audio
// for an episode, pictures for the feed) are handed to the system.

#include <QObject>

class QLineEdit;
class TPodcastView;

class TPodcastFormActions : public QObject
{
  Q_OBJECT
public:
  explicit TPodcastFormActions(TPodcastView& view);

  // The category menu's entries, "&&" standing for "&" as menus want it.
  static QString CategoryOfMenuEntry(const QString& entry);

public slots:
  void _BrowseHtml();
  void _BrowseMedia();
  void _BrowsePicture();
  void _GotoUrl();
  void _EditHtml();
  void _PlayMedia();
  void _ShowITunesPicture();
  void _SelectCategory();
  void _RemoveCategory();
  void _SelectedCategory();
  void _ITunesPicture(const QString& fileName);

private:
  void BuildMediaMenu();

  TPodcastView& m_view;
};

// Opens the address in the browser when it is a web address (http, https
// or ftp, "http://" put in front of one without a scheme); anything else,
// a local file or another program's scheme, is refused as a malformed link.
bool OpenWebLink(const QByteArray& address);
// Whether the file exists and is a picture (its content, not its name).
bool IsPictureFile(const QString& fileName);
// Whether the file exists and holds audio by its content.
bool IsAudioFile(const QString& fileName);
