// Other programs as judges: files that libsndfile writes give their INFO,
// bext and cart records and their cue points and cart timers here as
// markers; chunks built here are read back by libsndfile (cue positions,
// INFO), ffprobe (INFO, bext texts) and exiftool (bext Version, UMID).
#include "model/audio/EMarkerType.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/RiffMarkers.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <vector>

using namespace RiffMarkers;

namespace {

// Length in frames of the files written by libsndfile and of those built here. The marker
// positions used below, 100 to 900, all lie inside it.
constexpr int kFrames = 1000;

// Interleaved samples that rise by 31 from -9000 across all channels. With two or more channels
// the values pass 32767 and wrap: sample 1999 is 52969 before the cast and -12567 after it. As 31
// is odd, no value repeats within 65536 samples, so a swapped channel or a shifted frame shows up
// in a comparison.
std::vector<short> Ramp(int channels)
{
  std::vector<short> samples(size_t(kFrames * channels));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = short(int(i) * 31 - 9000);
  return samples;
}

// The file libsndfile writes with INFO texts, a bext and a cart record and
// two cue points.
QString WriteWithLibsndfile(const QString& name, int channels)
{
  // The empty file only provides the path; sf_open in write mode then fills it.
  const QString path = WriteTestFile(name, QByteArray());
  SF_INFO format{};
  format.samplerate = 44100;
  format.channels = channels;
  format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &format);
  // A failed open is reported as an empty path, which the caller asserts on, because gtest's
  // ASSERT macros cannot be used in a function that returns a value.
  if (!file)
    return QString();
  // Texts, bext, cart and cues must all be set before the first samples are written: libsndfile
  // puts these chunks ahead of the audio and refuses a bext, cart or cue command once audio data
  // is there.
  sf_set_string(file, SF_STR_TITLE, "Sndfile title");
  sf_set_string(file, SF_STR_ARTIST, "Sndfile artist");
  SF_BROADCAST_INFO bext{};
  std::strcpy(bext.description, "A description");
  std::strcpy(bext.originator, "An originator");
  // The high half stays zero from the braces, so the whole 64-bit time reference is 96000, the
  // number the test expects back.
  bext.time_reference_low = 96000;
  std::strcpy(bext.coding_history, "A=PCM,F=44100\r\n");
  // The size has to be given along with the text, here 15 bytes including the line end.
  bext.coding_history_size = uint32_t(std::strlen(bext.coding_history));
  sf_command(file, SFC_SET_BROADCAST_INFO, &bext, sizeof bext);
  SF_CART_INFO cart{};
  // The version field holds exactly four characters without a terminator, hence memcpy; the same
  // goes for the timer usages below.
  std::memcpy(cart.version, "0101", 4);
  std::strcpy(cart.title, "Cart title");
  // The entries are not in time order, 900 stands before 400, while the test expects its markers
  // sorted by position. The usage "MRK " is padded to four characters and comes back as the name
  // "MRK".
  const struct
  {
    const char* usage;
    int32_t value;
  } timers[] = {{"SEGs", 100}, {"SEGe", 900}, {"MRK ", 400}};
  // The remaining post timers stay zero and must not turn into markers; the expected rows hold
  // just these three besides the cue points.
  for (int i = 0; i < 3; ++i) {
    std::memcpy(cart.post_timers[i].usage, timers[i].usage, 4);
    cart.post_timers[i].value = timers[i].value;
  }
  sf_command(file, SFC_SET_CART_INFO, &cart, sizeof cart);
  SF_CUES cues{};
  cues.cue_count = 2;
  const uint32_t positions[] = {150, 600};
  for (int i = 0; i < 2; ++i) {
    // Position and sample offset get the same frame number. The chunk id is an integer field, so
    // its four letters are copied in as bytes.
    SF_CUE_POINT& point = cues.cue_points[i];
    point.indx = i + 1;
    point.position = positions[i];
    std::memcpy(&point.fcc_chunk, "data", 4);
    point.sample_offset = positions[i];
  }
  sf_command(file, SFC_SET_CUE, &cues, sizeof cues);
  const std::vector<short> samples = Ramp(channels);
  // The count is in frames, so this reads kFrames * channels values from the vector.
  sf_writef_short(file, samples.data(), kFrames);
  // Closing completes the header and flushes the data, so it has to happen before the path is
  // handed out for reading.
  sf_close(file);
  return path;
}

