#include "foundation/core/TFileName.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

// A file only looked at answers why it could not be opened, by name, rather
// than throwing at its caller.
TEST(AudioFileOpenToProbe, AnswersWhyAFileCouldNotBeOpened)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("probe"));
  const QString garbage = folder + QStringLiteral("/noise.wav");
  ASSERT_TRUE(TTestEnvironment::WriteFile(garbage, QByteArray(64, 'x')));
  for (const QString& path : {folder + QStringLiteral("/missing.wav"), garbage}) {
    TAudioFile file;
    const TStatus opened = file.OpenToProbe(TFileName(path));
    ASSERT_FALSE(opened) << path.toStdString();
    EXPECT_FALSE(opened.Error().IsSilent()) << path.toStdString();
  }
}
