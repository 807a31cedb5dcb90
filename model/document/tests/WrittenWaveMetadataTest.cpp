// A WAVE file saved through the writer with the metadata layer answering:
// the preset's chunks, the markers, the loops and the checksum reach the
// file, whatever its channels and sample format, and outside programs read
// them alike.
#include "foundation/core/TException.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TSamplerInfo.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/BextChunk.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/RenderedFileCompletion.h"
#include "model/metadata/riff/TWaveMetadataWriter.h"
#include "model/metadata/riff/tests/WaveFileSupport.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

constexpr int kFrames = 3000;

// Yields kFrames frames of a sine whose step per frame differs by channel: 0.01 for channel 0,
// 0.013 for channel 1. Copies of the returned function share one position, so the signal goes on
// wherever the last call stopped.
TSafeAudioFileWriter::TSource Noise(int channels)
{
  auto position = std::make_shared<int64_t>(0);
  return [position, channels](float* const* buffers, int64_t frames) -> int64_t {
    // Asked for blocks of 1024 frames, the calls answer 1024, 1024, 952 and then 0, which ends the
    // data.
    const int64_t count = std::min<int64_t>(frames, kFrames - *position);
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < count; ++i)
        buffers[c][i] = float(0.4 * std::sin(double(*position + i) * (0.01 + 0.003 * c)));
    *position += count;
    return count;
  };
}

// The preset metadata as one run of chunks. Two of them must not come through as they are: the
// "cue " chunk, which gives way to the request's markers, and "$mp$", which only carries the
// options.
QByteArray Blob()
{
  BextChunk bext;
  BextChunk::Clear(bext);
  std::strcpy(bext.description, "Saved here");
  TMetaDataProcessOptions options = MetaDataProcess::Defaults();
  // The requests built from this blob set no options themselves, so this entry, stored in "$mp$",
  // is what asks for the "MD5 " chunk.
  options[2] = 1; // md5
  // The payload of a LIST chunk starts with its list type, hence "INFO" ahead of the title's own
  // chunk.
  return RiffMetadata::BuildChunk("INFO" + RiffMetadata::ChunksFromMap({{"INAM", "Saved title"}}), "LIST") +
         RiffMetadata::BuildChunk(BextChunk::BuildPayload(bext, {}), "bext") +
         RiffMetadata::BuildChunk("<BWFXML><NOTE>n</NOTE></BWFXML>", "iXML") +
         RiffMetadata::BuildChunk("c", "cue ") + // of the old audio
         RiffMetadata::BuildChunk(MetaDataProcess::ToByteArray(options), "$mp$");
}

// A save of the blob above in the preset's own metadata mode.
TAudioWriteRequest SaveRequest(const QString& path, const TSamplePattern& pattern)
{
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = request.format.formatId = kFileTypeWave;
  request.format.writeMetadata = true;
  request.format.metadata = Blob();
  request.metadataMode = 3;
  request.pattern = pattern;
  // Has to agree with the total that Noise delivers. Markers, loops and a metadata writer are left
  // for the test to add.
  request.frames = kFrames;
  return request;
}

} // namespace

