/*
 * Gives the format tests their common tools for messages, generated audio and files in one folder.
 * Float samples go to disk through WriteAudioFile, come back as an open file from OpenAudio and
 * become floats again in ReadAllFrames. The formats are installed by a global test environment
 * before the first test runs. OpenMutations sends damaged copies of a valid file down the same
 * opening and reading path.
 */
#include "model/formats/tests/FormatTestSupport.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/audio/SampleConversion.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

namespace {
// Every test of this executable reads through the format layer.
struct TInstall : ::testing::Environment
{
  void SetUp() override { InstallAudioFormats(); }
};
// Initialised before main, which registers the environment in time for the run. The test framework
// owns the object and deletes it.
const auto* const kInstall = ::testing::AddGlobalTestEnvironment(new TInstall);

// Shares the list with TRecordedMessages, so requests stored here are what Shown() hands out.
class TRecordingPresenter : public IMessagePresenter
{
public:
  explicit TRecordingPresenter(std::shared_ptr<std::vector<TMessageRequest>> shown)
      : m_shown(std::move(shown))
  {
  }
  TMessageAnswer Present(const TMessageRequest& request) override
  {
    m_shown->push_back(request);
    return {};
  }

private:
  std::shared_ptr<std::vector<TMessageRequest>> m_shown;
};
} // namespace

TRecordedMessages::TRecordedMessages() : m_shown(std::make_shared<std::vector<TMessageRequest>>())
{
  m_presenter = std::make_unique<TRecordingPresenter>(m_shown);
  // The hook gets a bare pointer, so the presenter must outlive it. The header declares m_answered
  // after m_presenter, and members are destroyed in reverse order; swapping them would leave a
  // dangling presenter installed.
  m_answered =
      std::make_unique<TScopedHook<decltype(g_messagePresenter)>>(g_messagePresenter, m_presenter.get());
}

// The answer is put back before the presenter goes.
TRecordedMessages::~TRecordedMessages() = default;

QString TestFolder()
{
  // Created on first use and kept for the whole run, so a file name used twice refers to the same
  // file.
  static const QString folder = TTestEnvironment::NewFolder(QStringLiteral("formats"));
  return folder;
}

QString WriteTestFile(const QString& fileName, const QByteArray& bytes)
{
  const QString path = QDir(TestFolder()).filePath(fileName);
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, bytes)) << path.toStdString();
  return path;
}

// Channel 0 gets 220 Hz, channel 1 gets 440 Hz and so on, which makes swapped channels visible.
// The product is a double before it is divided by the rate, so no integer division occurs.
TChannels MakeSine(int channels, int frames, int rate)
{
  TChannels samples(size_t(channels), std::vector<float>(size_t(frames), 0.0f));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i)
      samples[c][i] = float(0.8 * std::sin(2 * M_PI * (220.0 * (c + 1)) * i / rate));
  return samples;
}

TChannels ReadAllFrames(TAudioFile& file, int64_t blockSize)
{
  const int channels = file.GetChannelCount();
  const int64_t frames = file.GetFrameCount();
  TChannels result(size_t(channels), std::vector<float>(size_t(frames), 0.0f));
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 2, 0, 0);
  std::vector<float*> pointers;
  for (auto& channel : result)
    pointers.push_back(channel.data());
  int64_t position = 0;
  // Each pass asks for everything from position to the last frame, and the file may shorten the
  // piece. pieceEnd is inclusive: if a pass at position 0 comes back with pieceEnd 3, 4 frames are
  // converted and the next pass starts at 4.
  while (position < frames) {
    TSampleRegionRequest request;
    request.buffer = &buffer;
    request.options.Init(0x85, blockSize, TFileAccessOptions::kNoLimit, 2);
    request.segmentLength = frames;
    request.pieceStart = position;
    request.pieceEnd = frames - 1;
    file.RegisterSampleRegion(request, 0, false, 0);
    // Without samples position could not advance and the loop would not end. The frames not yet
    // read stay zero.
    if (!request.framePointer) {
      ADD_FAILURE() << "no samples at frame " << position;
      return result;
    }
    const int64_t available = request.pieceEnd - position + 1;
    // framePointer belongs to the start of the piece, so the wanted frame lies offsetInPiece
    // frames further on.
    const char* first = request.framePointer + request.offsetInPiece * file.GetBytesPerFrame();
    ConvertToFloat(first, 0, channels, -1, available, pointers.data(), position, -1, file.GetFormatCode());
    position += available;
  }
  return result;
}

