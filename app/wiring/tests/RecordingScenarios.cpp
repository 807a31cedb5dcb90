// Recording in the running program: the transport bar's record button opens
// the record window, which records from the simulated loopback device what
// the program plays, and the take opens as a new audio file window.

#include "app/wiring/tests/TLoopbackDevice.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "foundation/core/TemporaryFolders.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/TAudioSettingsDialog.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"
#include "model/file/TAudioFileLog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdio>

using namespace TRunningProgram;

namespace {

QToolButton* RecordButton()
{
  auto* bar = MainWindow().findChild<TTransportBar*>();
  return bar && bar->Form() ? bar->Form()->m_recordButton : nullptr;
}

} // namespace

TEST(Recording, TheRecordButtonRecordsWhatIsPlayedAndTheTakeOpensAsADocument)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  const QString folder = NewFolder("recording");
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0, 44100));
  TWave* tone = OpenFiles({path});
  ASSERT_TRUE(tone);

  QToolButton* button = RecordButton();
  ASSERT_TRUE(button) << "the transport bar has a record button";
  button->click();
  ASSERT_TRUE(RunUntil([] { return ExistingRecordDialog() && ExistingRecordDialog()->isVisible(); }, 10))
      << "the record window opened";
  TRecordDialog& dialog = *ExistingRecordDialog();
  dialog.m_ActStartRecord->click();
  ASSERT_TRUE(RunUntil([&] { return dialog.IsRealRecording(); }, 10)) << "the recording started";

  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return tone->IsPlaying(); }, 10)) << "playback did not start";
  // Some of the take for the picture of the window while it records.
  RunFor(600);
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(dialog.grab().save(pictures + "/wiring-record-window-recording.png"));
  ASSERT_TRUE(RunUntil([&] { return !tone->IsPlaying(); }, 30)) << "playback did not end by itself";
  SettleEvents();

  dialog.m_ActStopRecord->click();
  ASSERT_TRUE(RunUntil([&] { return !dialog.IsRealRecording(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return dialog.LastTake() && ActiveWave() == dialog.LastTake(); }, 20))
      << "the take is the active document";
  TWave* take = dialog.LastTake();
  EXPECT_NE(take, tone);
  EXPECT_GE(take->GetLength(), 44100) << "the whole tone and the time around it";
  EXPECT_EQ(take->GetSampleRate(), 44100);
  EXPECT_EQ(take->GetChannelCount(), 2);
  dialog.close();
  SettleEvents();
  EXPECT_FALSE(dialog.isVisible());
  CloseAllDocuments();
}

TEST(Recording, TheRecordCommandStartsAndStopsInTheActiveRecordWindow)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  TRecordDialog* dialog = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(dialog);
  SettleEvents();
  dialog->activateWindow();
  ASSERT_TRUE(RunUntil([] { return IsRecordDialogActive(); }, 5));
  ASSERT_TRUE(Commands().TriggerAction("ActRecordButton"));
  ASSERT_TRUE(RunUntil([&] { return dialog->IsRealRecording(); }, 10)) << "the command started a recording";
  // A take of no frames is discarded when it stops: the stop waits for the
  // first audio, which a fast machine had not written yet.
  ASSERT_TRUE(RunUntil([&] { return dialog->Recorder().GetWrittenFrames() > 0; }, 10))
      << "the recording wrote audio";
  SettleEvents();
  dialog->activateWindow();
  ASSERT_TRUE(RunUntil([] { return IsRecordDialogActive(); }, 5));
  ASSERT_TRUE(Commands().TriggerAction("ActRecordButton"));
  ASSERT_TRUE(RunUntil([&] { return !dialog->IsRealRecording(); }, 10)) << "the command stopped it";
  ASSERT_TRUE(RunUntil([&] { return dialog->LastTake() != nullptr; }, 20));
  dialog->close();
  SettleEvents();
  CloseAllDocuments();
}

