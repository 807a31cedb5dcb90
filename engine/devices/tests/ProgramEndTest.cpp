// A program that recorded ends in order: stopping the device thread ends
// the playback engine it made, so that no part of the engine is left to the
// process's static clean-up, which runs after the objects the engine
// unhooks from at its end and after the device it plays to.
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TPlaybackDevice.h"
#include "engine/devices/TRecorder.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/document/TFileOutputTask.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// What a program's main does around a take: the device thread and the
// playback engine made with a device of main's own, a take of a few device
// buffers from the loopback device, and the device thread stopped before
// main returns. The answer is the exit status.
int RecordATakeAndEnd()
{
  TDeviceTestApplication application;
  InstallAudioFormats();
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
  ReadAudioStreamingSettings(empty);
  TPlaybackDevice device;
  StartAudioDeviceThread(&device, &device);
  if (!EnsureAudioDevice() || !GetPlaybackEngine())
    return 2;
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  config.m_outputDeviceId = "sim:loop?block=64&pace=free";
  config.m_outputDeviceName = QString::fromLatin1(config.m_outputDeviceId);
  config.m_inputDeviceId = config.m_outputDeviceId;
  config.m_outputPorts = {{0, 1}};
  config.m_inputPorts = {0, 1};
  ApplyAudioStreamingConfig(&config);

  QTemporaryDir folder;
  const TAudioFileFormatConfig format(TSamplePattern(0x8105, 2, true, 44100), false);
  auto recorder = std::make_unique<TRecorder>();
  if (!recorder->StartRecording(false, 0, folder.filePath("take.wav"), format, 3, false, false, true))
    return 3;
  QDeadlineTimer deadline(20000);
  while (recorder->GetWrittenFrames() < 64 * 50 && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    QThread::msleep(1);
  }
  std::unique_ptr<IRecordOutput> output = recorder->Stop();
  if (!output || !output->GetTask() || !output->GetTask()->Finish(true, nullptr, false))
    return 4;
  output.reset();
  recorder.reset();

  StopAudioDeviceThread();
  TTaggedOutputStream done(TTaggedStream::kBinaryMode, QString());
  WriteAudioStreamingSettings(done);
  EndAudioStreamingSettings();
  return GetPlaybackEngine() ? 5 : 0;
}

} // namespace

TEST(ProgramEnd, AProgramThatRecordedExitsWithItsOwnStatus)
{
  // A child of its own: the static clean-up after main is what is tested.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const int status = RecordATakeAndEnd();
        std::fflush(nullptr);
        std::exit(status);
      },
      ::testing::ExitedWithCode(0), "");
}
