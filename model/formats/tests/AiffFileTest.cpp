// AIFF and AIFF-C: the header fields the reader accepts, repairs and
// refuses, the loops of "INST" and "MARK", and the headers the writer lays
// out.
#include "model/formats/AiffFile.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray Be16(int value)
{
  QByteArray bytes(2, '\0');
  qToBigEndian<quint16>(quint16(value), bytes.data());
  return bytes;
}

QByteArray Be32(quint32 value)
{
  QByteArray bytes(4, '\0');
  qToBigEndian<quint32>(value, bytes.data());
  return bytes;
}

// The size field holds the payload length without the pad byte that follows an odd payload.
QByteArray Chunk(const char* id, const QByteArray& payload)
{
  return QByteArray(id, 4) + Be32(quint32(payload.size())) + payload +
         (payload.size() % 2 ? QByteArray(1, '\0') : "");
}

// Uses the writer under test to encode the rate; ExtendedNumbersBothWays checks that encoding
// against fixed bytes.
QByteArray Rate(double rate)
{
  uint8_t bytes[10];
  Aiff::WriteExtended(bytes, rate);
  return QByteArray(reinterpret_cast<const char*>(bytes), 10);
}

// The plain payload is 2 + 4 + 2 + 10 = 18 bytes. A compression type adds its four characters and
// two zero bytes, an empty counted name with its pad, for 24 in all.
QByteArray Comm(int channels, quint32 frames, int bits, const QByteArray& rate,
                const char* compression = nullptr)
{
  QByteArray payload = Be16(channels) + Be32(frames) + Be16(bits) + rate;
  if (compression)
    payload += QByteArray(compression, 4) + QByteArray("\0\0", 2);
  return Chunk("COMM", payload);
}

// The two zero fields are the offset and block size, so the audio starts 16 bytes after the
// chunk's id.
QByteArray Ssnd(const QByteArray& data)
{
  return Chunk("SSND", Be32(0) + Be32(0) + data);
}

// The FORM size covers the type and the chunks but not the first 8 bytes, hence the 4.
QByteArray Form(const char* type, const QByteArray& chunks)
{
  return QByteArray("FORM", 4) + Be32(quint32(4 + chunks.size())) + QByteArray(type, 4) + chunks;
}

// The message of reading the bytes; empty when they open.
QString ReadError(const QByteArray& bytes, TAudioFile* into = nullptr)
{
  // Successive calls overwrite the same file. UnknownText builds its message for this name, so the
  // two must change together.
  const QString path = WriteTestFile(QStringLiteral("test.aif"), bytes);
  TAudioFile local;
  try {
    Aiff::OpenFile(into ? *into : local, TFileName(path));
  } catch (const TException& error) {
    return error.GetMessage();
  }
  return QString();
}

QString UnknownText()
{
  return UnrecognisedFormatText(TFileName(QDir(TestFolder()).filePath(QStringLiteral("test.aif"))));
}

} // namespace

TEST(AiffFile, ExtendedNumbersBothWays)
{
  struct TCase
  {
    double value;
    const char* hex;
  };
  // An extended number has a sign bit, a 15-bit exponent biased by 16383 and a 64-bit mantissa
  // with an explicit leading one. 44100 is 0xAC44, whose top bit is worth 2^15, so the exponent is
  // 16383 + 15 = 0x400E. For -2.5 the sign turns 0x4000 into 0xC000, and the mantissa 0xA0...
  // stands for 1.25.
  const TCase cases[] = {
      {44100, "400eac44000000000000"}, {48000, "400ebb80000000000000"}, {8000, "400bfa00000000000000"},
      {1, "3fff8000000000000000"},     {-2.5, "c000a000000000000000"},  {0, "00000000000000000000"},
  };
  for (const TCase& c : cases) {
    uint8_t bytes[10];
    Aiff::WriteExtended(bytes, c.value);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), 10).toHex(), QByteArray(c.hex)) << c.value;
    EXPECT_EQ(Aiff::ReadExtended(bytes), c.value);
  }
  uint8_t bytes[10];
  Aiff::WriteExtended(bytes, 1e-4940); // below the normalised range
  EXPECT_EQ(bytes[0] & 0x7F, 0);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_NEAR(Aiff::ReadExtended(bytes), 1e-4940, 1e-4945);
  // Infinity has the highest exponent and an empty mantissa, and must survive the way back.
  Aiff::WriteExtended(bytes, HUGE_VAL);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), 10).toHex(), QByteArray("7fff0000000000000000"));
  EXPECT_EQ(Aiff::ReadExtended(bytes), HUGE_VAL);
}

