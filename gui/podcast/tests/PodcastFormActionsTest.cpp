// What the podcast form hands to the system: a podcast file may come from
// anyone, so a media file or picture is judged by its content, and a script
// that is named like audio or a picture is not opened.
#include "gui/podcast/TPodcastFormActions.h"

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
