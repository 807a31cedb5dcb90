// The LAME back end over its be layer: where the library is taken from and
// which files are refused, the stream record a be library receives byte for
// byte, how samples are gathered into frames and flushed once, and that
// Debian's LAME, which has no be functions, is given the same settings
// through its lame_* functions.
#include "model/codecs/LameBackend.h"
#include "foundation/testkit/WithoutRights.h"
#include "model/codecs/tests/CodecTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSystemLame = QStringLiteral(SONMIRA_SYSTEM_LIBRARY_DIR "/libmp3lame.so.0");

// A fresh folder of the run with a copy of the library file in it, named
// as the application's own LAME, readable by everyone and written by no one
// but its owner.
QString PlaceLibrary(const QString& folderName, const QString& from)
{
  const QString folder = CodecTestPath(folderName);
  QDir(folder).removeRecursively();
  EXPECT_TRUE(QDir().mkpath(folder));
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  const QString path = folder + QStringLiteral("/libmp3lame.so");
  EXPECT_TRUE(QFile::copy(from, path)) << from.toStdString();
  ::chmod(QFile::encodeName(path).constData(), 0644);
  return path;
}

void Chmod(const QString& path, mode_t mode)
{
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// What the fake be library recorded (its own record, read through its
// exported accessor).
struct TFakeBeCalls
{
  TLameStreamConfig config;
  int inits, chunks, deinits, closes;
  uint32_t lastChunkSamples;
  int16_t firstSamples[8];
};

const TFakeBeCalls& FakeCalls(const TLameLibrary& library)
{
  using TAccessor = void* (*)();
  auto accessor = reinterpret_cast<TAccessor>(library.Resolve("FakeBeCalls"));
  return *static_cast<const TFakeBeCalls*>(accessor());
}

void ResetFakeCalls(const TLameLibrary& library)
{
  reinterpret_cast<void (*)()>(library.Resolve("ResetFakeBeCalls"))();
}

template <typename T> T At(const TLameStreamConfig& config, size_t offset)
{
  T value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&config) + offset, sizeof value);
  return value;
}

// An open handle set up as the MP3 format sets it up.
TLameEncoder* OpenConfigured(const TLameLibrary& library, int rate, int channels, int method,
                             const TLameParameters& parameters, const TLameRateAndMode& rateAndMode)
{
  TLameEncoder* handle = LameBackendOpen(rate, channels, method, 0, library);
  if (!handle)
    return nullptr;
  *LameBackendParameters(handle) = parameters;
  EXPECT_EQ(LameBackendSetFlags(handle, *LameBackendParameters(handle)), 1);
  EXPECT_EQ(LameBackendSetRateAndMode(handle, rateAndMode), 1);
  return handle;
}

} // namespace

TEST(LameLibrary, TheApplicationsOwnCopyComesFirstThenTheDistributions)
{
  ASSERT_TRUE(QFileInfo::exists(kSystemLame));
  const QString own = CodecTestPath(QStringLiteral("lame-none/libmp3lame.so"));
  // Nothing in the application's folder: the distribution's library.
  const TResult<QString> system = FindLameLibrary({own, kSystemLame});
  ASSERT_TRUE(system);
  EXPECT_EQ(system.Value(), kSystemLame);
  const TResult<QString> none = FindLameLibrary({own});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none.Value().isEmpty());
  TLameLibrary missing({own});
  EXPECT_FALSE(missing.IsAvailable());
  const TStatus notFound = missing.Load();
  ASSERT_FALSE(notFound);
  EXPECT_TRUE(notFound.Error().text.contains(own)) << notFound.Error().text.toStdString();

  // A copy there is the one loaded, and as Debian's LAME has no be
  // functions, it is driven through its lame_* ones.
  const QString copy = PlaceLibrary(QStringLiteral("lame-own"), kSystemLame);
  TLameLibrary library({copy, kSystemLame});
  EXPECT_TRUE(library.IsAvailable());
  ASSERT_TRUE(library.Load());
  EXPECT_EQ(QFileInfo(library.FileName()).canonicalFilePath(), QFileInfo(copy).canonicalFilePath());
  EXPECT_FALSE(library.HasBeFunctions());
  char version[128], date[128];
  LameBackendVersion(version, date, library);
  EXPECT_STREQ(version, "3.100");
  EXPECT_STREQ(date, "");
}

