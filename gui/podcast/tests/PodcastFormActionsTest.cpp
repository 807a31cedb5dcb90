// What the podcast form hands to the system: a podcast file may come from
// anyone, so a media file or picture is judged by its content, a script
// that is named like audio or a picture is not opened, and only web links
// go to the browser.
#include "framework/appkit/TMessageBox.h"
#include "gui/podcast/TPodcastFormActions.h"

#include <QDesktopServices>
#include <QUrl>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Write(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
  const QString path = folder.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(bytes);
  return path;
}

// A mono 16-bit WAVE file without samples.
QByteArray WaveBytes()
{
  return QByteArray::fromHex("52494646240000005741564566"
                             "6d7420100000000100010044ac0000"
                             "88580100020010006461746100000000");
}

// Stands for the browser and the other programs of the desktop.
class TUrlRecorder : public QObject
{
  Q_OBJECT
public:
  QList<QUrl> opened;

public slots:
  void Open(const QUrl& url) { opened << url; }
};

} // namespace

TEST(PodcastFormFiles, MediaAndPicturesAreJudgedByTheirContent)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString picture = folder.filePath("cover.png");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture));
  const QByteArray script("#!/bin/sh\nrm -rf \"$HOME/podcasts\"\n");
  const struct
  {
    QString file;
    bool audio;
    bool picture;
  } cases[] = {
      {Write(folder, "episode.wav", WaveBytes()), true, false},
      {picture, false, true},
      {Write(folder, "episode.mp3", script), false, false},
      {Write(folder, "cover.jpg", script), false, false},
      {Write(folder, "episode.desktop", "[Desktop Entry]\nExec=sh\n"), false, false},
      {folder.filePath("missing.wav"), false, false},
      {folder.path(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    EXPECT_EQ(IsAudioFile(c.file), c.audio);
    EXPECT_EQ(IsPictureFile(c.file), c.picture);
  }
}

TEST(PodcastFormFiles, CategoryMenuEntriesLoseTheirMenuEscape)
{
  EXPECT_EQ(TPodcastFormActions::CategoryOfMenuEntry("Games && Hobbies/Video Games"),
            "Games & Hobbies/Video Games");
  EXPECT_EQ(TPodcastFormActions::CategoryOfMenuEntry("Comedy"), "Comedy");
}

TEST(PodcastFormLinks, OnlyWebAddressesGoToTheBrowser)
{
  TUrlRecorder desktop;
  const QStringList schemes{"http", "https", "ftp", "file", "javascript", "sonmira"};
  for (const QString& scheme : schemes)
    QDesktopServices::setUrlHandler(scheme, &desktop, "Open");
  const struct
  {
    QByteArray link;
    QString opened; // empty: refused
  } cases[] = {
      {"www.example.org/show", "http://www.example.org/show"},
      {"https://example.org/feed.xml", "https://example.org/feed.xml"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"sonmira:open?file=/tmp/x", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link.constData());
    desktop.opened.clear();
    TScopedScriptedMessages messages;
    if (c.opened.isEmpty())
      messages->Expect(EMessageKind::kStop, "The internet link is not correctly formatted.");
    EXPECT_EQ(OpenWebLink(c.link), !c.opened.isEmpty());
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(messages->Unexpected().isEmpty());
    if (c.opened.isEmpty())
      EXPECT_TRUE(desktop.opened.isEmpty());
    else
      EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(c.opened)});
  }
  for (const QString& scheme : schemes)
    QDesktopServices::unsetUrlHandler(scheme);
}

#include "PodcastFormActionsTest.moc"