QString WriteAudioFile(const QString& fileName, int type, const TSamplePattern& pattern,
                       const TChannels& samples)
{
  const QString path = QDir(TestFolder()).filePath(fileName);
  TAudioFileCreateRequest request;
  request.type = request.formatId = type;
  int64_t frames = 0;
  std::unique_ptr<TAudioFile> file(
      TAudioFile::CreateForWriting(TFileName(path), request, pattern, nullptr, {}, frames));
  file->OpenFile(EAudioFileKind::kUnset, TFileName(path), 0x8);
  // The first channel sets the length, so the others must be at least as long, and there must be
  // as many channels as the pattern says.
  const int64_t count = samples.empty() ? 0 : int64_t(samples[0].size());
  std::vector<const float*> pointers;
  for (const auto& channel : samples)
    pointers.push_back(channel.data());
  QByteArray bytes(int(count * pattern.GetBytesPerFrame()), '\0');
  ConvertFromFloat(pointers.data(), -1, 0, pattern.GetChannelCount(), count, bytes.data(), 0,
                   pattern.GetFormatCode());
  EXPECT_TRUE(file->GetFile()->WriteAt(file->GetDataOffset(), bytes.constData(), bytes.size()));
  // Comes last because the header needs the final byte and frame counts.
  EXPECT_TRUE(file->FinishHeader(bytes.size(), count));
  return path;
}

// Takes one sample per channel in turn: {1, 2} and {3, 4} become 1, 3, 2, 4.
std::vector<float> Interleave(const TChannels& channels)
{
  std::vector<float> result;
  if (channels.empty())
    return result;
  for (size_t i = 0; i < channels[0].size(); ++i)
    for (const auto& channel : channels)
      result.push_back(channel[i]);
  return result;
}

std::unique_ptr<TAudioFile> OpenAudio(const QString& path)
{
  TAudioFileOpenRequest request;
  request.name = TFileName(path);
  return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode(request).ValueOr(nullptr));
}

void OpenMutations(const QByteArray& valid, const QString& extension, int rounds)
{
  // The fixed seed repeats the same random sequence in each run, so a failing round can be
  // reproduced.
  std::mt19937 random(20261227);
  for (int round = 0; round < rounds; ++round) {
    QByteArray bytes = valid;
    for (int e = 1 + int(random() % 4); e > 0; --e) {
      switch (random() % 3) {
      case 0:
        bytes[int(random() % bytes.size())] = char(random());
        break;
      case 1:
        // Keeps at least one byte, because the other edits take a remainder by the size; the valid
        // input must not be empty either.
        bytes.truncate(int(random() % bytes.size()) + 1);
        break;
      default:
        bytes.insert(int(random() % bytes.size()), QByteArray(int(random() % 40), char(random())));
        break;
      }
    }
    const QString path = WriteTestFile(QStringLiteral("mutant%1.%2").arg(round).arg(extension), bytes);
    const std::unique_ptr<TAudioFile> file = OpenAudio(path);
    if (!file)
      continue;
    ASSERT_GE(file->GetFrameCount(), 0) << round;
    // A damaged header may claim a huge length, and ReadAllFrames allocates floats for all of it
    // up front.
    if (file->GetFrameCount() < 1000000)
      ReadAllFrames(*file, 4096);
    // Decoded copies are removed on closing, so they do not pile up over the rounds.
    if (file->IsCachedCopy())
      file->SetDeleteOnClose(true);
  }
}
