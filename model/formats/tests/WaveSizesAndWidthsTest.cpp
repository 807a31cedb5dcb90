// Files whose sizes or sample widths the plain RIFF header cannot say: RF64
// files with their ds64 sizes, 64-bit float data, and AU files of unknown
// length. Each must be read whole, with its own samples, and without a
// warning about its header.
#include "foundation/core/TException.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/RiffWave.h"
#include "model/formats/tests/FormatTestSupport.h"
#include "model/formats/tests/WaveFixtures.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QByteArray F64(double value)
{
  QByteArray bytes(8, '\0');
  qToLittleEndian<double>(value, bytes.data());
  return bytes;
}

std::unique_ptr<TAudioFile> Open(const QString& path)
{
  return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
}

QString OpenError(const QString& path, bool requirePcm = false)
{
  TAudioFile file;
  try {
    Riff::OpenWaveFile(file, TFileName(path), requirePcm, nullptr, false, false, nullptr);
  } catch (const TException& error) {
    return error.GetMessage();
  }
  return QString();
}

} // namespace

TEST(WaveSizes, Rf64SizesComeFromDs64WithoutAWarning)
{
  TRecordedMessages messages;
  // Three frames of 16-bit stereo, then a chunk that only the ds64 data size
  // lets the walk find.
  const QByteArray data = U16(1) + U16(2) + U16(3) + U16(4) + U16(5) + U16(0xFFFF);
  const QByteArray list = RawChunk("LIST", QByteArray("INFOINAM", 8) + U32(4) + QByteArray("abc\0", 4));
  const TWaveFileBuilder rf64 =
      TWaveFileBuilder().Form(TWaveFileBuilder::EForm::kRf64).Data(data).ChunksAfterData(list);
  const QString path = WriteTestFile(QStringLiteral("small.rf64.wav"), rf64.Bytes());
  auto file = Open(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFrameCount(), 3);
  EXPECT_EQ(file->GetChannelCount(), 2);
  const TChannels read = ReadAllFrames(*file);
  EXPECT_FLOAT_EQ(read[1][2], -1.0f / 32768);
  EXPECT_TRUE(file->GetFileType().properties.GetMetadata().contains("INFOINAM"));
  EXPECT_TRUE(messages.Shown().empty());

  // Without ds64 an RF64 file cannot say how long it is.
  const QByteArray noDs64 =
      TWaveFileBuilder().Form(TWaveFileBuilder::EForm::kRf64WithoutDs64).Data(data).Bytes();
  EXPECT_EQ(OpenError(WriteTestFile(QStringLiteral("nods64.wav"), noDs64)), CorruptedDataText());
}

TEST(WaveSizes, SixtyFourBitFloatIsReadExactly)
{
  const double values[] = {0.0, 0.5, -0.25, 1.0 / 3, -1.0, 0.999};
  QByteArray data;
  for (double v : values)
    data += F64(v);
  const QByteArray fmts[] = {FmtPayload(3, 2, 48000, 64) + U16(0), ExtensiblePayload(2, 48000, 64, 64, 3, 3)};
  for (const QByteArray& fmt : fmts) {
    const QString path =
        WriteTestFile(QStringLiteral("f64.wav"), WaveFile(RawChunk("fmt ", fmt) + RawChunk("data", data)));
    // Read in place, without a decoder.
    EXPECT_EQ(OpenError(path, true), QString());
    auto file = Open(path);
    ASSERT_TRUE(file) << fmt.toHex().constData();
    EXPECT_EQ(file->GetFormatCode(), kFormatFloat64LE);
    EXPECT_EQ(file->GetFrameCount(), 3);
    const TChannels read = ReadAllFrames(*file);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(read[size_t(i % 2)][size_t(i / 2)], float(values[i])) << i;
  }
}

TEST(WaveSizes, AuOfUnknownSizeRunsToTheEndOfTheFile)
{
  const QByteArray data(402, '\x11'); // 100 frames and a partial one
  const QString path = WriteTestFile(QStringLiteral("pipe.au"), AuFile(28, -1, 3, 8000, 2, data));
  auto file = Open(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFrameCount(), 100);
  EXPECT_EQ(file->GetDataOffset(), 28);
}

// A sparse RF64 file of more than 4 GiB: its end is read, not cut at the
// 32-bit limit. It needs 4 GiB of file system that takes sparse files, so
// it runs only under the "slow" label (the test of that label sets
// SONMIRA_SLOW_TESTS).
TEST(WaveSizesSlow, Rf64OverFourGibIsReadToItsEnd)
{
  if (qEnvironmentVariableIsEmpty("SONMIRA_SLOW_TESTS"))
    GTEST_SKIP() << "runs under the slow label";
  const quint64 frames = (quint64(4) << 30) / 4 + 1000000; // 16-bit stereo
  const quint64 dataSize = frames * 4;
  const TWaveFileBuilder rf64 =
      TWaveFileBuilder().Form(TWaveFileBuilder::EForm::kRf64).UnwrittenData(qint64(dataSize));
  const QString path = QDir(TestFolder()).filePath(QStringLiteral("large.rf64.wav"));
  ASSERT_TRUE(rf64.WriteTo(path));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(file.size() - 4));
    file.write(U16(0x1234) + U16(0x4321));
  }
  TRecordedMessages messages;
  auto file = Open(path);
  for (const TMessageRequest& shown : messages.Shown())
    ADD_FAILURE() << shown.text.toStdString();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFrameCount(), int64_t(frames));
  // The last frame is there to be read.
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 4, 2, 0, 0);
  TSampleRegionRequest request;
  request.buffer = &buffer;
  request.options.Init(0x85, 65536, TFileAccessOptions::kNoLimit, 2);
  request.segmentLength = int64_t(frames);
  request.pieceStart = int64_t(frames) - 1;
  request.pieceEnd = int64_t(frames) - 1;
  file->RegisterSampleRegion(request, 0, false, 0);
  ASSERT_TRUE(request.framePointer);
  const char* last = request.framePointer + request.offsetInPiece * 4;
  EXPECT_EQ(qFromLittleEndian<quint16>(last), 0x1234);
  EXPECT_EQ(qFromLittleEndian<quint16>(last + 2), 0x4321);
  file.reset();
  QFile::remove(path);
}