// A file that someone else could have put there or could change is never
// loaded, and the error names it; the distribution's copy is not taken in
// its place either.
TEST(LameLibrary, FilesOthersMayChangeAreRefusedByName)
{
  struct
  {
    const char* name;
    std::function<void(const QString& path)> spoil;
    const char* cause;
  } const cases[] = {
      {"written by all", [](const QString& path) { Chmod(path, 0666); }, "other users may write"},
      {"written by the group", [](const QString& path) { Chmod(path, 0664); }, "other users may write"},
      {"in a folder all may write", [](const QString& path) { Chmod(QFileInfo(path).absolutePath(), 0777); },
       "folder"},
      {"a link to a file all may write",
       [](const QString& path) {
         const QString target = path + QStringLiteral(".real");
         ASSERT_TRUE(QFile::rename(path, target));
         Chmod(target, 0646);
         ASSERT_TRUE(QFile::link(target, path));
       },
       "other users may write"},
      {"a folder, not a file",
       [](const QString& path) {
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QDir().mkpath(path));
       },
       "not a regular file"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = PlaceLibrary(QStringLiteral("lame-spoilt-%1").arg(index++), kSystemLame);
    c.spoil(path);
    const TResult<QString> found = FindLameLibrary({path, kSystemLame});
    ASSERT_FALSE(found);
    EXPECT_TRUE(found.Error().text.contains(path)) << found.Error().text.toStdString();
    EXPECT_TRUE(found.Error().text.contains(QLatin1String(c.cause))) << found.Error().text.toStdString();
    TLameLibrary library({path, kSystemLame});
    EXPECT_FALSE(library.IsAvailable());
    EXPECT_FALSE(library.Load());
    EXPECT_FALSE(library.IsLoaded());
    Chmod(QFileInfo(path).absolutePath(), 0755);
  }
}

// Whose the file is: the super-user's or the user's own is taken, another
// user's is not. Run as another user in a child, so that it holds where
// the tests run as the super-user too.
TEST(LameLibrary, OnlyTheSuperUsersOrTheUsersOwnFileIsTaken)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving files to other users needs the super-user";
  const QString rootsFile = PlaceLibrary(QStringLiteral("lame-root"), kSystemLame);
  const QString childsFile = PlaceLibrary(QStringLiteral("lame-child"), kSystemLame);
  const QString strangersFile = PlaceLibrary(QStringLiteral("lame-stranger"), kSystemLame);
  const uid_t child = WithoutRights::ChildUser();
  const uid_t stranger = child + 1;
  for (const QString& folder : {QFileInfo(childsFile).absolutePath(), childsFile})
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), child, WithoutRights::ChildGroup()), 0);
  ASSERT_EQ(::chown(QFile::encodeName(strangersFile).constData(), stranger, 0), 0);
  // For the super-user the stranger's file is refused as well.
  EXPECT_FALSE(FindLameLibrary({strangersFile}));
  for (const QString& path : {rootsFile, childsFile, strangersFile})
    WithoutRights::MakeReachable(path);
  const std::optional<QByteArray> answers = WithoutRights::Run([&] {
    QByteArray answer;
    for (const QString& path : {rootsFile, childsFile, strangersFile}) {
      const TResult<QString> found = FindLameLibrary({path});
      answer += found ? "taken;" : found.Error().text.toUtf8() + ';';
    }
    return answer;
  });
  ASSERT_TRUE(answers);
  const QList<QByteArray> each = answers->split(';');
  ASSERT_GE(each.size(), 3);
  EXPECT_EQ(each[0], "taken");
  EXPECT_EQ(each[1], "taken");
  EXPECT_TRUE(each[2].contains(strangersFile.toUtf8())) << each[2].toStdString();
  EXPECT_TRUE(each[2].contains("belongs to another user")) << each[2].toStdString();
}

