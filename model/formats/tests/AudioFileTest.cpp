#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMemoryFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/core/TemporaryFolders.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/EAudioFileType.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FileTypeHelpers.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/tests/FormatTestSupport.h"
#include "model/formats/tests/WaveFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::unique_ptr<TAudioFile> Open(const QString& path, TSpecialAudioFileConfig* raw = nullptr,
                                 const TSamplePattern* pattern = nullptr)
{
  return std::unique_ptr<TAudioFile>(
      TAudioFile::OpenOrDecode({.name = TFileName(path), .pattern = pattern, .rawSettings = raw})
          .ValueOr(nullptr));
}

int Identify(const QString& name, const QByteArray& bytes, const TSamplePattern* pattern = nullptr,
             const FIO_TFormatInfo** format = nullptr)
{
  return IdentifyAudioFileType(TFileName(WriteTestFile(name, bytes)), format, pattern);
}

} // namespace

TEST(AudioFile, IdentifiesByHeadThenExtension)
{
  const TSamplePattern pattern(kFormatInt16BE, 1, true, 8000);
  const QByteArray noise(200, 'n');
  EXPECT_EQ(Identify(QStringLiteral("a.wav"), SimpleWave()), kFileTypeWave);
  EXPECT_EQ(Identify(QStringLiteral("a.x"), QByteArray("RF64") + noise), kFileTypeWave);
  EXPECT_EQ(Identify(QStringLiteral("a.avi"), QByteArray("RIFF\0\0\0\0AVI ", 12) + noise), kFileTypeAvi);
  EXPECT_EQ(Identify(QStringLiteral("a.aif"), QByteArray("FORM\0\0\0\0AIFC", 12) + noise), kFileTypeAiff);
  EXPECT_EQ(Identify(QStringLiteral("a.au"), AuFile(24, 4, 3, 8000, 1, noise)), kFileTypeAu);
  // AU encodings the reader does not read are AU all the same: the reader
  // refuses them by name, rather than the file being taken for headerless.
  EXPECT_EQ(Identify(QStringLiteral("b.au"), AuFile(24, 4, 2, 8000, 1, noise)), kFileTypeAu);
  EXPECT_EQ(Identify(QStringLiteral("c.au"), AuFile(24, 4, 5, 8000, 1, noise)), kFileTypeAu);
  EXPECT_EQ(Identify(QStringLiteral("X.ULAW"), noise), kFileTypeUlaw);
  EXPECT_EQ(Identify(QStringLiteral("x.alaw"), noise), kFileTypeAlaw);
  // Fewer than 28 bytes are never identified by content.
  EXPECT_EQ(Identify(QStringLiteral("short.wav"), SimpleWave().left(27)), 0);
  EXPECT_EQ(Identify(QStringLiteral("short.bin"), SimpleWave().left(27)), kFileTypeRawLE);
  EXPECT_EQ(Identify(QStringLiteral("short.xyz"), SimpleWave().left(27), &pattern), kFileTypeRawBE);
  EXPECT_EQ(Identify(QStringLiteral("missing.raw"), QByteArray()), kFileTypeRawLE);
  EXPECT_EQ(IdentifyAudioFileType(TFileName(QStringLiteral("/nonexistent/a.wav")), nullptr, nullptr), 0);
}

