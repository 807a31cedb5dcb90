// A registered format whose decoder fails: the decoding into a cached copy
// answers the decoder's own code in its error, with the file named, and
// leaves no copy behind.
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/DecodedCopies.h"
#include "model/file/FioApi.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstring>

namespace {

// How the scripted decoder ends: after one block it fails with its own
// code, or delivers the end and fails when it is ended, or delivers nothing.
enum class EDecoderEnd
{
  kFailsWhileDecoding,
  kFailsAtItsEnd,
  kDeliversNothing,
};

// The callbacks are plain functions and no call hands them the case to play, so they read it from
// here. The test must set it before each decoding starts.
EDecoderEnd s_end = EDecoderEnd::kFailsWhileDecoding;
int s_calls = 0;
constexpr int32_t kDecodeFailure = -7;
constexpr int32_t kEndFailure = 3;

// Describes two channels of 16 bits, so a frame takes 4 bytes. The source is not looked at, so
// what the input file holds has no bearing on the outcome. The handle is only a non-null address;
// the other two callbacks ignore it and use the file-wide state.
FIO_THandle Start(FIO_TSource, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  properties->channels = 2;
  properties->sampleRate = 44100;
  properties->bitsPerSample = 16;
  // Counting restarts with each decoding; otherwise a later case would find the count used up and
  // fail or end without its one good block.
  s_calls = 0;
  return &s_calls;
}

int32_t Decode(FIO_THandle, void* buffer, int32_t frames, double* progress, int32_t)
{
  *progress = 0.5;
  // This comes before the counter, so even the first call answers 0 frames and no audio is ever
  // delivered.
  if (s_end == EDecoderEnd::kDeliversNothing)
    return 0;
  if (++s_calls == 1) {
    std::memset(buffer, 0, size_t(frames) * 4);
    return frames;
  }
  // From the second call on there is either the failure code, -7, or 0 for the end of the audio.
  // The latter lets the case that fails at its end get as far as End with a whole block decoded.
  return s_end == EDecoderEnd::kFailsWhileDecoding ? kDecodeFailure : 0;
}

int32_t End(FIO_THandle)
{
  return s_end == EDecoderEnd::kFailsAtItsEnd ? kEndFailure : 0;
}

const FIO_TFormatInfo& ScriptedFormat()
{
  // Static, because the test passes the record's address on to the file type; it has to stay
  // valid, and be the same, for every case.
  static const FIO_TFormatInfo record = [] {
    FIO_TFormatInfo info{};
    info.flags = kFioCanRead;
    info.id = 0x7F01;
    std::strcpy(info.key, "scripted");
    std::strcpy(info.name, "Scripted");
    info.initDecoding = Start;
    info.decode = Decode;
    info.endDecoding = End;
    return info;
  }();
  return record;
}

} // namespace

TEST(DecoderFailures, TheDecodersOwnCodeIsTheErrorsCode)
{
  InstallAudioFormats();
  const struct
  {
    const char* name;
    EDecoderEnd end;
    int32_t code;
    const char* says;
  } cases[] = {
      {"fails while decoding", EDecoderEnd::kFailsWhileDecoding, kDecodeFailure, "decoder answered -7"},
      {"fails at its end", EDecoderEnd::kFailsAtItsEnd, kEndFailure, "decoder answered 3"},
      {"delivers nothing", EDecoderEnd::kDeliversNothing, 0, "holds no audio"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s_end = c.end;
    const QString folder = TTestEnvironment::NewFolder("decoder-failure");
    const QString source = folder + "/take.scr";
    ASSERT_TRUE(TTestEnvironment::WriteFile(source, QByteArray(4096, '\x11')));
    const TFileTypeInfo type(ScriptedFormat().id, &ScriptedFormat());
    const TResult<TAudioFile*> copy =
        DecodeToCachedFile(TFileName(source), type, TFileName(folder + "/copy.wav"));
    ASSERT_FALSE(copy);
    const TError& error = copy.Error();
    EXPECT_TRUE(error.text.contains("\"" + source + "\"")) << error.text.toStdString();
    EXPECT_TRUE(error.text.contains(c.says)) << error.text.toStdString();
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.systemError, 0);
    // Hidden files are listed too, so a leftover under a hidden name would also fail the test.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"take.scr"})
        << "no copy, whole or partial, is left";
  }
}
