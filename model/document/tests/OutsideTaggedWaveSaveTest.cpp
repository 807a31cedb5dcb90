// WAVE files that other programs tagged keep their chunks through a save that
// inherits the source's metadata, and the identifiers, iXML copy and
// ReplayGain frames asked for are read back by those programs.
#include "model/audio/EMarkerType.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

constexpr int kFrames = 1000;

// The returned function delivers kFrames of zeros for two channels and then 0. Asked for blocks of
// 600 it answers 600, 400 and 0.
TSafeAudioFileWriter::TSource Silence()
{
  // The count is shared, so copies of the returned function go on from the same place instead of
  // starting over.
  auto done = std::make_shared<int64_t>(0);
  return [done](float* const* channels, int64_t frames) -> int64_t {
    const int64_t count = std::min<int64_t>(frames, kFrames - *done);
    for (int c = 0; c < 2; ++c)
      std::fill(channels[c], channels[c] + count, 0.0f);
    *done += count;
    return count;
  };
}

// Saves the opened file again as a save with an inherited blob does.
QString SaveAgain(const QString& source, const QString& name, const TMetaDataProcessOptions& options)
{
  TOpenedWave wave = OpenTestWave(source);
  EXPECT_TRUE(wave.opened) << wave.error.toStdString();
  // The empty file serves to get a path for the name; the save then puts its own content there.
  const QString path = WriteTestFile(name, {});
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = request.format.formatId = kFileTypeWave;
  request.format.writeMetadata = true;
  request.format.metadata = wave.metadata;
  request.metadataMode = 2;
  request.processOptions = options;
  // The request keeps a pointer to the chunks, so wave has to live until Write has returned.
  request.sourceChunks = &wave.chunks;
  // Two channels and kFrames must agree with what Silence fills and delivers.
  request.pattern = TSamplePattern(kFormatInt16LE, 2, true, 44100);
  request.frames = kFrames;
  // The list holds one marker, which the cue count of the libsndfile test relies on.
  request.markers = std::make_shared<TMarkerSequence>(SequenceOf({{10, kMarkerGeneric, "New", ""}}));
  // The path is returned even when the save fails, since a function with a result cannot use
  // ASSERT; the tests then go on with what file there is.
  EXPECT_TRUE(TSafeAudioFileWriter::Write(request, Silence()));
  return path;
}

class OutsideTaggedWaveSave : public ::testing::Test
{
protected:
  void SetUp() override { InstallAudioFormats(); }
};

} // namespace

