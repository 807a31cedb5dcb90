#include "framework/shell/MessageLog.h"
#include "framework/shell/LogRedaction.h"
#include "framework/shell/TLogFileWriter.h"

#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

int ModeOf(const QString& path)
{
  struct stat info = {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return -1;
  return int(info.st_mode & 0777);
}

QStringList LinesOf(const QString& path)
{
  return QString::fromUtf8(TTestEnvironment::ReadFile(path)).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(LogRedaction, SecretsGoAndEverythingElseStays)
{
  const struct
  {
    const char* line;
    const char* kept;
  } cases[] = {
      {"connecting to ftp://anna:s3cr3t@example.org/up", "connecting to ftp://anna:***@example.org/up"},
      {"GET https://user:p%40ss@host:8080/x", "GET https://user:***@host:8080/x"},
      {"login user=anna password=hunter2 port=21", "login user=anna password=*** port=21"},
      {"FTP_PASS: \"two words\" then", "FTP_PASS: *** then"},
      {"Authorization: Basic dXNlcjpwYXNz", "Authorization: ***"},
      {"header proxy-authorization=Bearer abc.def", "header proxy-authorization=***"},
      {"api_key=12345&format=json", "api_key=***&format=json"},
      {"upload token: abc;next", "upload token: ***;next"},
      {"session_id=77, rest", "session_id=***, rest"},
      // Not secrets: words that only contain the keys, and URLs without a password.
      {"2 passes: 3", "2 passes: 3"},
      {"bypass=1 compass=north", "bypass=1 compass=north"},
      {"keyboard=us keys: 4", "keyboard=us keys: 4"},
      {"http://host:8080/path@x", "http://host:8080/path@x"},
      {"ftp://anna@example.org/", "ftp://anna@example.org/"},
      {"Token count: 5", "Token count: 5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithoutSecrets(QString::fromUtf8(c.line)), QString::fromUtf8(c.kept)) << c.line;
}

TEST(LogFileWriter, TheFilesStayWithinTheirLimitAndTheLinesRunOnFromThePreviousFile)
{
  const QString path = TTestEnvironment::NewFolder("log-rotation") + "/logs/Test.log";
  TLogFileWriter::TLimits limits;
  limits.maxFileBytes = 1000;
  {
    TLogFileWriter writer(path, limits);
    ASSERT_TRUE(writer.Open().IsOk());
    for (int i = 0; i < 300; ++i)
      writer.Append(QStringLiteral("line %1 ").arg(i, 4, 10, QLatin1Char('0')) + QString(30, 'x'));
    writer.Flush();
    EXPECT_EQ(writer.PreviousPath(), QFileInfo(path).absolutePath() + "/Test.1.log");
  }
  const QStringList current = LinesOf(path);
  const QStringList previous = LinesOf(TLogFileWriter::PreviousPathOf(path));
  EXPECT_LE(QFileInfo(path).size(), 1000);
  EXPECT_LE(QFileInfo(TLogFileWriter::PreviousPathOf(path)).size(), 1000);
  ASSERT_FALSE(current.isEmpty());
  ASSERT_FALSE(previous.isEmpty());
  EXPECT_TRUE(current.last().startsWith("line 0299 ")) << current.last().toStdString();
  // No line lost between the two files, none cut in the middle.
  const int lastOfPrevious = previous.last().mid(5, 4).toInt();
  EXPECT_TRUE(
      current.first().startsWith(QStringLiteral("line %1 ").arg(lastOfPrevious + 1, 4, 10, QChar('0'))));
  for (const QString& line : current + previous)
    EXPECT_EQ(line.size(), 40) << line.toStdString();
  // The user's files and folders are named there: for the owner's eyes only.
  EXPECT_EQ(ModeOf(path), 0600);
  EXPECT_EQ(ModeOf(QFileInfo(path).absolutePath()), 0700);
}

TEST(LogFileWriter, TheLogOfTheRunBeforeIsKeptAtTheNextStartAndALongLineIsCut)
{
  const QString folder = TTestEnvironment::NewFolder("log-restart");
  const QString path = folder + "/Test.log";
  ASSERT_TRUE(TTestEnvironment::WriteFile(path, "the run that crashed\n"));
  TLogFileWriter::TLimits limits;
  limits.maxLineBytes = 100;
  TLogFileWriter writer(path, limits);
  ASSERT_TRUE(writer.Open().IsOk());
  writer.Append(QString(5000, 'a'));
  writer.Flush();
  EXPECT_EQ(TTestEnvironment::ReadFile(writer.PreviousPath()), "the run that crashed\n");
  EXPECT_EQ(TTestEnvironment::ReadFile(path), QByteArray(100, 'a') + '\n');
}

TEST(LogFileWriter, AFolderThatCannotBeMadeIsNamedInTheError)
{
  const QString folder = TTestEnvironment::NewFolder("log-blocked");
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/Logs", "a file where the folder should be"));
  TLogFileWriter writer(folder + "/Logs/Test.log", {});
  const TStatus opened = writer.Open();
  ASSERT_FALSE(opened.IsOk());
  EXPECT_TRUE(opened.Error().text.contains(folder + "/Logs/Test.log")) << opened.Error().text.toStdString();
  EXPECT_NE(opened.Error().systemError, 0);
  writer.Append("nothing is written");
  writer.Flush(); // and nothing waits
}

namespace {

QStringList s_passedOn;

void PassedOn(QtMsgType, const QMessageLogContext&, const QString& message)
{
  s_passedOn << message;
}

} // namespace

TEST(MessageLog, KeepsTheMessagesWithoutSecretsInMemoryAndInTheFileAndPassesThemOn)
{
  const QtMessageHandler before = qInstallMessageHandler(PassedOn);
  MessageLog::Install();
  const QString folder = TTestEnvironment::NewFolder("message-log");
  ASSERT_TRUE(MessageLog::StartFile(folder + "/Sonmira.log").IsOk());
  EXPECT_EQ(MessageLog::FilePath(), folder + "/Sonmira.log");
  qWarning("upload to ftp://anna:hunter2@example.org failed");
  MessageLog::Note("a note of the log's own");
  MessageLog::FlushFile();

  const QString kept = MessageLog::RecentLines().join('\n');
  const QByteArray written = TTestEnvironment::ReadFile(folder + "/Sonmira.log");
  EXPECT_TRUE(kept.contains(" warning: upload to ftp://anna:***@example.org failed")) << kept.toStdString();
  EXPECT_TRUE(written.contains(" warning: upload to ftp://anna:***@example.org failed"))
      << written.constData();
  EXPECT_TRUE(written.contains("info: a note of the log's own")) << written.constData();
  for (const QString& text : {kept, QString::fromUtf8(written)})
    EXPECT_FALSE(text.contains("hunter2"));
  // The terminal gets the message as it was, and nothing of the note.
  EXPECT_EQ(s_passedOn, QStringList{"upload to ftp://anna:hunter2@example.org failed"});

  const QString saved = folder + "/saved/Saved Log.txt";
  ASSERT_TRUE(MessageLog::SaveRecentLines(saved).IsOk());
  EXPECT_TRUE(TTestEnvironment::ReadFile(saved).contains("ftp://anna:***@example.org"));
  EXPECT_EQ(ModeOf(saved), 0600);

  MessageLog::Uninstall();
  EXPECT_TRUE(MessageLog::FilePath().isEmpty());
  qWarning("after");
  EXPECT_EQ(s_passedOn.last(), "after");
  EXPECT_FALSE(MessageLog::RecentLines().join('\n').contains("after"));
  qInstallMessageHandler(before);
}

TEST(MessageLog, ASaveToAFolderThatCannotBeMadeSaysWhereAndKeepsNothingHalfWritten)
{
  const QString folder = TTestEnvironment::NewFolder("message-log-blocked");
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/blocked", "a file"));
  const TStatus saved = MessageLog::SaveRecentLines(folder + "/blocked/log.txt");
  ASSERT_FALSE(saved.IsOk());
  EXPECT_TRUE(saved.Error().text.contains(folder + "/blocked/log.txt")) << saved.Error().text.toStdString();
}
