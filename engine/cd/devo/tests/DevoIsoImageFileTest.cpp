// An ISO image file written over an earlier one replaces it whole, keeps
// its rights and leaves nothing beside it.
#include "engine/cd/devo/DevoIsoImageFile.h"
#include "engine/cd/devo/tests/DevoKitFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace DevoTest;

TEST(DevoIsoImageFile, AnImageOverAnEarlierOneReplacesItWholeAndKeepsItsRights)
{
  const QDir folder(TTestEnvironment::NewFolder(QStringLiteral("iso")));
  const QString tree = folder.filePath(QStringLiteral("tree"));
  ASSERT_TRUE(QDir().mkpath(tree));
  QFile content(tree + QStringLiteral("/a.txt"));
  ASSERT_TRUE(content.open(QIODevice::WriteOnly));
  content.write(QByteArray(5000, 'a'));
  content.close();
  const QString image = folder.filePath(QStringLiteral("out.iso"));
  QFile earlier(image);
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("earlier");
  earlier.close();
  const QFileDevice::Permissions rights =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(image, rights));

  const TDevoFailure failure = WriteDevoIsoImageFile({tree, QStringLiteral("VOL"), {}}, image, {});
  ASSERT_FALSE(failure.IsFailure()) << qPrintable(failure.message);
  EXPECT_EQ(QFileInfo(image).size() % 2048, 0);
  EXPECT_GT(QFileInfo(image).size(), 16 * 2048) << "the volume, not the earlier bytes";
  // Owner, group and others (the user bits mirror the owner's).
  EXPECT_EQ(QFileInfo(image).permissions() & 0x7077, rights & 0x7077);
  EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.iso")});
}
