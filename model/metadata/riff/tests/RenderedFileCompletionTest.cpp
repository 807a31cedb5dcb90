// Completing a written WAVE file: the appended chunks in key order, the
// broadcast extension, cart level and timers, checksum and RIFF size, the
// size limit and RF64 past it, a file the ReplayGain step cannot read again;
// UMID, USID and the iXML copy of the broadcast extension.
#include "model/metadata/riff/RenderedFileCompletion.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/TAudioFile.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/RiffWave.h"
#include "model/metadata/riff/IxmlBextCopy.h"
#include "model/metadata/riff/Umid.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"
#include "model/metadata/tags/ReplayGainTags.h"
#include "model/metadata/tags/TId3Tag.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

// The declared size is the length without the pad, while the payload carries the pad: 5 bytes give
// size 5 and a payload of 6. A "LIST" payload must have at least 4 bytes, because its list type is
// copied from there unchecked.
void Add(TMetaDataChunkList& list, const char* id, const QByteArray& payload)
{
  auto chunk = std::make_unique<Riff::Chunk>(id, quint32(payload.size()));
  chunk->payload = payload;
  if (payload.size() & 1)
    chunk->payload += '\0';
  if (chunk->HasId("LIST"))
    std::memcpy(chunk->listType, payload.constData(), 4);
  list.Append(std::move(chunk));
}

QByteArray InfoPayload(const QByteArray& title)
{
  return "INFO" + RiffMetadata::ChunksFromMap({{"INAM", title}});
}

// The ids of the chunks behind "data", in file order.
QStringList IdsAfterData(const QByteArray& file)
{
  // Walks the chunks by their 32-bit sizes, so it suits plain RIFF files only; in RF64 the size
  // field of "data" does not hold the real length. The walk starts at 12, behind the form id, the
  // size and "WAVE".
  QStringList ids;
  bool afterData = false;
  qint64 position = 12;
  while (position + 8 <= file.size()) {
    const QByteArray id = file.mid(int(position), 4);
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + position + 4);
    if (afterData)
      ids << QString::fromLatin1(id == "LIST" ? id + file.mid(int(position + 8), 4) : id);
    // Set after the append above, so "data" itself is not listed.
    afterData |= id == "data";
    // Header, content and pad: a chunk of size 5 advances the walk by 8 + 5 + 1 = 14. The declared
    // size leaves the pad out, so without the last term the walk would lose step after an odd
    // chunk.
    position += 8 + qint64(size) + (size & 1);
  }
  return ids;
}

const TSamplePattern kPattern16(kFormatInt16LE, 2, true, 44100);

} // namespace