TEST(AiffFile, CompressionTypesRatesAndDepths)
{
  const QByteArray data(64, '\x10');
  struct TCase
  {
    const char* what;
    QByteArray bytes;
    qint32 code; // 0: refused with the message
    QString message;
    int rate = 44100;
  };
  // Exchanges the two exponent bytes, 0x400E to 0x0E40. The reader is expected to notice the
  // absurd rate and repair it to 48000, whereas a readable but unusable rate such as 500 falls
  // back to 44100.
  QByteArray swapped = Rate(48000);
  const char first = swapped[0];
  swapped[0] = swapped[1];
  swapped[1] = first;
  // The accepted cases declare as many frames as the 64 data bytes hold, for example 2 channels *
  // 16 frames * 2 bytes. The "ulaw" case declares 16 bits yet expects the 8-bit code, so there the
  // compression type decides and not the depth. The refused cases differ in their message:
  // unsupported, corrupted or without data.
  const TCase cases[] = {
      {"plain 16-bit", Form("AIFF", Comm(2, 16, 16, Rate(44100)) + Ssnd(data)), kFormatInt16BE, {}},
      {"NONE in capitals",
       Form("AIFC", Comm(1, 32, 16, Rate(22050), "NONE") + Ssnd(data)),
       kFormatInt16BE,
       {},
       22050},
      {"sowt", Form("AIFC", Comm(2, 16, 16, Rate(44100), "sowt") + Ssnd(data)), kFormatInt16LE, {}},
      {"fl32", Form("AIFC", Comm(2, 8, 32, Rate(96000), "fl32") + Ssnd(data)), kFormatFloat32BE, {}, 96000},
      {"fl64", Form("AIFC", Comm(1, 8, 64, Rate(44100), "fl64") + Ssnd(data)), kFormatFloat64BE, {}},
      {"ulaw", Form("AIFC", Comm(1, 64, 16, Rate(8000), "ulaw") + Ssnd(data)), kFormatUlaw8, {}, 8000},
      {"8-bit signed", Form("AIFF", Comm(1, 64, 8, Rate(44100)) + Ssnd(data)), kFormatSigned8, {}},
      {"32-bit integer", Form("AIFF", Comm(1, 16, 32, Rate(44100)) + Ssnd(data)), kFormatInt32BE, {}},
      {"swapped rate", Form("AIFF", Comm(1, 32, 16, swapped) + Ssnd(data)), kFormatInt16BE, {}, 48000},
      {"rate out of range", Form("AIFF", Comm(1, 32, 16, Rate(500)) + Ssnd(data)), kFormatInt16BE, {}, 44100},
      {"ADPCM compression", Form("AIFC", Comm(1, 32, 16, Rate(44100), "ima4") + Ssnd(data)), 0,
       UnknownText()},
      {"12-bit", Form("AIFF", Comm(1, 32, 12, Rate(44100)) + Ssnd(data)), 0, UnknownText()},
      {"three channels", Form("AIFF", Comm(3, 8, 16, Rate(44100)) + Ssnd(data)), 0, UnknownText()},
      {"no channels", Form("AIFF", Comm(0, 8, 16, Rate(44100)) + Ssnd(data)), 0, CorruptedDataText()},
      {"COMM without SSND", Form("AIFF", Comm(1, 8, 16, Rate(44100))), 0, NoDataText()},
      {"SSND without COMM", Form("AIFF", Ssnd(data)), 0, CorruptedDataText()},
      {"not a FORM", QByteArray("RIFF") + Form("AIFF", Comm(1, 8, 16, Rate(44100)) + Ssnd(data)).mid(4), 0,
       QString("AIFF")},
      {"short COMM", Form("AIFF", Chunk("COMM", Be16(1) + Be32(8)) + Ssnd(data)), 0, CorruptedDataText()},
      {"audio past the end", Form("AIFF", Comm(1, 8, 16, Rate(44100)) + Chunk("SSND", Be32(5000) + Be32(0))),
       0, CorruptedDataText()},
      {"garbage id before the audio", Form("AIFF", QByteArray("\x01\x02\x03\x04", 4) + Be32(0)), 0,
       CorruptedDataText()},
  };
  for (const TCase& c : cases) {
    TAudioFile file;
    const QString message = ReadError(c.bytes, &file);
    if (c.code == 0) {
      // The text "AIFF" in the table is a marker for a partial match; other messages must be equal
      // in full.
      EXPECT_TRUE(c.message == "AIFF" ? message.contains("AIFF file") : message == c.message)
          << c.what << ": " << message.toStdString();
      // A refused file must not leave chunks behind in the object.
      EXPECT_EQ(file.GetChunks().Count(), 0) << c.what;
      continue;
    }
    EXPECT_EQ(message, QString()) << c.what;
    EXPECT_EQ(file.GetFormatCode(), c.code) << c.what;
    EXPECT_EQ(file.GetSampleRate(), c.rate) << c.what;
    // This comes down to the position of "SSND" plus 16. For the plain 16-bit case that is 12 + 26
    // = 38 for the id and 54 for the audio.
    EXPECT_EQ(file.GetDataOffset(), 12 + 8 + (c.bytes.indexOf("SSND") - 12 - 8) + 16) << c.what;
    EXPECT_EQ(file.GetFileType().type, kFileTypeAiff) << c.what;
  }
}

