// A Wave file saved again keeps what its header said: the channel mask of
// its extensible format record as stored (0, or fewer speakers than
// channels, included), and its "smpl" chunk field by field, with or
// without loops, unless the user changed what a field stands for. The
// files are built here byte by byte; ffprobe judges the channel layouts.
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/document/tests/SavedFileReading.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TSamplerInfo.h"
#include "model/formats/AudioFormats.h"

#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using savedfiles::FfprobeStream;
using savedfiles::WaveChunks;

constexpr int kRate = 44100;
constexpr int kFrames = 3000;

// A ramp in every channel, in the sample format of the record.
QByteArray Samples(int channels, int bits, bool isFloat)
{
  QByteArray data;
  for (int f = 0; f < kFrames; ++f)
    for (int c = 0; c < channels; ++c) {
      const double value = 0.5 * std::sin(double(f) * 0.01 * (c + 1));
      if (isFloat) {
        QByteArray sample(4, '\0');
        qToLittleEndian(float(value), sample.data());
        data += sample;
      } else {
        const qint32 scaled = qint32(std::lround(value * double(1 << (bits - 1))));
        data += U32(quint32(scaled)).left(bits / 8);
      }
    }
  return data;
}

// An extensible Wave file of integer or float samples with the mask, the
// chunks between its "fmt " and its "data".
QByteArray ExtensibleWave(int channels, int bits, bool isFloat, quint32 mask, const QByteArray& between,
                          const QByteArray& data)
{
  using EFormat = TWaveFileBuilder::ESampleFormat;
  return TWaveFileBuilder()
      .Channels(channels)
      .Rate(kRate)
      .Format(isFloat      ? EFormat::kFloat32
              : bits == 24 ? EFormat::kInt24
              : bits == 32 ? EFormat::kInt32
                           : EFormat::kInt16)
      .Extensible(mask)
      .ChunksBeforeData(between)
      .Data(data)
      .Bytes();
}

class WaveSaveKeepsHeaderFields : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    m_messages = &*m_scriptedMessages;
  }
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }

  TFileName Write(const QString& file, const QByteArray& bytes)
  {
    const TFileName name(m_folder.filePath(file));
    QFile out(name.qString());
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return name;
  }

  // Opens the file as a document, lets the change happen and saves it
  // under another name; answers the saved bytes.
  QByteArray SaveAgain(const TFileName& source, const QString& file,
                       const std::function<void(TWave&)>& change = {})
  {
    TAudioFile* opened = savefixtures::OpenAudioFile(source);
    EXPECT_TRUE(opened);
    if (!opened)
      return {};
    // As the program opens a document: named after its file, markers read.
    TWave wave(opened, source.qString(), true);
    wave.SetFileName(source);
    ReadOpenedWaveMarkers(wave);
    if (change)
      change(wave);
    TFileName saved(m_folder.filePath(file));
    TSaveMode mode(TSaveMode::kSaveAs);
    EXPECT_TRUE(TWaveSaver::SaveDocumentToFile(wave, nullptr, saved, mode));
    EXPECT_TRUE(m_messages->Shown().isEmpty()) << m_messages->Shown().join('\n').toStdString();
    return savefixtures::Contents(saved);
  }

  QTemporaryDir m_folder;
  TScopedScriptedMessages m_scriptedMessages;
  TScriptedMessagePresenter* m_messages = nullptr;
};

TEST_F(WaveSaveKeepsHeaderFields, TheChannelMaskGoesBackAsItWasStored)
{
  const struct
  {
    int channels;
    int bits;
    bool isFloat;
    quint32 mask;
  } cases[] = {
      {1, 16, false, 0x0}, {2, 24, false, 0x0}, {2, 16, false, 0x3},
      {6, 16, false, 0x0}, {6, 24, false, 0x7}, {6, 32, true, 0x60F},
      {8, 16, false, 0x0}, {8, 32, true, 0x3},  {8, 24, false, 0x63F},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.channels << " ch, " << test.bits
                                    << (test.isFloat ? " float" : " bits") << ", mask 0x" << std::hex
                                    << test.mask);
    const QString stem = QStringLiteral("%1-%2-%3").arg(test.channels).arg(test.bits).arg(test.mask, 0, 16);
    const TFileName source =
        Write(stem + ".wav", ExtensibleWave(test.channels, test.bits, test.isFloat, test.mask, {},
                                            Samples(test.channels, test.bits, test.isFloat)));
    const QByteArray saved = SaveAgain(source, stem + "-saved.wav");
    const QByteArray fmt = WaveChunks(saved)["fmt "];
    ASSERT_EQ(fmt.size(), 40);
    EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData()), 0xFFFE);
    EXPECT_EQ(qFromLittleEndian<quint32>(fmt.constData() + 20), test.mask);
    EXPECT_EQ(WaveChunks(saved)["data"], Samples(test.channels, test.bits, test.isFloat));
    EXPECT_EQ(FfprobeStream(m_folder.filePath(stem + "-saved.wav"), "channels,channel_layout"),
              FfprobeStream(source.qString(), "channels,channel_layout"));
  }
}

