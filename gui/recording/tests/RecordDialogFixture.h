/*
 * Test fixture that opens a record window on a simulated device, points it at a temporary folder
 * and waits for recorded frames. A test calls Open first, since NamedTake and RecordFrames use the
 * window it creates. Waiting keeps the main thread's events and messages running, so the window
 * goes on working meanwhile.
 */
#pragma once
// A record window on the simulated loop device, with a folder for named
// takes.
#include "engine/devices/tests/EngineTestSupport.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/recording/tests/TSignalInputs.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

class RecordDialogDevice : public TEngineFixture
{
protected:
  void SetUp() override
  {
    // Set before the base SetUp, so the signal source is already in place when that runs.
    m_source = &m_signal;
    TEngineFixture::SetUp();
    InstallAudioFormats();
  }
  void TearDown() override
  {
    // The window goes first, while the engine set up by the base still exists.
    m_dialog.reset();
    TEngineFixture::TearDown();
  }
  void Open(int channels, int rate)
  {
    ASSERT_TRUE(EnsureAudioDevice());
    std::vector<int> ports;
    for (int c = 0; c < channels; ++c)
      ports.push_back(c);
    Config().m_inputPorts = ports;
    Config().m_outputPorts = {{0, 1}};
    // At the device's own pace: a free-running device outruns the recorder.
    UseDevice(QStringLiteral("sim:loop?block=256&ch=%1&rate=%2").arg(channels).arg(rate).toLatin1());
    m_dialog = std::make_unique<TRecordDialog>(nullptr);
    // Selects every opened channel: 2 channels give (1 << 2) - 1 = 3.
    m_dialog->Preset().channelMask = (quint64(1) << channels) - 1;
  }
  // A named Wave take of the pattern in the test's folder.
  void NamedTake(qint32 code, int channels, int rate, const QString& title)
  {
    TRecordDialog& d = *m_dialog;
    d.Preset().namedFormat = TAudioFileFormatConfig(TSamplePattern(code, channels, true, rate), false);
    // Looks the entry up by its stored value, so the order of the list does not matter.
    d.m_recordOutputType->setCurrentIndex(d.m_recordOutputType->findData(TRecordConfig::kNamedFile));
    d.m_folder->SetFolder(m_folder.path());
    d.m_fileTitle->SetFileTitle(title);
    d.m_ActMonitorInput->setChecked(false);
    // Markers are dropped without asking unless a test asks.
    d.m_recConfirmMarker->setChecked(false);
  }
  // Polls for up to 30 seconds. The condition is evaluated once more at the end, so it must be
  // repeatable and without side effects.
  bool WaitFor(const std::function<bool()>& done)
  {
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      QThread::msleep(1);
    }
    return done();
  }
  // Returns once at least this many frames are written; the recorder may already be further on, so
  // tests can't expect an exact count.
  void RecordFrames(qint64 frames)
  {
    ASSERT_TRUE(WaitFor([&] { return m_dialog->Recorder().GetWrittenFrames() >= frames; }));
  }

  TSignalInputs m_signal{m_playbackDevice};
  std::unique_ptr<TRecordDialog> m_dialog;
  QTemporaryDir m_folder;
};