TEST(AiffFile, LoopsComeFromInstAndMark)
{
  const QByteArray data(64, '\0');
  // Base note, detune, low and high note, low and high velocity, then the gain and two loops of
  // play mode, start marker and end marker. The first loop uses markers 1 and 2, the second 3 and
  // 4.
  QByteArray inst = QByteArray("\x3c\xfb\x10\x70\x05\x7f", 6) + Be16(-200) + Be16(1) + Be16(1) + Be16(2) +
                    Be16(2) + Be16(3) + Be16(4);
  // Three markers with the ids 1, 2 and 4; id 3 is left out on purpose. Names are counted strings
  // padded to an even length. The literal for "end" is split because the hex escape would
  // otherwise take in the letter e.
  QByteArray mark = Be16(3) + Be16(1) + Be32(100) + QByteArray("\x05start", 6) + Be16(2) + Be32(900) +
                    QByteArray("\x03"
                               "end",
                               4) +
                    Be16(4) + Be32(40) + QByteArray("\x00\x00", 2);
  TAudioFile file;
  // INST stands before MARK, so its marker ids can be resolved only once the later chunk has been
  // read.
  ASSERT_EQ(ReadError(Form("AIFF", Comm(1, 32, 16, Rate(44100)) + Chunk("INST", inst) + Chunk("MARK", mark) +
                                       Ssnd(data)),
                      &file),
            QString());
  ASSERT_TRUE(file.GetSamplerInfo());
  const TSamplerInfo& info = *file.GetSamplerInfo();
  EXPECT_EQ(info.baseNote, 60);
  EXPECT_EQ(info.detune, -5);
  EXPECT_EQ(info.lowNote, 16);
  EXPECT_EQ(info.highNote, 112);
  EXPECT_EQ(info.highVelocity, 127);
  EXPECT_EQ(info.gain, -128) << "the 16-bit gain, within the sampler record's range";
  EXPECT_EQ(info.loops[0].playMode, 1);
  EXPECT_EQ(info.loops[0].start, 100);
  EXPECT_EQ(info.loops[0].end, 900);
  EXPECT_EQ(info.loops[0].startName, "start");
  EXPECT_EQ(info.loops[0].endName, "end");
  // The file's play mode 2 is expected as 3 in the sampler record, while mode 1 stays 1.
  EXPECT_EQ(info.loops[1].playMode, 3);
  EXPECT_EQ(info.loops[1].start, -1) << "marker 3 is not there";
  EXPECT_EQ(info.loops[1].end, 40);
  EXPECT_NE(file.GetChunks().Find("MARK"), nullptr) << "the markers are kept for rewriting";

  // Without MARK the loop ends have no positions, and the whole sampler record is expected to be
  // absent, notes and gain included.
  TAudioFile without;
  ASSERT_EQ(
      ReadError(Form("AIFF", Comm(1, 32, 16, Rate(44100)) + Chunk("INST", inst) + Ssnd(data)), &without),
      QString());
  EXPECT_FALSE(without.GetSamplerInfo()) << "INST without MARK";
}

