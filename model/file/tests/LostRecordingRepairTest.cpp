// A take cut off before its header was finished: its sizes come from its
// length, in whole frames, and sox then reads every frame it holds.
#include "model/file/LostRecordingRepair.h"
#include "foundation/core/TFile.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Writes the low byte first whatever the byte order of the host, so 5 becomes 05 00 00 00.
QByteArray Le32(quint32 value)
{
  QByteArray bytes(4, 0);
  qToLittleEndian(value, bytes.data());
  return bytes;
}

QByteArray Le16(quint16 value)
{
  QByteArray bytes(2, 0);
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A Wave file as a recording starts it: sizes of 0, then the audio. The
// extra chunk stands before the audio, as metadata would.
QByteArray CutOffWave(int channels, int bytesPerSample, bool floating, int frames, int partialBytes,
                      bool extraChunk = false)
{
  // One frame holds a sample of each channel: 2 channels of 2 bytes give 4 bytes, and at 44100 Hz
  // 176400 bytes a second.
  const int blockAlign = channels * bytesPerSample;
  QByteArray wave = "RIFF" + Le32(0) + "WAVE";
  // Format 3 is floating point and 1 is integer PCM. The fields after the chunk size add up to the
  // 16 bytes it states, and without an extra chunk the audio starts at byte 44.
  wave += "fmt " + Le32(16) + Le16(floating ? 3 : 1) + Le16(quint16(channels)) + Le32(44100) +
          Le32(quint32(44100 * blockAlign)) + Le16(quint16(blockAlign)) + Le16(quint16(bytesPerSample * 8));
  if (extraChunk)
    wave += "LIST" + Le32(5) + "INFO" + QByteArray(2, 0); // an odd size and its pad byte
  wave += "data" + Le32(0);
  // The running pattern makes shifted or lost integer audio visible. Floating point audio is all
  // zero, since such a pattern would form arbitrary float values.
  for (int i = 0; i < frames * blockAlign + partialBytes; ++i)
    wave += char(floating ? 0 : i * 7);
  return wave;
}

// Returns the frame count soxi reports, or -1 if it cannot start, takes over 20 seconds or fails.
// A machine without soxi therefore fails the comparison and does not skip it.
qint64 SoxFrames(const QString& file)
{
  QProcess soxi;
  soxi.start("soxi", {"-s", file});
  if (!soxi.waitForFinished(20000) || soxi.exitCode() != 0)
    return -1;
  return soxi.readAllStandardOutput().trimmed().toLongLong();
}

TFileName Write(const QString& title, const QByteArray& bytes)
{
  const TFileName name(TTestEnvironment::NewFolder("repair") + "/" + title);
  TFile::SaveFile(name, bytes);
  return name;
}

QByteArray Read(const TFileName& name)
{
  QFile file(name.qString());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(LostRecordingRepair, SizesComeFromTheLengthInWholeFrames)
{
  struct TCase
  {
    int channels;
    int bytesPerSample;
    bool floating;
    int frames;
    int partialBytes;
    bool extraChunk;
  };
  // Apart from the first row, the partial bytes are one short of a frame, the most that must be
  // cut: 2 channels of 3 bytes make 6, so 5 remain. The last row holds no whole frame and must end
  // with a data size of 0.
  const TCase cases[] = {
      {1, 2, false, 1000, 0, false}, {2, 2, false, 4410, 3, false}, {2, 3, false, 999, 5, true},
      {6, 3, false, 500, 17, false}, {8, 4, true, 300, 31, true},   {2, 4, true, 0, 7, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bytesPerSample << " bytes, "
                                    << c.frames << " frames and " << c.partialBytes << " bytes more");
    const QByteArray cut =
        CutOffWave(c.channels, c.bytesPerSample, c.floating, c.frames, c.partialBytes, c.extraChunk);
    const TFileName name = Write("take.wav", cut);
    ASSERT_TRUE(RepairRecordedWaveSizes(name).IsOk());
    const QByteArray repaired = Read(name);
    const int blockAlign = c.channels * c.bytesPerSample;
    EXPECT_EQ(repaired.size(), cut.size() - c.partialBytes) << "the partial frame is cut off";
    // The RIFF size leaves out its own 8 byte head. For 4410 frames of 4 bytes the data size is
    // 17640, the file 17684 bytes long and the RIFF size 17676.
    EXPECT_EQ(qFromLittleEndian<quint32>(repaired.constData() + 4), quint32(repaired.size() - 8));
    // The size field follows the 4 byte chunk name, and the audio starts 4 bytes after that.
    const int dataSizeAt = repaired.indexOf("data") + 4;
    EXPECT_EQ(qFromLittleEndian<quint32>(repaired.constData() + dataSizeAt), quint32(c.frames * blockAlign));
    EXPECT_EQ(repaired.mid(dataSizeAt + 4), cut.mid(dataSizeAt + 4, c.frames * blockAlign))
        << "the audio stays as it was";
    if (c.frames > 0)
      EXPECT_EQ(SoxFrames(name.qString()), c.frames);
    // By now the sizes are no longer 0 but match the length, and the repair has to accept them as
    // they are.
    ASSERT_TRUE(RepairRecordedWaveSizes(name).IsOk());
    EXPECT_EQ(Read(name), repaired) << "a second repair changes nothing";
  }
}

TEST(LostRecordingRepair, AHeaderKeptDuringTheTakeGrowsToTheFramesAfterItsLastUpdate)
{
  // The header said 100 frames at its last update; 60 more and part of a
  // frame followed before the program died.
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating);
    const int blockAlign = floating ? 8 : 4;
    QByteArray kept = CutOffWave(2, blockAlign / 2, floating, 160, 3);
    const int dataSizeAt = kept.indexOf("data") + 4;
    // Overwrites the zero sizes with those of 100 frames. For 4 byte frames the data size becomes
    // 400 and the RIFF size 40 + 4 + 400 - 8 = 436, while the file goes on to 160 frames and 3
    // bytes.
    qToLittleEndian(quint32(100 * blockAlign), kept.data() + dataSizeAt);
    qToLittleEndian(quint32(dataSizeAt + 4 + 100 * blockAlign - 8), kept.data() + 4);
    const TFileName name = Write("kept.wav", kept);
    ASSERT_TRUE(RepairRecordedWaveSizes(name).IsOk());
    const QByteArray repaired = Read(name);
    // The nonzero size must not be taken for a finished one: it has to grow from 400 to 640 for 4
    // byte frames.
    EXPECT_EQ(qFromLittleEndian<quint32>(repaired.constData() + dataSizeAt), quint32(160 * blockAlign));
    EXPECT_EQ(qFromLittleEndian<quint32>(repaired.constData() + 4), quint32(repaired.size() - 8));
    EXPECT_EQ(SoxFrames(name.qString()), 160);
  }
}