TEST(WrittenWaveMetadata, ChunksMarkersLoopsAndChecksumReachTheSavedFile)
{
  InstallAudioFormats();
  struct TCase
  {
    qint32 format;
    int channels;
    const char* ffmpegCodec;
  };
  // The cases differ in their channel count because it also names the file: saved6.wav, saved1.wav
  // and saved2.wav.
  for (const TCase& c : {TCase{kFormatInt24LE, 6, "pcm_s24le"}, TCase{kFormatFloat32LE, 1, "pcm_f32le"},
                         TCase{kFormatInt16LE, 2, "pcm_s16le"}}) {
    const QString path = WriteTestFile(QStringLiteral("saved%1.wav").arg(c.channels), {});
    TAudioWriteRequest request = SaveRequest(path, TSamplePattern(c.format, c.channels, true, 48000));
    // The request holds markers and sampler data by shared pointer, so both stay alive until it
    // goes out of scope.
    request.markers = std::make_shared<TMarkerSequence>(
        SequenceOf({{100, kMarkerGeneric, "One", ""}, {2000, kMarkerGeneric, "Two", "note"}}));
    auto sampler = std::make_shared<TSamplerInfo>();
    sampler->loops[0].start = 500;
    sampler->loops[0].end = 1500;
    sampler->loops[0].playMode = 1;
    request.samplerInfo = sampler;
    ASSERT_TRUE(TSafeAudioFileWriter::Write(request, Noise(c.channels)));

    TOpenedWave wave = OpenTestWave(path);
    ASSERT_TRUE(wave.opened) << wave.error.toStdString();
    EXPECT_EQ(RiffMetadata::FindChunk(wave.metadata, "iXML"), "<BWFXML><NOTE>n</NOTE></BWFXML>");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Counted over the raw bytes rather than through the chunk reader, so a second list is noticed
    // wherever it stands in the file.
    EXPECT_EQ(bytes.count("cue "), 1) << "only the cue list of the document's markers";
    EXPECT_EQ(bytes.count("smpl"), 1);
    EXPECT_FALSE(bytes.contains("$mp$"));

    // libsndfile expects the format field to be zero when a file is opened for reading; the braces
    // clear the whole struct.
    SF_INFO info{};
    SNDFILE* sndfile = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    ASSERT_NE(sndfile, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.frames, kFrames);
    EXPECT_STREQ(sf_get_string(sndfile, SF_STR_TITLE), "Saved title");
    SF_BROADCAST_INFO bext{};
    EXPECT_EQ(sf_command(sndfile, SFC_GET_BROADCAST_INFO, &bext, sizeof bext), SF_TRUE);
    EXPECT_STREQ(bext.description, "Saved here");
    uint32_t cues = 0;
    sf_command(sndfile, SFC_GET_CUE_COUNT, &cues, sizeof cues);
    // One for each marker of the request, "One" and "Two"; the cue chunk of the blob adds none.
    EXPECT_EQ(cues, 2u);
    SF_INSTRUMENT instrument{};
    EXPECT_EQ(sf_command(sndfile, SFC_GET_INSTRUMENT, &instrument, sizeof instrument), SF_TRUE);
    EXPECT_EQ(instrument.loop_count, 1);
    // Closed ahead of the next ASSERT, which returns from the test when it fails and would leave
    // the handle open.
    sf_close(sndfile);

    QByteArray md5 = RiffMetadata::FindChunk(wave.metadata, "MD5 ");
    ASSERT_EQ(md5.size(), 16);
    // The chunk stores the digest with its last byte first. A digest printed as "01 02 ... 10"
    // lies in the file as "10 ... 02 01", so it is turned round before toHex().
    std::reverse(md5.begin(), md5.end());
    QByteArray output;
    if (HasProgram("ffmpeg")) {
      // With "-c copy" the packets are hashed undecoded, so the digest covers the sample bytes as
      // they are stored, in each of the three formats. Without the program this comparison is left
      // out.
      ASSERT_TRUE(RunProgram(
          "ffmpeg", {"-v", "quiet", "-i", path, "-map", "0:a", "-c", "copy", "-f", "md5", "-"}, &output));
      EXPECT_EQ(output.trimmed(), "MD5=" + md5.toHex()) << c.ffmpegCodec;
    }
    if (HasProgram("ffprobe")) {
      ASSERT_TRUE(RunProgram(
          "ffprobe", {"-v", "quiet", "-show_entries", "format_tags", "-of", "default", path}, &output));
      // The title comes from INAM in the LIST chunk, the comment from the description in the
      // "bext" chunk.
      EXPECT_TRUE(output.contains("title=Saved title")) << output.toStdString();
      EXPECT_TRUE(output.contains("comment=Saved here")) << output.toStdString();
    }
  }
}

