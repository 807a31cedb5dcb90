// Compressed data inside Wave files is decoded by the registered format of
// its encoding, which may still read the file's format record while it
// decodes, after the source file object is gone.
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/WaveFormat.h"
#include "model/formats/tests/FormatTestSupport.h"
#include "model/formats/tests/WaveFixtures.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

int g_recordChannels = 0;

struct TSilence
{
  int32_t left = 300;
};

int32_t ReadSilenceProperties(FIO_TSource, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  properties->channels = 1;
  properties->sampleRate = 8000;
  properties->bitsPerSample = 16;
  return 0;
}

FIO_THandle OpenSilence(FIO_TSource, TFIO_FileProperties*, const TFIO_ContainerInfo* container)
{
  g_recordChannels = container && container->waveFormat ? WaveFormat::Channels(container->waveFormat) : -1;
  return new TSilence;
}

int32_t DecodeSilence(FIO_THandle handle, void* buffer, int32_t frames, double*, int32_t)
{
  auto* state = static_cast<TSilence*>(handle);
  const int32_t count = std::min(frames, state->left);
  std::memset(buffer, 0, size_t(count) * 2);
  state->left -= count;
  return count;
}

int32_t CloseSilence(FIO_THandle handle)
{
  delete static_cast<TSilence*>(handle);
  return 0;
}

// Stands in for the Microsoft ADPCM codec.
int32_t RegisterSilence(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  info->flags = kFioCanRead;
  info->id = kFileTypeMsAdpcm;
  std::strcpy(info->key, "adpcm");
  std::strcpy(info->name, "ADPCM stand-in");
  info->getProperties = ReadSilenceProperties;
  info->initDecoding = OpenSilence;
  info->decode = DecodeSilence;
  info->endDecoding = CloseSilence;
  return 1;
}

} // namespace

TEST(CompressedWave, TheDecoderReadsAFormatRecordThatIsStillThere)
{
  DeleteFioFormats();
  ASSERT_NE(RegisterFioFormats(RegisterSilence), nullptr);
  const QByteArray wave = WaveFile(RawChunk("fmt ", FmtPayload(2, 1, 8000, 4) + U16(2) + U16(505)) +
                                   RawChunk("data", QByteArray(256, 'a')));
  g_recordChannels = 0;
  auto file = OpenAudio(WriteTestFile(QStringLiteral("adpcm-standin.wav"), wave));
  ASSERT_TRUE(file);
  EXPECT_EQ(g_recordChannels, 1);
  EXPECT_EQ(file->GetFileType().formatId, kFileTypeMsAdpcm);
  EXPECT_EQ(file->GetFrameCount(), 300);
  file->SetDeleteOnClose(true);
  file.reset();
  DeleteFioFormats();
}
