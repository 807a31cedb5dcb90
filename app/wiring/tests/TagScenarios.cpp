// The tags of a codec file as a user meets them: a FLAC, Ogg Vorbis or
// WavPack file that its own tool tagged is opened, edited and saved with
// Ctrl+S, and ffprobe still reads every tag, text beyond ASCII and a value
// with "=" in it included.
#include "app/wiring/tests/TRunningProgram.h"
#include "ui/workspace/TMainWorkspace.h"
#include "wave/TWave.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest/QTest>

using namespace TRunningProgram;

namespace {

const QString kTitle = QString::fromUtf8("Straße nach Łódź");
const QString kComment = QStringLiteral("mix=final=2");

bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
  QProcess process;
  process.start(program, arguments);
  const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                   process.exitCode() == 0;
  if (output)
    *output = process.readAllStandardOutput();
  return ran;
}

// Format and stream tags as ffprobe reads them, names in small letters.
QMap<QString, QString> FfprobeTags(const QString& path)
{
  QByteArray json;
  if (!RunTool("ffprobe", {"-v", "quiet", "-show_entries", "format_tags:stream_tags", "-of", "json", path}, &json))
    return {};
  QMap<QString, QString> tags;
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  QJsonArray holders = root.value("streams").toArray();
  holders.append(root.value("format"));
  for (const QJsonValue& holder : holders) {
    const QJsonObject object = holder.toObject().value("tags").toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
      tags[it.key().toLower()] = it.value().toString();
  }
  return tags;
}

void PressKeys(QKeySequence keys)
{
  QWidget* control = ActiveWaveControl();
  ASSERT_TRUE(control);
  QApplication::setActiveWindow(&MainWindow());
  control->setFocus();
  RunFor(20);
  QTest::keySequence(control, keys);
  RunFor(50);
}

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
    ASSERT_TRUE(RunTool(file.tool, QStringList(file.arguments) << path));
    TWave* wave = OpenFiles({path});
    ASSERT_TRUE(wave);
    QWidget* control = ActiveWaveControl();
    ASSERT_TRUE(control);
    DragAcross(control, QPoint(100, control->height() / 2), QPoint(300, control->height() / 2));
    PressKeys(QKeySequence("Ctrl+X"));
    ASSERT_TRUE(wave->HasUnsavedChanges());
    const int64_t length = wave->GetLength();

    const QDateTime before = QFileInfo(path).lastModified();
    PressKeys(QKeySequence("Ctrl+S"));
    EXPECT_TRUE(RunUntil([&] { return QFileInfo(path).lastModified() != before; }, 20));
    CloseAllDocuments();
    const QMap<QString, QString> tags = FfprobeTags(path);
    EXPECT_EQ(tags.value("title"), kTitle);
    EXPECT_EQ(tags.value("comment"), kComment);
    TWave* again = OpenFiles({path});
    ASSERT_TRUE(again);
    // A lossy coder may round the length up to its own blocks.
    EXPECT_NEAR(double(again->GetLength()), double(length), 4096) << "the edit was saved";
    CloseAllDocuments();
  }
}
