// The WAVE files of the one test builder, judged by sox and libsndfile's
// sndfile-info: every sample format and channel layout it writes is read
// back as written, and its damaged fields land where the tests expect them.
#include "foundation/testkit/TWaveFileBuilder.h"

#include "foundation/testkit/SoxReading.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/WaveDataBytes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using EFormat = TWaveFileBuilder::ESampleFormat;

// A sine of half scale whose frequency grows with the channel, 220 Hz for channel 0, 440 Hz for
// channel 1 and 1320 Hz for channel 5, so swapped channels do not compare equal. The 8000 is the
// rate the tests pass to the builder; the two must stay the same.
double Tone(int frame, int channel)
{
  return 0.5 * std::sin(2 * M_PI * (220.0 * (channel + 1)) * frame / 8000.0);
}

// Answers what sndfile-info prints on its standard output, or nothing when it does not start,
// takes over a minute or ends with an error code. A check that a text is absent therefore passes
// on a failed run and needs a check for a present text beside it.
QString SndfileInfo(const QString& path)
{
  QProcess info;
  info.start(QStringLiteral("sndfile-info"), {path});
  if (!info.waitForFinished(60000) || info.exitCode() != 0)
    return {};
  return QString::fromUtf8(info.readAllStandardOutput());
}

} // namespace

TEST(TWaveFileBuilder, EveryFormatAndLayoutReadsBackInSoxAndLibsndfile)
{
  if (QStandardPaths::findExecutable("sox").isEmpty() ||
      QStandardPaths::findExecutable("sndfile-info").isEmpty())
    GTEST_SKIP() << "sox or sndfile-info missing";
  struct TCase
  {
    EFormat format;
    int bits;
    double tolerance;
  };
  // Each tolerance leaves room for the format's own step: 1/128 is about 0.0078 for 8 bits,
  // 1/32768 about 0.00003 for 16 bits. From 32 bits on the limit is the float that SoxSamples
  // answers, not the file.
  const TCase formats[] = {
      {EFormat::kUnsigned8, 8, 1.0 / 100}, {EFormat::kInt16, 16, 1e-4},   {EFormat::kInt24, 24, 1e-6},
      {EFormat::kInt32, 32, 1e-6},         {EFormat::kFloat32, 32, 1e-7}, {EFormat::kFloat64, 64, 1e-7},
  };
  struct TLayout
  {
    int channels;
    bool extensible;
  };
  // Stereo stands here twice, so the plain and the extensible header are both tried on the same
  // audio.
  const TLayout layouts[] = {{1, false}, {2, false}, {2, true}, {6, true}};
  const QString folder = TTestEnvironment::NewFolder("wave-builder");
  constexpr int kFrames = 400;
  for (const TCase& c : formats)
    for (const TLayout& layout : layouts) {
      const QString what = QStringLiteral("%1-bit, %2 channels%3")
                               .arg(c.bits)
                               .arg(layout.channels)
                               .arg(layout.extensible ? QStringLiteral(", extensible") : QString());
      SCOPED_TRACE(what.toStdString());
      TWaveFileBuilder builder;
      builder.Channels(layout.channels).Rate(8000).Format(c.format);
      if (layout.extensible)
        builder.Extensible();
      builder.Samples(kFrames, Tone);
      // The bits alone would give kInt32 and kFloat32 the same file, so the format's number is in
      // the name too; the last number keeps plain stereo (20) apart from extensible stereo (21).
      const QString path = folder + QStringLiteral("/%1-%2-%3.wav")
                                        .arg(c.bits)
                                        .arg(int(c.format))
                                        .arg(layout.channels * 10 + layout.extensible);
      ASSERT_TRUE(builder.WriteTo(path));

      const QString info = SndfileInfo(path);
      // The word boundary keeps one channel from matching a count such as 16, and 400 frames from
      // matching 4000.
      EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Channels +: %1\\b").arg(layout.channels))))
          << info.toStdString();
      EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Sample Rate +: 8000\\b"))))
          << info.toStdString();
      EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Frames +: %1\\b").arg(kFrames))))
          << info.toStdString();
      // An empty answer would pass here, but it has already failed the three checks above.
      EXPECT_FALSE(info.contains(QStringLiteral("Should be"))) << info.toStdString();

      QString errors;
      const std::vector<float> samples = SoxSamples(path, &errors);
      // Must end the test on a wrong count, because the loop below indexes up to the last expected
      // sample.
      ASSERT_EQ(samples.size(), size_t(kFrames * layout.channels)) << errors.toStdString();
      // Samples are interleaved: in stereo, frame 2 of channel 1 is element 2 * 2 + 1 = 5.
      for (int f = 0; f < kFrames; ++f)
        for (int ch = 0; ch < layout.channels; ++ch)
          ASSERT_NEAR(samples[size_t(f * layout.channels + ch)], Tone(f, ch), c.tolerance)
              << "frame " << f << " channel " << ch;
    }
}