TEST(AudioFile, OpensHeaderlessFilesWithSettingsOrAPattern)
{
  const QString path = WriteTestFile(QStringLiteral("headerless.dat"), QByteArray(1000, '\x01'));
  TSpecialAudioFileConfig settings;
  settings.channelCount = 2;
  settings.headerSize = 100;
  settings.tailSize = 4;
  settings.mode = TSpecialAudioFileConfig::kModeAlways;
  auto file = Open(path, &settings);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFrameCount(), 224);
  EXPECT_EQ(file->GetDataOffset(), 100);
  EXPECT_EQ(file->GetFileType().type, kFileTypeRawLE);
  settings.headerSize = 500;
  settings.tailSize = 500;
  EXPECT_FALSE(Open(path, &settings));

  // Settings from a preset file are used only within the dialog's ranges.
  struct TBad
  {
    const char* what;
    int32_t TSpecialAudioFileConfig::*field;
    int32_t value;
  };
  for (const TBad& bad : {TBad{"channels", &TSpecialAudioFileConfig::channelCount, 0x40000000},
                          TBad{"no channel", &TSpecialAudioFileConfig::channelCount, 0},
                          TBad{"negative channels", &TSpecialAudioFileConfig::channelCount, -2},
                          TBad{"rate", &TSpecialAudioFileConfig::sampleRate, 0},
                          TBad{"huge rate", &TSpecialAudioFileConfig::sampleRate, 0x7FFFFFFF},
                          TBad{"negative header", &TSpecialAudioFileConfig::headerSize, -100000},
                          TBad{"huge header", &TSpecialAudioFileConfig::headerSize, 0x7FFFFFFF},
                          TBad{"negative tail", &TSpecialAudioFileConfig::tailSize, INT32_MIN}}) {
    TSpecialAudioFileConfig hostile;
    hostile.mode = TSpecialAudioFileConfig::kModeAlways;
    hostile.*bad.field = bad.value;
    EXPECT_FALSE(hostile.IsUsable()) << bad.what;
    EXPECT_FALSE(Open(path, &hostile)) << bad.what;
  }

  // A-law settings built from a pattern reopen the file as A-law.
  TSpecialAudioFileConfig alaw(TSamplePattern(kFormatAlaw8, 1, true, 8000),
                               TSpecialAudioFileConfig::kModeAlways);
  EXPECT_EQ(alaw.sampleFormat, 0);
  file = Open(path, &alaw);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFormatCode(), kFormatAlaw8);
  EXPECT_EQ(file->GetFrameCount(), 1000);

  const QString ulaw = WriteTestFile(QStringLiteral("phone.ULAW"), QByteArray(300, '\x7f'));
  file = Open(ulaw);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetChannelCount(), 1);
  EXPECT_EQ(file->GetSampleRate(), AudioFilePreferences().defaultSampleRate);
  EXPECT_EQ(file->GetFrameCount(), 300);
  EXPECT_EQ(file->GetFormatCode(), kFormatUlaw8);

  // Unrecognised without a pattern; read as the pattern with one.
  EXPECT_FALSE(Open(path));
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  file = Open(WriteTestFile(QStringLiteral("raw.pcm"), QByteArray(400, '\0')), nullptr, &pattern);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFrameCount(), 100);
}

TEST(AudioFile, UnknownFormatsGiveTheMessageNamingTheFile)
{
  const QString path = WriteTestFile(QStringLiteral("unknown.xyz"), QByteArray(100, 'u'));
  TAudioFile file;
  bool cancelled = true;
  bool notRecognised = false;
  try {
    file.Open(TFileName(path), false, nullptr, nullptr, 0, nullptr, &cancelled, &notRecognised);
    ADD_FAILURE();
  } catch (const TException& error) {
    EXPECT_TRUE(
        error.GetMessage().startsWith(QStringLiteral("The file cannot be opened. The format is unknown")));
    EXPECT_TRUE(error.GetMessage().endsWith(TFileName(path).FormatForMessage() + QLatin1Char(')')));
  }
  EXPECT_TRUE(notRecognised);
  EXPECT_FALSE(cancelled);
  // An AVI file is recognised but not opened.
  EXPECT_FALSE(Open(
      WriteTestFile(QStringLiteral("movie.avi"),
                    WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) + RawChunk("data", PcmData(10)))
                        .replace(8, 4, "AVI "))));
}

TEST(AudioFile, RegisteredFormatsAreProbedAndReadInPlace)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("FioFormats"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(SONMIRA_TEST_FIO_DIR "/libFioTestFormats.so"),
                          QDir(folder).filePath(QStringLiteral("libFioTestFormats.so"))));
  ASSERT_EQ(LoadFioPlugins(folder), 1);
  QByteArray bytes = QByteArray("FXT1") + U32(2) + U32(22050) + U32(16);
  bytes += PcmData(50);
  auto file = Open(WriteTestFile(QStringLiteral("sound.any"), bytes));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetFileType().type, 5001);
  EXPECT_EQ(file->GetFileType().format, FindFioFormat(5001));
  EXPECT_EQ(file->GetFileType().key, QByteArray("fxt"));
  EXPECT_EQ(file->GetChannelCount(), 2);
  EXPECT_EQ(file->GetSampleRate(), 22050);
  EXPECT_EQ(file->GetDataOffset(), 16);
  EXPECT_EQ(file->GetFrameCount(), 50);
  EXPECT_EQ(file->GetFormatCode(), kFormatInt16LE);
  EXPECT_EQ(file->GetFileType().properties.GetMetadata(), QByteArray("INAM\4\0\0\0fxt\0", 12));
  const TChannels read = ReadAllFrames(*file);
  EXPECT_EQ(read[1][0], float(qint16(37)) / 32768.0f);

  // The hidden format probes by name; it cannot read this bit depth in
  // place and no decoder is installed, so the file does not open.
  const FIO_TFormatInfo* format = nullptr;
  const QString named = WriteTestFile(QStringLiteral("sound.fxn"), QByteArray(64, 'z'));
  EXPECT_EQ(IdentifyAudioFileType(TFileName(named), &format, nullptr), 5002);
  EXPECT_EQ(format, FindFioFormat(5002));
  EXPECT_FALSE(Open(named));
  file.reset();
  UnloadFioPlugins();
  DeleteFioFormats();
}