// The stream record a be library receives, read at the offsets of its
// published layout; samples are gathered into whole frames, the flush
// encodes the rest and comes once, and closing does not flush again.
TEST(LameBackend, ABeLibraryGetsTheStreamRecordAndWholeFrames)
{
  const QString fake = PlaceLibrary(QStringLiteral("lame-be"), QStringLiteral(FAKE_BE_LAME_PATH));
  TLameLibrary library({fake, kSystemLame});
  ASSERT_TRUE(library.Load());
  EXPECT_TRUE(library.HasBeFunctions());
  ResetFakeCalls(library);
  char version[128], date[128];
  LameBackendVersion(version, date, library);
  EXPECT_STREQ(version, "9.7");

  TLameParameters parameters;
  parameters.intensityStereo = 1;
  parameters.checksum = 1;
  parameters.original = 1;
  TLameEncoder* handle = OpenConfigured(library, 44100, 2, 2, parameters,
                                        {.sampleRate = 44100, .stereoMode = 2, .bitRate = 192000});
  ASSERT_NE(handle, nullptr);
  // Room for the last frame and the flush together.
  EXPECT_EQ(LameBackendFinalize(handle), 2 * 8640);
  const TLameStreamConfig& sent = FakeCalls(library).config;
  EXPECT_EQ(FakeCalls(library).inits, 1);
  EXPECT_EQ(At<uint32_t>(sent, 0), 256u);
  EXPECT_EQ(At<uint32_t>(sent, 4), 1u);
  EXPECT_EQ(At<uint32_t>(sent, 8), 312u);
  EXPECT_EQ(At<uint32_t>(sent, 12), 44100u);
  EXPECT_EQ(At<uint32_t>(sent, 16), 44100u);
  EXPECT_EQ(At<int32_t>(sent, 20), 1); // joint stereo: intensity stereo allowed
  EXPECT_EQ(At<uint32_t>(sent, 24), 192u);
  EXPECT_EQ(At<uint32_t>(sent, 28), 320u);
  EXPECT_EQ(At<int32_t>(sent, 32), 2); // the highest-quality method
  EXPECT_EQ(At<uint32_t>(sent, 36), 1u);
  EXPECT_EQ(At<uint8_t>(sent, 48), 0); // private bit
  EXPECT_EQ(At<uint8_t>(sent, 49), 1); // checksum
  EXPECT_EQ(At<uint8_t>(sent, 50), 0); // copyright
  EXPECT_EQ(At<uint8_t>(sent, 51), 1); // original
  EXPECT_EQ(At<uint8_t>(sent, 53), 0); // constant bit rate
  EXPECT_EQ(At<uint8_t>(sent, 68), 1); // no bit reservoir
  EXPECT_EQ(At<uint16_t>(sent, 70), 0);
  for (size_t at = 72; at < 312; ++at)
    ASSERT_EQ(At<uint8_t>(sent, at), 0) << at;

  std::vector<int16_t> samples(3000);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(i);
  std::vector<uint8_t> out(2 * 8640);
  uint32_t consumed = 0;
  EXPECT_EQ(LameBackendEncode(handle, samples.data(), 6000, &consumed, out.data(), int32_t(out.size())), 4);
  EXPECT_EQ(consumed, 2304u * 2);
  EXPECT_EQ(FakeCalls(library).lastChunkSamples, 2304u);
  EXPECT_EQ(
      LameBackendEncode(handle, samples.data() + 2304, 696 * 2, &consumed, out.data(), int32_t(out.size())),
      0);
  EXPECT_EQ(consumed, 696u * 2);
  EXPECT_EQ(FakeCalls(library).chunks, 1);
  // The flush: the gathered rest, then the library's own remainder.
  EXPECT_EQ(LameBackendEncode(handle, nullptr, 0, &consumed, out.data(), int32_t(out.size())), 8);
  EXPECT_EQ(std::memcmp(out.data(), "CHNKREST", 8), 0);
  EXPECT_EQ(FakeCalls(library).lastChunkSamples, 696u);
  EXPECT_EQ(FakeCalls(library).firstSamples[0], 2304);
  EXPECT_EQ(LameBackendEncode(handle, nullptr, 0, &consumed, out.data(), int32_t(out.size())), 0);
  EXPECT_EQ(LameBackendClose(handle), 1);
  EXPECT_EQ(FakeCalls(library).deinits, 1);
  EXPECT_EQ(FakeCalls(library).closes, 1);
  // A be library has no tag frame to give.
  EXPECT_EQ(FakeCalls(library).chunks, 2);
}

