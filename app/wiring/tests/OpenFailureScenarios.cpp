// Files that cannot be opened, handed to the running program as the command
// line and a second start hand them over: the user reads which file did not
// open and why, no document opens, and the file and its folder stay as they
// were.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/testkit/TPermissionsApply.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TGuiApplication.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMetaObject>
#include <QProcess>

#include <functional>
#include <optional>

using namespace TRunningProgram;

namespace {

// What a folder holds, file by file: the bytes (the size of a file that
// cannot be read) and the time of the last change.
QMap<QString, QString> FolderState(const QString& folder)
{
  QMap<QString, QString> state;
  for (const QFileInfo& info :
       QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    QFile file(info.filePath());
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray::number(info.size());
    state.insert(info.fileName(),
                 QString::fromLatin1(bytes.toHex()) + " " + info.lastModified().toString(Qt::ISODateWithMs));
  }
  return state;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A WAVE file of the format tag with a few frames of 16-bit stereo data,
// with the chunks before its format.
QByteArray WaveBytes(quint16 formatTag, const QByteArray& chunksBeforeFormat = {})
{
  return WaveFile(chunksBeforeFormat + RawChunk("fmt ", FmtPayload(formatTag, 2, 44100, 16)) +
                  RawChunk("data", PcmData(100)));
}

struct TOpenFailure
{
  const char* name;
  const char* fileName;
  // Makes the file in the folder; false when the case cannot be made here.
  std::function<bool(const QString& path)> make;
  // What the box says besides the file's name; empty: no box, the user
  // cancelled the question about the file's settings.
  const char* cause;
  int questions;
  // Opened while the file's permissions bind the program, as they bind
  // every user but the super-user.
  bool withoutRights = false;
};

const TOpenFailure kOpenFailures[] = {
    {"missing", "missing.wav", [](const QString&) { return true; }, "does not exist", 0},
    {"unreadable", "locked.wav",
     [](const QString& path) {
       WriteBytes(path, WaveBytes(1));
       return QFile::setPermissions(path, {});
     },
     "Permission denied", 0, true},
    {"unsupported_codec", "codec.wav",
     [](const QString& path) {
       WriteBytes(path, WaveBytes(0x5A5A));
       return true;
     },
     "not recognized", 0},
    {"truncated_header", "truncated.wav",
     [](const QString& path) {
       WriteBytes(path, WaveBytes(1).left(30));
       return true;
     },
     "corrupted", 0},
    {"chunk_beyond_the_file", "chunk.wav",
     [](const QString& path) {
       // An unknown chunk that claims more bytes than the file holds.
       WriteBytes(path, WaveBytes(1, RawChunk("junk", QByteArray(8, '\0'), 100000)));
       return true;
     },
     "corrupted", 0},
    // Bytes that no format recognises but may be samples: the user is
    // asked how to read them.
    {"headerless_question_cancelled", "samples.wav",
     [](const QString& path) {
       WriteBytes(path, PcmData(400));
       return true;
     },
     "", 1},
    // No question where there is nothing to read as samples.
    {"empty", "empty.wav",
     [](const QString& path) {
       WriteBytes(path, {});
       return true;
     },
     "is empty", 0},
    {"text", "notes.wav",
     [](const QString& path) {
       WriteBytes(path, QByteArray("These are notes, not audio.\n").repeated(20));
       return true;
     },
     "text, not audio", 0},
    // A name without an extension: the content tells what the file is.
    {"text_without_extension", "notes",
     [](const QString& path) {
       WriteBytes(path, QByteArray("These are notes, not audio.\n").repeated(20));
       return true;
     },
     "text, not audio", 0},
    // An extension that no format has: the file is of no type the program opens.
    {"unknown_extension", "notes.xyz",
     [](const QString& path) {
       WriteBytes(path, WaveBytes(1));
       return true;
     },
     "cannot open this type of file", 0},
    // Audio the MPEG-4 file holds in a codec that no format reads: named,
    // not taken for headerless samples.
    {"apple_lossless_in_mpeg4", "lossless.m4a",
     [](const QString& path) {
       QProcess ffmpeg;
       ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.2",
                               "-c:a", "alac", path});
       return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
              ffmpeg.exitCode() == 0;
     },
     "ALAC (Apple Lossless)", 0},
    {"empty_without_extension", "empty",
     [](const QString& path) {
       WriteBytes(path, {});
       return true;
     },
     "is empty", 0},
};

class OpenFailure : public ::testing::TestWithParam<TOpenFailure>
{
};

TEST_P(OpenFailure, TellsWhichFileAndWhyAndChangesNothing)
{
  const TOpenFailure& failure = GetParam();
  const QString folder = NewFolder(QStringLiteral("open-failure-") + failure.name);
  const QString path = folder + "/" + failure.fileName;
  ASSERT_TRUE(failure.make(path));
  const QMap<QString, QString> before = FolderState(folder);
  const int documents = TDocManager::Instance().BuildDocumentList().size();
  const int lastResortReports = TGuiApplication::LastResortReports();

  TScopedScriptedMessages messages;
  TScriptedModalRunner questions; // a question is cancelled
  std::optional<TPermissionsApply> permissions;
  if (failure.withoutRights) {
    permissions.emplace();
    ASSERT_TRUE(permissions->IsApplied());
  }
  Application().AppendPendingCommandLine({path});
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  const bool box =
      RunUntil([&] { return !messages->Shown().isEmpty(); }, QString(failure.cause).isEmpty() ? 2 : 20);
  SettleEvents();
  permissions.reset();

  if (QString(failure.cause).isEmpty()) {
    EXPECT_FALSE(box) << messages->Shown().join("\n").toStdString();
  } else {
    ASSERT_EQ(messages->Shown().size(), 1) << messages->Shown().join("\n").toStdString();
    const QString text = messages->Shown().first();
    EXPECT_TRUE(text.startsWith("Stop: ") || text.startsWith("Exclam: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_TRUE(text.contains(failure.cause, Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains("$APP_NAME$")) << text.toStdString();
  }
  EXPECT_EQ(questions.dialogs, failure.questions);
  EXPECT_EQ(TDocManager::Instance().BuildDocumentList().size(), documents);
  EXPECT_EQ(FolderState(folder), before);
  // The failure came back as the open's result, not through the event
  // loop's last resort.
  EXPECT_EQ(TGuiApplication::LastResortReports(), lastResortReports);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A Wave file whose name has no extension opens by its content, as the
// command line and the Open page hand it over.
TEST(OpenByContent, AWaveFileWithoutAnExtensionOpens)
{
  const QString path = NewFolder("open-by-content") + "/take";
  WriteBytes(path, WaveBytes(1));
  TScopedScriptedMessages messages;
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave) << messages->Shown().join("\n").toStdString();
  EXPECT_EQ(wave->GetChannelCount(), 2);
  EXPECT_EQ(wave->GetLength(), 100);
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("\n").toStdString();
  CloseAllDocuments();
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenFailure, ::testing::ValuesIn(kOpenFailures),
                         [](const ::testing::TestParamInfo<TOpenFailure>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