TEST(AudioFile, SizedFilesStayInMemoryUpTo4000Bytes)
{
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  std::unique_ptr<TAudioFile> small(
      TAudioFile::CreateWithSize(TFileName(), EAudioFileKind::kUnset, nullptr, pattern, 4000));
  EXPECT_NE(small->GetMemoryStorage(), nullptr);
  EXPECT_EQ(small->GetFile(), nullptr);
  EXPECT_EQ(small->GetFrameCount(), 1000);
  EXPECT_EQ(small->GetKind(), EAudioFileKind::kDefault);
  std::unique_ptr<TAudioFile> large(
      TAudioFile::CreateWithSize(TFileName(), EAudioFileKind::kUnset, nullptr, pattern, 4001));
  EXPECT_EQ(large->GetMemoryStorage(), nullptr);
  ASSERT_NE(large->GetFile(), nullptr);
  EXPECT_EQ(large->GetFile()->GetSize(), 4001);
  const TFileName storage = large->GetFileName();
  EXPECT_TRUE(TFile::Exist(storage));

  // Float buffers: in memory when small, read back unchanged.
  std::vector<float> left = {0.5f, -0.25f, 1.0f}, right = {0.0f, 0.125f, -1.0f};
  const float* buffers[] = {left.data(), right.data()};
  std::unique_ptr<TAudioFile> floats(TAudioFile::CreateFromFloatBuffer(2, 3, buffers, pattern));
  ASSERT_TRUE(floats);
  EXPECT_EQ(floats->GetFormatCode(), kFormatFloat32LE);
  const TChannels read = ReadAllFrames(*floats);
  EXPECT_EQ(read[0], left);
  EXPECT_EQ(read[1], right);
  const TChannels big = MakeSine(2, 2000, 44100);
  const float* bigBuffers[] = {big[0].data(), big[1].data()};
  std::unique_ptr<TAudioFile> onDisk(TAudioFile::CreateFromFloatBuffer(2, 2000, bigBuffers, pattern));
  ASSERT_TRUE(onDisk);
  ASSERT_NE(onDisk->GetFile(), nullptr);
  EXPECT_EQ(ReadAllFrames(*onDisk), big);
  const TFileName temporary = onDisk->GetFileName();
  onDisk.reset();
  EXPECT_FALSE(TFile::Exist(temporary)); // deleted with its object
}

