// What a failed open answers: the text names the file and the cause, the
// system's error number and the reader's own code each in their own field,
// and nothing is shown.
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/file/TAudioFile.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <unistd.h>

namespace {

QByteArray WaveBytes(quint16 formatTag, const QByteArray& chunksBeforeFormat = {})
{
  return WaveFile(chunksBeforeFormat + RawChunk("fmt ", FmtPayload(formatTag, 2, 8000, 16)) +
                  RawChunk("data", PcmData(16)));
}

struct TOpenErrorCase
{
  const char* name;
  const char* fileName;
  // Writes the file at the path; false when the case cannot be made.
  std::function<bool(const QString& path)> make;
  const char* cause;
  int systemError;
};

const TOpenErrorCase kCases[] = {
    {"missing", "missing.wav", [](const QString&) { return true; }, "does not exist", ENOENT},
    {"unreadable", "locked.wav",
     [](const QString& path) {
       if (::geteuid() == 0)
         return false; // the administrator reads it anyway
       WriteTestFile("locked.wav", WaveBytes(1));
       return QFile::setPermissions(path, {});
     },
     "Permission denied", EACCES},
    {"inside_a_file", "plain.wav/inner.wav",
     [](const QString&) {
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
       WriteTestFile("codec.wav", WaveBytes(0x5A5A));
       return true;
     },
     "not recognized", 0},
    {"chunk_beyond_the_file", "chunk.wav",
     [](const QString&) {
       WriteTestFile("chunk.wav", WaveBytes(1, RawChunk("junk", QByteArray(8, '\0'), 100000)));
       return true;
     },
     "corrupted", 0},
};

class OpenErrors : public ::testing::TestWithParam<TOpenErrorCase>
{
};

TEST_P(OpenErrors, NameTheFileAndTheCauseAndShowNothing)
{
  const TOpenErrorCase& c = GetParam();
  const QString path = TestFolder() + "/" + c.fileName;
  if (!c.make(path))
    GTEST_SKIP() << "this case cannot be made for this user";
  TRecordedMessages messages;
  const TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = TFileName(path)});
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_FALSE(opened);
  const TError& error = opened.Error();
  EXPECT_TRUE(error.text.contains(path) || error.text.contains(TFileName(path).FormatForMessage()))
      << error.text.toStdString();
  EXPECT_TRUE(error.text.contains(c.cause, Qt::CaseInsensitive)) << error.text.toStdString();
  EXPECT_FALSE(error.cancelled);
  EXPECT_EQ(error.systemError, c.systemError);
  EXPECT_TRUE(messages.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TOpenErrorCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
