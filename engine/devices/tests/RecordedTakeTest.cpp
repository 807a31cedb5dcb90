// The files of a take while it is recorded and where it is split: sox reads
// a copy taken at any moment as a Wave file of whole frames, and the files
// of a split take, one after the other, hold the recorded signal frame for
// frame. The signal is handed to the recorder as the device's buffers, once
// the device's own record side has stopped.

#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/TRecordFileOutput.h"
#include "engine/devices/TRecorder.h"
#include "engine/devices/TRecorderState.h"
#include "engine/devices/TTakeHeader.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "foundation/core/CustomEvents.h"
#include "model/document/TFileOutputTask.h"
#include "model/file/WaveSizeFields.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <optional>

namespace {

struct TTakeCase
{
  int channels;
  qint32 format; // the take's sample format code
  int rate;
};

const char* FormatName(qint32 format)
{
  return format == 0x8105 ? "16-bit" : format == 0x20605 ? "24-bit" : "float";
}

// Sample c of frame i: a multiple of 2^-15, which 16-bit, 24-bit and float
// files hold exactly.
float Signal(int channel, qint64 frame)
{
  return float(((frame * 7 + channel * 1001) % 20000) - 10000) / 32768.0f;
}

// What sox reads of a file: its channels interleaved, as floats; none when
// it cannot read it.
std::optional<std::vector<float>> SoxSamples(const QString& file, int* channels = nullptr)
{
  QProcess sox;
  sox.start("sox", {"-V1", file, "-t", "f32", "-"});
  if (!sox.waitForFinished(60000) || sox.exitStatus() != QProcess::NormalExit || sox.exitCode() != 0)
    return std::nullopt;
  const QByteArray bytes = sox.readAllStandardOutput();
  std::vector<float> samples(size_t(bytes.size()) / 4);
  if (!samples.empty())
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
  if (channels) {
    QProcess soxi;
    soxi.start("soxi", {"-c", file});
    *channels = soxi.waitForFinished(20000) ? soxi.readAllStandardOutput().trimmed().toInt() : 0;
  }
  return samples;
}

// The frames that libsndfile finds in a file, -1 when it finds fault with it.
qint64 LibsndfileFrames(const QString& file)
{
  QProcess info;
  info.start("sndfile-info", {file});
  if (!info.waitForFinished(20000) || info.exitCode() != 0)
    return -1;
  const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
  if (text.contains("Error", Qt::CaseInsensitive))
    return -1;
  for (const QString& line : text.split('\n'))
    if (line.startsWith("Frames"))
      return line.section(':', 1).trimmed().toLongLong();
  return -1;
}

class RecordedTake : public TEngineFixture
{
protected:
  void SetUp() override
  {
    m_source = &m_playbackDevice;
    TEngineFixture::SetUp();
    ASSERT_TRUE(EnsureAudioDevice());
    InstallAudioFormats();
    Config().m_outputPorts = {{0, 1}};
  }
  void TearDown() override
  {
    m_recorder.reset();
    TEngineFixture::TearDown();
  }
  // A loopback device with the case's channels and rate.
  void UseLoopback(const TTakeCase& c)
  {
    Config().m_inputPorts.clear();
    for (int i = 0; i < c.channels; ++i)
      Config().m_inputPorts.push_back(i);
    UseDevice(QByteArray("sim:loop?block=64&ch=") + QByteArray::number(std::max(2, c.channels)) +
              "&rate=" + QByteArray::number(c.rate));
  }
  void MakeRecorder(qint64 headerInterval)
  {
    m_recorder = std::make_unique<TRecorder>([this, headerInterval](const QString& name,
                                                                    const TAudioFileFormatConfig& format,
                                                                    const TSamplePattern& pattern) {
      auto output = std::make_unique<TRecordFileOutput>(TFileName(name), format, pattern, headerInterval);
      m_outputs.push_back(output.get());
      return output;
    });
  }
  bool WaitFor(const std::function<bool()>& done)
  {
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(0);
    }
    return done();
  }
  // Starts the take and stops the device's record side; what the device
  // recorded until then (silence) is the start of the take.
  bool Start(const TTakeCase& c, qint64 splitLength, const QString& name)
  {
    const TAudioFileFormatConfig format(TSamplePattern(c.format, c.channels, true, c.rate), false);
    const quint64 mask = (quint64(1) << c.channels) - 1;
    if (!m_recorder->StartRecording(false, splitLength, name, format, mask, false, false, true) ||
        !WaitFor([this] { return m_recorder->GetRecordedFrames() > 0; }))
      return false;
    ExistingStreamingEngine()->StopStreams(true, false);
    TRecorder* recorder = m_recorder.get();
    QMetaObject::invokeMethod(
        recorder, [recorder] { ::DeliverRecordedBuffers(recorder); }, Qt::BlockingQueuedConnection);
    m_signalStart = m_recorder->GetRecordedFrames();
    m_expected.assign(size_t(m_signalStart * c.channels), 0.0f);
    m_channels = c.channels;
    return true;
  }
  // Hands the recorder the next block of the signal as a device buffer and
  // waits until it has written it.
  bool RecordBlock(int frames)
  {
    wavehdr_tag header = m_recorder->GetBlockHeader(m_nextBlock);
    m_nextBlock = (m_nextBlock + 1) % m_recorder->GetBlockCount();
    auto* samples = reinterpret_cast<float*>(header.lpData);
    const qint64 first = qint64(m_expected.size()) / m_channels;
    frames = std::min<int>(frames, int(header.dwBufferLength / (4u * std::uint32_t(m_channels))));
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < m_channels; ++c) {
        samples[i * m_channels + c] = Signal(c, first + i - m_signalStart);
        m_expected.push_back(samples[i * m_channels + c]);
      }
    header.dwBytesRecorded = std::uint32_t(frames * m_channels * 4);
    const qint64 until = m_recorder->GetRecordedFrames() + frames;
    QCoreApplication::postEvent(m_recorder.get(), new QEventWAVEHDR(header));
    return WaitFor([&] { return m_recorder->GetRecordedFrames() >= until; });
  }

  std::unique_ptr<TRecorder> m_recorder;
  std::vector<TRecordFileOutput*> m_outputs;
  std::vector<float> m_expected; // interleaved: what the take holds
  qint64 m_signalStart = 0;
  int m_channels = 0;
  int m_nextBlock = 0;
  QTemporaryDir m_folder;
};

