#include "model/formats/AuFile.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/tests/FormatTestSupport.h"
#include "model/formats/tests/WaveFixtures.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
QString AuError(const QByteArray& bytes, bool checkSize = true, TAudioFile* into = nullptr)
{
  const QString path = WriteTestFile(QStringLiteral("test.au"), bytes);
  TAudioFile local;
  try {
    ReadAuFile(into ? *into : local, TFileName(path), checkSize);
  } catch (const TException& error) {
    return error.GetMessage();
  }
  return QString();
}
} // namespace

TEST(AuFile, WritesTheHeaderOfThePattern)
{
  const QString path = QDir(TestFolder()).filePath(QStringLiteral("header.au"));
  int64_t frames = 1000;
  WriteAuHeader(TFileName(path), TSamplePattern(kFormatInt16BE, 2, true, 44100), frames);
  EXPECT_EQ(frames, 4032);
  const QByteArray expected = QByteArray::fromHex("2e736e6400000020"
                                                  "00000fa000000003"
                                                  "0000ac4400000002") +
                              QByteArray(8, '\0');
  EXPECT_EQ(TTestEnvironment::ReadFile(path), expected);

  for (int32_t code : {kFormatFloat32LE, kFormatInt32LE, kFormatSigned8, kFormatUnsigned8}) {
    int64_t n = 10;
    try {
      WriteAuHeader(TFileName(path), TSamplePattern(code, 1, true, 8000), n);
      ADD_FAILURE() << code;
    } catch (const TException& error) {
      EXPECT_EQ(error.GetMessage(), UnsupportedForWritingText()) << code;
    }
  }
}

TEST(AuFile, ReadsAndChecksTheHeader)
{
  const QByteArray data(400, '\x11');
  TAudioFile file;
  EXPECT_EQ(AuError(AuFile(24, 400, 3, 44100, 2, data), true, &file), QString());
  EXPECT_EQ(file.GetFormatCode(), kFormatInt16BE);
  EXPECT_EQ(file.GetFrameCount(), 100);
  EXPECT_EQ(file.GetDataOffset(), 24);
  EXPECT_EQ(file.GetFileType().type, kFileTypeAu);
  EXPECT_EQ(AuError(AuFile(28, 399, 4, 48000, 1, data), true, &file), QString());
  EXPECT_EQ(file.GetDataOffset(), 28);
  EXPECT_EQ(file.GetFrameCount(), 133); // whole frames only
  EXPECT_EQ(file.GetFormatCode(), kFormatInt24BE);

  struct TCase
  {
    QByteArray bytes;
    bool checkSize;
    QString message;
  };
  const QString damaged = CorruptedDataText();
  const QString unsupported = UnsupportedForReadingText(TFileName(QDir(TestFolder()).filePath("test.au")));
  const TCase cases[] = {
      {QByteArray(".snx") + AuFile(24, 0, 3, 1, 1, {}).mid(4), true,
       QStringLiteral(
           "There seems to be something wrong with the format of this AU file. It can not be opened. "
           "Most probably, the application that created this file is responsible. For security "
           "reasons, $APP_NAME$ will not open a file that is not perfectly formatted.")},
      {AuFile(24, -2, 3, 44100, 2, data), true, NoDataText()},
      {AuFile(20, 4, 3, 44100, 2, data), true, damaged},
      {AuFile(24, 401, 3, 44100, 2, data), true, damaged},
      {AuFile(24, 401, 3, 44100, 2, data), false, QString()},
      {AuFile(24, 400, 3, 44100, 0, data), true, damaged},
      {AuFile(24, 400, 3, 44100, 3, data), true, unsupported},
      {AuFile(24, 400, 2, 44100, 2, data), true, unsupported},
      {AuFile(24, 400, 5, 44100, 2, data), true, unsupported},
      {AuFile(24, 400, 3, 0, 2, data), true, damaged},
      {AuFile(24, 400, 3, 44100, 2, data).left(23), true, QStringLiteral("(short)")},
  };
  for (const TCase& c : cases) {
    const QString message = AuError(c.bytes, c.checkSize);
    if (c.message == QStringLiteral("(short)"))
      EXPECT_FALSE(message.isEmpty());
    else
      EXPECT_EQ(message, c.message) << c.bytes.left(24).toHex().constData();
  }
}

TEST(AuFile, FinishingAShortFileKeepsItsSize)
{
  const TSamplePattern pattern(kFormatInt16BE, 1, true, 8000);
  const QString path =
      WriteAudioFile(QStringLiteral("short.au"), kFileTypeAu, pattern, MakeSine(1, 50, 8000));
  const QByteArray bytes = TTestEnvironment::ReadFile(path);
  EXPECT_EQ(bytes.size(), 32 + 100);
  EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 8), 100u);
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFrameCount(), 50);
  const TChannels read = ReadAllFrames(*file);
  const TChannels expected = MakeSine(1, 50, 8000);
  for (int i = 0; i < 50; ++i)
    EXPECT_NEAR(read[0][i], expected[0][i], 1.0 / 32768) << i;
}