TEST(Recording, TheAudioConnectionsChooseTheDeviceThatTheNextRecordingUses)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  TAudioSettingsDialog dialog(&MainWindow(), CurrentAudioStreamingConfig());
  dialog.show();
  SettleEvents();
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(dialog.grab().save(pictures + "/wiring-audio-connections.png"));
  const int out = dialog.DeviceCombo()->findData(QByteArray("sim:out"));
  ASSERT_GE(out, 0) << "the simulated devices are listed";
  dialog.DeviceCombo()->setCurrentIndex(out);
  // A port serves one channel: the one that took it frees the other.
  QComboBox* left = dialog.OutputPort(0);
  QComboBox* right = dialog.OutputPort(1);
  right->setCurrentIndex(right->findData(0));
  EXPECT_EQ(left->currentData().toInt(), -1) << "the left channel lost its port to the right one";
  left->setCurrentIndex(left->findData(0));
  EXPECT_EQ(right->currentData().toInt(), -1);
  right->setCurrentIndex(right->findData(1));
  EXPECT_EQ(left->currentData().toInt(), 0);
  dialog.accept();
  EXPECT_EQ(CurrentAudioStreamingConfig()->m_inputDeviceId, "sim:out");

  // The next recording comes from there: the simulated output's inputs are
  // silent, and the take is as long as the recording ran.
  TRecordDialog* recorder = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(recorder);
  ASSERT_TRUE(recorder->StartRecording(false));
  // The take runs past the window's disk checks, which show what the
  // system tells of the destination's free space.
  RunFor(1200);
  EXPECT_TRUE(recorder->IsRealRecording());
  auto* capacity = recorder->findChild<QLabel*>("m_diskCapacity");
  ASSERT_TRUE(capacity);
  EXPECT_FALSE(capacity->text().contains("-1")) << capacity->text().toStdString();
  EXPECT_FALSE(capacity->text().isEmpty());
  recorder->StopRecording();
  ASSERT_TRUE(RunUntil([&] { return recorder->LastTake() != nullptr; }, 20));
  EXPECT_GT(recorder->LastTake()->GetLength(), 0);
  recorder->close();
  SettleEvents();
  CloseAllDocuments();
}

TEST(Recording, TheAudioConnectionsChosenFromTheRecordWindowComeBackAtTheNextStart)
{
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  TAudioStreamingConfig kept;
  const bool hadKept = kept.LoadLastUsed();
  auto restore = qScopeGuard([&] {
    if (hadKept)
      // Clean-up only: the user's settings are put back as well as they can be.
      (void)kept.SaveAsLastUsed();
  });
  TRecordDialog* recorder = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(recorder);
  auto* link = recorder->findChild<QToolButton*>("m_audioConnections");
  ASSERT_TRUE(link);
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& shown) {
    auto* dialog = qobject_cast<TAudioSettingsDialog*>(&shown);
    ASSERT_TRUE(dialog);
    const int out = dialog->DeviceCombo()->findData(QByteArray("sim:out"));
    ASSERT_GE(out, 0);
    dialog->DeviceCombo()->setCurrentIndex(out);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  };
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_EQ(runner.dialogs, 1);
  EXPECT_EQ(CurrentAudioStreamingConfig()->m_outputDeviceId, "sim:out");

  // The next start reads the settings of its kind as the settings group
  // does, with nothing changed outside the dialog.
  TAudioStreamingConfig nextStart;
  ASSERT_TRUE(nextStart.LoadLastUsed());
  EXPECT_EQ(nextStart.m_outputDeviceId, "sim:out");
  EXPECT_EQ(nextStart.m_outputDeviceName, "Simulated Output");
  recorder->close();
  SettleEvents();
}

// A take that the program was killed in the middle of. The killed program
// is this suite itself, run again as a child with only the scenario below,
// which records from the loopback device until it is killed. The file it
// leaves opens with what was recorded, the next start of the program asks
// about it, and an accepted take opens as a document.
namespace {

const char kRecordUntilKilled[] = "SONMIRA_RECORD_UNTIL_KILLED";

// What the killed child tells: the root of its settings and the file of
// its take, once the take runs.
struct TKilledTake
{
  QString root;
  QString file;
};

// Runs the child until its take has run for the time, then kills it.
bool RecordAndKill(int recordMs, TKilledTake& take, QByteArray& log)
{
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kRecordUntilKilled, "1");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=LostRecording.ChildRecordsUntilKilled"});
  if (!child.waitForStarted(10000))
    return false;
  QDeadlineTimer deadline(120000);
  while (take.file.isEmpty() && !deadline.hasExpired() && child.state() == QProcess::Running) {
    child.waitForReadyRead(200);
    log += child.readAll();
    for (const QByteArray& line : log.split('\n')) {
      if (line.startsWith("take-root "))
        take.root = QString::fromLocal8Bit(line.mid(10));
      if (line.startsWith("take-file "))
        take.file = QString::fromLocal8Bit(line.mid(10));
    }
  }
  if (take.file.isEmpty())
    return false;
  QDeadlineTimer recording(recordMs);
  while (!recording.hasExpired() && child.state() == QProcess::Running) {
    child.waitForReadyRead(50);
    log += child.readAll();
  }
  child.kill(); // SIGKILL: nothing of the program runs after it
  child.waitForFinished(10000);
  log += child.readAll();
  return child.exitStatus() == QProcess::CrashExit;
}