const TTakeCase kCases[] = {
    {1, 0x8105, 44100},
    {2, 0x20605, 96000},
    {8, 0x40111, 96000},
    {2, 0x8105, 96000},
    {8, 0x20605, 44100},
    {1, 0x40111, 44100},
    // Odd "data" sizes, with their pad byte.
    {1, 0x20605, 96000},
};

} // namespace

TEST_F(RecordedTake, ACopyTakenDuringTheTakeIsAWaveFileOfTheFramesWrittenUntilTheLastInterval)
{
  constexpr qint64 interval = 1000;
  for (const TTakeCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << FormatName(c.format) << ", " << c.rate);
    UseLoopback(c);
    m_outputs.clear();
    m_nextBlock = 0;
    MakeRecorder(interval);
    const QString name =
        m_folder.filePath(QStringLiteral("take %1 %2 %3.wav").arg(c.channels).arg(c.format).arg(c.rate));
    ASSERT_TRUE(Start(c, 0, name));
    ASSERT_EQ(m_outputs.size(), 1u);
    ASSERT_TRUE(m_outputs[0]->KeepsHeaderValid());
    const QString written = m_outputs[0]->GetTask()->WrittenName().qString();
    for (int copy = 0; copy < 3; ++copy) {
      // 37-frame blocks: the intervals end inside blocks.
      for (int block = 0; block < 60; ++block)
        ASSERT_TRUE(RecordBlock(37));
      const qint64 frames = m_recorder->GetWrittenFrames();
      const QString copied = m_folder.filePath(QStringLiteral("copy %1.wav").arg(copy));
      QFile::remove(copied);
      ASSERT_TRUE(QFile::copy(written, copied));
      int channels = 0;
      const std::optional<std::vector<float>> read = SoxSamples(copied, &channels);
      ASSERT_TRUE(read) << "sox reads the copy " << copy;
      EXPECT_EQ(channels, c.channels);
      const qint64 readFrames = qint64(read->size()) / c.channels;
      EXPECT_EQ(qint64(read->size()) % c.channels, 0) << "whole frames";
      EXPECT_LE(readFrames, frames);
      EXPECT_GT(readFrames, frames - interval - 37) << "no older than the last interval";
      EXPECT_EQ(LibsndfileFrames(copied), readFrames) << "libsndfile reads it as sox does";
      ASSERT_TRUE(std::equal(read->begin(), read->end(), m_expected.begin())) << "copy " << copy;
    }
    // A pause brings the header up to everything written.
    m_recorder->Pause(true, 0);
    const QString paused = m_folder.filePath(QStringLiteral("paused.wav"));
    QFile::remove(paused);
    ASSERT_TRUE(QFile::copy(written, paused));
    const std::optional<std::vector<float>> read = SoxSamples(paused);
    ASSERT_TRUE(read);
    EXPECT_EQ(qint64(read->size()), m_recorder->GetWrittenFrames() * c.channels);

    std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
    ASSERT_TRUE(output && output->GetTask());
    ASSERT_TRUE(output->GetTask()->Finish(true, nullptr, false));
    const std::optional<std::vector<float>> finished = SoxSamples(name);
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, m_expected) << "the finished take";
    output.reset();
    m_recorder.reset();
  }
}