// A take with room for the 64-bit sizes that passed 4 GiB: killed before
// its header said so, or after, with the sizes of its last update. Every
// frame stays (the files are sparse: only their headers take room).
TEST(LostRecordingRepair, ATakePast4GiBKeepsEveryFrameInItsDs64Sizes)
{
  constexpr qint64 kFrameBytes = 12; // 6 channels of 16 bits
  // The division gives 357913941 whole frames, and 1000 more bring the audio to 4294979292 bytes,
  // which is 11996 beyond what 32 bits can count.
  constexpr qint64 kFrames = (qint64(1) << 32) / kFrameBytes + 1000;
  for (const bool headerSaidRf64 : {false, true}) {
    SCOPED_TRACE(headerSaidRf64);
    QByteArray header = CutOffWave(6, 2, false, 0, 0);
    const QByteArray slot = "JUNK" + Le32(28) + QByteArray(28, 0);
    // Byte 12 is right behind WAVE, where a ds64 chunk has to stand. The slot takes 36 bytes with
    // its head, the same as the ds64 chunk, so the repair can fill it without moving the audio.
    // The header is then 80 bytes long.
    header.insert(12, slot);
    if (headerSaidRf64) {
      // The sizes of an update at 4 GiB and a little.
      header.replace(0, 8, "RF64" + Le32(0xFFFFFFFFu));
      QByteArray ds64 = "ds64" + Le32(28);
      // The order is RIFF size, data size and frame count, each as 8 bytes with the low byte
      // first. All three lie below the final values, so the repair has to raise them.
      for (const quint64 value : {quint64(1) << 32, (quint64(1) << 32) - 36, ((quint64(1) << 32) - 36) / 12})
        for (int i = 0; i < 8; ++i)
          ds64 += char((value >> (8 * i)) & 0xFF);
      // The length of the table of further chunk sizes, which is empty; it completes the 28 bytes.
      ds64 += Le32(0);
      header.replace(12, ds64.size(), ds64);
      // The header has no audio behind it yet, so its last 4 bytes are the data size.
      header.replace(header.size() - 4, 4, Le32(0xFFFFFFFFu));
    }
    const TFileName name = Write(headerSaidRf64 ? "rf64.wav" : "riff.wav", header);
    {
      // ReadWrite keeps the header, which WriteOnly would truncate. The 5 extra bytes are less
      // than a frame of 12, and the block closes the file before the repair opens it.
      QFile grow(name.qString());
      ASSERT_TRUE(grow.open(QIODevice::ReadWrite));
      ASSERT_TRUE(grow.resize(header.size() + kFrames * kFrameBytes + 5)) << "a sparse file of 4 GiB";
    }
    ASSERT_TRUE(RepairRecordedWaveSizes(name).IsOk());
    QFile repaired(name.qString());
    ASSERT_TRUE(repaired.open(QIODevice::ReadOnly));
    EXPECT_EQ(repaired.size(), header.size() + kFrames * kFrameBytes) << "only the partial frame goes";
    // Reads the header alone and not the 4 GiB behind it.
    const QByteArray start = repaired.read(header.size());
    EXPECT_EQ(start.left(8), "RF64" + Le32(0xFFFFFFFFu));
    EXPECT_EQ(start.mid(12, 8), "ds64" + Le32(28));
    // The ds64 payload starts at byte 20, after the RIFF head of 12 bytes and the chunk head of 8,
    // so its three sizes stand at 20, 28 and 36.
    const auto u64 = [&start](int at) { return qFromLittleEndian<quint64>(start.constData() + at); };
    EXPECT_EQ(u64(20), quint64(repaired.size() - 8));
    EXPECT_EQ(u64(28), quint64(kFrames * kFrameBytes));
    EXPECT_EQ(u64(36), quint64(kFrames));
    EXPECT_EQ(qFromLittleEndian<quint32>(start.constData() + start.size() - 4), 0xFFFFFFFFu);
    // Closed first, because Windows does not remove an open file. Removing it in each round keeps
    // two such large files from existing together.
    repaired.close();
    QFile::remove(name.qString());
  }
}