// A stereo source in the mono mode is mixed down before it is gathered:
// (left + right) / 2 toward zero, and twice the bytes taken are reported.
TEST(LameBackend, StereoInTheMonoModeIsMixedDownAndCountsTwice)
{
  const QString fake = PlaceLibrary(QStringLiteral("lame-be-mono"), QStringLiteral(FAKE_BE_LAME_PATH));
  TLameLibrary library({fake});
  ASSERT_TRUE(library.Load());
  ResetFakeCalls(library);
  TLameEncoder* handle =
      OpenConfigured(library, 22050, 2, 0, {}, {.sampleRate = 22050, .stereoMode = 1, .bitRate = 64000});
  ASSERT_NE(handle, nullptr);
  ASSERT_GT(LameBackendFinalize(handle), 0);
  EXPECT_EQ(FakeCalls(library).config.mode, 3);
  std::vector<int16_t> pairs(2304, 0);
  const int16_t heads[] = {3, -4, -3, -4, 32767, 32767, -32768, -32768, 1, 0};
  std::copy(std::begin(heads), std::end(heads), pairs.begin());
  std::vector<uint8_t> out(20000);
  uint32_t consumed = 0;
  EXPECT_EQ(LameBackendEncode(handle, pairs.data(), 2304 * 2, &consumed, out.data(), int32_t(out.size())), 4);
  EXPECT_EQ(consumed, 2304u * 2);
  EXPECT_EQ(FakeCalls(library).lastChunkSamples, 1152u);
  const int16_t* mixed = FakeCalls(library).firstSamples;
  EXPECT_EQ(mixed[0], 0);
  EXPECT_EQ(mixed[1], -3);
  EXPECT_EQ(mixed[2], 32767);
  EXPECT_EQ(mixed[3], -32768);
  EXPECT_EQ(mixed[4], 0);
  EXPECT_EQ(LameBackendClose(handle), 1);
  // Closing without a flush flushes once, and drops what it gives.
  EXPECT_EQ(FakeCalls(library).deinits, 1);
}

// Variable bit rate from the dialog's qualities, and the format list of a
// handle.
TEST(LameBackend, QualitiesAndFormatListsFollowTheSettings)
{
  const QString fake = PlaceLibrary(QStringLiteral("lame-be-vbr"), QStringLiteral(FAKE_BE_LAME_PATH));
  TLameLibrary library({fake});
  ASSERT_TRUE(library.Load());
  struct
  {
    int quality, vbrQuality, least;
  } const cases[] = {{100, 0, 128}, {80, 2, 128}, {60, 4, 128}, {40, 6, 64}, {20, 8, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quality);
    TLameEncoder* handle = OpenConfigured(library, 48000, 2, 0, {},
                                          {.sampleRate = 48000, .stereoMode = 3, .vbrQuality = c.quality});
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->config.vbrOn, 1);
    EXPECT_EQ(handle->config.vbrQuality, c.vbrQuality);
    EXPECT_EQ(handle->config.bitRate, uint32_t(c.least));
    EXPECT_EQ(handle->config.writeVbrHeader, 1);
    EXPECT_EQ(handle->config.mode, 1);
    EXPECT_EQ(LameBackendFormatList(handle).size(), 378u);
    EXPECT_EQ(LameBackendClose(handle), 1);
  }
  TLameEncoder* mono = LameBackendOpen(22050, 1, 0, 0, library);
  ASSERT_NE(mono, nullptr);
  const std::vector<TMp3FormatEntry>& list = LameBackendFormatList(mono);
  ASSERT_EQ(list.size(), 70u);
  for (const TMp3FormatEntry& entry : list) {
    EXPECT_EQ(entry.stereoMode, 1);
    EXPECT_LE(entry.sampleRate, 22050);
  }
  EXPECT_EQ(&LameBackendFormatList(mono), &list); // built once
  EXPECT_EQ(LameBackendClose(mono), 1);
  // LAME codes one or two channels.
  EXPECT_EQ(LameBackendOpen(44100, 6, 0, 0, library), nullptr);
}