TEST(RenderedFileCompletion, AppendsInKeyOrderAndRebuildsWhatDependsOnTheAudio)
{
  const QByteArray pcm = RampPcm(1000, 2);
  // Nothing follows the audio yet, so each chunk found behind "data" later was put there by the
  // completion.
  const QString path = WriteTestFile("completed.wav", WaveWith(pcm, 2, {}));
  BextChunk bext;
  BextChunk::Clear(bext);
  // The "&" has to arrive escaped in the iXML copy and unescaped in the bext record.
  std::strcpy(bext.description, "Take & keep");
  bext.loudnessValue = -2300; // from another render: dropped without a measurement
  CartChunk cart;
  CartChunk::SetDefaults(cart);
  std::strcpy(cart.title, "Cart");
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  options[3] = 1; // iXML copy

  // The order here differs on purpose from the one expected in the file. Of the two INFO lists the
  // later one wins and a single list is written; "$mp$" steers the completion and is not written
  // itself.
  TMetaDataChunkList trailing;
  Add(trailing, "iXML", "<BWFXML><NOTE>two  words</NOTE></BWFXML>");
  Add(trailing, "cart", CartChunk::MakePayload(cart, {}));
  Add(trailing, "bext", BextChunk::BuildPayload(bext, "A=PCM\r\n"));
  Add(trailing, "LIST", InfoPayload("Old"));
  Add(trailing, "LIST", InfoPayload("New"));
  Add(trailing, "MD5 ", QByteArray(16, 'x')); // of other audio
  Add(trailing, "$mp$", MetaDataProcess::ToByteArray(options));
  // "SEG1", "EOD" and "INTs" become cart timers, with "EOD" filled up to four characters by a
  // space. "SEGUE" and "Verse" are no timer names and stay plain cue points.
  const TMarkerSequence markers = SequenceOf({{10, kMarkerGeneric, "SEG1", ""},
                                              {20, kMarkerGeneric, "EOD", ""},
                                              {30, kMarkerGeneric, "INTs", ""},
                                              {40, kMarkerGeneric, "SEGUE", ""},
                                              {50, kMarkerGeneric, "Verse", ""}});
  TRenderedFileMetaData data;
  // The chunks and markers are held by pointer, so both objects must outlive the completion call.
  data.chunks = &trailing;
  data.markers = &markers;
  data.digest = QCryptographicHash::hash(pcm, QCryptographicHash::Md5);
  // An empty result means success. The options passed here are the defaults, so the iXML copy
  // checked below can only have been asked for by the "$mp$" chunk.
  EXPECT_TRUE(Riff::CompleteRenderedFile(path, data, kPattern16, MetaDataProcess::Defaults()).isEmpty());

  const QByteArray file = TTestEnvironment::ReadFile(path);
  EXPECT_EQ(IdsAfterData(file),
            (QStringList{"r64m", "LISTINFO", "MD5 ", "cue ", "LISTadtl", "bext", "cart", "iXML"}));
  EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 4), quint32(file.size() - 8));

  TOpenedWave wave = OpenTestWave(path);
  ASSERT_TRUE(wave.opened) << wave.error.toStdString();
  EXPECT_EQ(wave.samples, pcm);
  EXPECT_EQ(
      RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(wave.metadata, "LIST", "INFO")).value("INAM"),
      "New");
  // The chunk holds the digest with its bytes in reverse order; reversing them again must give the
  // digest of the samples.
  QByteArray md5 = RiffMetadata::FindChunk(wave.metadata, "MD5 ");
  std::reverse(md5.begin(), md5.end());
  EXPECT_EQ(md5, data.digest);
  BextChunk written;
  BextChunk::Read(RiffMetadata::FindChunk(wave.metadata, "bext"), written);
  // Without measured loudness the record is written as version 1 and the old -2300 becomes 0; the
  // next test gets version 2 with measured values.
  EXPECT_EQ(written.version, 1);
  EXPECT_EQ(written.loudnessValue, 0);
  EXPECT_EQ(BextChunk::CodingHistory(RiffMetadata::FindChunk(wave.metadata, "bext")), "A=PCM\r\n");
  CartChunk writtenCart;
  RiffMetadata::ReadCart(RiffMetadata::FindChunk(wave.metadata, "cart"), writtenCart);
  // Full scale of 16-bit samples, 2^15.
  EXPECT_EQ(writtenCart.levelReference, 32768);
  EXPECT_EQ(QByteArray(writtenCart.postTimers[0].usage, 4), "SEG1");
  EXPECT_EQ(QByteArray(writtenCart.postTimers[1].usage, 4), "EOD ");
  EXPECT_EQ(QByteArray(writtenCart.postTimers[2].usage, 4), "INTs");
  EXPECT_EQ(writtenCart.postTimers[2].value, 30u);
  // A zero usage code marks the timer as free: three names matched, so the fourth stays empty.
  EXPECT_EQ(writtenCart.postTimers[3].usage[0], 0);
  // The "$mp$" options asked for the iXML copy; its texts stay as they were.
  const QByteArray ixml = RiffMetadata::FindChunk(wave.metadata, "iXML");
  EXPECT_TRUE(ixml.contains("<NOTE>two  words</NOTE>"));
  EXPECT_TRUE(ixml.contains("<BWF_DESCRIPTION>Take &amp; keep</BWF_DESCRIPTION>"));
  EXPECT_FALSE(RiffMetadata::FindChunk(wave.metadata, "$mp$").size());

  // Outside judges: libsndfile sees the cue points and the INFO title;
  // ffmpeg's checksum of the samples is the reversed "MD5 ".
  SF_INFO info{};
  SNDFILE* sndfile = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
  ASSERT_NE(sndfile, nullptr);
  uint32_t cues = 0;
  sf_command(sndfile, SFC_GET_CUE_COUNT, &cues, sizeof cues);
  // All five markers are cue points, including the three that also fill cart timers.
  EXPECT_EQ(cues, 5u);
  EXPECT_STREQ(sf_get_string(sndfile, SF_STR_TITLE), "New");
  sf_close(sndfile);
  QByteArray output;
  if (HasProgram("ffmpeg")) {
    ASSERT_TRUE(RunProgram(
        "ffmpeg", {"-v", "quiet", "-i", path, "-map", "0:a", "-c", "copy", "-f", "md5", "-"}, &output));
    EXPECT_EQ(output.trimmed(), "MD5=" + data.digest.toHex());
  }
  if (HasProgram("xmllint")) {
    // The text is cut at its first zero byte, since a pad or terminator in the chunk is not valid
    // XML.
    const QString ixmlPath =
        WriteTestFile("completed.xml", ixml.left(ixml.indexOf('\0') < 0 ? ixml.size() : ixml.indexOf('\0')));
    EXPECT_TRUE(RunProgram("xmllint", {"--noout", ixmlPath}, &output)) << output.toStdString();
  }
}