// Takes the two bytes of each sample in memory order, which is the order of 16-bit WAVE data on a
// little-endian machine.
QByteArray ToBytes(const std::vector<short>& samples)
{
  QByteArray bytes;
  for (short s : samples)
    bytes += QByteArray(reinterpret_cast<const char*>(&s), 2);
  return bytes;
}

} // namespace

TEST(RiffMetadataInterop, FilesOfLibsndfileOpenWithTheirRecordsAndMarkers)
{
  // The expected marker rows are the same for each channel count, which proves that positions are
  // counted in frames and not in single samples.
  for (int channels : {1, 2, 5}) {
    const QString path = WriteWithLibsndfile(QStringLiteral("sndfile%1.wav").arg(channels), channels);
    ASSERT_FALSE(path.isEmpty());
    TOpenedWave wave = OpenTestWave(path);
    ASSERT_TRUE(wave.opened) << wave.error.toStdString();
    EXPECT_EQ(wave.samples, ToBytes(Ramp(channels)));

    const QMap<QByteArray, QByteArray> info =
        RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(wave.metadata, "LIST", "INFO"));
    EXPECT_EQ(info.value("INAM"), QByteArray("Sndfile title"));
    EXPECT_EQ(info.value("IART"), QByteArray("Sndfile artist"));
    const QByteArray bextPayload = RiffMetadata::FindChunk(wave.metadata, "bext");
    BextChunk bext;
    BextChunk::Read(bextPayload, bext);
    EXPECT_STREQ(bext.description, "A description");
    EXPECT_EQ(BextChunk::TimeReference(wave.metadata), 96000);
    // libsndfile adds a line of its own behind ours.
    EXPECT_TRUE(BextChunk::CodingHistory(bextPayload).startsWith("A=PCM,F=44100\r\n"));
    CartChunk cart;
    RiffMetadata::ReadCart(RiffMetadata::FindChunk(wave.metadata, "cart"), cart);
    EXPECT_STREQ(cart.title, "Cart title");

    TMarkerSequence markers;
    EXPECT_TRUE(ReadMarkerChunks(wave.chunks, markers));
    // Cue points and cart timers arrive merged into one sequence. The usages SEGs and SEGe become
    // the start and end of a region, MRK a generic marker, and the cue points have empty names
    // because no labels were written for them.
    EXPECT_EQ(RowsOf(markers), (std::vector<TMarkerRow>{{100, kMarkerRegionStart, "SEGs", ""},
                                                        {150, kMarkerGeneric, "", ""},
                                                        {400, kMarkerGeneric, "MRK", ""},
                                                        {600, kMarkerGeneric, "", ""},
                                                        {900, kMarkerRegionEnd, "SEGe", ""}}))
        << channels;
    // The markers were read from this chunk list, and afterwards it holds neither source chunk any
    // more.
    EXPECT_TRUE(wave.chunks.Find("cue ") == nullptr && wave.chunks.Find("cart") == nullptr);
    // The blob keeps its cart copy for saving.
    EXPECT_FALSE(RiffMetadata::FindChunk(wave.metadata, "cart").isEmpty());
  }
}

namespace {

// A file of the chunks built here: markers, INFO texts and a version-2 bext
// record with a UMID.
QString WriteWithOurChunks(const QString& name)
{
  // The region from 300 to 700 takes a single cue point at its start, so libsndfile counts two cue
  // points for these three markers.
  const TMarkerSequence markers = SequenceOf({{120, kMarkerGeneric, "First", ""},
                                              {300, kMarkerRegionStart, "Verse", "sung"},
                                              {700, kMarkerRegionEnd, "Verse end", ""}});
  QByteArray chunks;
  for (const QByteArray& chunk : BuildCueChunks(markers) + BuildR64mChunk(markers))
    chunks += chunk;
  QMap<QByteArray, QByteArray> info;
  info.insert("INAM", "Our title");
  info.insert("IART", "Our artist");
  info.insert("ICMT", "Our comment");
  QByteArray blob;
  RiffMetadata::SetChunk(RiffMetadata::ChunksFromMap(info), blob, "LIST", "INFO");
  BextChunk bext;
  BextChunk::Clear(bext);
  RiffMetadata::CopyText("Our description", bext.description, sizeof bext.description);
  RiffMetadata::CopyText("Our originator", bext.originator, sizeof bext.originator);
  // The first 32 bytes, the length of a basic UMID, run from 0xA0 to 0xBF, so a missing or
  // misplaced byte is visible in the hex text that exiftool prints.
  for (int i = 0; i < 32; ++i)
    bext.umid[i] = uint8_t(0xA0 + i);
  RiffMetadata::SetChunk(BextChunk::BuildPayload(bext, "A=PCM\r\n"), blob, "bext");
  // This edits the bext chunk inside the blob, so it comes after SetChunk has put the chunk there.
  BextChunk::SetTimeReference(blob, 12345);
  return WriteTestFile(name, WaveWith(RampPcm(kFrames, 2), 2, chunks + blob));
}

} // namespace