// The bytes of the plain 16-bit stereo file, which tests compare exactly.
TEST(TWaveFileBuilder, PlainHeaderHasTheCanonicalLayout)
{
  // Nothing but the data is set, so this pins the builder's defaults as well as the order of the
  // header's fields.
  const QByteArray bytes = TWaveFileBuilder().Data(PcmData(3)).Bytes();
  EXPECT_EQ(bytes.left(44).toHex(), QByteArray("52494646"
                                               "30000000"
                                               "57415645"
                                               "666d7420"
                                               "10000000"
                                               "0100"
                                               "0200"
                                               "44ac0000"
                                               "10b10200"
                                               "0400"
                                               "1000"
                                               "64617461"
                                               "0c000000"));
  EXPECT_EQ(bytes, SimpleWave(3));
  // The audio is all that follows the 44 bytes: no pad byte and no further chunk.
  EXPECT_EQ(bytes.mid(44), PcmData(3));
}

TEST(TWaveFileBuilder, ExtraChunksAndDamagedFieldsLandWhereAsked)
{
  // The explicit length, 8 + 4 + 3 = 15, keeps the zero bytes of the inner size field.
  const QByteArray info = RawChunk("LIST", QByteArray("INFOINAM\x03\0\0\0abc", 15));
  // The chunks are asked for in another order than they are laid out; their places come from the
  // methods' names, not from the order of the calls. Five bytes of audio make an odd data chunk.
  const QByteArray odd = TWaveFileBuilder()
                             .Channels(1)
                             .Format(EFormat::kUnsigned8)
                             .Data(QByteArray(5, '\x80'))
                             .Fact(5)
                             .ChunksBeforeFormat(RawChunk("JUNK", QByteArray(4, 'j')))
                             .ChunksBeforeData(info)
                             .ChunksAfterData(RawChunk("id3 ", "tag"))
                             .Bytes();
  // The outer header takes 12 bytes. JUNK takes 8 for name and size plus 4 of content, which puts
  // the format chunk at 24; its 8 + 16 bytes put fact at 48, and fact's 8 + 4 put LIST at 60.
  EXPECT_EQ(odd.indexOf("JUNK"), 12);
  EXPECT_EQ(odd.indexOf("fmt "), 24);
  EXPECT_EQ(odd.indexOf("fact"), 24 + 8 + 16);
  EXPECT_EQ(odd.indexOf("LIST"), 24 + 8 + 16 + 12);
  const int data = odd.indexOf("data");
  EXPECT_EQ(odd.indexOf("id3 "), data + 8 + 5 + 1) << "the data chunk is padded to an even size";
  // The outer size counts the whole file but its own name and size field, hence the 8.
  EXPECT_EQ(qFromLittleEndian<quint32>(odd.constData() + 4), quint32(odd.size() - 8));

  const QString folder = TTestEnvironment::NewFolder("damaged-waves");
  const QString path = folder + "/long-data.wav";
  // Two separate kinds of damage: the data chunk claims far more audio than the file holds, and
  // the outer size is 8 too small.
  ASSERT_TRUE(TWaveFileBuilder().Data(PcmData(10)).DeclaredDataSize(100000).RiffSizeDelta(-8).WriteTo(path));
  // WaveDataBytes answers the number in the header, not what the file really holds.
  EXPECT_EQ(WaveDataBytes(path), 100000);
  const QByteArray damaged = TTestEnvironment::ReadFile(path);
  // One 8 is the usual difference, the other the asked damage. The false data size does not reach
  // this field, which still follows the real length of the file.
  EXPECT_EQ(qFromLittleEndian<quint32>(damaged.constData() + 4), quint32(damaged.size() - 8 - 8));

  const QByteArray record = FmtPayload(2, 1, 8000, 4) + U16(2) + U16(505);
  const QByteArray coded =
      TWaveFileBuilder().FormatRecord(record).Fact(1010).Data(QByteArray(256, '\0')).Bytes();
  // A given format record is written unchanged, right after the 12 bytes of the outer header and
  // the 8 of the chunk's name and size.
  EXPECT_EQ(coded.mid(20, record.size()), record);
}