// A disk that fills while the float copy is written: the error reaches the
// caller and no temporary file is left behind.
TEST(AudioFile, AFloatCopyThatCannotBeWrittenLeavesNoTemporaryFile)
{
  const TSamplePattern pattern(kFormatFloat32LE, 2, true, 44100);
  const TChannels big = MakeSine(2, 20000, 44100);
  const float* buffers[] = {big[0].data(), big[1].data()};
  const QDir temporary(GetTempPathNot(TFileName(), true));
  const QStringList before = temporary.entryList(QDir::Files | QDir::Hidden);
  bool failed = false;
  {
    TFileSizeLimit limit(4096);
    ASSERT_TRUE(limit.IsApplied());
    try {
      std::unique_ptr<TAudioFile> file(TAudioFile::CreateFromFloatBuffer(2, 20000, buffers, pattern));
    } catch (const TException&) {
      failed = true;
    }
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(temporary.entryList(QDir::Files | QDir::Hidden), before);
}

TEST(AudioFile, FindOrOpenAnswersTheOpenFileAndRefreshCutsAShrunkenFile)
{
  const QString path = WriteTestFile(QStringLiteral("shared.wav"), SimpleWave(100));
  bool opened = false;
  TAudioFile* first = TAudioFile::FindOrOpen(TFileName(path), EAudioFileKind::kUnset, &opened, true, false,
                                             nullptr, nullptr, false, false)
                          .ValueOr(nullptr);
  ASSERT_TRUE(first);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(first->IsListed());
  TAudioFile* second = TAudioFile::FindOrOpen(TFileName(path), EAudioFileKind::kUnset, &opened, true, false,
                                              nullptr, nullptr, false, false)
                           .ValueOr(nullptr);
  EXPECT_EQ(second, first);
  EXPECT_FALSE(opened);
  std::unique_ptr<TAudioFile> anew(TAudioFile::FindOrOpen(TFileName(path), EAudioFileKind::kUnset, &opened,
                                                          true, true, nullptr, nullptr, false, false)
                                       .ValueOr(nullptr));
  EXPECT_NE(anew.get(), first);
  EXPECT_TRUE(opened);

  // The file shrinks: the next refresh cuts the frame count.
  EXPECT_EQ(first->GetFrameCount(), 100);
  QFile::resize(path, first->GetDataOffset() + 41 * 4 + 2);
  first->RefreshSizeAndDate();
  EXPECT_EQ(first->GetFrameCount(), 41);
  QFile::resize(path, 10);
  first->RefreshSizeAndDate();
  EXPECT_EQ(first->GetFrameCount(), 0);
  anew.reset();
  delete first;
}

TEST(AudioFile, RegistersBlocksOfTheRightSize)
{
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  const QString path =
      WriteAudioFile(QStringLiteral("blocks.wav"), kFileTypeWave, pattern, MakeSine(2, 300000, 44100));
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
  ASSERT_TRUE(file);
  struct TCase
  {
    uint32_t mode;
    int64_t blockSize;
    int64_t wanted;
    int64_t registered;
  };
  const TCase cases[] = {{0x85, 65536, 1000, 4096},
                         {0x85, 65536, 200000, 65536},
                         {0x85, 1048576, 0, 0x80000},
                         {0x84, 65536, 1000, 65536}};
  for (const TCase& c : cases) {
    TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 4, 2, 0, 0);
    TSampleRegionRequest request;
    request.buffer = &buffer;
    request.options.Init(c.mode, c.blockSize, TFileAccessOptions::kNoLimit, 2);
    request.segmentLength = file->GetFrameCount();
    request.pieceStart = 5000;
    request.pieceEnd = file->GetFrameCount() - 1;
    file->RegisterSampleRegion(request, 0, false, c.wanted);
    EXPECT_EQ(request.registeredBlockSize, c.registered) << c.mode << " " << c.wanted;
    ASSERT_NE(request.framePointer, nullptr);
    EXPECT_EQ(request.offsetInPiece, 5000 - request.pieceStart);
    EXPECT_EQ(request.channelPointer, request.framePointer);
  }
  // A segment of channel 1 of a stereo file reads half a frame in.
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 4, 2, 0, 0);
  TSampleRegionRequest request;
  request.buffer = &buffer;
  request.channelIndex = 1;
  request.segmentLength = file->GetFrameCount();
  request.pieceEnd = file->GetFrameCount() - 1;
  file->RegisterSampleRegion(request, 0, false, 0);
  EXPECT_EQ(request.channelPointer, request.framePointer + 2);
  // Every channel count: channel 1 of three 16-bit channels is 2 bytes in.
  const TSamplePattern three(kFormatInt16LE, 3, true, 44100);
  std::unique_ptr<TAudioFile> other(
      TAudioFile::CreateFromMemoryFile(std::make_unique<TMemoryFile>(600), three));
  TSampleRegionRequest third;
  third.buffer = &buffer;
  third.slot = 1;
  third.channelIndex = 1;
  third.segmentLength = other->GetFrameCount();
  third.pieceEnd = other->GetFrameCount() - 1;
  other->RegisterSampleRegion(third, 0, false, 0);
  ASSERT_NE(third.framePointer, nullptr);
  EXPECT_EQ(third.channelPointer, third.framePointer + 2);
}

TEST(AudioFile, TheLastUserLeavingDefersTheDeletion)
{
  const int before = TAudioFile::CountOpenAudioFiles();
  const QString path = WriteTestFile(QStringLiteral("users.wav"), SimpleWave(10));
  TAudioFile* file = TAudioFile::FindOrOpen(TFileName(path), EAudioFileKind::kUnset, nullptr, true, false,
                                            nullptr, nullptr, false, false)
                         .ValueOr(nullptr);
  ASSERT_TRUE(file);
  EXPECT_EQ(TAudioFile::CountOpenAudioFiles(), before + 1);
  file->AddUser();
  file->AddUser();
  EXPECT_TRUE(file->ReleaseUser(true));
  EXPECT_FALSE(file->ReleaseUser(true));
  EXPECT_TRUE(file->IsPendingDeletion());
  // The file stays until the main thread runs the deletion.
  EXPECT_EQ(TAudioFile::FindOpenAudioFile(TFileName(path)), file);
  QCoreApplication::sendPostedEvents();
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(TAudioFile::FindOpenAudioFile(TFileName(path)), nullptr);
  EXPECT_EQ(TAudioFile::CountOpenAudioFiles(), before);

  // A file that got a user back before the deletion ran stays.
  TAudioFile* again = TAudioFile::FindOrOpen(TFileName(path), EAudioFileKind::kUnset, nullptr, true, false,
                                             nullptr, nullptr, false, false)
                          .ValueOr(nullptr);
  ASSERT_TRUE(again);
  again->AddUser();
  EXPECT_FALSE(again->ReleaseUser(true));
  again->AddUser();
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(TAudioFile::FindOpenAudioFile(TFileName(path)), again);
  EXPECT_FALSE(again->IsPendingDeletion());
  EXPECT_FALSE(again->DetachFromDocument() == false); // a user is left
  again->ReleaseUser(false);
  delete again;
}