TEST(RiffMetadataInterop, LibsndfileReadsOurCuePointsAndTexts)
{
  const QString path = WriteWithOurChunks(QStringLiteral("ours-sndfile.wav"));
  // libsndfile wants the format zeroed when it opens a file like this for reading; it fills in the
  // fields itself.
  SF_INFO format{};
  SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &format);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(format.frames, kFrames);
  // The returned strings belong to the open file, so they are compared before sf_close. A missing
  // text is a null pointer, which EXPECT_STREQ reports as a difference.
  EXPECT_STREQ(sf_get_string(file, SF_STR_TITLE), "Our title");
  EXPECT_STREQ(sf_get_string(file, SF_STR_ARTIST), "Our artist");
  SF_CUES cues{};
  ASSERT_EQ(sf_command(file, SFC_GET_CUE, &cues, sizeof cues), SF_TRUE);
  ASSERT_EQ(cues.cue_count, 2u);
  EXPECT_EQ(cues.cue_points[0].sample_offset, 120u);
  EXPECT_EQ(cues.cue_points[1].sample_offset, 300u);
  sf_close(file);
}

TEST(RiffMetadataInterop, FfprobeReadsOurInfoAndBextTexts)
{
  if (!HasProgram(QStringLiteral("ffprobe")))
    GTEST_SKIP() << "ffprobe is not installed";
  const QString path = WriteWithOurChunks(QStringLiteral("ours-ffprobe.wav"));
  // The tags sit under "format" and "tags" in ffprobe's output. If either is missing, the object
  // is empty and the comparisons below fail on empty strings.
  const QJsonObject tags =
      ProgramJson(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
                   QStringLiteral("-of"), QStringLiteral("json"), path})
          .value(QStringLiteral("format"))
          .toObject()
          .value(QStringLiteral("tags"))
          .toObject();
  EXPECT_EQ(tags.value(QStringLiteral("title")).toString(), QStringLiteral("Our title"));
  EXPECT_EQ(tags.value(QStringLiteral("artist")).toString(), QStringLiteral("Our artist"));
  EXPECT_EQ(tags.value(QStringLiteral("encoded_by")).toString(), QStringLiteral("Our originator"));
  EXPECT_EQ(tags.value(QStringLiteral("time_reference")).toString(), QStringLiteral("12345"));
  EXPECT_EQ(tags.value(QStringLiteral("coding_history")).toString(), QStringLiteral("A=PCM\r\n"));
  // The bext description and the INFO comment both map to ffprobe's "comment" tag, so either text
  // is accepted.
  EXPECT_TRUE(tags.value(QStringLiteral("comment")).toString().contains(QStringLiteral("Our description")) ||
              tags.value(QStringLiteral("comment")).toString().contains(QStringLiteral("Our comment")))
      << tags.value(QStringLiteral("comment")).toString().toStdString();
}

TEST(RiffMetadataInterop, ExiftoolReadsOurBextVersionAndUmid)
{
  if (!HasProgram(QStringLiteral("exiftool")))
    GTEST_SKIP() << "exiftool is not installed";
  const QString path = WriteWithOurChunks(QStringLiteral("ours-exiftool.wav"));
  const QJsonObject tags = ProgramJson(QStringLiteral("exiftool"), {QStringLiteral("-j"), path});
  // The default of -1 keeps a missing tag apart from a real version number.
  EXPECT_EQ(tags.value(QStringLiteral("BWFVersion")).toInt(-1), 2);
  EXPECT_EQ(tags.value(QStringLiteral("BWF_UMID")).toString(),
            QStringLiteral("A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"));
  EXPECT_EQ(tags.value(QStringLiteral("Description")).toString(), QStringLiteral("Our description"));
  EXPECT_EQ(tags.value(QStringLiteral("Title")).toString(), QStringLiteral("Our title"));
}