// Debian's LAME through the lame_* layer: the stream it makes has the
// settings a be library would have been given (dual mono is coded as plain
// stereo), it is fed whole frames,
// flushes once and gives the finished header frame.
TEST(LameBackend, TheLameFunctionsGetTheSameSettings)
{
  TLameLibrary library({kSystemLame});
  ASSERT_TRUE(library.Load());
  using TGet = int (*)(void*);
  const auto get = [&](const char* name, TLameStream stream) {
    auto function = reinterpret_cast<TGet>(library.Resolve(name));
    return function ? function(stream) : -999;
  };
  struct
  {
    const char* name;
    int rate, channels, method;
    TLameParameters parameters;
    TLameRateAndMode rateAndMode;
    int mode, lameChannels, vbr, vbrQuality, least, quality, chunk;
  } const cases[] = {
      {"joint 192 CBR, highest quality, checksum",
       32000,
       2,
       2,
       {.intensityStereo = 1, .checksum = 1},
       {32000, 2, 2, 192000, 0},
       1,
       2,
       0,
       -999,
       -999,
       2,
       2304},
      {"stereo VBR 60", 44100, 2, 0, {}, {44100, 2, 2, 0, 60}, 0, 2, 4, 4, 128, -999, 2304},
      {"mono source", 16000, 1, 0, {}, {16000, 1, 2, 64000, 0}, 3, 1, 0, -999, -999, -999, 576},
      {"dual mono", 48000, 2, 0, {}, {48000, 4, 2, 256000, 0}, 0, 2, 0, -999, -999, -999, 2304},
      {"stereo mixed to mono", 22050, 2, 0, {}, {22050, 1, 2, 64000, 0}, 3, 1, 0, -999, -999, -999, 576},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLameEncoder* handle = OpenConfigured(library, c.rate, c.channels, c.method, c.parameters, c.rateAndMode);
    ASSERT_NE(handle, nullptr);
    const int32_t largest = LameBackendFinalize(handle);
    ASSERT_GT(largest, 0);
    TLameStream stream = handle->stream;
    EXPECT_EQ(get("lame_get_mode", stream), c.mode);
    EXPECT_EQ(get("lame_get_num_channels", stream), c.lameChannels);
    EXPECT_EQ(get("lame_get_VBR", stream), c.vbr);
    EXPECT_EQ(get("lame_get_disable_reservoir", stream), 1);
    EXPECT_EQ(get("lame_get_out_samplerate", stream), c.rate);
    EXPECT_EQ(get("lame_get_error_protection", stream), c.parameters.checksum);
    EXPECT_EQ(get("lame_get_bWriteVbrTag", stream), 1);
    if (c.vbr != 0) {
      EXPECT_EQ(get("lame_get_VBR_q", stream), c.vbrQuality);
      EXPECT_EQ(get("lame_get_VBR_min_bitrate_kbps", stream), c.least);
    } else {
      EXPECT_EQ(get("lame_get_brate", stream), c.rateAndMode.bitRate / 1000);
    }
    if (c.quality != -999)
      EXPECT_EQ(get("lame_get_quality", stream), c.quality);
    EXPECT_EQ(handle->samplesPerChunk, uint32_t(c.chunk));

    // A second of a tone, in blocks that do not fit frames.
    const std::vector<int16_t> tone = SineInt16(c.channels, c.rate, c.rate);
    std::vector<uint8_t> out(static_cast<size_t>(largest));
    size_t taken = 0, written = 0;
    while (taken < tone.size()) {
      const uint32_t size = uint32_t(std::min<size_t>(1000, tone.size() - taken) * 2);
      uint32_t consumed = 0;
      const int32_t produced =
          LameBackendEncode(handle, tone.data() + taken, size, &consumed, out.data(), int32_t(out.size()));
      ASSERT_GE(produced, 0);
      ASSERT_GT(consumed, 0u);
      ASSERT_EQ(consumed % 2, 0u);
      taken += consumed / 2;
      written += size_t(produced);
    }
    EXPECT_TRUE(LameBackendTagFrame(handle).isEmpty()); // not before the flush
    uint32_t consumed = 0;
    const int32_t flushed = LameBackendEncode(handle, nullptr, 0, &consumed, out.data(), int32_t(out.size()));
    EXPECT_GT(flushed, 0);
    EXPECT_EQ(LameBackendEncode(handle, nullptr, 0, &consumed, out.data(), int32_t(out.size())), 0);
    EXPECT_GT(written + size_t(flushed),
              size_t(c.rateAndMode.bitRate ? c.rateAndMode.bitRate / 8 / 2 : 2000));
    const QByteArray tag = LameBackendTagFrame(handle);
    ASSERT_GT(tag.size(), 4);
    EXPECT_EQ(uchar(tag[0]), 0xFF);
    EXPECT_TRUE(tag.contains("Info") || tag.contains("Xing"));
    EXPECT_EQ(LameBackendClose(handle), 1);
  }
}