// A "smpl" chunk of every field set, with the sampler's own bytes behind
// its loop records, and the loop records given.
QByteArray SamplerChunk(const QList<QByteArray>& loops)
{
  QByteArray payload = U32(0x01000041) + U32(7) + U32(22676) + U32(60) + U32(0x40000000) + U32(25) +
                       U32(0x01020304) + U32(quint32(loops.size())) + U32(4);
  for (const QByteArray& loop : loops)
    payload += loop;
  return payload + "ABCD";
}

QByteArray LoopRecord(quint32 id, quint32 type, quint32 start, quint32 end, quint32 fraction, quint32 count)
{
  return U32(id) + U32(type) + U32(start) + U32(end) + U32(fraction) + U32(count);
}

TEST_F(WaveSaveKeepsHeaderFields, TheSamplerChunkGoesBackAsItWasRead)
{
  const QByteArray loop = LoopRecord(5, 1, 100, 899, 0x80000000, 3);
  const struct
  {
    const char* what;
    QByteArray smpl;
  } cases[] = {
      {"without loops", SamplerChunk({})},
      {"with a loop", SamplerChunk({loop})},
      {"with two loops", SamplerChunk({loop, LoopRecord(9, 0, 1000, 1999, 0, 0)})},
  };
  for (const auto& test : cases) {
    for (int channels : {1, 2, 6, 8}) {
      SCOPED_TRACE(testing::Message() << test.what << ", " << channels << " ch");
      const QString stem = QStringLiteral("%1-%2").arg(QString(test.what).replace(' ', '-')).arg(channels);
      const QByteArray data = Samples(channels, 16, false);
      const TFileName source =
          Write(stem + ".wav", ExtensibleWave(channels, 16, false, channels == 6 ? 0x3F : 0,
                                              RawChunk("smpl", test.smpl), data));
      const QMap<QByteArray, QByteArray> saved = WaveChunks(SaveAgain(source, stem + "-saved.wav"));
      EXPECT_EQ(saved["smpl"].toHex().toStdString(), test.smpl.toHex().toStdString());
      EXPECT_FALSE(saved.contains("inst")) << "no instrument chunk is made up";
      EXPECT_EQ(saved["data"], data);
    }
  }
}

// What the user changes is written; what stands beside it stays.
TEST_F(WaveSaveKeepsHeaderFields, ChangedSamplerFieldsAreWrittenBesideTheKeptOnes)
{
  const QByteArray data = Samples(2, 16, false);
  const QByteArray smpl = SamplerChunk({LoopRecord(5, 1, 100, 899, 0, 3)});
  const TFileName source = Write("take.wav", ExtensibleWave(2, 16, false, 3, RawChunk("smpl", smpl), data));
  const QMap<QByteArray, QByteArray> saved = WaveChunks(SaveAgain(source, "retuned.wav", [](TWave& wave) {
    ASSERT_TRUE(wave.GetSamplerInfo());
    auto retuned = std::make_shared<TSamplerInfo>(*wave.GetSamplerInfo());
    EXPECT_EQ(retuned->baseNote, 60);
    EXPECT_EQ(retuned->detune, 25);
    retuned->baseNote = 62;
    retuned->detune = -10;
    retuned->lowNote = 40;
    wave.SetSamplerInfo(retuned);
  }));
  const QByteArray written = saved["smpl"];
  ASSERT_EQ(written.size(), smpl.size());
  EXPECT_EQ(written.left(12), smpl.left(12)) << "manufacturer, product and sample period";
  EXPECT_EQ(qFromLittleEndian<quint32>(written.constData() + 12), 61u) << "62 tuned down by 10 cents";
  EXPECT_EQ(qFromLittleEndian<quint32>(written.constData() + 16), 90u * 42949672u);
  EXPECT_EQ(written.mid(20), smpl.mid(20)) << "SMPTE, the loop and the sampler's bytes";
  ASSERT_TRUE(saved.contains("inst")) << "key data that are no longer the defaults";
  // The instrument chunk's fine tune is signed: 62 down by 10 cents.
  EXPECT_EQ(saved["inst"].toHex().toStdString(),
            QByteArray("\x3E\xF6\x00\x28\x7F\x01\x7F", 7).toHex().toStdString());
}

} // namespace
