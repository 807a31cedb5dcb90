// Generating audio into files: channel and byte producers in every width
// and sample format, empty and failed productions, new documents.
#include "foundation/core/TFile.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/SampleConversion.h"
#include "model/document/AudioGeneration.h"
#include "model/document/TWave.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace WaveTestAudio;

namespace {

// Every sample a multiple of 1/128, so that every format from 8 bits up
// holds it exactly.
float Sample(int channel, qint64 frame)
{
  return float(int((frame * 7 + channel * 31) % 256) - 128) / 128.0f;
}

// Produces `total` frames in blocks of 1000 (the last one shorter), as
// channels or as interleaved bytes of the pattern.
struct TProducer
{
  TSamplePattern pattern;
  qint64 total = 0;
  // Frames delivered so far, which is also the pattern position where the next block starts.
  qint64 done = 0;
  qint64 failAt = -1; // the frame count after which it fails
  // Counts every call, including the last one that delivers nothing.
  int calls = 0;
  static qint64 Produce(void* user, float* const* channels, char* bytes, qint64 value, double* fraction)
  {
    auto& self = *static_cast<TProducer*>(user);
    // The value set in Request has to arrive here unchanged.
    EXPECT_EQ(value, 77);
    ++self.calls;
    // Checked before a block is made: with failAt at 3000, three blocks go out and the fourth call
    // fails.
    if (self.failAt >= 0 && self.done >= self.failAt)
      return -1;
    // Becomes 0 once everything is delivered, and that 0 is what ends the production.
    const qint64 n = std::min<qint64>(1000, self.total - self.done);
    const int count = self.pattern.GetChannelCount();
    std::vector<std::vector<float>> block(size_t(count), std::vector<float>(size_t(std::max<qint64>(n, 0))));
    for (int c = 0; c < count; ++c)
      for (qint64 i = 0; i < n; ++i)
        block[size_t(c)][size_t(i)] = Sample(c, self.done + i);
    std::vector<const float*> pointers;
    for (auto& channel : block)
      pointers.push_back(channel.data());
    // Exactly one of the two destinations is expected: channel buffers for a pattern that is not
    // interleaved, otherwise bytes in the pattern's own sample format.
    if (channels) {
      EXPECT_FALSE(bytes);
      for (int c = 0; c < count; ++c)
        std::copy_n(pointers[size_t(c)], n, channels[c]);
    } else if (n > 0) {
      ConvertFromFloat(pointers.data(), count, n, bytes, self.pattern.GetFormatCode());
    }
    // Has to move on before the fraction is worked out, so that the fraction includes this block.
    // With a total of 0 the fraction is set to 1 instead of dividing by zero.
    self.done += n;
    *fraction = self.total ? double(self.done) / double(self.total) : 1.0;
    return n;
  }
};

// A negative count means floating point, so -32 stands for 32-bit float.
TAudioFileFormatConfig WaveFormatOf(int bits)
{
  TAudioFileFormatConfig format;
  format.ResetToType(kFileTypeWave);
  format.SetKeepBits(false);
  format.SetBits(bits);
  return format;
}

TChannels ReadFile(const TFileName& name)
{
  return ReadAudioFile(name.qString());
}

// Built from the same Sample function as the producer but in one go, so a block lost, repeated or
// out of order at a block border makes the comparison fail.
TChannels ExpectedSamples(int channels, qint64 frames)
{
  TChannels expected(size_t(channels), std::vector<float>(static_cast<size_t>(frames)));
  for (int c = 0; c < channels; ++c)
    for (qint64 i = 0; i < frames; ++i)
      expected[size_t(c)][size_t(i)] = Sample(c, i);
  return expected;
}

class AudioGeneration : public ::testing::Test
{
protected:
  AudioGeneration() { InstallAudioFormats(); }
  // Runs before m_folder is destroyed, so pending files are dealt with while their folder still
  // exists.
  ~AudioGeneration() override { TAudioFile::DeletePendingAudioFiles(); }

  // The request keeps the addresses of the producer and the format, so both must outlive it; a
  // temporary format would leave a dangling pointer. An empty name gives an empty output file
  // name, as the test of a new document uses.
  TAudioGeneration Request(TProducer& producer, const TAudioFileFormatConfig& format, const QString& name)
  {
    TAudioGeneration request;
    request.progressText = "Decoding";
    request.pattern = producer.pattern;
    request.producer = TProducer::Produce;
    request.producerUser = &producer;
    request.producerValue = 77;
    request.outputFile = name.isEmpty() ? TFileName() : TFileName(m_folder.filePath(name));
    request.format = &format;
    request.title = "Decoded";
    request.expectedFrames = producer.total;
    return request;
  }

  TScriptedMessages m_messages;
  QTemporaryDir m_folder;
};

} // namespace