TEST(RenderedFileCompletion, MeasuredLoudnessIdentifiersAndLevelsByBitDepth)
{
  struct TCase
  {
    qint32 format;
    int level;
  };
  // 24-bit and float files both get 2^23 = 0x800000 as level reference. For unsigned 8-bit the
  // value 7 set below is kept.
  for (const TCase& c :
       {TCase{kFormatInt24LE, 0x800000}, TCase{kFormatFloat32LE, 0x800000}, TCase{kFormatUnsigned8, 7}}) {
    const QString path = WriteTestFile("loud.wav", WaveWith(RampPcm(10, 1), 1, {}));
    CartChunk cart;
    CartChunk::SetDefaults(cart);
    cart.levelReference = 7;
    TMetaDataChunkList trailing;
    Add(trailing, "cart", CartChunk::MakePayload(cart, {}));
    TRenderedFileMetaData data;
    data.chunks = &trailing;
    // The fields hold hundredths, so -23.004 is stored as -2300 and 5.0 as 500. The -150, the NaN
    // and the 400 test values that cannot be stored as they are.
    data.loudness = {-23.004f, 5.0f, -20.0f, -150.0f, std::nanf(""), 400.0f};
    TMetaDataProcessOptions options = MetaDataProcess::Defaults();
    options[0] = options[5] = options[6] = 1; // loudness, USID, UMID
    const TSamplePattern pattern(c.format, 1, true, 44100);
    EXPECT_TRUE(Riff::CompleteRenderedFile(path, data, pattern, options).isEmpty());
    TOpenedWave wave = OpenTestWave(path);
    ASSERT_TRUE(wave.opened);
    // No bext chunk was handed in, so this record was made by the completion for the loudness and
    // the identifiers.
    BextChunk bext;
    BextChunk::Read(RiffMetadata::FindChunk(wave.metadata, "bext"), bext);
    EXPECT_EQ(bext.version, 2);
    EXPECT_EQ(bext.loudnessValue, -2300);
    EXPECT_EQ(bext.loudnessRange, 500);
    // 0x7FFF stands for "no value", which both -150 and NaN become. The peak of 400 would be
    // 40000, too much for 16 bits, and is held at 32766 so that it does not read as "no value".
    EXPECT_EQ(bext.maxMomentaryLoudness, 0x7FFF);
    EXPECT_EQ(bext.maxShortTermLoudness, 0x7FFF);
    EXPECT_EQ(bext.maxTruePeakLevel, 32766); // clamped to the field
    EXPECT_EQ(bext.umid[12], 0x13);
    EXPECT_TRUE(QByteArray(bext.originatorReference, 32).startsWith("CCOOONNNNNNNNNNNN"));
    CartChunk written;
    RiffMetadata::ReadCart(RiffMetadata::FindChunk(wave.metadata, "cart"), written);
    EXPECT_EQ(written.levelReference, c.level) << c.format;
  }
}

TEST(RenderedFileCompletion, AFileThatWouldPassTheRiffLimitGetsNothingAndSaysSo)
{
  const QString path = WriteTestFile("huge.wav", WaveWith(RampPcm(10, 1), 1, {}));
  {
    // The inner block closes the file before the completion opens it by its path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // This leaves 255 bytes up to 0xFFFFFFFF, fewer than the 300-byte title needs.
    ASSERT_TRUE(file.resize(0xFFFFFF00ll)); // sparse
  }
  TMetaDataChunkList trailing;
  Add(trailing, "LIST", InfoPayload(QByteArray(300, 't')));
  TRenderedFileMetaData data;
  data.chunks = &trailing;
  EXPECT_FALSE(Riff::CompleteRenderedFile(path, data, kPattern16, MetaDataProcess::Defaults()).isEmpty());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.size(), 0xFFFFFF00ll);
  const QByteArray head = file.read(8);
  // Resizing does not touch the header, so the size field has to be brought up to the file's
  // length even though no chunk is appended.
  EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + 4), quint32(0xFFFFFF00ll - 8));
  file.close();
  QFile::remove(path);
}