// Goes through TFileOutputTask instead of the safe writer: float blocks go in, the preset asks for
// 24 bits, and the path already holds other content that the finished file has to replace.
TEST(WrittenWaveMetadata, ANamedOutputOfRangeProcessingIsCompletedBeforeItTakesItsName)
{
  InstallAudioFormats();
  TAudioFileFormatConfig preset;
  preset.SetMetadataMode(3);
  preset.SetMetadata(Blob());
  preset.SetBits(24);
  const QString path = WriteTestFile("rendered.wav", "the old file");
  const TSamplePattern blocks(kFormatFloat32LE, 2, true, 48000);
  {
    TFileOutputTask task(false, blocks, preset, "render", nullptr, 0, kFrames - 1, kFrames, TFileName(path),
                         nullptr, 0);
    std::vector<float> left(kFrames), right(kFrames);
    // The inner assignment fills the right channel and the left gets its negative, so the two
    // differ wherever the sine is not zero.
    for (int i = 0; i < kFrames; ++i)
      left[size_t(i)] = -(right[size_t(i)] = float(std::sin(i * 0.02) * 0.3));
    const float* channels[] = {left.data(), right.data()};
    ASSERT_TRUE(task.Write(channels, kFrames));
    ASSERT_TRUE(task.Finish(true, nullptr, false));
  }
  TOpenedWave wave = OpenTestWave(path);
  ASSERT_TRUE(wave.opened) << wave.error.toStdString();
  // A file can hold several LIST chunks, so the list type is passed along to pick the INFO one.
  EXPECT_EQ(
      RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(wave.metadata, "LIST", "INFO")).value("INAM"),
      "Saved title");
  // The checksum is asked for by the "$mp$" chunk in the preset's blob here too; the test sets no
  // process options on the preset.
  QByteArray md5 = RiffMetadata::FindChunk(wave.metadata, "MD5 ");
  ASSERT_EQ(md5.size(), 16);
  std::reverse(md5.begin(), md5.end());
  QByteArray output;
  if (HasProgram("ffmpeg")) {
    ASSERT_TRUE(RunProgram(
        "ffmpeg", {"-v", "quiet", "-i", path, "-map", "0:a", "-c", "copy", "-f", "md5", "-"}, &output));
    EXPECT_EQ(output.trimmed(), "MD5=" + md5.toHex());
  }
}

namespace {

// Builds the chunks as the metadata layer does and completes nothing: the
// completion answers what the test scripts (a warning, or a throw).
class TScriptedCompletion : public IWaveMetadataWriter
{
public:
  explicit TScriptedCompletion(std::function<QString(const QString& written)> complete)
      : m_complete(std::move(complete))
  {
  }
  // Handed on to the real writer, so the chunks and options are genuine and the completion is the
  // one scripted step.
  bool BuildChunks(const TAudioWriteRequest& request, TMetaDataChunkList& header,
                   TMetaDataChunkList& trailing, TMetaDataProcessOptions& options) override
  {
    return m_writer.BuildChunks(request, header, trailing, options);
  }
  // Gets the path of the file just written. Text returned from here becomes a warning of the
  // write, and a throw makes the write fail; the two tests below script one each.
  QString CompleteFile(const QString& written, const TAudioWriteRequest&, const TMetaDataChunkList&,
                       const QByteArray&, const TMetaDataProcessOptions&) override
  {
    return m_complete(written);
  }

private:
  TWaveMetadataWriter m_writer;
  std::function<QString(const QString&)> m_complete;
};

} // namespace

// The exception must not leave Write: it comes back as a failed status with its text, the old file
// keeps its bytes, and nothing else stays in the folder.
TEST(WrittenWaveMetadata, AFailedCompletionLeavesTheOriginalAsItWas)
{
  InstallAudioFormats();
  TScopedScriptedMessages scripted;
  TScriptedMessagePresenter* messages = &*scripted;
  // Fails, as a full disk would.
  TScriptedCompletion writer(
      [](const QString&) -> QString { throw TException(QStringLiteral("The disk is full.")); });
  // A folder of its own, so that the listing at the end shows just what this test and the writer
  // have put there.
  const QString folder = TTestEnvironment::NewFolder("failed-completion");
  const QString path = folder + "/original.wav";
  {
    // The block ends before the write starts: the destructor of QFile flushes and closes the file,
    // so the original is complete on disk by then.
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::WriteOnly));
    original.write(WaveWith(RampPcm(50, 2), 2, {}));
  }
  TAudioWriteRequest request = SaveRequest(path, TSamplePattern(kFormatInt16LE, 2, true, 44100));
  // The request keeps a plain pointer, so the scripted writer has to outlive the call to Write.
  request.metadataWriter = &writer;
  const TStatus written = TSafeAudioFileWriter::Write(request, Noise(2));
  ASSERT_FALSE(written);
  EXPECT_TRUE(written.Error().text.contains("The disk is full.")) << written.Error().text.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The same call builds the expected bytes again. The refused audio has 3000 frames of another
  // signal, so a replaced file could not compare equal.
  EXPECT_EQ(file.readAll(), WaveWith(RampPcm(50, 2), 2, {}));
  // Hidden files are listed as well, so a temporary file left behind would show up under a dot
  // name too.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"original.wav"});
  EXPECT_EQ(messages->Shown(), QStringList()) << "the writer shows nothing; its caller does";
}