TEST(AudioFile, CreatingAFailedFileLeavesNothing)
{
  const QString path = QDir(TestFolder()).filePath(QStringLiteral("nested/folder/fail.au"));
  TAudioFileCreateRequest request;
  request.type = request.formatId = kFileTypeAu;
  int64_t frames = 0;
  EXPECT_THROW(TAudioFile::CreateForWriting(TFileName(path), request,
                                            TSamplePattern(kFormatFloat32LE, 2, true, 44100), nullptr, {},
                                            frames),
               TException);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(QDir(QDir(TestFolder()).filePath(QStringLiteral("nested/folder"))).exists());
}

TEST(AudioFile, ThreadsReadOneFileAtOnce)
{
  const TSamplePattern pattern(kFormatInt24LE, 2, true, 48000);
  const TChannels samples = MakeSine(2, 48000, 48000);
  const QString path = WriteAudioFile(QStringLiteral("threads.wav"), kFileTypeWave, pattern, samples);
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenWithSamplerInfo(TFileName(path), TFileName(), nullptr, 0,
                                                                   EAudioFileOrigin::kOrdinary, nullptr)
                                       .ValueOr(nullptr));
  ASSERT_TRUE(file);
  const TChannels expected = ReadAllFrames(*file);
  std::vector<TChannels> results(4);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] { results[i] = ReadAllFrames(*file, 4096 * int64_t(i + 1)); });
  for (auto& thread : threads)
    thread.join();
  for (const TChannels& result : results)
    EXPECT_EQ(result, expected);
  EXPECT_EQ(TAudioFile::OpenWithSamplerInfo(TFileName(), TFileName(), nullptr, 0, EAudioFileOrigin::kOrdinary,
                                            nullptr)
                .ValueOr(nullptr),
            nullptr);
}

TEST(AudioFile, IxmlOfWaveRecords)
{
  TFileTypeInfo wave(kFileTypeWave, kFileTypeWave);
  wave.properties.SetMetadata(RiffMetadata::BuildChunk("<BWFXML/>", "iXML"));
  EXPECT_EQ(GetIxmlChunk(wave), QByteArray("<BWFXML/>"));
  TFileTypeInfo au(kFileTypeAu, kFileTypeAu);
  au.properties.SetMetadata(RiffMetadata::BuildChunk("<BWFXML/>", "iXML"));
  EXPECT_TRUE(GetIxmlChunk(au).isEmpty());
}

// MPEG Layer-3 data in a Wave file is as long as its byte rate says; other
// files as their format reported, else as stored.
TEST(AudioFile, DecodedFrameCount)
{
  const QByteArray fmt =
      U16(0x55) + U16(2) + U32(44100) + U32(16000) + U16(1) + U16(0) + U16(12) + QByteArray(12, '\0');
  const QString path = WriteTestFile(QStringLiteral("layer3.wav"),
                                     WaveFile(RawChunk("fmt ", fmt) + RawChunk("fact", U32(123)) +
                                              RawChunk("data", QByteArray(1411200, '\0'))));
  TAudioFile file;
  void* waveFormat = nullptr;
  file.Open(TFileName(path), false, &waveFormat, nullptr, 0, nullptr);
  file.SetWaveFormat(waveFormat);
  ASSERT_EQ(file.GetFrameCount(), 1411200);
  EXPECT_EQ(file.GetDecodedFrameCount(), 3889620);

  TAudioFile plain;
  plain.SetLength(10);
  EXPECT_EQ(plain.GetDecodedFrameCount(), 10);
  plain.GetFileType().properties.frameCount = 7;
  EXPECT_EQ(plain.GetDecodedFrameCount(), 7);
}
