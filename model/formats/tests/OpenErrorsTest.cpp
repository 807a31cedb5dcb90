// What a failed open answers: the text names the file and the cause, the
// system's error number and the reader's own code each in their own field,
// and nothing is shown.
#include "foundation/testkit/TWaveFileBuilder.h"
#include "foundation/testkit/WithoutRights.h"
#include "model/file/TAudioFile.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

QByteArray WaveBytes(quint16 formatTag, const QByteArray& chunksBeforeFormat = {})
{
  // Extra chunks go in front of "fmt ", so a reader meets them before it knows the sample format.
  return WaveFile(chunksBeforeFormat + RawChunk("fmt ", FmtPayload(formatTag, 2, 8000, 16)) +
                  RawChunk("data", PcmData(16)));
}

struct TOpenErrorCase
{
  // Becomes part of the test's name, so it must be unique and consist of letters, digits and
  // underscores.
  const char* name;
  const char* fileName;
  // Writes the file at the path; false when the case cannot be made.
  std::function<bool(const QString& path)> make;
  const char* cause;
  // 0 where the system opened the file and it was the content that was refused.
  int systemError;
  // Opened by a user whom the file's permissions bind.
  bool withoutRights = false;
};

// The first case writes nothing and still answers true, because the absent file is the case
// itself.
const TOpenErrorCase kCases[] = {
    {"missing", "missing.wav", [](const QString&) { return true; }, "does not exist", ENOENT},
    {"unreadable", "locked.wav",
     [](const QString& path) {
       WriteTestFile("locked.wav", WaveBytes(1));
       // Takes away all permissions. The result is passed on, since a file that stayed readable
       // would not produce the expected error.
       return QFile::setPermissions(path, {});
     },
     "Permission denied", EACCES, true},
    {"inside_a_file", "plain.wav/inner.wav",
     [](const QString&) {
       // A regular file stands where the path needs a folder, so the system answers ENOTDIR and
       // not ENOENT.
       WriteTestFile("plain.wav", WaveBytes(1));
       return true;
     },
     "Not a directory", ENOTDIR},
    {"unknown_format", "noise.xyz",
     [](const QString&) {
       WriteTestFile("noise.xyz", QByteArray(300, '\x5a'));
       return true;
     },
     "format is unknown", 0},
    {"unsupported_codec", "codec.wav",
     [](const QString&) {
       // The container is well formed and only the format tag is unfamiliar, so the refusal must
       // come from the codec check.
       WriteTestFile("codec.wav", WaveBytes(0x5A5A));
       return true;
     },
     "not recognized", 0},
    {"chunk_beyond_the_file", "chunk.wav",
     [](const QString&) {
       // The chunk holds 8 bytes but declares 100000, which reaches far past the end of the file.
       WriteTestFile("chunk.wav", WaveBytes(1, RawChunk("junk", QByteArray(8, '\0'), 100000)));
       return true;
     },
     "corrupted", 0},
};

class OpenErrors : public ::testing::TestWithParam<TOpenErrorCase>
{
};

// What an open answered, in a form that passes from a child process.
struct TOpenOutcome
{
  bool opened = false;
  QString text;
  int systemError = 0;
  bool cancelled = false;
  int shown = 0;

  QByteArray Bytes() const
  {
    // The text goes last because it may contain line breaks itself; the four numbers before it
    // cannot.
    return QByteArray::number(int(opened)) + '\n' + QByteArray::number(systemError) + '\n' +
           QByteArray::number(int(cancelled)) + '\n' + QByteArray::number(shown) + '\n' + text.toUtf8();
  }
  static TOpenOutcome FromBytes(const QByteArray& bytes)
  {
    const QList<QByteArray> parts = bytes.split('\n');
    TOpenOutcome outcome;
    // Too few parts give a default outcome, whose empty text then fails the checks on path and
    // cause.
    if (parts.size() < 5)
      return outcome;
    outcome.opened = parts[0].toInt() != 0;
    outcome.systemError = parts[1].toInt();
    outcome.cancelled = parts[2].toInt() != 0;
    outcome.shown = parts[3].toInt();
    // Skips the four numbers and their four line breaks, then takes the rest whole. For
    // "0\n13\n0\n0\n" that is 1 + 2 + 1 + 1 + 4 = 9 bytes, so line breaks within the text survive
    // the split above.
    outcome.text = QString::fromUtf8(
        bytes.mid(parts[0].size() + parts[1].size() + parts[2].size() + parts[3].size() + 4));
    return outcome;
  }
};

TOpenOutcome Open(const QString& path)
{
  // Must exist before the open, so that messages shown during it are counted.
  TRecordedMessages messages;
  TOpenOutcome outcome;
  const TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = TFileName(path)});
  outcome.opened = bool(opened);
  if (!opened) {
    outcome.text = opened.Error().text;
    outcome.systemError = opened.Error().systemError;
    outcome.cancelled = opened.Error().cancelled;
  }
  outcome.shown = int(messages.Shown().size());
  return outcome;
}

TEST_P(OpenErrors, NameTheFileAndTheCauseAndShowNothing)
{
  const TOpenErrorCase& c = GetParam();
  const QString path = TestFolder() + "/" + c.fileName;
  ASSERT_TRUE(c.make(path));
  TOpenOutcome outcome;
  // Permission bits do not stop a privileged user such as root, so this open runs with rights
  // dropped and its outcome comes back as bytes.
  if (c.withoutRights) {
    WithoutRights::MakeReachable(path);
    const std::optional<QByteArray> answer = WithoutRights::Run([&] { return Open(path).Bytes(); });
    ASSERT_TRUE(answer);
    outcome = TOpenOutcome::FromBytes(*answer);
  } else {
    outcome = Open(path);
  }
  // Gives the owner access again before the first check that can end the test, so the locked file
  // does not hinder later work in the folder. The result is ignored because in some cases there is
  // no such file.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_FALSE(outcome.opened);
  // The message may name the file by its full path or in the form TFileName uses for messages;
  // either will do.
  EXPECT_TRUE(outcome.text.contains(path) || outcome.text.contains(TFileName(path).FormatForMessage()))
      << outcome.text.toStdString();
  EXPECT_TRUE(outcome.text.contains(c.cause, Qt::CaseInsensitive)) << outcome.text.toStdString();
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_EQ(outcome.systemError, c.systemError);
  EXPECT_EQ(outcome.shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TOpenErrorCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