// Past 4 GiB the appended chunks need RF64: a file that is RF64 gets them
// and its new ds64 size, and a file that kept room for ds64 becomes RF64.
// Sparse files; ffprobe reads the title behind the audio.
TEST(RenderedFileCompletion, ChunksPastTheRiffLimitGoIntoAnRf64File)
{
  struct TCase
  {
    const char* what;
    bool rf64;
    qint64 fileSize; // before the chunks
  };
  // The first file is past 4 GiB from the start. The second ends 15 bytes below 0xFFFFFFFF, and
  // the LIST header, "INFO" and the INAM header alone take 8 + 4 + 8 = 20, so any title pushes it
  // over.
  const TCase cases[] = {
      {"RF64 already", true, 0x100000000ll + 4080},
      {"room for ds64, pushed past the limit", false, 0xFFFFFFF0ll},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TWaveFileBuilder builder;
    builder.Form(c.rf64 ? TWaveFileBuilder::EForm::kRf64 : TWaveFileBuilder::EForm::kRiffWithRoomForDs64);
    const qint64 headerSize = builder.Bytes().size();
    const qint64 dataBytes = c.fileSize - headerSize;
    builder.UnwrittenData(dataBytes);
    // The audio is only declared, not held in memory; the builder's bytes are still just the
    // header.
    ASSERT_EQ(builder.Bytes().size(), headerSize);
    const QString path = TestFilePath("past.wav");
    ASSERT_TRUE(builder.WriteTo(path));
    TMetaDataChunkList trailing;
    Add(trailing, "LIST", InfoPayload("Past four"));
    TRenderedFileMetaData data;
    data.chunks = &trailing;
    EXPECT_TRUE(Riff::CompleteRenderedFile(path, data, kPattern16, MetaDataProcess::Defaults()).isEmpty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qint64 size = file.size();
    EXPECT_GT(size, 0xFFFFFFFFll);
    const QByteArray head = file.read(headerSize);
    file.close();
    // In RF64 the 32-bit size is all ones and the real sizes stand in ds64. Its 28 bytes start at
    // 20: the RIFF size, the data size at 28, the sample count at 36, then a 32-bit table length.
    EXPECT_EQ(head.left(8), QByteArray("RF64\xFF\xFF\xFF\xFF", 8));
    EXPECT_EQ(head.mid(12, 8), QByteArray("ds64") + U32(28));
    EXPECT_EQ(qFromLittleEndian<quint64>(head.constData() + 20), quint64(size - 8));
    EXPECT_EQ(qFromLittleEndian<quint64>(head.constData() + 28), quint64(dataBytes));
    EXPECT_EQ(qFromLittleEndian<quint64>(head.constData() + 36), quint64(dataBytes / 4));
    // The header ends with the size field of "data", which must also point to ds64.
    EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + headerSize - 4), 0xFFFFFFFFu);

    TAudioFile reread;
    Riff::OpenWaveFile(reread, TFileName(path), false, nullptr, false, false, nullptr);
    // Four bytes make a frame of two 16-bit channels.
    EXPECT_EQ(reread.GetFrameCount(), dataBytes / 4);
    EXPECT_TRUE(reread.GetFileType().properties.GetMetadata().contains("Past four"));
    if (HasProgram(QStringLiteral("ffprobe"))) {
      const QJsonObject probed =
          ProgramJson(QStringLiteral("ffprobe"), {"-v", "error", "-show_format", "-of", "json", path});
      const QJsonObject tags = probed["format"].toObject()["tags"].toObject();
      EXPECT_EQ(tags["title"].toString(), QStringLiteral("Past four"));
    }
    QFile::remove(path);
  }
}

