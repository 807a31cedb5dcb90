/*
 * Registers a made-up codec through the format library interface and reads one of its files back
 * through TFileInfoCache. Register describes the format and hands over Probe, which recognises the
 * file, and Properties, which supplies the numbers the test expects in the record.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/filebrowser/tests/AudioFileFixtures.h"
#include "model/file/FioApi.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QFileInfo>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// A compressed format as a format library would register it: files begin
// with "FAKE" and report a variable bit rate of 192000 bit/s.
int32_t Probe(FIO_TSource, const uint8_t* head, int32_t length, const char*)
{
  // The length is checked first, so a shorter head is never read past its end.
  return length >= 4 && std::memcmp(head, "FAKE", 4) == 0;
}

int32_t Properties(FIO_TSource, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  properties->channels = 2;
  properties->sampleRate = 48000;
  // 480000 frames at 48000 per second make ten seconds, which the 404 bytes written below could
  // not suggest.
  properties->frameCount = 480000;
  properties->bitRate = 192000;
  properties->bitsPerSample = 16;
  return 0;
}

int32_t Register(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  // One format is offered, at index 0; 0 for a later index ends the list.
  if (index > 0)
    return 0;
  info->flags = kFioCanRead | kFioCodec | kFioCompresses;
  info->bitDepths = 0x2;
  info->id = 4321;
  std::strcpy(info->key, "fake");
  std::strcpy(info->name, "Fake Codec");
  std::strcpy(info->readExtensions, "fake");
  std::strcpy(info->defaultExtension, "fake");
  info->probe = Probe;
  info->getProperties = Properties;
  return 1;
}

TEST(RegisteredFormatProbeTest, ARegisteredFormatGivesItsFramesAndItsBitRateInKbps)
{
  InstallAudioFormats();
  ASSERT_NE(RegisterFioFormats(Register), nullptr);
  BuildKnownExtensionLists();
  const QString path = TTestEnvironment::NewFolder("codec") + "/song.fake";
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, QByteArray("FAKE") + QByteArray(400, '\x55')));

  TFileInfoCache cache;
  const TFileInfoRecord info = cache.GetFileAudioInfo(QFileInfo(path));
  EXPECT_EQ(info.SampleRate(), 48000);
  EXPECT_EQ(info.Channels(), 2);
  EXPECT_EQ(info.Frames(), 480000);
  // 192000 bit/s divided by 1000.
  EXPECT_EQ(info.BitRate(), 192);
  EXPECT_EQ(info.Type(), "fake");
  EXPECT_FALSE(info.IsUnknown());
  // The registry is global: the format is removed first and the lists rebuilt after, so "fake" is
  // no longer a known extension for later tests.
  DeleteFioFormats();
  BuildKnownExtensionLists();
}

} // namespace