// The duration and format that sox reads from the file.
struct TSoxInfo
{
  double seconds = -1;
  int channels = 0;
};

TSoxInfo SoxInfo(const QString& file)
{
  TSoxInfo info;
  QProcess soxi;
  soxi.start("soxi", {"-D", file});
  if (soxi.waitForFinished(20000) && soxi.exitCode() == 0)
    info.seconds = soxi.readAllStandardOutput().trimmed().toDouble();
  soxi.start("soxi", {"-c", file});
  if (soxi.waitForFinished(20000) && soxi.exitCode() == 0)
    info.channels = soxi.readAllStandardOutput().trimmed().toInt();
  return info;
}

} // namespace

TEST(LostRecording, ChildRecordsUntilKilled)
{
  if (qEnvironmentVariableIsEmpty(kRecordUntilKilled))
    GTEST_SKIP() << "run only as the child of the killed-take scenario";
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  TRecordDialog* dialog = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(dialog);
  dialog->m_ActStartRecord->click();
  ASSERT_TRUE(RunUntil([&] { return dialog->IsRealRecording(); }, 10));
  QString file;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const QString& name : AudioFileLogNames())
          if (IsProgramTemporaryName(TFileName(name)) && QFileInfo(name).size() > 0)
            file = name;
        return !file.isEmpty();
      },
      10));
  std::printf("take-root %s\ntake-file %s\n", qPrintable(TTestEnvironment::Root()), qPrintable(file));
  std::fflush(stdout);
  RunUntil([] { return false; }, 600); // until the parent kills this process
}

TEST(LostRecording, AKilledTakeOpensWithWhatWasRecordedAndIsOfferedBackAtTheNextStart)
{
  if (!qEnvironmentVariableIsEmpty(kRecordUntilKilled))
    GTEST_SKIP() << "the child's own run";
  constexpr int recordMs = 4000;
  // Audio not yet on disk when the program died; the device's own delay
  // comes with it.
  constexpr double lostAtMost = 1.0;
  TKilledTake take;
  QByteArray log;
  ASSERT_TRUE(RecordAndKill(recordMs, take, log)) << log.constData();
  const auto removeChildRoot = qScopeGuard([&] {
    if (take.root.startsWith("/tmp/sonmira-test-"))
      QDir(take.root).removeRecursively();
  });
  ASSERT_TRUE(QFileInfo::exists(take.file)) << "the killed take's file survived";
  // Before any repair, the header that the take kept up to date opens it
  // with all but its last second or so.
  EXPECT_GE(SoxInfo(take.file).seconds, recordMs / 1000.0 - 1.5) << "the killed take opens as it is";

  // The next start of the program, in the killed one's settings, asks about it.
  QProcess next;
  next.setProcessEnvironment(EnvironmentOfRoot(take.root));
  next.setProcessChannelMode(QProcess::MergedChannels);
  next.start(TTestEnvironment::ExecutableFolder() + "/sonmira", QStringList());
  ASSERT_TRUE(next.waitForStarted(10000));
  QByteArray nextLog;
  const QByteArray offered = "Offering back " + take.file.toLocal8Bit();
  for (QDeadlineTimer deadline(90000);
       !nextLog.contains(offered) && !deadline.hasExpired() && next.state() == QProcess::Running;) {
    next.waitForReadyRead(200);
    nextLog += next.readAll();
  }
  next.kill();
  next.waitForFinished(10000);
  EXPECT_TRUE(nextLog.contains(offered)) << nextLog.constData();
  ASSERT_TRUE(QFileInfo::exists(take.file)) << "asking about the take kept it";

  // Accepted, the take gets its sizes from its length and opens as a document.
  ShowMainWindowAt({1280, 800});
  LogRecordedFile(TFileName(take.file), TSamplePattern(), false);
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kOkCancel, "A lost recorded file has been found. Do you want to recover it?",
                   kMessageOk);
  EXPECT_EQ(RecoverLostRecordedFiles(), 1);
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join("\n").toStdString();
  EXPECT_EQ(messages->PendingSteps(), 0) << "the question was asked";
  TWave* recovered = ActiveWave();
  ASSERT_TRUE(recovered) << "the take is open as a document";
  const QString name = recovered->GetFileName().qString();
  EXPECT_EQ(QFileInfo(name).fileName(), "Recovered recording.wav");
  EXPECT_FALSE(QFileInfo::exists(take.file)) << "the take no longer has a temporary's name";
  EXPECT_GE(recovered->GetLength(), qint64((recordMs / 1000.0 - lostAtMost) * recovered->GetSampleRate()));
  const TSoxInfo info = SoxInfo(name);
  EXPECT_GE(info.seconds, recordMs / 1000.0 - lostAtMost) << "sox reads the audio the take recorded";
  EXPECT_EQ(info.channels, recovered->GetChannelCount());
  CloseAllDocuments();
  QFile::remove(name);
}

