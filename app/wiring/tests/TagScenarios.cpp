// The tags of a codec file as a user meets them: a FLAC, Ogg Vorbis or
// WavPack file that its own tool tagged is opened, edited and saved with
// Ctrl+S, and ffprobe still reads every tag, text beyond ASCII and a value
// with "=" in it included.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/tests/OutsideToolTags.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace TRunningProgram;

namespace {

const QString kTitle = QString::fromUtf8("Straße nach Łódź");
const QString kComment = QStringLiteral("mix=final=2");

} // namespace

TEST(CodecTagScenarios, CtrlSKeepsTheTagsOfTheFile)
{
  for (const char* tool : {"flac", "oggenc", "wavpack", "ffprobe"})
    if (QStandardPaths::findExecutable(tool).isEmpty())
      GTEST_SKIP() << tool << " is missing";
  const QString folder = NewFolder("codec-tags");
  const QString tone = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0));
  const struct
  {
    const char* extension;
    const char* tool;
    QStringList arguments; // the output's path follows
  } files[] = {
      {"flac", "flac", {"-s", "-T", "TITLE=" + kTitle, "-T", "COMMENT=" + kComment, tone, "-o"}},
      {"ogg", "oggenc", {"-Q", "-c", "TITLE=" + kTitle, "-c", "COMMENT=" + kComment, tone, "-o"}},
      {"wv", "wavpack", {"-q", "-w", "Title=" + kTitle, "-w", "Comment=" + kComment, tone, "-o"}},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.extension);
    const QString path = folder + "/take." + file.extension;
    ASSERT_TRUE(OutsideToolTags::Run(file.tool, QStringList(file.arguments) << path));
    TWave* wave = OpenFiles({path});
    ASSERT_TRUE(wave);
    CutAPartOfTheActiveFile();
    ASSERT_TRUE(wave->HasUnsavedChanges());
    const int64_t length = wave->GetLength();

    const QDateTime before = QFileInfo(path).lastModified();
    PressKeys(QKeySequence("Ctrl+S"));
    EXPECT_TRUE(RunUntil([&] { return QFileInfo(path).lastModified() != before; }, 20));
    CloseAllDocuments();
    const QMap<QString, QString> tags = OutsideToolTags::FfprobeTags(path);
    EXPECT_EQ(tags.value("title"), kTitle);
    EXPECT_EQ(tags.value("comment"), kComment);
    TWave* again = OpenFiles({path});
    ASSERT_TRUE(again);
    // A lossy coder may round the length up to its own blocks.
    EXPECT_NEAR(double(again->GetLength()), double(length), 4096) << "the edit was saved";
    CloseAllDocuments();
  }
}

// The cover a tagger put into a FLAC file is still there, byte for byte,
// after the user edits the file and saves it with Ctrl+S.
TEST(CodecTagScenarios, CtrlSKeepsTheCoverOfAFlacFile)
{
  for (const char* tool : {"flac", "metaflac", "ffmpeg"})
    if (QStandardPaths::findExecutable(tool).isEmpty())
      GTEST_SKIP() << tool << " is missing";
  const QString folder = NewFolder("codec-cover");
  const QString tone = folder + "/tone.wav", path = folder + "/take.flac", cover = folder + "/cover.png";
  ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OutsideToolTags::Run("flac", {"-s", "-T", "TITLE=" + kTitle, tone, "-o", path}));
  ASSERT_TRUE(OutsideToolTags::Run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                              "color=c=green:s=32x24:d=1", "-frames:v", "1", cover}));
  ASSERT_TRUE(OutsideToolTags::Run("metaflac", {"--import-picture-from=3||Front||" + cover, path}));

  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  CutAPartOfTheActiveFile();
  const QDateTime before = QFileInfo(path).lastModified();
  PressKeys(QKeySequence("Ctrl+S"));
  EXPECT_TRUE(RunUntil([&] { return QFileInfo(path).lastModified() != before; }, 20));
  CloseAllDocuments();

  const QString exported = folder + "/exported.png";
  ASSERT_TRUE(OutsideToolTags::Run("metaflac", {"--export-picture-to=" + exported, path}));
  QFile original(cover), back(exported);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly) && back.open(QIODevice::ReadOnly));
  EXPECT_EQ(back.readAll(), original.readAll());
  EXPECT_EQ(OutsideToolTags::FfprobeTags(path).value("title"), kTitle);
}
