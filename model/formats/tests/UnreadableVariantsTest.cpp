// An AU file in an encoding or channel count its reader does not read is
// refused with the reason and the file's name, and never offered as
// headerless audio; the variants it does read open with the samples sox
// reads.
#include "foundation/base/THook.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Makes a tenth of a second of a 440 Hz sine at 8000 Hz, 800 frames. False when sox does not
// start, takes over 30 seconds or reports an error, so the caller stops before it opens a file
// that may be incomplete.
bool MakeWithSox(const QString& path, int channels, const QStringList& encoding)
{
  QProcess sox;
  sox.start("sox", QStringList{"-n", "-r", "8000", "-c", QString::number(channels)} << encoding << path
                                                                                    << "synth"
                                                                                    << "0.1"
                                                                                    << "sine"
                                                                                    << "440");
  return sox.waitForFinished(30000) && sox.exitCode() == 0;
}

// Opens the file as the user does; the error text, empty when it opened.
QString OpenError(const QString& path, int* questions)
{
  // Both recorders are in place before the open, so that a question about headerless audio or a
  // message is noted while it happens. The refusal must reach the caller through the result alone,
  // with no message shown on the way.
  THeaderlessQuestions headerless;
  TRecordedMessages messages;
  TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = TFileName(path)});
  *questions = headerless.asked;
  EXPECT_TRUE(messages.Shown().empty());
  if (opened) {
    // The caller only wants the error text, so an opened file is closed again at once.
    delete opened.Value();
    return {};
  }
  return opened.Error().text;
}

} // namespace

TEST(UnreadableVariants, AuFilesOfEveryEncodingSoxWritesOpenOrAreRefusedByName)
{
  if (QStandardPaths::findExecutable("sox").isEmpty())
    GTEST_SKIP() << "sox makes the files";
  struct TCase
  {
    const char* name;
    QStringList encoding;
    // Whether the encoding is read in mono and stereo; with six channels every encoding is
    // refused.
    bool read;
  };
  const TCase cases[] = {
      {"ulaw", {"-e", "u-law"}, true},
      {"int16", {"-e", "signed-integer", "-b", "16"}, true},
      {"int24", {"-e", "signed-integer", "-b", "24"}, true},
      {"alaw", {"-e", "a-law"}, false},
      {"int8", {"-e", "signed-integer", "-b", "8"}, false},
      {"int32", {"-e", "signed-integer", "-b", "32"}, false},
      {"float", {"-e", "floating-point", "-b", "32"}, false},
      {"double", {"-e", "floating-point", "-b", "64"}, false},
  };
  // Eight encodings in three channel counts give 24 files: six must open, the other 18 must be
  // refused by name.
  for (const TCase& c : cases) {
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << channels << " channels");
      const QString path = QDir(TestFolder()).filePath(QStringLiteral("%1-%2.au").arg(c.name).arg(channels));
      ASSERT_TRUE(MakeWithSox(path, channels, c.encoding));
      int questions = 0;
      const QString error = OpenError(path, &questions);
      EXPECT_EQ(questions, 0) << "not offered as headerless audio";
      if (c.read && channels <= 2) {
        ASSERT_EQ(error, QString());
        // Opened a second time, as OpenError has already deleted its own file.
        std::unique_ptr<TAudioFile> file = OpenAudio(path);
        ASSERT_TRUE(file);
        const std::vector<float> ours = Interleave(ReadAllFrames(*file));
        const std::vector<float> sox = SoxSamples(path);
        ASSERT_EQ(ours.size(), sox.size());
        for (size_t i = 0; i < ours.size(); ++i)
          ASSERT_NEAR(ours[i], sox[i], 1e-6) << "sample " << i;
        continue;
      }
      // The whole text is compared, so a refusal for some other reason, such as a damaged header,
      // does not pass.
      EXPECT_EQ(error, UnsupportedForReadingText(TFileName(path)));
    }
  }
}
