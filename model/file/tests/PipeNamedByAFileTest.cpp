#include "foundation/testkit/ReturnsWithoutWaiting.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/LostRecordingRepair.h"
#include "model/file/Mpeg4AudioCodec.h"
#include "model/file/NonAudioContent.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// A name taken from a montage, a cue sheet or the audio file log may be a
// named pipe: the probes run before a file is opened as audio, and the repair
// of a lost take, return at once instead of waiting for a writer.
TEST(PipeNamedByAFile, ProbesAndTheRepairOfATakeDoNotWaitOnIt)
{
  const QString pipe = TTestEnvironment::NewFolder("pipe-named") + "/take.m4a";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_TRUE(
      ReturnsWithoutWaiting(pipe, [&] { EXPECT_TRUE(NonAudioContentText(TFileName(pipe)).isEmpty()); }));
  EXPECT_TRUE(
      ReturnsWithoutWaiting(pipe, [&] { EXPECT_TRUE(UnreadMpeg4CodecText(TFileName(pipe)).isEmpty()); }));
  EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] {
    const TStatus repaired = RepairRecordedWaveSizes(TFileName(pipe));
    ASSERT_FALSE(repaired.IsOk());
    EXPECT_TRUE(repaired.Error().text.contains("is not a regular file"))
        << repaired.Error().text.toStdString();
    EXPECT_FALSE(repaired.Error().text.contains("..")) << repaired.Error().text.toStdString();
  }));
}