// The outer forms a writer past 4 GiB uses: RF64 with its ds64 sizes and a
// plain file that keeps room for ds64 read back as written, audio left
// unwritten counts in every size, and a file without format or data is
// refused.
TEST(TWaveFileBuilder, Rf64AndTheRoomForDs64ReadBackInSoxAndLibsndfile)
{
  if (QStandardPaths::findExecutable("sox").isEmpty() ||
      QStandardPaths::findExecutable("sndfile-info").isEmpty())
    GTEST_SKIP() << "sox or sndfile-info missing";
  using EForm = TWaveFileBuilder::EForm;
  const QString folder = TTestEnvironment::NewFolder("wave-forms");
  constexpr int kFrames = 300;
  for (const EForm form : {EForm::kRf64, EForm::kRiffWithRoomForDs64}) {
    SCOPED_TRACE(int(form));
    // Three bytes a sample give 300 * 3 = 900 bytes for one channel and 2700 for three, both even,
    // so no pad byte comes before the tail.
    for (const int channels : {1, 3}) {
      const QString path = folder + QStringLiteral("/form-%1-%2.wav").arg(int(form)).arg(channels);
      const QByteArray tail = RawChunk("LIST", QByteArray("INFOINAM\x03\0\0\0abc", 15));
      ASSERT_TRUE(TWaveFileBuilder()
                      .Form(form)
                      .Channels(channels)
                      .Rate(8000)
                      .Format(EFormat::kInt24)
                      .Samples(kFrames, Tone)
                      .ChunksAfterData(tail)
                      .WriteTo(path));
      const QString info = SndfileInfo(path);
      EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Frames +: %1\\b").arg(kFrames))))
          << info.toStdString();
      QString errors;
      const std::vector<float> samples = SoxSamples(path, &errors);
      ASSERT_EQ(samples.size(), size_t(kFrames * channels)) << errors.toStdString();
      // One sample is enough here: a wrong start or length of the audio would move the last one.
      EXPECT_NEAR(samples.back(), Tone(kFrames - 1, channels - 1), 1e-6);

      const QByteArray bytes = TTestEnvironment::ReadFile(path);
      // Both forms put a chunk of the same size straight after the outer header and differ only in
      // its name, so the room can later take a ds64 in place.
      EXPECT_EQ(bytes.mid(12, 8), (form == EForm::kRf64 ? QByteArray("ds64") : QByteArray("JUNK")) + U32(28));
      if (form == EForm::kRf64) {
        EXPECT_EQ(bytes.left(4), QByteArray("RF64"));
        // The chunk's content begins at 12 + 8 = 20 and opens with three 64-bit numbers: the outer
        // size, the bytes of audio and the frames. Three channels give 2700 bytes but still 300
        // frames.
        EXPECT_EQ(qFromLittleEndian<quint64>(bytes.constData() + 20), quint64(bytes.size() - 8));
        EXPECT_EQ(qFromLittleEndian<quint64>(bytes.constData() + 28), quint64(kFrames * channels * 3));
        EXPECT_EQ(qFromLittleEndian<quint64>(bytes.constData() + 36), quint64(kFrames));
      }
    }
  }

  // Unwritten audio: the file has its full length, the sizes count it.
  const QString sparse = folder + "/unwritten.wav";
  const TWaveFileBuilder rf64 = TWaveFileBuilder().Form(EForm::kRf64).UnwrittenData(4000);
  ASSERT_TRUE(rf64.WriteTo(sparse));
  const QByteArray written = TTestEnvironment::ReadFile(sparse);
  // Bytes() leaves the unwritten audio out, while the file on disk has room for it.
  EXPECT_EQ(written.size(), rf64.Bytes().size() + 4000);
  EXPECT_EQ(qFromLittleEndian<quint64>(written.constData() + 20), quint64(written.size() - 8));
  // The default format takes 4 bytes a frame, so 4000 bytes are 1000 frames.
  EXPECT_TRUE(SndfileInfo(sparse).contains(QRegularExpression(QStringLiteral("Frames +: 1000\\b"))));
  const QString odd = folder + "/unwritten-odd.wav";
  // One byte a frame and an odd length, to bring in the pad byte, which the outer size below has
  // to count too.
  const TWaveFileBuilder mono8 =
      TWaveFileBuilder().Channels(1).Format(EFormat::kUnsigned8).UnwrittenData(4001);
  ASSERT_TRUE(mono8.WriteTo(odd));
  const QByteArray padded = TTestEnvironment::ReadFile(odd);
  EXPECT_EQ(padded.size(), mono8.Bytes().size() + 4002) << "with the pad byte";
  EXPECT_EQ(qFromLittleEndian<quint32>(padded.constData() + 4), quint32(padded.size() - 8));

  const QString bare = folder + "/bare.wav";
  ASSERT_TRUE(
      TWaveFileBuilder().WithoutFormatOrData().ChunksBeforeFormat(RawChunk("junk", {})).WriteTo(bare));
  // The length 20 is given because of the zero bytes; the size field holds 20 - 8 = 12.
  EXPECT_EQ(TTestEnvironment::ReadFile(bare), QByteArray("RIFF\x0c\0\0\0WAVEjunk\0\0\0\0", 20));
  const QString refused = SndfileInfo(bare);
  // SndfileInfo answers nothing after an error code, so this passes only if sndfile-info ends with
  // 0 while it prints its refusal.
  EXPECT_TRUE(refused.contains(QStringLiteral("Not able to open"))) << refused.toStdString();
  QString errors;
  EXPECT_TRUE(SoxSamples(bare, &errors).empty()) << "sox refuses it too";
}