namespace {

// Does what the record dialog does when the recorder asks for the next file
// of a split take: makes it, swaps it in while the recorder is parked and
// finishes the one that is full.
class TSplitter : public QObject
{
public:
  TSplitter(TRecorder& recorder, QString folder) : m_recorder(recorder), m_folder(std::move(folder)) {}
  void customEvent(QEvent* event) override
  {
    if (event->type() != RegisterNewCustomEventType("EvSplitRecord"))
      return;
    const QString name =
        m_folder + QStringLiteral("/take%1.wav").arg(m_names.size(), 3, 10, QLatin1Char('0'));
    std::unique_ptr<IRecordOutput> next = m_recorder.CreateOutput(name);
    ASSERT_TRUE(m_recorder.SecureLock());
    std::unique_ptr<IRecordOutput> full = m_recorder.SwapOutput(std::move(next));
    m_recorder.SecureUnlock();
    ASSERT_TRUE(full && full->GetTask());
    EXPECT_TRUE(full->GetTask()->Finish(true, nullptr, false));
    m_names << name;
  }

  TRecorder& m_recorder;
  QString m_folder;
  QStringList m_names; // the files made for the splits
};

} // namespace

TEST_F(RecordedTake, TheFilesOfASplitTakeFollowEachOtherWithoutAFrameLostOrDoubled)
{
  constexpr qint64 splitLength = 10000;
  for (const TTakeCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << FormatName(c.format) << ", " << c.rate);
    UseLoopback(c);
    m_outputs.clear();
    m_nextBlock = 0;
    MakeRecorder(0);
    const QString folder =
        m_folder.filePath(QStringLiteral("split %1 %2 %3").arg(c.channels).arg(c.format).arg(c.rate));
    ASSERT_TRUE(QDir().mkpath(folder));
    TSplitter splitter(*m_recorder, folder);
    m_recorder->SetDialog(&splitter);
    ASSERT_TRUE(Start(c, splitLength, folder + "/first.wav"));
    // Blocks of a length that does not divide the split length: the seams
    // fall inside blocks.
    while (qint64(m_expected.size()) / c.channels < 3 * splitLength + 4321) {
      ASSERT_TRUE(RecordBlock(61));
      // The main thread hands the next file over as the dialog does, well
      // within the seam's room: the blocks come faster than real time here.
      const qsizetype begun = qsizetype(qint64(m_expected.size()) / c.channels / splitLength);
      ASSERT_TRUE(WaitFor([&] { return splitter.m_names.size() >= begun; }));
    }
    std::unique_ptr<IRecordOutput> last = m_recorder->Stop();
    ASSERT_TRUE(last && last->GetTask());
    ASSERT_TRUE(last->GetTask()->Finish(true, nullptr, false));
    ASSERT_EQ(splitter.m_names.size(), 3);

    QStringList files = QStringList{folder + "/first.wav"} + splitter.m_names;
    std::vector<float> joined;
    for (int i = 0; i < files.size(); ++i) {
      SCOPED_TRACE(files[i].toStdString());
      const std::optional<std::vector<float>> read = SoxSamples(files[i]);
      ASSERT_TRUE(read) << "each file is a valid file";
      if (i < files.size() - 1)
        EXPECT_EQ(qint64(read->size()), splitLength * c.channels) << "a full file holds the split length";
      joined.insert(joined.end(), read->begin(), read->end());
    }
    ASSERT_EQ(joined.size(), m_expected.size());
    EXPECT_TRUE(joined == m_expected) << "the files, one after the other, are the take";
    last.reset();
    m_recorder.reset();
  }
}

TEST_F(RecordedTake, AHeaderPast4GiBBecomesRf64AndOnlyPlainWaveTakesKeepOne)
{
  // A take of unknown length keeps room for the RF64 sizes; once its audio
  // passes 4 GiB the header says so there.
  const TAudioFileFormatConfig format(TSamplePattern(0x20605, 2, true, 96000), false);
  const QString name = m_folder.filePath("long.wav");
  TRecordFileOutput output(TFileName(name), format, TSamplePattern(0x40111, 2, false, 96000));
  ASSERT_TRUE(output.KeepsHeaderValid());
  const QString written = output.GetTask()->WrittenName().qString();
  std::unique_ptr<TTakeHeader> header = TTakeHeader::Open(written, format, 6);
  ASSERT_TRUE(header);
  for (const qint64 bytes : {qint64(6) * 1000, qint64(6) * 1000000000 + 3}) {
    SCOPED_TRACE(bytes);
    ASSERT_TRUE(header->Update(bytes));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Riff::TSizeFields fields;
    Riff::TSizes sizes;
    ASSERT_TRUE(Riff::ReadSizeFields(file, fields, sizes));
    const qint64 whole = bytes - bytes % 6;
    EXPECT_EQ(sizes.dataBytes, whole) << "whole frames only";
    EXPECT_EQ(sizes.frames, whole / 6);
    file.seek(0);
    EXPECT_EQ(file.read(4), bytes > 0xFFFFFFFFll ? QByteArray("RF64") : QByteArray("RIFF"));
  }
  // An AIFF take, or a Wave take of encoded audio, keeps its header until it ends.
  TAudioFileFormatConfig aiff = format;
  aiff.SetFileType(4);
  EXPECT_FALSE(TTakeHeader::Open(written, aiff, 6));
  EXPECT_FALSE(TTakeHeader::Open(m_folder.filePath("missing.wav"), format, 6));
  output.MarkDiscard();
}