TEST(LostRecordingRepair, FinishedAndForeignFilesStayAsTheyAre)
{
  // A finished take: its data size is smaller than what follows (a chunk
  // after the audio), and nothing of it changes.
  QByteArray finished = CutOffWave(2, 2, false, 100, 0);
  // 100 frames of 4 bytes are 400. The 12 byte chunk that follows must not be counted as audio,
  // although the file is longer than its data size says.
  qToLittleEndian(quint32(400), finished.data() + finished.indexOf("data") + 4);
  finished += "id3 " + Le32(4) + "abcd";
  qToLittleEndian(quint32(finished.size() - 8), finished.data() + 4);
  const QByteArray raw = "raw sample data that has no header at all";
  for (const QByteArray& bytes : {finished, raw}) {
    const TFileName name = Write("kept.wav", bytes);
    // A file without a Wave header is left alone and still counts as success, unlike a Wave file
    // that lacks a needed chunk.
    EXPECT_TRUE(RepairRecordedWaveSizes(name).IsOk());
    EXPECT_EQ(Read(name), bytes);
  }
}

TEST(LostRecordingRepair, AWaveWithoutFormatOrAudioFailsNamingTheFile)
{
  const QByteArray cut = CutOffWave(2, 2, false, 10, 0);
  QByteArray noData = cut;
  // The replacement name has the same length, so the chunks keep their places and only the one
  // looked for is missing.
  noData.replace(noData.indexOf("data"), 4, "junk");
  QByteArray noFormat = cut;
  noFormat.replace(noFormat.indexOf("fmt "), 4, "junk");
  for (const QByteArray& bytes : {noData, noFormat}) {
    const TFileName name = Write("broken.wav", bytes);
    const TStatus repaired = RepairRecordedWaveSizes(name);
    ASSERT_FALSE(repaired.IsOk());
    EXPECT_TRUE(repaired.Error().text.contains(name.qString())) << repaired.Error().text.toStdString();
    EXPECT_EQ(Read(name), bytes) << "nothing of the file is lost";
  }
  // A file that does not exist is a failure too.
  EXPECT_FALSE(RepairRecordedWaveSizes(TFileName(TTestEnvironment::NewFolder("none") + "/gone.wav")).IsOk());
}

TEST(LostRecordingRepair, OnlyATemporaryNameGivesWayToAVisibleOne)
{
  const QString folder = TTestEnvironment::NewFolder("names");
  const TFileName first(folder + "/.sonmira-abc123.tmp");
  const TFileName second(folder + "/.sonmira-def456.tmp");
  const TFileName own(folder + "/take.wav");
  // The content is a single letter and no Wave file, so the outcome depends on the names alone.
  for (const TFileName& name : {first, second, own})
    TFile::SaveFile(name, "x");
  // The order counts: the first call takes the plain name, and the second finds it in use and gets
  // the number 2.
  const TResult<TFileName> a = GiveLostRecordingItsName(first);
  const TResult<TFileName> b = GiveLostRecordingItsName(second);
  const TResult<TFileName> c = GiveLostRecordingItsName(own);
  // Value is read only after all three results are known to be good.
  ASSERT_TRUE(a.IsOk() && b.IsOk() && c.IsOk());
  EXPECT_EQ(QFileInfo(a.Value().qString()).fileName(), "Recovered recording.wav");
  EXPECT_EQ(QFileInfo(b.Value().qString()).fileName(), "Recovered recording (2).wav");
  EXPECT_EQ(c.Value(), own);
  // The recording was renamed and not copied, so its temporary name is gone.
  EXPECT_FALSE(QFileInfo::exists(first.qString()));
  EXPECT_TRUE(QFileInfo::exists(a.Value().qString()) && QFileInfo::exists(b.Value().qString()));
}