TEST(RenderedFileCompletion, AFileTheReplayGainStepCannotReadIsStillCompleted)
{
  // A WAVE file without format or audio.
  const QString path = TestFilePath("broken.wav");
  ASSERT_TRUE(
      TWaveFileBuilder().WithoutFormatOrData().ChunksBeforeFormat(RawChunk("junk", {})).WriteTo(path));
  TMetaDataChunkList trailing;
  Add(trailing, "LIST", InfoPayload("T"));
  TRenderedFileMetaData data;
  data.chunks = &trailing;
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  // Option 1 asks for the ReplayGain step, which has to read the file again and fails here. The
  // failure is reported, yet the INFO chunk must be in the file.
  options[1] = 1;
  EXPECT_FALSE(Riff::CompleteRenderedFile(path, data, kPattern16, options).isEmpty());
  EXPECT_TRUE(TTestEnvironment::ReadFile(path).contains("INAM"));
}

TEST(Umid, LayoutAndSourcePack)
{
  TUmidParameters parameters;
  EXPECT_EQ(MakeUmid(QUuid(), parameters).size(), 32);
  // Even with the same null id and parameters, two calls must differ in their second 16 bytes.
  EXPECT_NE(MakeUmid(QUuid(), parameters).mid(16), MakeUmid(QUuid(), parameters).mid(16));
  parameters.extended = true;
  parameters.instance = 0x010203;
  parameters.dateTime = QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1));
  parameters.longitude = -1.5;
  parameters.altitude = -5; // below what the digits hold: clamped
  parameters.country = "D";
  parameters.organisation = "ABCDEF";
  const QByteArray umid = MakeUmid(QUuid::createUuid(), parameters);
  ASSERT_EQ(umid.size(), 64);
  EXPECT_EQ(umid.left(12).toHex(), "060a2b340101010101010221");
  // The length byte counts what follows it: 0x33 = 51, and 13 + 51 = 64. The basic form has 0x13 =
  // 19, and 13 + 19 = 32.
  EXPECT_EQ(quint8(umid[12]), 0x33);
  // The instance number 0x010203 is stored with its lowest byte first.
  EXPECT_EQ(umid.mid(13, 3).toHex(), "030201");
  // One second after midnight at 48000 units a second: 48000 = 0xBB80, lowest byte first.
  EXPECT_EQ(umid.mid(32, 4).toHex(), "80bb0000");
  // The first three bytes are decimal digits, lowest pair first: 051544 is the Modified Julian
  // Date of 1 January 2000.
  EXPECT_EQ(umid.mid(36, 4).toHex(), "44150580");
  EXPECT_EQ(umid.mid(40, 4).toHex(), "00000000");
  // Longitude is shifted by 180 degrees to avoid a sign: -1.5 becomes 178.5, held as the digits
  // 17850000 with the lowest pair first.
  EXPECT_EQ(umid.mid(44, 4).toHex(), "00008517");
  // Short codes are filled with spaces and long ones cut, each to four bytes.
  EXPECT_EQ(umid.mid(52, 4), "D   ");
  EXPECT_EQ(umid.mid(56, 4), "ABCD");
  // Eight digits hold at most 99999999; larger numbers stop there instead of losing their top
  // digit.
  EXPECT_EQ(UmidBcd8(123456789).toHex(), "99999999");
}