TEST_F(AudioGeneration, ProducedAudioReachesTheFileInEveryWidthAndFormat)
{
  const struct
  {
    const char* name;
    qint32 produced; // the producer's own format; float channels for 32-bit float
    // Decides which destination Produce receives: bytes when true, channel buffers when false.
    bool interleaved;
    int bits; // of the file
  } cases[] = {
      {"float channels into 8-bit", kFormatFloat32LE, false, 8},
      {"float channels into 16-bit", kFormatFloat32LE, false, 16},
      {"float channels into 24-bit", kFormatFloat32LE, false, 24},
      {"float channels into 32-bit float", kFormatFloat32LE, false, -32},
      {"24-bit bytes into 24-bit", kFormatInt24LE, true, 24},
      {"16-bit bytes into 32-bit float", kFormatInt16LE, true, -32},
      {"32-bit bytes into 32-bit", kFormatInt32LE, true, 32},
      {"interleaved float bytes into 16-bit", kFormatFloat32LE, true, 16},
  };
  for (const auto& c : cases) {
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << channels << " channels");
      TProducer producer{TSamplePattern(c.produced, channels, c.interleaved, 48000), 4500};
      const TAudioFileFormatConfig format = WaveFormatOf(c.bits);
      ASSERT_TRUE(GenerateAudioToFile(Request(producer, format, "out.wav")));
      ExpectSameSamples(ReadFile(TFileName(m_folder.filePath("out.wav"))), ExpectedSamples(channels, 4500));
      // 4500 frames come as four blocks of 1000 and one of 500, then a sixth call returns 0.
      EXPECT_EQ(producer.calls, 6) << "five blocks and the end";
    }
  }
}

TEST_F(AudioGeneration, NothingProducedLeavesAFileOnlyWhenAsked)
{
  const TAudioFileFormatConfig format = WaveFormatOf(16);
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    const QString name = keep ? "kept.wav" : "dropped.wav";
    TProducer producer{TSamplePattern(kFormatFloat32LE, 2, false, 44100), 0};
    TAudioGeneration request = Request(producer, format, name);
    request.keepFile = keep;
    // Producing nothing counts as success in both cases; keepFile only decides whether a file
    // remains.
    EXPECT_TRUE(GenerateAudioToFile(request));
    EXPECT_EQ(QFile::exists(m_folder.filePath(name)), keep);
    if (keep) {
      // Two channels without a single sample: the kept file is a readable Wave file that still has
      // its channel count.
      EXPECT_EQ(ReadFile(TFileName(m_folder.filePath(name))), TChannels(2));
    }
  }
}

TEST_F(AudioGeneration, AFailedOrCancelledProductionLeavesTheFileThatWasThere)
{
  const TAudioFileFormatConfig format = WaveFormatOf(16);
  const QString path = m_folder.filePath("existing.wav");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's own file");
  }
  // Gives out 3000 of its 10000 frames before it fails, so the failure comes in the middle of the
  // production and not at its start.
  TProducer failing{TSamplePattern(kFormatFloat32LE, 2, false, 44100), 10000, 0, 3000};
  EXPECT_FALSE(GenerateAudioToFile(Request(failing, format, "existing.wav")));

  TProducer cancelled{TSamplePattern(kFormatFloat32LE, 2, false, 44100), 10000};
  TAudioGeneration request = Request(cancelled, format, "existing.wav");
  request.progress = [](void*, qint64 sourceBytes, qint64 writtenBytes, double fraction) {
    EXPECT_EQ(sourceBytes + writtenBytes, 0);
    // Returning false cancels. The producer's own fraction reaches 0.5 after five of its ten
    // blocks.
    return fraction < 0.5;
  };
  const TStatus stopped = GenerateAudioToFile(request);
  ASSERT_FALSE(stopped.IsOk());
  EXPECT_TRUE(stopped.Error().cancelled) << "a cancel is no failure to show";

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "the user's own file");
  // The listing would also show a temporary file left in the folder by either attempt.
  EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"existing.wav"})
      << "nothing left behind";
}

TEST_F(AudioGeneration, TheWrittenAudioOpensAsADocumentOrAFile)
{
  const TAudioFileFormatConfig format = WaveFormatOf(24);
  TProducer forDocument{TSamplePattern(kFormatFloat32LE, 2, false, 44100), 3000};
  TAudioGeneration request = Request(forDocument, format, QString());
  request.newDocument = true;
  const qsizetype before = TDocManager::Instance().Documents().size();
  ASSERT_TRUE(GenerateAudioToFile(request));
  // Checked before last() is used, so that the document taken below is one that was added by this
  // request.
  ASSERT_EQ(TDocManager::Instance().Documents().size(), before + 1);
  // Takes over the document, so the test closes it itself; a document of another type gives null
  // and stops the test at the next line.
  std::unique_ptr<TWave> made(qobject_cast<TWave*>(TDocManager::Instance().Documents().last()));
  ASSERT_TRUE(made);
  ExpectSameSamples(ReadChannels(*made), ExpectedSamples(2, 3000));
  made.reset();

  TProducer forList{TSamplePattern(kFormatFloat32LE, 6, false, 44100), 2500};
  std::vector<std::unique_ptr<TAudioFile>> opened;
  // Replaces the whole request, so newDocument is back at its default and no second document is
  // asked for.
  request = Request(forList, format, "listed.wav");
  // The opened files are handed over to this vector, which closes them at the end of the test,
  // before the fixture's destructor runs.
  request.openedFiles = &opened;
  ASSERT_TRUE(GenerateAudioToFile(request));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->GetFileName(), TFileName(m_folder.filePath("listed.wav")));
  EXPECT_EQ(opened[0]->GetChannelCount(), 6);
}
