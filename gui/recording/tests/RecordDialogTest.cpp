/*
 * Tests the record dialog and the audio connections dialog against a simulated device whose input
 * is a generated ramp, so that a recorded file can be checked frame by frame. A typical recording
 * test opens device and dialog, names a take, starts it, waits for a number of frames, stops it
 * and reads the file back through SoX; Breaks then tells where the ramp does not go on. Audio
 * keeps being written while the test looks on, so running frame counts are compared with ranges,
 * and exact counts are expected only while paused. The tests of the connections work on the
 * current streaming configuration, so the order of applying, saving and loading it matters.
 */
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloDevice.h"
#include "engine/devices/TRecorderState.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "engine/recording/RecordingChannels.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/testkit/SoxReading.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TUserShortcuts.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TSpectroscopePane.h"
#include "gui/recording/RecordWindowCommands.h"
#include "gui/recording/TAudioSettingsDialog.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/recording/TRecordMaskDialog.h"
#include "gui/recording/tests/RecordDialogFixture.h"
#include "gui/recording/tests/TSignalInputs.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>

namespace {

// Where the recorded signal's run breaks: the frames at which the next
// frame is not the generated one after it, in every channel.
std::vector<qint64> Breaks(const std::vector<float>& interleaved, int channels)
{
  // The index stored is that of the later frame of a broken pair: if N good frames are followed by
  // other audio, the result is N. An empty recording gives an empty result too, so callers check
  // first that there are samples.
  std::vector<qint64> breaks;
  const qint64 frames = qint64(interleaved.size()) / channels;
  // Turns a float sample back into its step on the ramp: -1.0 becomes 0 and 0.0 becomes 32768.
  // Rounding to the 16-bit grid lets 16-bit, 24-bit and float files be compared by the same whole
  // numbers.
  auto step = [&](qint64 frame, int c) {
    return int(std::lround(interleaved[size_t(frame * channels + c)] * 32768.0f)) + 32768;
  };
  // Starts at 1 because frame 0 has no predecessor to compare with. The modulo lets the ramp wrap
  // from its last step to 0 without counting as a break.
  for (qint64 f = 1; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      if (step(f, c) != (step(f - 1, c) + 1) % TSignalInputs::kPeriod) {
        // One entry per frame is enough, so the channel loop ends at the first channel that does
        // not fit.
        breaks.push_back(f);
        break;
      }
  return breaks;
}

TEST_F(RecordDialogDevice, ATakeHoldsTheInputSampleForSample)
{
  struct TCase
  {
    int channels;
    qint32 code;
    int rate;
  };
  // 16-bit, 24-bit and float at both rates, in one, two and eight channels.
  const TCase cases[] = {
      {1, 0x8105, 44100}, {2, 0x20605, 96000}, {8, 0x40111, 44100},
      {2, 0x8105, 96000}, {8, 0x20605, 96000}, {1, 0x40111, 96000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, format " << std::hex << c.code << std::dec
                                    << ", " << c.rate << " Hz");
    Open(c.channels, c.rate);
    // The code is part of the title because two cases share two channels at 96000 Hz and would
    // otherwise write the same file. It is printed in decimal here, so 0x8105 at one channel and
    // 44100 Hz gives take1_33029_44100, while the trace above shows it in hex.
    const QString title = QStringLiteral("take%1_%2_%3").arg(c.channels).arg(c.code).arg(c.rate);
    NamedTake(c.code, c.channels, c.rate, title);
    ASSERT_TRUE(m_dialog->StartRecording(false));
    EXPECT_TRUE(m_dialog->IsRealRecording());
    RecordFrames(c.rate / 2);
    m_dialog->StopRecording();
    EXPECT_FALSE(m_dialog->IsRealRecording());
    const QString file = m_folder.filePath(title + QStringLiteral(".wav"));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    QString errors;
    const std::vector<float> samples = SoxSamples(file, &errors);
    ASSERT_FALSE(samples.empty()) << errors.toStdString();
    ASSERT_EQ(samples.size() % size_t(c.channels), 0u);
    // Half a second is the minimum, 22050 frames at 44100 Hz. More may be in the file because
    // recording goes on between the end of the wait and the stop.
    EXPECT_GE(qint64(samples.size()) / c.channels, c.rate / 2);
    EXPECT_EQ(Breaks(samples, c.channels), std::vector<qint64>()) << "every frame follows the one before";
    // The channels keep their order: channel k's ramp is k * 4099 steps ahead.
    for (int ch = 1; ch < c.channels; ++ch) {
      // Same conversion as in Breaks, applied to the first frame alone: since no channel has a
      // break, the distance between two channels found here holds for the whole take.
      const int first = int(std::lround(samples[0] * 32768.0f)) + 32768;
      const int other = int(std::lround(samples[size_t(ch)] * 32768.0f)) + 32768;
      // The period is added before the modulo because the remainder of a negative number is
      // negative in C++, and a channel that has already wrapped lies below channel 0. For channel
      // 7 the expected lead is 7 * 4099 = 28693 steps.
      EXPECT_EQ((other - first + TSignalInputs::kPeriod) % TSignalInputs::kPeriod, (ch * 4099) % 65536) << ch;
    }
    // The dialog of this case is destroyed before the next case opens the device with other
    // channels and another rate.
    m_dialog.reset();
  }
}

TEST_F(RecordDialogDevice, APauseKeepsThePauseMemoryBeforeTheRecordingGoesOn)
{
  const int rate = 44100;
  Open(2, rate);
  NamedTake(0x8105, 2, rate, QStringLiteral("paused"));
  // The length is set in the preset and in its control, so that both agree whichever of them is
  // read when the recording starts.
  m_dialog->Preset().pauseMemoryMs = 500;
  m_dialog->m_pauseBuffer->SetMs(500);
  ASSERT_TRUE(m_dialog->StartRecording(false));
  RecordFrames(rate / 4);
  m_dialog->TogglePause();
  EXPECT_TRUE(m_dialog->IsPaused());
  EXPECT_EQ(m_dialog->m_ActStartRecord->text(), "Waiting");
  // Read after the pause has taken effect, so this is the final count of the first part. It is
  // also the index of the first frame written after the resume, which the check at the end relies
  // on.
  const qint64 atPause = m_dialog->Recorder().GetWrittenFrames();
  // Longer than the pause memory, counted in device frames.
  QThread::msleep(1500);
  EXPECT_EQ(m_dialog->Recorder().GetWrittenFrames(), atPause) << "nothing is written while paused";
  m_dialog->TogglePause();
  EXPECT_FALSE(m_dialog->IsPaused());
  const qint64 afterResume = m_dialog->Recorder().GetWrittenFrames();
  // 500 ms at 44100 Hz are 22050 frames. The sleep of 1500 ms is three times as long, so the pause
  // memory has had time to fill completely before it is written.
  EXPECT_GE(afterResume - atPause, rate / 2) << "the pause memory is written on resuming";
  // The slack of 4096 frames allows for live audio that arrives between resuming and reading the
  // count. The accepted growth is therefore 22050 to 26145 frames; writing the whole pause, about
  // 66150 frames, would fail.
  EXPECT_LT(afterResume - atPause, rate / 2 + 4096);
  // The target builds on the count after the resume, so that a quarter of a second of live audio
  // follows the pause memory and the seam between the two is in the file as well.
  RecordFrames(afterResume + rate / 4);
  m_dialog->StopRecording();
  EXPECT_EQ(m_dialog->m_ActStartRecord->text(), "Record");
  // Of the pause of at least 1500 ms only about the last 500 ms are kept, so about a second of the
  // ramp is missing. That gap must show once, at atPause; a second break would mean that pause
  // memory and live audio do not join.
  const std::vector<float> samples = SoxSamples(m_folder.filePath("paused.wav"));
  ASSERT_FALSE(samples.empty());
  // One break, where the recording went on; from there the audio of the
  // last half second before the resume follows without a gap.
  EXPECT_EQ(Breaks(samples, 2), std::vector<qint64>({atPause}));
}

TEST_F(RecordDialogDevice, MarkersLandAtTheFramesTheyWereDroppedAt)
{
  Open(2, 44100);
  NamedTake(0x8105, 2, 44100, QStringLiteral("marked"));
  ASSERT_TRUE(m_dialog->StartRecording(false));
  // For each marker, the written frame count just before and just after the command. The recording
  // runs on during the command, so the exact frame is not known, only that it lies between these
  // two.
  std::vector<std::pair<qint64, qint64>> windows;
  for (int i = 0; i < 3; ++i) {
    RecordFrames(4410 * (i + 1));
    const qint64 before = m_dialog->Recorder().GetWrittenFrames();
    // The second marker gets a typed name and the others an empty one. An empty name becomes the
    // marker's running number, and the named marker counts too, which is why the third is called 3
    // and not 2.
    m_dialog->m_recLabelText->setText(i == 1 ? QStringLiteral("named") : QString());
    m_dialog->_ActDropMarkerGen();
    windows.emplace_back(before, m_dialog->Recorder().GetWrittenFrames());
  }
  // No region start has been dropped yet, so the command must leave the list alone even though it
  // is called directly and not through its disabled button.
  m_dialog->_ActDropMarkerRegRight();
  EXPECT_EQ(m_dialog->Markers().Count(), 3) << "a region end without a start is not kept";
  EXPECT_FALSE(m_dialog->m_ActDropMarkerRegRight->isEnabled());
  // Recording on past the last window puts the region start behind the three generic markers, so
  // they keep the indexes 0 to 2 that the loop below reads.
  RecordFrames(windows.back().second + 1024);
  m_dialog->_ActDropMarkerRegLeft();
  EXPECT_TRUE(m_dialog->m_ActDropMarkerRegRight->isEnabled());
  EXPECT_EQ(m_dialog->m_labelMarkerCount->text(), "Count: 4");
  const TWaveMarkerSequence* list = m_dialog->Markers().List();
  ASSERT_TRUE(list);
  const char* names[] = {"1", "named", "3"};
  for (int i = 0; i < 3; ++i) {
    const TMarker* marker = list->At(i);
    EXPECT_EQ(marker->GetName().toStdString(), names[i]);
    EXPECT_GE(marker->GetPosition(), windows[size_t(i)].first);
    EXPECT_LE(marker->GetPosition(), windows[size_t(i)].second);
  }
  // A paused recording takes no markers.
  m_dialog->TogglePause();
  // The count stays at 4, the three generic markers and the region start.
  m_dialog->_ActDropMarkerGen();
  EXPECT_EQ(m_dialog->Markers().Count(), 4);
  // Discarding ends the take from its paused state, and removes both the file and the list of
  // markers.
  m_dialog->_ActDiscardRecord();
  EXPECT_FALSE(QFile::exists(m_folder.filePath("marked.wav"))) << "a discarded take leaves nothing";
  EXPECT_EQ(m_dialog->Markers().Count(), 0);
}

TEST_F(RecordDialogDevice, TheRecordCommandTogglesAndThePauseCommandStartsWaiting)
{
  Open(2, 44100);
  NamedTake(0x8105, 2, 44100, QStringLiteral("toggled"));
  // Pause with nothing recording starts a recording that waits.
  m_dialog->_ActPauseRecord();
  EXPECT_TRUE(m_dialog->IsRealRecording());
  EXPECT_TRUE(m_dialog->IsPaused());
  // A waiting recording counts as a real one, so it can be stopped without being resumed first.
  EXPECT_TRUE(m_dialog->m_ActStopRecord->isEnabled());
  // Record while waiting resumes; record while recording stops.
  m_dialog->_ActStartRecord();
  EXPECT_FALSE(m_dialog->IsPaused());
  RecordFrames(2048);
  m_dialog->_ActStartRecord();
  EXPECT_FALSE(m_dialog->IsRealRecording());
  EXPECT_FALSE(m_dialog->m_ActStopRecord->isEnabled());
  EXPECT_TRUE(QFile::exists(m_folder.filePath("toggled.wav")));
}

TEST_F(RecordDialogDevice, NamedTakesAreNumberedAndTheNumberAdvances)
{
  Open(2, 44100);
  // The title is given with its extension on purpose: the number goes between name and extension,
  // padded to three digits, so take.wav with number 7 becomes take007.wav and not take.wav007.
  NamedTake(0x8105, 2, 44100, QStringLiteral("take.wav"));
  m_dialog->m_recordAutoNumber->setChecked(true);
  m_dialog->m_recordNumber->SetInitValueInt(7);
  ASSERT_TRUE(m_dialog->StartRecording(false));
  RecordFrames(1024);
  m_dialog->StopRecording();
  EXPECT_TRUE(QFile::exists(m_folder.filePath("take007.wav")));
  // Control and preset must both move on to 8. If only one did, the next exchange between them
  // could bring the used number back.
  EXPECT_EQ(m_dialog->m_recordNumber->GetSafeValueInt(), 8);
  EXPECT_EQ(m_dialog->Preset().currentNumber, 8);
}

// The rules between the window's controls, without a recording.
TEST_F(RecordDialogDevice, ControlRules)
{
  Open(2, 44100);
  TRecordDialog& d = *m_dialog;
  // Entries are chosen by their data and not by their row, so the order of the list may change
  // without touching the test. The two boxes correct each other: the one changed last wins and the
  // other moves to a value that fits.
  d.m_destination->setCurrentIndex(d.m_destination->findData(TRecordDialog::kActiveAudioFile));
  EXPECT_EQ(d.m_recordOutputType->currentData().toInt(), TRecordConfig::kTemporaryFile);
  EXPECT_FALSE(d.m_fileTitle->isEnabled());
  d.m_recordOutputType->setCurrentIndex(d.m_recordOutputType->findData(TRecordConfig::kNamedFile));
  EXPECT_EQ(d.m_destination->currentData().toInt(), TRecordDialog::kNewWindow)
      << "a named file is not added to the active audio file";
  EXPECT_TRUE(d.m_fileTitle->isEnabled());
  // Goes back to a temporary file first, so that the named file expected after choosing the
  // montage is really a change made by the rule.
  d.m_recordOutputType->setCurrentIndex(d.m_recordOutputType->findData(TRecordConfig::kTemporaryFile));
  d.m_destination->setCurrentIndex(d.m_destination->findData(TRecordDialog::kMontageTrack));
  EXPECT_EQ(d.m_recordOutputType->currentData().toInt(), TRecordConfig::kNamedFile)
      << "a montage's track takes a named file";
  d.m_recordOutputType->setCurrentIndex(d.m_recordOutputType->findData(TRecordConfig::kTemporaryFile));
  EXPECT_EQ(d.m_destination->currentData().toInt(), TRecordDialog::kNewWindow)
      << "a temporary file is not added to a montage";

  d.m_autoStopOnSilence->setChecked(true);
  // Uses click because it emits clicked as a user's click does, while setChecked only emits
  // toggled when the state changes. Pausing on silence needs a sound to go on, so it switches on
  // the start on sound and takes the stop on silence away.
  d.m_autoPauseOnSilence->click();
  EXPECT_TRUE(d.m_autoStartOnSound->isChecked());
  EXPECT_FALSE(d.m_autoStopOnSilence->isChecked());
  // Starting on time and starting on sound exclude each other, so this click undoes what the
  // previous one switched on.
  d.m_autoStartOnTime->click();
  EXPECT_FALSE(d.m_autoStartOnSound->isChecked());

  // The controls go into the preset and come back.
  d.m_silenceDuration->SetMs(4000);
  d.m_startOnTomorrow->setChecked(true);
  // SaveData carries the controls into the preset and LoadData carries the preset into the
  // controls.
  d.SaveData();
  EXPECT_EQ(d.Preset().silenceMs, 4000);
  EXPECT_TRUE(d.Preset().startTomorrow);
  EXPECT_TRUE(d.Preset().autoStartOnTime);
  EXPECT_FALSE(d.Preset().autoStartOnSound);
  // Only the preset is changed here, so the 1000 read from the control afterwards can only have
  // come through LoadData.
  d.Preset().silenceMs = 1000;
  d.LoadData();
  EXPECT_EQ(d.m_silenceDuration->GetMs(), 1000);
  EXPECT_TRUE(d.m_startOnTomorrow->isChecked());
}

TEST_F(RecordDialogDevice, TheMeterTypeReplacesThePane)
{
  Open(2, 44100);
  TRecordDialog& d = *m_dialog;
  d.show();
  EXPECT_TRUE(d.findChild<TLevelMeterPane*>());
  // No event loop runs between this change and the checks below, so the old pane has to be gone
  // from the dialog's children when the call returns. A pane merely marked with deleteLater would
  // still be found.
  d.m_recordMeter->setCurrentIndex(d.m_recordMeter->findData(TRecordConfig::kSpectroscope));
  EXPECT_EQ(d.Preset().meterType, TRecordConfig::kSpectroscope);
  EXPECT_TRUE(d.findChild<TSpectroscopePane*>());
  EXPECT_FALSE(d.findChild<TLevelMeterPane*>());
  d.m_recordMeter->setCurrentIndex(d.m_recordMeter->findData(TRecordConfig::kLevelMeter));
  EXPECT_TRUE(d.findChild<TLevelMeterPane*>());
  EXPECT_FALSE(d.findChild<TSpectroscopePane*>());
  d.hide();
}

TEST_F(RecordDialogDevice, TheDiskTextWarnsBeforeTheSpaceRunsOut)
{
  Open(2, 44100);
  TRecordDialog& d = *m_dialog;
  // Bytes that one second of audio adds to the file: the estimate for no frames is subtracted so
  // that the fixed part of the file, such as its header, does not count.
  const qint64 second =
      d.OutputFormat().EstimateFileBytes(44100, 2) - d.OutputFormat().EstimateFileBytes(0, 2);
  // The result tells whether a recording may go on. Room for eleven seconds is enough, while
  // exactly ten is already too little, so the limit itself belongs to the warning side.
  EXPECT_TRUE(d.ShowDiskCapacity(second * 11));
  EXPECT_FALSE(d.m_diskCapacity->font().bold());
  EXPECT_FALSE(d.ShowDiskCapacity(second * 10));
  EXPECT_FALSE(d.ShowDiskCapacity(second));
  EXPECT_TRUE(d.m_diskCapacity->font().bold());
}

TEST_F(RecordDialogDevice, FreeSpaceThatTheSystemCannotTellIsShownAsUnknownAndEndsNoTake)
{
  Open(2, 44100);
  TRecordDialog& d = *m_dialog;
  // A negative size stands for unknown and must not be taken for a very small one: the result
  // stays true, so a recording is not ended, and the text is not bold.
  EXPECT_TRUE(d.ShowDiskCapacity(-1));
  EXPECT_EQ(d.m_diskCapacity->text(), "unknown");
  EXPECT_FALSE(d.m_diskCapacity->font().bold());
  // What the window shows of its destination is what the system tells of
  // the folder's volume, whether or not Qt finds the folder's mount.
  ASSERT_TRUE(d.UpdateDiskInfo());
  const QString shown = d.m_diskCapacity->text();
  EXPECT_NE(shown, "unknown");
  // The unknown marker must not leak into the text as a number.
  EXPECT_FALSE(shown.contains("-1")) << shown.toStdString();
}

TEST_F(RecordDialogDevice, TheChannelsDialogKeepsOneChannelAndWritesTheMask)
{
  Open(8, 44100);
  // One bit per channel, with channel 0 in the lowest bit, so 1 selects the first channel alone.
  quint64 mask = 1;
  TRecordMaskDialog dialog(nullptr, &mask);
  EXPECT_TRUE(dialog.ChannelBox(0)->isChecked());
  dialog.ChannelBox(0)->click();
  EXPECT_TRUE(dialog.ChannelBox(0)->isChecked()) << "the only checked channel stays";
  dialog.ChannelBox(1)->click();
  dialog.ChannelBox(4)->click();
  // The dialog works on its own boxes and writes through the pointer only when accepted, so the
  // two clicks above are lost here.
  dialog.reject();
  EXPECT_EQ(mask, 1u) << "Cancel leaves the mask";
  TRecordMaskDialog accepted(nullptr, &mask);
  accepted.ChannelBox(1)->click();
  accepted.ChannelBox(4)->click();
  accepted.accept();
  // Channels 0, 1 and 4 are checked: 1 + 2 + 16 = 19. Channel 0 comes from the mask that the
  // cancelled dialog left alone.
  EXPECT_EQ(mask, 19u);
}

} // namespace

namespace {

TEST_F(RecordDialogDevice, TheReleaseDriverGroupSetsTheReleaseModeAndRemembersTheChoiceWhileOff)
{
  Open(2, 44100);
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  // The configuration is the current one and outlives this test, so its mode is kept here and put
  // back at the end.
  const int saved = config.m_releaseMode;
  config.m_releaseMode = 1;
  {
    TAudioSettingsDialog dialog(nullptr, &config);
    auto* group = dialog.findChild<QGroupBox*>("m_releaseDriver");
    ASSERT_TRUE(group);
    // The mode is spread over two kinds of control: the group's check tells 0 from the rest, and
    // the radio buttons inside tell 1 from 2.
    EXPECT_TRUE(group->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("m_releaseDriverWhenAppNotActive")->isChecked());
    dialog.findChild<QRadioButton*>("m_releaseDriverWhenHexpalo")->setChecked(true);
    dialog.accept();
  }
  EXPECT_EQ(config.m_releaseMode, 2) << "handed to the sequencer";
  {
    TAudioSettingsDialog dialog(nullptr, &config);
    dialog.findChild<QGroupBox*>("m_releaseDriver")->setChecked(false);
    dialog.accept();
  }
  EXPECT_EQ(config.m_releaseMode, 0) << "never released";
  // The stored mode is now 0 and no longer says which radio button was chosen. The dialog must
  // therefore have remembered the choice elsewhere for the button to be checked again.
  TAudioSettingsDialog dialog(nullptr, &config);
  EXPECT_FALSE(dialog.findChild<QGroupBox*>("m_releaseDriver")->isChecked());
  EXPECT_TRUE(dialog.findChild<QRadioButton*>("m_releaseDriverWhenHexpalo")->isChecked())
      << "the mode chosen last in this run";
  dialog.reject();
  config.m_releaseMode = saved;
}

TEST_F(RecordDialogDevice, TheAudioConnectionsListTheDevicesAndTheChoiceIsApplied)
{
  Open(2, 44100);
  TAudioSettingsDialog dialog(nullptr, CurrentAudioStreamingConfig());
  EXPECT_EQ(dialog.windowTitle(), "QBX Audio Connections");
  QStringList ids;
  for (int i = 0; i < dialog.DeviceCombo()->count(); ++i)
    ids << dialog.DeviceCombo()->itemData(i).toString();
  EXPECT_TRUE(ids.contains("sim:out")) << ids.join(' ').toStdString();
  EXPECT_TRUE(ids.contains("sim:loop")) << ids.join(' ').toStdString();
  // The list of ids was filled row by row, so a position in it is also the row in the box.
  dialog.DeviceCombo()->setCurrentIndex(ids.indexOf("sim:out"));
  EXPECT_EQ(dialog.OutputPort(0)->currentData().toInt(), 0) << "a new device takes its first ports";
  EXPECT_EQ(dialog.InputPort(1)->currentData().toInt(), 1);
  // Row 0 is the unused entry. The second input ends up as -1, and a trailing -1 is cut off when
  // the ports are stored, which leaves {0}.
  dialog.InputPort(1)->setCurrentIndex(0);
  dialog.accept();
  const TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  EXPECT_EQ(config.m_outputDeviceId, "sim:out");
  EXPECT_EQ(config.m_inputDeviceId, "sim:out");
  EXPECT_EQ(config.m_inputPorts, TPortList({0})) << "the unused second input is dropped";
  // The record window records one channel from there.
  EXPECT_EQ(ValidateInputChannelMask(3, config), 1u);
  // The next start reads the choice back, though nothing changed it
  // outside the dialog.
  EXPECT_FALSE(config.m_changedOutsideDialog);
  // A fresh object, so that the values checked below come from the stored settings and not from
  // memory.
  TAudioStreamingConfig nextStart;
  ASSERT_TRUE(nextStart.LoadLastUsed());
  EXPECT_EQ(nextStart.m_outputDeviceId, "sim:out");
  EXPECT_EQ(nextStart.m_inputPorts, TPortList({0, -1})) << "read back padded to the pair";
}

TEST_F(RecordDialogDevice, APortServesOneChannelOfItsColumn)
{
  Open(2, 44100);
  TAudioSettingsDialog dialog(nullptr, CurrentAudioStreamingConfig());
  // The new device fills the port boxes with 0 and 1, which the two assertions below confirm as
  // the starting point for the swaps.
  dialog.DeviceCombo()->setCurrentIndex(dialog.DeviceCombo()->findData(QByteArray("sim:out")));
  ASSERT_EQ(dialog.OutputPort(0)->currentData().toInt(), 0);
  ASSERT_EQ(dialog.OutputPort(1)->currentData().toInt(), 1);
  // The second channel takes the first channel's port: the first is freed.
  dialog.OutputPort(1)->setCurrentIndex(dialog.OutputPort(1)->findData(0));
  // The data -1 marks an unused channel. The port moves to the channel changed last; the two
  // channels do not trade ports.
  EXPECT_EQ(dialog.OutputPort(0)->currentData().toInt(), -1);
  EXPECT_EQ(dialog.OutputPort(1)->currentData().toInt(), 0);
  // And back the other way, in the input column too.
  dialog.OutputPort(0)->setCurrentIndex(dialog.OutputPort(0)->findData(0));
  EXPECT_EQ(dialog.OutputPort(1)->currentData().toInt(), -1);
  dialog.InputPort(0)->setCurrentIndex(dialog.InputPort(0)->findData(1));
  EXPECT_EQ(dialog.InputPort(1)->currentData().toInt(), -1);
  EXPECT_EQ(dialog.InputPort(0)->currentData().toInt(), 1);
  // "Unused" frees nothing.
  dialog.InputPort(1)->setCurrentIndex(dialog.InputPort(1)->findData(-1));
  // Unlike a real port, -1 may stand in both rows of a column, so choosing it must not disturb the
  // other channel.
  EXPECT_EQ(dialog.InputPort(0)->currentData().toInt(), 1);
  dialog.reject();
}

// The monitor column takes the device's output ports, a port serves one
// monitor channel, and OK hands them to input monitoring.
TEST_F(RecordDialogDevice, TheMonitorPortsOfTheRecordingPageReachTheSettings)
{
  Open(2, 44100);
  TAudioSettingsDialog dialog(nullptr, CurrentAudioStreamingConfig());
  dialog.DeviceCombo()->setCurrentIndex(dialog.DeviceCombo()->findData(QByteArray("sim:out")));
  ASSERT_EQ(dialog.MonitorPort(0)->currentData().toInt(), 0) << "monitoring sounds where playback does";
  ASSERT_EQ(dialog.MonitorPort(1)->currentData().toInt(), 1);
  EXPECT_EQ(dialog.MonitorPort(0)->itemText(0), "Unused");
  dialog.MonitorPort(1)->setCurrentIndex(dialog.MonitorPort(1)->findData(0));
  EXPECT_EQ(dialog.MonitorPort(0)->currentData().toInt(), -1) << "the port moved to the second channel";
  dialog.accept();
  const TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  ASSERT_EQ(config.m_monitorPorts.size(), 1u);
  // The unused channel comes first here and must stay in the list, since the position in the list
  // is what names the channel. Without the -1, port 0 would belong to the left channel again.
  EXPECT_EQ(config.m_monitorPorts[0], TPortList({-1, 0}));
  TAudioStreamingConfig nextStart;
  ASSERT_TRUE(nextStart.LoadLastUsed());
  EXPECT_EQ(nextStart.m_monitorPorts[0], TPortList({-1, 0}));
  // Shown again as stored.
  TAudioSettingsDialog again(nullptr, CurrentAudioStreamingConfig());
  EXPECT_EQ(again.MonitorPort(0)->currentData().toInt(), -1);
  EXPECT_EQ(again.MonitorPort(1)->currentData().toInt(), 0);
  again.reject();
}

// The form shows one stereo speaker configuration: rows of further channels,
// the speaker configuration's choice and the options this program does not
// offer exist but stay hidden.
TEST_F(RecordDialogDevice, TheAudioConnectionsShowTwoChannelsAndHideWhatOneConfigurationCannotUse)
{
  Open(2, 44100);
  TAudioSettingsDialog dialog(nullptr, CurrentAudioStreamingConfig());
  dialog.show();
  for (const char* name :
       {"m_quiloOut", "m_quiloOutLabel", "m_quiloIn", "m_quiloInLabel", "m_quiloMonitor", "m_labelOut"})
    for (int c = 1; c <= TAudioSettingsDialog::kChannels; ++c) {
      QWidget* w = dialog.findChild<QWidget*>(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(c));
      ASSERT_TRUE(w) << name << c;
      // Uses isHidden and not isVisible because a widget on a page that is not in front is
      // invisible as well. isHidden is true only for a widget that was hidden itself.
      EXPECT_EQ(w->isHidden(), c > 2) << name << c;
    }
  EXPECT_EQ(dialog.findChild<QLabel*>("m_labelOut1")->text(), "Left");
  EXPECT_EQ(dialog.findChild<QLabel*>("m_labelOut2")->text(), "Right");
  for (const char* name : {"m_outputSetupName", "m_outputSetup", "m_outputSetup2", "m_onDemandInitControl",
                           "m_resetDriverWithSampleRate"}) {
    QWidget* w = dialog.findChild<QWidget*>(QLatin1String(name));
    ASSERT_TRUE(w) << name;
    EXPECT_TRUE(w->isHidden()) << name;
  }
  // Switching the driver reset is confirmed first; Cancel takes the click
  // back, either way, and OK keeps it.
  auto* reset = dialog.findChild<QCheckBox*>("m_resetDriverWithSampleRate");
  for (const bool from : {true, false})
    for (const TMessageButton answer : {kMessageCancel, kMessageOk}) {
      // Sets the starting state before the script exists. setChecked emits no clicked signal, so
      // the question belongs to the click below alone.
      reset->setChecked(from);
      TScopedScriptedMessages script;
      script->Expect(EMessageKind::kOkCancel, "Please confirm that you want to change this setting.", answer);
      reset->click();
      EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('\n').toStdString();
      EXPECT_EQ(script->PendingSteps(), 0);
      // From checked, OK gives unchecked and Cancel gives checked; from unchecked it is the other
      // way round.
      EXPECT_EQ(reset->isChecked(), answer == kMessageOk ? !from : from) << from << answer;
    }
  dialog.reject();
}

// A device chosen in the dialog opens at once; Cancel afterwards keeps it in
// the settings, as the device already streams, but OK alone keeps it for the
// next start.
TEST_F(RecordDialogDevice, ADeviceChosenInTheAudioConnectionsIsAppliedAtOnce)
{
  Open(2, 44100);
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  // Stores the current device as the reference for the next start, so that the check after Cancel
  // compares with a known value.
  ASSERT_TRUE(config.SaveAsLastUsed());
  const QByteArray lastUsedDevice = config.m_outputDeviceId;
  {
    TAudioSettingsDialog dialog(nullptr, &config);
    QComboBox* devices = dialog.DeviceCombo();
    ASSERT_GE(devices->count(), 2);
    // Picks any row but the current one, because setting the current row again would emit no
    // change and nothing would be applied.
    const int index = devices->currentIndex() == 0 ? 1 : 0;
    const QByteArray other = devices->itemData(index).toByteArray();
    ASSERT_NE(config.m_outputDeviceId, other);
    devices->setCurrentIndex(index);
    EXPECT_NE(config.m_outputDeviceId, other) << "queued behind the pages' filling";
    // The change of device is queued, so it takes effect only when events are processed. The check
    // before this line proves the delay and those after it the result.
    QCoreApplication::processEvents();
    EXPECT_EQ(config.m_outputDeviceId, other);
    EXPECT_EQ(config.m_inputDeviceId, other);
    EXPECT_EQ(config.m_externalDeviceId, other) << "the external device is the same device";
    EXPECT_TRUE(HasReadyAudioDevice());
    dialog.reject();
  }
  TAudioStreamingConfig nextStart;
  ASSERT_TRUE(nextStart.LoadLastUsed());
  EXPECT_EQ(nextStart.m_outputDeviceId, lastUsedDevice) << "Cancel keeps nothing for the next start";
  TAudioSettingsDialog dialog(nullptr, &config);
  QComboBox* devices = dialog.DeviceCombo();
  // Worked out anew because the first dialog left its device in the settings, so the current row
  // has changed since.
  const int index = devices->currentIndex() == 0 ? 1 : 0;
  const QByteArray other = devices->itemData(index).toByteArray();
  devices->setCurrentIndex(index);
  QCoreApplication::processEvents();
  ASSERT_EQ(config.m_outputDeviceId, other);
  // The device is already open at this point and the configuration does not differ from the
  // dialog. OK must still store it.
  dialog.accept();
  ASSERT_TRUE(nextStart.LoadLastUsed());
  EXPECT_EQ(nextStart.m_outputDeviceId, other) << "already applied, still kept by OK";
}

// Devices that came or went make the shown dialog list them again from
// scratch; a hidden dialog does not look.
TEST_F(RecordDialogDevice, TheShownAudioConnectionsListTheDevicesAgainWhenTheyChange)
{
  Open(2, 44100);
  TAudioSettingsDialog dialog(nullptr, CurrentAudioStreamingConfig());
  dialog.show();
  EXPECT_TRUE(dialog.IsRefreshTimerRunning());
  const int devices = dialog.DeviceCombo()->count();
  ASSERT_GT(devices, 0);
  SetAudioDeviceListStale();
  // A limit of five seconds, so that a refresh that never comes fails the test and does not hang
  // it. Events must be processed meanwhile, or the dialog's timer could not fire.
  QDeadlineTimer deadline(5000);
  while (IsAudioDeviceListStale() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(IsAudioDeviceListStale()) << "the tick listed the devices again";
  // The same count shows that the box was emptied before it was filled; appending would have
  // doubled the rows.
  EXPECT_EQ(dialog.DeviceCombo()->count(), devices);
  EXPECT_TRUE(dialog.IsRefreshTimerRunning());
  EXPECT_TRUE(HasReadyAudioDevice()) << "the released device opened again";
  dialog.hide();
  EXPECT_FALSE(dialog.IsRefreshTimerRunning());
  dialog.show();
  EXPECT_TRUE(dialog.IsRefreshTimerRunning());
  dialog.reject();
}

// While something records or monitors the connections stay as they are,
// with the reason shown.
TEST_F(RecordDialogDevice, TheAudioConnectionsAreRefusedWhileRecordingOrMonitoring)
{
  Open(2, 44100);
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kAutoCloseInfo,
                 "Playback, recording and monitoring must be inactive to change these parameters.");
  // Sets the flag directly, without a recording. It is shared by the whole program, so it must be
  // cleared again before the test ends.
  RecordingActive().store(true);
  EXPECT_FALSE(MayEditAudioConnections());
  RecordingActive().store(false);
  EXPECT_EQ(script->PendingSteps(), 0);
  // The script holds no further message, so this also shows that nothing is reported when editing
  // is allowed.
  EXPECT_TRUE(MayEditAudioConnections());
  EXPECT_TRUE(script->Unexpected().isEmpty());
}

} // namespace

namespace {

TEST_F(RecordDialogDevice, AShortRecordingThroughAlsaHasTheRightFormat)
{
  ASSERT_TRUE(EnsureAudioDevice());
  TVector<TQuiloDevice> devices;
  QByteArray defaultId;
  GetAudioDeviceList(&devices, &defaultId);
  // Points into the list above, so the list must stay alive and unchanged for as long as the
  // device is used.
  const TQuiloDevice* capture = nullptr;
  for (const TQuiloDevice& device : devices)
    if (!device.id.startsWith("sim:") && !device.inputPortNames.isEmpty()) {
      capture = &device;
      break;
    }
  if (!capture)
    GTEST_SKIP() << "this machine has no ALSA capture device: the recording from ALSA cannot be tried";
  // The second port is -1 when the device has a single input, which keeps the list at two entries.
  // The settings are filled before the device and the dialog are opened, since both follow them.
  Config().m_inputPorts = {0, capture->inputPortNames.size() > 1 ? 1 : -1};
  Config().m_inputDeviceId = capture->id;
  UseDevice(capture->id);
  m_dialog = std::make_unique<TRecordDialog>(nullptr);
  const int channels = capture->inputPortNames.size() > 1 ? 2 : 1;
  m_dialog->Preset().channelMask = channels == 2 ? 3 : 1;
  NamedTake(0x8105, channels, 44100, QStringLiteral("alsa"));
  ASSERT_TRUE(m_dialog->StartRecording(false)) << capture->id.toStdString();
  RecordFrames(22050);
  m_dialog->StopRecording();
  QString errors;
  const std::vector<float> samples = SoxSamples(m_folder.filePath("alsa.wav"), &errors);
  ASSERT_FALSE(samples.empty()) << errors.toStdString();
  // A real input carries no ramp, so only the length is checked. The vector holds single samples:
  // 22050 frames in stereo are 44100 values.
  EXPECT_GE(samples.size(), size_t(22050 * channels));
}

} // namespace

// The window's buttons answer their commands' keys; a key the user gives a
// command in the shortcut editor (its registry of every command) holds the
// next time the window shows.
TEST_F(RecordDialogDevice, TheButtonsAnswerTheirCommandsKeysAndTheUsersOwnKeys)
{
  // A second registry of the same commands, made without the window, stands for the shortcut
  // editor. Keys saved through it must reach the window's own buttons.
  std::unique_ptr<TActionRegistry> listed(CreateRecordWindowActions(nullptr, true));
  EXPECT_EQ(listed->Keys().size(), 12);
  EXPECT_EQ(listed->Title(), "Record Window");
  EXPECT_TRUE(listed->Flags() & TActionRegistry::kWithTitle);
  EXPECT_EQ(listed->Find("ActStartRecord")->text(), "Start");
  EXPECT_EQ(listed->Find("ActResetMeters")->shortcut(), QKeySequence(int(Qt::CTRL) | Qt::Key_Y));
  (void)TUserShortcuts::Reset(*listed, "ActResetMeters");

  Open(2, 44100);
  m_dialog->show();
  // Qt delivers shortcuts to the active window only, so without this the key presses would trigger
  // nothing. It is repeated after the dialog has been hidden and shown again.
  QApplication::setActiveWindow(m_dialog.get());
  QSignalSpy reset(m_dialog->m_ActResetMeters, &QAbstractButton::clicked);
  QTest::keyClick(m_dialog.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(reset.count(), 1);

  ASSERT_TRUE(TUserShortcuts::Save(*listed, "ActResetMeters",
                                   {QKeySequence(int(Qt::CTRL) | int(Qt::ALT) | Qt::Key_F7)}));
  // The user's keys are read when the window is shown, so hiding and showing it is what brings the
  // new key in.
  m_dialog->hide();
  m_dialog->show();
  QApplication::setActiveWindow(m_dialog.get());
  QTest::keyClick(m_dialog.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(reset.count(), 1) << "the default key gave way";
  QTest::keyClick(m_dialog.get(), Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(reset.count(), 2);
  // Removes the saved key, which would otherwise still replace the default in whatever reads the
  // shortcuts next.
  EXPECT_TRUE(TUserShortcuts::Reset(*listed, "ActResetMeters"));
  m_dialog->hide();
}