TEST(Umid, ParametersRoundTripThroughTheirSection)
{
  // The values differ from field to field, so two fields swapped between writing and reading would
  // show.
  TUmidParameters parameters;
  parameters.altitude = 120;
  parameters.longitude = 8.25;
  parameters.latitude = -47.5;
  parameters.country = "CH";
  parameters.organisation = "ORG";
  parameters.user = "ME";
  parameters.instance = 7;
  parameters.extended = true;
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  parameters.Write(out, "Umid");
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  TUmidParameters read;
  ASSERT_TRUE(read.Read(in, "Umid"));
  EXPECT_EQ(read.altitude, 120);
  EXPECT_DOUBLE_EQ(read.longitude, 8.25);
  EXPECT_DOUBLE_EQ(read.latitude, -47.5);
  EXPECT_EQ(read.country, "CH");
  EXPECT_EQ(read.organisation, "ORG");
  EXPECT_EQ(read.user, "ME");
  EXPECT_EQ(read.instance, 7);
  EXPECT_TRUE(read.extended);
  // A fresh stream over the same bytes, as the first one has already been read; a section name
  // that is not there makes Read return false.
  TTaggedInputStream other(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  EXPECT_FALSE(read.Read(other, "Elsewhere"));
}

TEST(Usid, StandInsForMissingParts)
{
  char reference[32] = {0};
  const QTime time(9, 8, 7);
  QByteArray usid = MakeUsid(reference, time);
  ASSERT_EQ(usid.size(), 32);
  // 2 country, 3 organisation and 12 serial characters, 6 digits of time and 9 more digits make
  // 32. The time 9:08:07 shows that single digits get a leading zero.
  EXPECT_TRUE(
      QRegularExpression("^CCOOONNNNNNNNNNNN090807[0-9]{9}$").match(QString::fromLatin1(usid)).hasMatch());
  std::memcpy(reference, "DE", 2);
  usid = MakeUsid(reference, time);
  EXPECT_TRUE(usid.startsWith("DEOOONNNNNNNNNNNN090807"));
}

TEST(IxmlBextCopy, WritesOneBlockAndKeepsTheRest)
{
  BextChunk record;
  BextChunk::Clear(record);
  record.version = 1;
  std::strcpy(record.description, "Desc");
  // The top bit is set, so a signed conversion would print a negative number instead of
  // 2147483648.
  record.timeReferenceLow = 0x80000000u;
  QString text;
  IxmlWriteBextCopy(text, record, {});
  EXPECT_TRUE(text.contains("<BWF_VERSION>1</BWF_VERSION>"));
  EXPECT_TRUE(text.contains("<BWF_TIME_REFERENCE_LOW>2147483648</BWF_TIME_REFERENCE_LOW>"));
  EXPECT_FALSE(text.contains("FILE_UID"));
  EXPECT_FALSE(text.contains("LOUDNESS"));
  // A second run on its own output must replace the block, not add another.
  IxmlWriteBextCopy(text, record, {});
  EXPECT_EQ(text.count("<BEXT>"), 1);
  EXPECT_EQ(text.count("<BWF_DESCRIPTION>"), 1);

  // One nonzero byte makes the UMID count as present. A FILE_UID already in the text is kept all
  // the same.
  record.umid[0] = 1;
  QString withUid = "<BWFXML><FILE_UID>mine</FILE_UID></BWFXML>";
  IxmlWriteBextCopy(withUid, record, {});
  EXPECT_TRUE(withUid.contains("<FILE_UID>mine</FILE_UID>"));
  EXPECT_TRUE(withUid.contains("<BWF_UMID>01000000"));
  QString withoutRoot = "<X> <BWF_DESCRIPTION>old</BWF_DESCRIPTION></X>";
  IxmlWriteBextCopy(withoutRoot, record, {});
  // Without a BWFXML root no block is written, but the old BWF_ element is still removed.
  EXPECT_EQ(withoutRoot, "<X>\n</X>");
}

TEST(RenderedFileCompletion, MeasuredReplayGainValuesArePatchedIntoTheHeaderTag)
{
  TId3Tag tag;
  AddReplayGainPlaceholders(tag);
  const QByteArray id3 = tag.ToBytes();
  const QString path = WriteTestFile("replaygain.wav",
                                     WaveWith(RampPcm(100, 2), 2, {}, RiffMetadata::BuildChunk(id3, "id3 ")));
  // No chunks are set, so nothing is appended and the values must fit the places the placeholders
  // reserved: the file keeps its size.
  TRenderedFileMetaData data;
  data.loudness = {-20.0f, 4.0f, -20.0f, -18.0f, -19.0f, -1.5f};
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  options[1] = 1;
  EXPECT_TRUE(Riff::CompleteRenderedFile(path, data, kPattern16, options).isEmpty());
  EXPECT_EQ(TTestEnvironment::ReadFile(path).size(),
            WaveWith(RampPcm(100, 2), 2, {}, RiffMetadata::BuildChunk(id3, "id3 ")).size());
  QByteArray output;
  // Python with mutagen is required here; unlike the other outside programs it is not skipped when
  // it cannot run.
  ASSERT_TRUE(RunProgram("/usr/bin/python3",
                         {"-c",
                          "import sys\nfrom mutagen.wave import WAVE\nw = WAVE(sys.argv[1])\n"
                          "print(w.tags['TXXX:REPLAYGAIN_TRACK_GAIN'].text[0])\n"
                          "print(w.tags['TXXX:REPLAYGAIN_TRACK_PEAK'].text[0])\n",
                          path},
                         &output));
  EXPECT_TRUE(output.contains(" dB")) << output.toStdString();
  EXPECT_FALSE(output.contains("983")) << output.toStdString();
}
