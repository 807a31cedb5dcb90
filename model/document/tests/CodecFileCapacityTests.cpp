// A codec's own file (MP3, Ogg Vorbis, AAC) at a sample rate or channel
// count the codec does not hold is refused before anything is written,
// with a message naming the file, the format and what it does not hold, as
// the codec's data inside a Wave file is; what it holds is saved.
#include "framework/appkit/TMessageBox.h"
#include "model/codecs/AacFormat.h"
#include "model/codecs/Mp3Format.h"
#include "model/codecs/OggFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int64_t kFrames = 20000;

class CodecFileCapacity : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFioFormats(RegisterMp3Format);
    RegisterFioFormats(RegisterOggFormat);
    RegisterFioFormats(RegisterAacFormat);
  }
  void TearDown() override
  {
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  // A save of the format's own file with the settings its dialog starts from.
  TAudioWriteRequest Request(int type, int channels, int rate, const QString& file) const
  {
    TAudioWriteRequest request;
    request.destination = TFileName(m_folder.filePath(file));
    request.format.type = type;
    request.format.formatId = type;
    TFileProperties properties;
    properties.channels = channels;
    properties.sampleRate = rate;
    if (const FIO_TFormatInfo* format = FindFioFormat(type); format && format->editSettings) {
      EXPECT_EQ(format->editSettings(0, &properties, 1, nullptr), 0);
    }
    request.format.encoderSettings = properties.GetEncoderSettings();
    request.pattern = TSamplePattern(kFormatInt16LE, channels, true, rate);
    request.frames = kFrames;
    return request;
  }

  QTemporaryDir m_folder;
};

TEST_F(CodecFileCapacity, WhatTheCodecDoesNotHoldIsRefusedWithItsReason)
{
  const struct
  {
    int type;
    const char* file;
    int channels;
    int rate;
    const char* reason; // null: saved
  } cases[] = {
      {kFileTypeMpeg3, "high.mp3", 2, 96000, "does not hold a sample rate of 96000 Hz"},
      {kFileTypeMpeg3, "higher.mp3", 2, 192000, "does not hold a sample rate of 192000 Hz"},
      {kFileTypeMpeg3, "odd.mp3", 1, 11025, "does not hold a sample rate of 11025 Hz"},
      {kFileTypeMpeg3, "quad.mp3", 4, 44100, "does not hold 4 channels"},
      {kFileTypeOgg, "high.ogg", 2, 96000, "does not hold a sample rate of 96000 Hz"},
      {kFileTypeAac, "high.m4a", 2, 192000, "does not hold a sample rate of 192000 Hz"},
      {kFileTypeMpeg3, "held.mp3", 2, 48000, nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.file);
    TScopedScriptedMessages messages;
    const TAudioWriteRequest request = Request(test.type, test.channels, test.rate, test.file);
    const TStatus written = TSafeAudioFileWriter::Write(request, savefixtures::Sine(kFrames, test.channels));
    const QStringList left = QDir(m_folder.path()).entryList({test.file}, QDir::Files | QDir::Hidden);
    if (!test.reason) {
      EXPECT_TRUE(written) << written.Error().text.toStdString();
      EXPECT_EQ(left, QStringList{test.file});
      continue;
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(messages->Shown(), QStringList()) << "the writer shows nothing; its caller does";
    const QString shown = written.Error().text;
    EXPECT_TRUE(shown.contains(request.destination.qString())) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(FindFioFormat(test.type)->name))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String(test.reason))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(".tmp")) << "never the temporary name: " << shown.toStdString();
    EXPECT_EQ(left, QStringList()) << "nothing is written";
  }
}

} // namespace