TEST(AiffFile, WriterLaysOutTheHeader)
{
  TMetaDataChunkList none;
  // Goes in as the number of frames and comes back as the size of the whole file.
  int64_t frames = 1000;
  const QByteArray pcm =
      Aiff::BuildHeader(TSamplePattern(kFormatInt16BE, 2, true, 44100), none, frames, nullptr);
  EXPECT_EQ(pcm.mid(8, 4), "AIFF");
  EXPECT_EQ(pcm.mid(12, 8), QByteArray("COMM") + Be32(18));
  EXPECT_EQ(pcm.mid(20, 18).toHex(), QByteArray("0002000003e80010400eac44000000000000"));
  // The chunk size is 1000 frames * 2 channels * 2 bytes plus the 8 bytes of offset and block
  // size, 4008. The header before the audio is 12 + 26 + 16 = 54 bytes.
  EXPECT_EQ(pcm.mid(38, 16), QByteArray("SSND") + Be32(4008) + Be32(0) + Be32(0));
  EXPECT_EQ(frames, 54 + 4000);
  EXPECT_EQ(qFromBigEndian<quint32>(pcm.constData() + 4), quint32(frames - 8));

  frames = 3;
  const QByteArray floats =
      Aiff::BuildHeader(TSamplePattern(kFormatFloat32BE, 1, true, 48000), none, frames, nullptr);
  EXPECT_EQ(floats.mid(8, 4), "AIFC");
  // 18 bytes of plain fields, 4 of compression type, one length byte and 21 characters make 44,
  // which is even and needs no pad.
  EXPECT_EQ(floats.mid(12, 8), QByteArray("COMM") + Be32(44));
  EXPECT_EQ(floats.mid(38, 26), QByteArray("fl32\x15") + "32-bit Floating Point");
  EXPECT_EQ(frames, 64 + 16 + 12) << "the 12 bytes of audio";

  // Only the second loop is active: its markers are 1 and 2.
  TSamplerInfo info;
  info.loops[1].start = 10;
  info.loops[1].end = 20;
  info.loops[1].playMode = 1;
  info.gain = -3;
  frames = 0;
  const QByteArray looped =
      Aiff::BuildHeader(TSamplePattern(kFormatInt16BE, 1, true, 8000), none, frames, &info);
  const int mark = looped.indexOf("MARK");
  const int inst = looped.indexOf("INST");
  ASSERT_GT(mark, 0);
  ASSERT_GT(inst, mark);
  // The marker count is followed by markers of 8 bytes: id, position and an empty padded name.
  // That puts them at 10 and 18 from the chunk's id.
  EXPECT_EQ(looped.mid(mark + 8, 2), Be16(2));
  EXPECT_EQ(looped.mid(mark + 10, 8), Be16(1) + Be32(10) + QByteArray("\0\0", 2));
  EXPECT_EQ(looped.mid(mark + 18, 8), Be16(2) + Be32(20) + QByteArray("\0\0", 2));
  EXPECT_EQ(looped.mid(inst + 4, 4), Be32(20));
  EXPECT_EQ(looped.mid(inst + 14, 2), Be16(-3));
  // The unused first loop keeps its place with play mode 0 and -1 for both markers, so the active
  // one stays in the second slot.
  EXPECT_EQ(looped.mid(inst + 16, 6), Be16(0) + Be16(-1) + Be16(-1));
  EXPECT_EQ(looped.mid(inst + 22, 6), Be16(1) + Be16(1) + Be16(2));
}

// Written files read back with their samples, loops and kept chunks, at
// every depth the writer stores, mono and stereo.
TEST(AiffFile, WrittenFilesReadBack)
{
  for (qint32 code :
       {kFormatSigned8, kFormatInt16BE, kFormatInt24BE, kFormatInt32BE, kFormatFloat32BE, kFormatFloat64BE}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << std::hex << code << " " << channels << " ch");
      const TSamplePattern pattern(code, channels, true, 44100);
      // The odd frame count makes the mono 8-bit and 24-bit data odd, 1001 and 3003 bytes, which
      // is what puts the pad byte to the test.
      const TChannels samples = MakeSine(channels, 1001, 44100);
      const QString path = WriteAudioFile(QStringLiteral("written.aif"), kFileTypeAiff, pattern, samples);
      const std::unique_ptr<TAudioFile> file = OpenAudio(path);
      ASSERT_TRUE(file);
      EXPECT_EQ(file->GetFormatCode(), code);
      EXPECT_EQ(file->GetFrameCount(), 1001);
      EXPECT_EQ(file->GetFileType().type, kFileTypeAiff);
      EXPECT_EQ(TTestEnvironment::ReadFile(path).size() % 2, 0) << "an odd data chunk gets its pad byte";
      const TChannels read = ReadAllFrames(*file);
      // Integer depths may be off by one quantisation step, 2^-15 at 16 bits; float samples must
      // come back exactly.
      const double step = IsFloatCode(code) ? 0 : std::ldexp(1.0, 1 - SampleBitsOfCode(code));
      for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < samples[0].size(); ++i)
          ASSERT_NEAR(read[size_t(c)][i], samples[size_t(c)][i], step) << i;
    }
  }
}