// Metadata that could not be completed after the audio was written does not
// fail the write: the file takes its name, and the success carries the
// warning, told of the destination (not of the temporary file), for the
// command to show.
TEST(WrittenWaveMetadata, AnIncompleteCompletionIsAWarningOfTheSuccess)
{
  InstallAudioFormats();
  TScopedScriptedMessages scripted;
  // Tells why, as a file at the size limit of WAVE files would.
  TScriptedCompletion writer([](const QString& written) {
    // Quotes the path it is given, which is the temporary one. The writer has to put the
    // destination in its place before the warning reaches the caller.
    return QStringLiteral("The metadata was not written into \"%1\": the file would pass the size limit.")
        .arg(written);
  });
  const QString folder = TTestEnvironment::NewFolder("warned-completion");
  const QString path = folder + "/take.wav";
  TAudioWriteRequest request = SaveRequest(path, TSamplePattern(kFormatInt24LE, 6, true, 48000));
  request.metadataWriter = &writer;
  const TStatus written = TSafeAudioFileWriter::Write(request, Noise(6));
  ASSERT_TRUE(written) << written.Error().text.toStdString();
  // An ASSERT, because the next line takes the first element and the list must not be empty there.
  ASSERT_EQ(written.Warnings().size(), 1);
  const QString& warning = written.Warnings()[0];
  EXPECT_TRUE(warning.contains("\"" + path + "\"")) << warning.toStdString();
  EXPECT_TRUE(warning.contains("size limit")) << warning.toStdString();
  EXPECT_FALSE(warning.contains(".sonmira-")) << warning.toStdString();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"take.wav"});
  if (HasProgram("soxi")) {
    QByteArray channels;
    ASSERT_TRUE(RunProgram("soxi", {"-c", path}, &channels));
    EXPECT_EQ(channels.trimmed(), "6") << "the audio is in place";
  }
  EXPECT_EQ(scripted->Shown(), QStringList()) << "the writer shows nothing; its caller does";
}

// The RIFF preference decides about the "cue " chunk and the BWF preference about "r64m", each
// without touching the other. Only the collecting of chunks is run; no file is written.
TEST(WrittenWaveMetadata, EachMarkerPreferenceKeepsItsChunkOut)
{
  const TMarkerSequence markers = SequenceOf({{10, kMarkerGeneric, "A", ""}});
  struct TCase
  {
    bool riff, bwf;
    bool cue, r64m;
  };
  // The preferences are shared by the whole process, so a copy is kept and put back at the end.
  // The loop uses EXPECT, not ASSERT, so that a failed check still reaches that last line.
  const TWaveMarkerPreferences saved = WaveMarkerPreferences();
  for (const TCase& c :
       {TCase{true, true, true, true}, TCase{false, true, false, true}, TCase{true, false, true, false}}) {
    WaveMarkerPreferences().writeRiffMarkers = c.riff;
    WaveMarkerPreferences().writeBwfMarkers = c.bwf;
    TRenderedFileMetaData data;
    data.markers = &markers;
    TMetaDataProcessOptions options = MetaDataProcess::Defaults();
    const Riff::TChunkMap map =
        Riff::CollectRenderedFileChunks(data, TSamplePattern(kFormatInt16LE, 1, true, 44100), options);
    // The keys end in the four-character chunk id, so the blank after "cue" is part of the name
    // looked up.
    EXPECT_EQ(map.contains("Markers0cue "), c.cue);
    EXPECT_EQ(map.contains("BwfMarkers0r64m"), c.r64m);
  }
  WaveMarkerPreferences() = saved;
}