// A take never saved, and the program quit with "Don't Save": the program
// is this suite itself, run again as a child with only the first scenario
// below, which records into a cache folder of the parent's, quits with
// Ctrl+Q and ends as the program ends. Nothing of the take stays.
namespace {

const char kQuitWithoutSaving[] = "SONMIRA_QUIT_WITHOUT_SAVING";

} // namespace

TEST(QuitWithoutSaving, ChildRecordsATakeAndQuitsWithoutSavingIt)
{
  const QString cache = qEnvironmentVariable(kQuitWithoutSaving);
  if (cache.isEmpty())
    GTEST_SKIP() << "run only as the child of the quit-without-saving scenario";
  SetFileCacheFolder(cache + "/");
  ShowMainWindowAt({1280, 800});
  TLoopbackDevice device;
  TRecordDialog* recorder = OpenRecordDialog(&MainWindow());
  ASSERT_TRUE(recorder);
  ASSERT_TRUE(recorder->StartRecording(false));
  // A take of some length for the parent to look for.
  RunFor(500);
  recorder->StopRecording();
  ASSERT_TRUE(RunUntil([&] { return recorder->LastTake() != nullptr; }, 20));
  recorder->close();
  SettleEvents();
  const QStringList takes = QDir(cache).entryList(QDir::Files | QDir::Hidden);
  std::printf("takes %s\n", qPrintable(takes.join(' ')));
  std::fflush(stdout);
  ASSERT_FALSE(takes.isEmpty()) << "the take lies in the cache folder";
  TScriptedModalRunner questions;
  questions.onDialog = [](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    ASSERT_TRUE(box);
    for (QAbstractButton* button : box->buttons())
      if (button->text() == "Don't Save")
        button->click();
  };
  PressKeys(QKeySequence("Ctrl+Q"));
  SettleEvents();
  EXPECT_EQ(questions.dialogs, 1) << "the take is a changed file";
  std::printf("quit-asked %d\n", questions.dialogs);
  std::fflush(stdout);
}

TEST(QuitWithoutSaving, ATakeNeverSavedIsRemovedWhenTheProgramQuitsWithDontSave)
{
  if (!qEnvironmentVariableIsEmpty(kQuitWithoutSaving))
    GTEST_SKIP() << "the child's own run";
  const QString cache = NewFolder("quit-without-saving-cache");
  const QByteArray log = RunScenarioAsChild("QuitWithoutSaving.ChildRecordsATakeAndQuitsWithoutSavingIt",
                                            kQuitWithoutSaving, cache);
  ASSERT_TRUE(log.contains("quit-asked 1")) << log.constData();
  ASSERT_TRUE(log.contains("takes .sonmira-")) << log.constData();
  EXPECT_EQ(QDir(cache).entryList(QDir::Files | QDir::Hidden), QStringList()) << log.constData();
}