TEST_F(OutsideTaggedWaveSave, LibsndfileRecordsStayAndOldCuePointsGo)
{
  const QString source = WriteTestFile("bysndfile.wav", {});
  SF_INFO format{};
  format.samplerate = 44100;
  format.channels = 2;
  format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(source.toLocal8Bit().constData(), SFM_WRITE, &format);
  ASSERT_NE(file, nullptr);
  // The records are set before the first sample is written, because libsndfile puts the broadcast
  // and cart records into the header and refuses them once audio data is there.
  sf_set_string(file, SF_STR_TITLE, "Sndfile title");
  SF_BROADCAST_INFO bext{};
  std::strcpy(bext.description, "Sndfile description");
  sf_command(file, SFC_SET_BROADCAST_INFO, &bext, sizeof bext);
  SF_CART_INFO cart{};
  std::strcpy(cart.title, "Cart title");
  sf_command(file, SFC_SET_CART_INFO, &cart, sizeof cart);
  SF_CUES cues{};
  cues.cue_count = 3;
  for (int i = 0; i < 3; ++i) {
    cues.cue_points[i].indx = i + 1;
    // The points lie at 100, 200 and 300, inside the 1000 frames.
    cues.cue_points[i].position = cues.cue_points[i].sample_offset = uint32_t(100 * (i + 1));
    // The field is an integer that holds four characters, so the bytes are copied without a
    // closing null.
    std::memcpy(&cues.cue_points[i].fcc_chunk, "data", 4);
  }
  sf_command(file, SFC_SET_CUE, &cues, sizeof cues);
  std::vector<short> samples(kFrames * 2, 0);
  sf_writef_short(file, samples.data(), kFrames);
  sf_close(file);

  const QString saved = SaveAgain(source, "bysndfile-saved.wav", MetaDataProcess::Defaults());
  SF_INFO info{};
  file = sf_open(saved.toLocal8Bit().constData(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(sf_get_string(file, SF_STR_TITLE), "Sndfile title");
  SF_BROADCAST_INFO readBext{};
  ASSERT_EQ(sf_command(file, SFC_GET_BROADCAST_INFO, &readBext, sizeof readBext), SF_TRUE);
  EXPECT_STREQ(readBext.description, "Sndfile description");
  SF_CART_INFO readCart{};
  ASSERT_EQ(sf_command(file, SFC_GET_CART_INFO, &readCart, sizeof readCart), SF_TRUE);
  EXPECT_STREQ(readCart.title, "Cart title");
  uint32_t count = 0;
  // The source has three cue points and the document one marker; a count of 4 would mean that the
  // old points were carried along.
  sf_command(file, SFC_GET_CUE_COUNT, &count, sizeof count);
  EXPECT_EQ(count, 1u) << "only the document's marker";
  sf_close(file);
}

TEST_F(OutsideTaggedWaveSave, FfmpegAndMutagenTagsStayWithIdentifiersAndReplayGain)
{
  if (!HasProgram("ffmpeg"))
    GTEST_SKIP() << "ffmpeg is missing";
  const QString source = WriteTestFile("byffmpeg.wav", {});
  QByteArray output;
  // The tool writes 0.05 seconds, which is 2205 frames, while the save takes its 1000 frames from
  // Silence; what matters here is the tags.
  ASSERT_TRUE(RunProgram("ffmpeg",
                         {"-v", "error", "-y", "-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-t",
                          "0.05", "-metadata", "title=FF title", "-metadata", "description=FF description",
                          "-write_bext", "1", "-c:a", "pcm_s16le", source},
                         &output));
  // Mutagen adds its ID3 tag to the same file; a chunk of an unknown kind
  // rides along.
  ASSERT_TRUE(
      RunProgram("/usr/bin/python3",
                 {"-c",
                  "import sys\nfrom mutagen.wave import WAVE\nfrom mutagen.id3 import TIT2\n"
                  "w = WAVE(sys.argv[1])\nw.add_tags()\nw.tags.add(TIT2(encoding=3, text='Mu title'))\n"
                  "w.save()\n",
                  source},
                 &output));
  {
    QByteArray bytes = TTestEnvironment::ReadFile(source);
    // The chunk has three bytes of content, and the fourth byte of the literal, its closing null,
    // serves as the pad to an even length.
    bytes += QByteArray("junq") + U32(3) + QByteArray("abc", 4);
    // The RIFF size at offset 4 is the file length less the 8 bytes before the content. It has to
    // grow with the added chunk, or readers that go by it would stop in front of the chunk.
    qToLittleEndian<quint32>(quint32(bytes.size() - 8), bytes.data() + 4);
    WriteTestFile("byffmpeg.wav", bytes);
  }
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  options[1] = options[3] = options[5] = options[6] = 1; // ReplayGain, iXML copy, USID, UMID
  const QString saved = SaveAgain(source, "byffmpeg-saved.wav", options);
  const QByteArray bytes = TTestEnvironment::ReadFile(saved);
  // The size is compared along with the content, so the pad byte must not have been counted as a
  // fourth one.
  EXPECT_TRUE(bytes.contains(QByteArray("junq") + U32(3) + "abc"));
  // The ID3v2 chunk is in the header, before the audio, with the two
  // ReplayGain placeholders (left empty: a save measures no loudness).
  const int id3 = bytes.indexOf("id3 ");
  EXPECT_LT(id3, bytes.indexOf("data"));
  EXPECT_LT(bytes.indexOf("REPLAYGAIN_TRACK_GAIN"), bytes.indexOf("data"));
  EXPECT_LT(bytes.indexOf("REPLAYGAIN_TRACK_PEAK"), bytes.indexOf("data"));

  const QJsonObject tags = ProgramJson("ffprobe", {"-v", "error", "-show_format", "-of", "json", saved})
                               .value("format")
                               .toObject()
                               .value("tags")
                               .toObject();
  EXPECT_EQ(tags.value("title").toString(), "FF title");
  EXPECT_TRUE(tags.value("comment").toString().contains("FF description"))
      << tags.value("comment").toString().toStdString();

  ASSERT_TRUE(RunProgram("/usr/bin/python3",
                         {"-c",
                          "import sys\nfrom mutagen.wave import WAVE\nw = WAVE(sys.argv[1])\n"
                          "print(w.tags['TIT2'].text[0])\n",
                          saved},
                         &output));
  EXPECT_TRUE(output.contains("Mu title")) << output.toStdString();

  // The tool is optional: without it these checks are left out and the rest of the test still
  // counts.
  if (HasProgram("exiftool")) {
    const QJsonObject exif =
        ProgramJson("exiftool", {"-j", "-BWF_UMID", "-BWFVersion", "-OriginatorReference", saved});
    EXPECT_EQ(exif.value("BWFVersion").toInt(), 1);
    EXPECT_TRUE(exif.value("BWF_UMID").toString().startsWith("060A2B34"));
    EXPECT_TRUE(exif.value("OriginatorReference").toString().startsWith("CCOOONNNNNNNNNNNN"))
        << exif.value("OriginatorReference").toString().toStdString();
  }
  TOpenedWave reread = OpenTestWave(saved);
  ASSERT_TRUE(reread.opened);
  const QByteArray ixml = RiffMetadata::FindChunk(reread.metadata, "iXML");
  ASSERT_FALSE(ixml.isEmpty());
  if (HasProgram("xmllint")) {
    // The text ends at its first null, if there is one; a null byte left in the file would be
    // invalid XML for the parser.
    const QString ixmlPath =
        WriteTestFile("byffmpeg.xml", ixml.left(ixml.indexOf('\0') < 0 ? ixml.size() : ixml.indexOf('\0')));
    EXPECT_TRUE(RunProgram("xmllint", {"--xpath", "string(//BWF_DESCRIPTION)", ixmlPath}, &output));
    // xmllint ends its output with a line break, which the comparison leaves out.
    EXPECT_EQ(output.trimmed(), "FF description");
  }
}
