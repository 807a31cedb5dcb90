/*
 * Takes the application object through construction, start-up settings, pending files, regular
 * ticks, event delivery and shutdown, and checks what it asks of the subsystems around it. Small
 * service objects stand in for those subsystems: they are installed through scoped objects, and
 * those that record write their calls into lists or counters the test compares. Message boxes are
 * answered by a script that also reports unexpected ones. Work posted from another thread runs
 * only when the main thread serves its event loop, so such tests join the thread, pump with
 * WaitFor and then check. Captured log lines and the one-time procedures outlive a single test, so
 * they are cleared or their first answers kept.
 */
#include "app/shell/BaseProcedures.h"
#include "app/shell/SelfTests.h"
#include "app/shell/ShellServices.h"
#include "app/shell/tests/AppTestSupport.h"
#include "foundation/base/OneTimeProcedure.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppSignals.h"
#include "framework/runtime/TEnterKeyGuard.h"
#include "framework/runtime/THiddenKeys.h"
#include "framework/runtime/TSequencerDocument.h"
#include "framework/runtime/TStreamingNotices.h"
#include "framework/shell/AppEventTypes.h"
#include "framework/shell/AppHooks.h"
#include "framework/shell/SettingSync.h"
#include "framework/shell/TCommonTexts.h"
#include "gui/appkit/ImageLookup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QThread>
#include <QtTest/QTest>

#include <stdexcept>
#include <thread>

namespace {

// Records what the shell asks of playback and audio files, provided for
// its lifetime.
struct TRecordedPlayback : IShellPlaybackServices
{
  void StopPlayback() override { calls << "stop"; }
  void StopRecordDialogActivity() override { calls << "record"; }
  // A query, answered without an entry in calls, so the expected lists hold nothing but actions.
  bool IsPlaybackRunning() const override { return true; }
  void RestartPlayback() override { calls << "restart"; }
  void EnsureAudioDevice() override { calls << "device"; }
  void StopPluginProcessingAtExit() override { calls << "StopPluginProcessingAtExit"; }
  void EndPlaybackCommandThread() override { calls << "EndPlaybackCommandThread"; }
  QStringList calls;
  // Declared after calls: members are built in order and destroyed in reverse, so the list exists
  // for as long as the service is provided.
  TScopedService<TProvidedService<IShellPlaybackServices>> provided{g_shellPlaybackServices, this};
};

// Draws a plain black square of the wanted size and keeps the last request as one text, for
// example "@fade_in_linear 32". An empty text after a reset therefore means that nothing was drawn
// since.
struct TFadeIcons : IShellEditorServices
{
  QPixmap DrawFadeShapeIcon(const QString& name, int size) override
  {
    asked = name + ' ' + QString::number(size);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::black);
    return pixmap;
  }
  QString asked;
  TScopedService<TProvidedService<IShellEditorServices>> provided{g_shellEditorServices, this};
};

// Filled by CaptureMessage and shared by the whole process, so a test clears it before it installs
// the handler.
QStringList s_messages;

// A message handler is a plain function without captures, which is why the lines go to a static
// list. The category comes first: "PreDtorDeinit 8" in the category Log.Quitting is stored as
// "Log.Quitting: PreDtorDeinit 8".
void CaptureMessage(QtMsgType, const QMessageLogContext& context, const QString& text)
{
  s_messages << QString::fromLatin1(context.category) + ": " + text;
}

// QtTest runs the private slots as test functions. They are found through the meta-object, so the
// class needs Q_OBJECT and the moc include further down.
class TPassingSelfTest : public QObject
{
  Q_OBJECT
private slots:
  void passes() { QVERIFY(true); }
};

// QVERIFY2 records the failure and returns from the slot, so a run of this object counts as one
// failed test object.
class TFailingSelfTest : public QObject
{
  Q_OBJECT
private slots:
  void fails() { QVERIFY2(false, "deliberate failure"); }
};

} // namespace

TEST_F(TAppFixture, IdentityAndStatesAfterConstruction)
{
  EXPECT_EQ(TSonmiraApplication::Instance(), &App());
  EXPECT_EQ(TAppIdentity::Current().displayName, "Sonmira Quenby");
  EXPECT_EQ(App().Identity().hostVersion.narrow, "9.0.35 (642)");
  EXPECT_EQ(App().Identity().hostCode.wide, "1002");
  EXPECT_EQ(App().Identity().splashImage, ":/splashs/SplashQuenby.png");
  EXPECT_EQ(TSonmiraApplication::Phase(), EAppPhase::kRunning);
  EXPECT_FALSE(TSonmiraApplication::IsQuitting());
  EXPECT_EQ(TEnterKeyGuard::Count(), 0u);
  EXPECT_TRUE(App().IsSoundSuppressed()); // no user interface in this run
  // The text is a template with $APP_NAME$ in it; the display name must have taken its place by
  // now.
  EXPECT_TRUE(CommonTexts().malformedWave.contains("Sonmira Quenby will not open"));
  EXPECT_FALSE(CommonTexts().malformedWave.contains("$APP_NAME$"));
  EXPECT_EQ(CommonTexts().bits32Float, "32 bit Float");
}

TEST_F(TAppFixture, TheLayersBelowReachItThroughTheRunStateAndTheNotices)
{
  EXPECT_EQ(TSonmiraIdentity::Running(), &App().Identity());
  QWidget window;
  App().SetMainWindow(&window);
  EXPECT_EQ(TAppRunState::MainWindowNativeId(), 0u) << "no native window made for the asking thread";
  // winId() creates the native window as a side effect, whereas internalWinId() below just reads
  // the id. The order matters: the zero above can be seen only before this call.
  window.winId();
  EXPECT_NE(TAppRunState::MainWindowNativeId(), 0u);
  EXPECT_EQ(TAppRunState::MainWindowNativeId(), quintptr(window.internalWinId()));
  // The window lives on this stack frame, so the application must let go of the pointer before the
  // test returns.
  App().SetMainWindow(nullptr);

  // A device thread stops all streaming and asks for the warning twice: the
  // stop runs on the main thread, and the warning shows once.
  TRecordedPlayback playback;
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kExclam, CommonTexts().audioConnectionWarning);
  std::thread device([] {
    emit TAppNotices::Instance().SignalStopAnyIoStreaming();
    emit TAppNotices::Instance().SignalAudioConnectionConfigWarning();
    emit TAppNotices::Instance().SignalAudioConnectionConfigWarning();
  });
  device.join();
  EXPECT_TRUE(playback.calls.isEmpty()) << "queued to the main thread";
  // One stop request makes two calls, "stop" and "record", so two entries together with no open
  // script step mean that both the stop and the first warning have been handled.
  EXPECT_TRUE(WaitFor([&] { return playback.calls.size() == 2 && script->PendingSteps() == 0; }));
  // One more pass over the queue gives a second warning the chance to appear; it would then be
  // listed as unexpected below.
  QCoreApplication::processEvents();
  EXPECT_EQ(playback.calls, (QStringList{"stop", "record"}));
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('\n').toStdString();
}

// Uses no fixture, because the store has to be written before the application object is
// constructed.
TEST(TSonmiraApplicationHiddenKeys, AreReadFromTheStartupStore)
{
  // No application object has set an identity yet, and the settings below are asked for their file
  // name first.
  TAppIdentity::SetCurrent(MakeSonmiraIdentity());
  {
    // QSettings writes its values out at the latest when it is destroyed, so the block ends before
    // the application reads the store.
    QSettings store(TAppSettings::StartupStoreFileName(), QSettings::IniFormat);
    store.setValue("NoExchange", true);
    store.setValue("SampleRateAction", 2);
    store.setValue("QuiloInitLatency", 350);
  }
  // QCoreApplication keeps a reference to argc and the argv pointer, so both must outlive the
  // object; static storage sees to that.
  static int argc = 1;
  static char name[] = "framework_shell_tests";
  static char* argv[] = {name, nullptr};
  {
    TSonmiraApplication app(argc, argv, MakeSonmiraIdentity(), false);
    EXPECT_TRUE(app.NoExchange());
    EXPECT_EQ(app.SampleRateAction(), 2);
    // The constructor has read the two keys above but not this one: the latency stays at its
    // default of 200 until Initialize() takes the stored 350.
    EXPECT_EQ(app.QuiloInitLatency(), 200); // read at initialisation
    app.Initialize();
    EXPECT_EQ(app.QuiloInitLatency(), 350);
    ASSERT_NE(app.VariablesAction("ActEditTextSnippets"), nullptr);
    EXPECT_EQ(app.VariablesAction("ActEditTextSnippets")->text(), "Edit...");
    ASSERT_NE(app.VariablesAction("ActSeparator"), nullptr);
    EXPECT_TRUE(app.VariablesAction("ActSeparator")->isSeparator());
  }
  // The devices find the defaults once the application object is gone.
  EXPECT_FALSE(THiddenKeys::Current().noExchange);
  EXPECT_EQ(THiddenKeys::Current().quiloInitLatency, 200);
  // The store is a file and would hand these values to later tests that construct an application.
  QSettings(TAppSettings::StartupStoreFileName(), QSettings::IniFormat).clear();
}

TEST_F(TAppFixture, PendingCommandLineWarnsOnceForMissingFilesAndOpensEachOnce)
{
  const QString folder = TTestEnvironment::NewFolder("pending");
  const QString existing = folder + "/take.wav";
  // Opening for writing creates an empty file, which is enough for the check that it exists.
  QFile(existing).open(QIODevice::WriteOnly);
  QStringList opened;
  // The nested call shows that the list is emptied before the files are opened. If it were emptied
  // afterwards, the same files would be processed again from within the open.
  Factory().onOpen = [&](const QString& file) {
    opened << file;
    App()._ProcessPendingCommandLine(); // re-entrant: the list is already empty
  };
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kExclam, "missing.wav");
  // Three entries give one warning and one open: the first file does not exist, and the last two
  // name the same file.
  App().AppendPendingCommandLine({folder + "/missing.wav", existing, existing});
  App()._ProcessPendingCommandLine();
  EXPECT_EQ(opened, QStringList{existing}); // the second mention finds the open document
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('|').toStdString();
  EXPECT_EQ(script->PendingSteps(), 0);
  EXPECT_TRUE(App().PendingCommandLine().isEmpty());
}

TEST_F(TAppFixture, SequencerDocumentComparison)
{
  Factory();
  const QString file = TTestEnvironment::NewFolder("sequencer") + "/song.wav";
  QFile(file).open(QIODevice::WriteOnly);
  EXPECT_FALSE(TSequencerDocument::Is(QByteArray(16, '\0'))); // nothing stored
  int changes = 0;
  const QMetaObject::Connection counted = QObject::connect(
      &TAppSignals::Instance(), &TAppSignals::SignalChangeAboutSequencerAudioFileEvent, [&] { ++changes; });
  // Called directly rather than through a queued signal, so the change has been counted when the
  // call returns.
  App()._OpenFromSequencer(file);
  EXPECT_EQ(changes, 1);
  const TDocument* document = TDocManager::Instance().FindDocument(TFileName(file));
  ASSERT_NE(document, nullptr);
  const QByteArray id = document->GetIdBytes();
  EXPECT_TRUE(TSequencerDocument::Is(id));
  // Flips the lowest bit of the first, a middle and the last byte of the id. A comparison that
  // stopped early or skipped an end would still report a match for one of them.
  for (int i : {0, 7, 15}) {
    QByteArray other = id;
    other[i] = char(other[i] ^ 1);
    EXPECT_FALSE(TSequencerDocument::Is(other)) << i;
  }
  // A matching beginning is not enough: 15 of the 16 bytes must not pass as the id.
  EXPECT_FALSE(TSequencerDocument::Is(id.left(15)));
  App()._CancelFromSequencer();
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(TSequencerDocument::Is(id));
  // The lambda refers to a local counter and the connection has no context object to end it, so it
  // is cut by hand before the counter goes out of scope.
  QObject::disconnect(counted);

  App()._DeleteDoc(id);
  EXPECT_EQ(TDocManager::Instance().FindDocument(id), nullptr);
  App()._DeleteDoc(id); // gone already: nothing
}

TEST_F(TAppFixture, StreamingNoticesAreActedOnOnceWithStopAllFirst)
{
  TRecordedPlayback playback;
  QStringList& calls = playback.calls;
  TStreamingNotices& notices = TStreamingNotices::Instance();

  // One row sets the three flags and lists the calls a single ProcessStreamingNotices() must make.
  // In the first row playAgain is set too, yet "restart" must not appear, neither in that call nor
  // in the one after it.
  struct TCase
  {
    bool stopAll, playAgain, deviceReset;
    QStringList expected;
  };
  const TCase cases[] = {
      {true, true, false, {"stop", "record"}}, // stop-all wins and clears the restart notice
      {false, true, false, {"restart"}},
      {false, false, true, {"stop", "record", "device"}},
      {false, false, false, {}},
  };
  for (const TCase& c : cases) {
    calls.clear();
    notices.stopAll = c.stopAll;
    notices.playAgain = c.playAgain;
    notices.deviceReset = c.deviceReset;
    App().ProcessStreamingNotices();
    EXPECT_EQ(calls, c.expected);
    // Cleared so that the second call is judged alone: a flag left standing would repeat its calls
    // here.
    calls.clear();
    App().ProcessStreamingNotices(); // each notice is acted on once
    EXPECT_TRUE(calls.isEmpty());
  }

  // The configuration signal goes out once per tick that finds the flag,
  // never during a layout restore; the tick goes on while it waits.
  int emitted = 0;
  QObject::connect(&TAppNotices::Instance(), &TAppNotices::SignalAudioStreamingConfig, &App(),
                   [&] { ++emitted; });
  // With the restore flag on, the tick returns true, meaning work is left, and emits nothing. Once
  // it is off, the next tick emits and returns false, and the third finds no flag, so the count
  // ends at 1.
  notices.configSignal = true;
  App().SetStartupOrRestoringGeneralWindowLayout(true);
  EXPECT_TRUE(App().DoRegularTasks());
  EXPECT_EQ(emitted, 0);
  App().SetStartupOrRestoringGeneralWindowLayout(false);
  EXPECT_FALSE(App().DoRegularTasks());
  EXPECT_FALSE(App().DoRegularTasks());
  EXPECT_EQ(emitted, 1);
}

TEST_F(TAppFixture, TheRegularTickRunsOnlyWhileWorkIsPending)
{
  TStreamingNotices& notices = TStreamingNotices::Instance();
  int emitted = 0;
  QObject::connect(&TAppNotices::Instance(), &TAppNotices::SignalAudioStreamingConfig, &App(),
                   [&] { ++emitted; });
  // A wake before StartRegularTasks() must not start the tick by itself.
  TSonmiraApplication::WakeRegularTasks();
  EXPECT_FALSE(App().AreRegularTasksRunning()) << "not before the start";
  App().StartRegularTasks();
  EXPECT_TRUE(App().AreRegularTasksRunning()) << "the first tick looks for work";
  // With nothing to do the tick stops by itself, which is the sleeping state the device thread has
  // to wake it from below.
  EXPECT_TRUE(WaitFor([this] { return !App().AreRegularTasksRunning(); }, 2000));
  // A notice of the device thread wakes the tick, which acts on it and sleeps again.
  std::thread device([&] {
    // The flag is set before the wake. The other way round, the tick could look, find nothing and
    // go back to sleep before the flag is there.
    notices.configSignal = true;
    TAppNotices::WakeRegularTasks(); // as the device engine does
  });
  device.join();
  EXPECT_TRUE(WaitFor([&] { return emitted == 1; }, 2000));
  EXPECT_TRUE(WaitFor([this] { return !App().AreRegularTasksRunning(); }, 2000));
}

TEST_F(TAppFixture, GeneratedPixmapsOnlyForFadeNames)
{
  // Without an editor service the answer is a null pixmap, not a failure, so callers can ask at
  // any time.
  EXPECT_TRUE(App().GeneratedPixmap("@fade_in_linear", 32).isNull()); // nothing installed yet
  TFadeIcons icons;
  EXPECT_EQ(App().GeneratedPixmap("@fade_in_linear", 32).width(), 32);
  EXPECT_EQ(icons.asked, "@fade_in_linear 32");
  EXPECT_TRUE(App().GeneratedPixmap("@other", 16).isNull());
  EXPECT_TRUE(App().GeneratedPixmap("@Fade_in", 16).isNull()); // case-sensitive
}

TEST_F(TAppFixture, ShutdownRunsItsStepsInOrderAndSetsThePhases)
{
  // Every named step of every subsystem, recorded with the phase it runs in.
  static QStringList order;
  // Static, like the list above, so that the lambda below can use both without capturing them.
  static int lastNumberAtCdStep;
  order.clear();
  lastNumberAtCdStep = 0;
  const auto record = [](const char* step) {
    order << step;
    if (QString(step) == "ExitCdKit") {
      // Later matches overwrite earlier ones, so the newest number logged before the CD step
      // remains. From "Log.Quitting: PreDtorDeinit 8" the last word gives 8.
      for (const QString& line : s_messages) {
        if (line.startsWith("Log.Quitting: PreDtorDeinit "))
          lastNumberAtCdStep = line.section(' ', -1).toInt();
      }
    }
    // Checked inside every recorded step: shutdown has begun, but the late phase must not be
    // reached until the steps are through.
    EXPECT_TRUE(TSonmiraApplication::IsShuttingDown());
    EXPECT_FALSE(TSonmiraApplication::IsLateShutdown());
  };
  // This and the following structs each carry a std::function named record, so one lambda can log
  // the steps of six services into a single list. It must be assigned before shutdown starts, as
  // calling an empty std::function throws.
  struct TRemote : IShellRemoteServices
  {
    std::function<void(const char*)> record;
    void TerminateZeltranoService() override { record("TerminateZeltranoService"); }
    void EndRemoteControlSupport() override { record("EndRemoteControlSupport"); }
    void EndMidi() override { record("EndMidi"); }
  } remote;
  struct TTools : IShellToolServices
  {
    std::function<void(const char*)> record;
    void LogoutUploadHelper() override { record("LogoutUploadHelper"); }
    void ExitCdKit() override { record("ExitCdKit"); }
  } tools;
  struct TPlayback : IShellPlaybackServices
  {
    std::function<void(const char*)> record;
    void StopPluginProcessingAtExit() override { record("StopPluginProcessingAtExit"); }
    void EndPlaybackCommandThread() override { record("EndPlaybackCommandThread"); }
  } playback;
  struct TFiles : IShellAudioFileServices
  {
    std::function<void(const char*)> record;
    void DeletePendingAudioFiles() override { record("DeletePendingAudioFiles"); }
  } files;
  struct TFormats : IShellFormatServices
  {
    std::function<void(const char*)> record;
    void UnloadCodecLibraries() override { record("UnloadCodecLibraries"); }
    void EndFioPlugins() override { record("EndFioPlugins"); }
  } formats;
  struct TFileBrowser : IShellFileBrowserServices
  {
    std::function<void(const char*)> record;
    void DestroyFileBrowser() override { record("DestroyFileBrowser"); }
    bool SaveFileInfoCaches(bool force) override
    {
      // An unforced save is logged under another name, so it would break the comparison of the
      // order.
      record(force ? "SaveFileInfoCaches" : "unforced save");
      return false;
    }
  } fileBrowser;
  remote.record = tools.record = playback.record = files.record = formats.record = fileBrowser.record =
      record;
  // The scoped objects are declared after the services they install and are thus destroyed first,
  // so no installed pointer outlives its service.
  TScopedHook remoteInstalled(g_shellRemoteServices, &remote);
  TScopedService toolsProvided(g_shellToolServices, &tools);
  TScopedService playbackProvided(g_shellPlaybackServices, &playback);
  TScopedService filesProvided(g_shellAudioFileServices, &files);
  TScopedService formatsProvided(g_shellFormatServices, &formats);
  TScopedService fileBrowserProvided(g_shellFileBrowserServices, &fileBrowser);
  // Allocated with new because PreDtorDeinit() deletes the main window. The QPointer turns null
  // when that happens, which is what the test checks afterwards.
  auto* window = new QWidget;
  QPointer<QWidget> guard(window);
  App().SetMainWindow(window);
  App().StartTimerAndQuitHandling();

  s_messages.clear();
  // Installed just around the shutdown calls, and the previous handler is put back before the
  // results are compared.
  const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
  App().PreDtorDeinit();
  // A second run would append its steps to the order again and log "PreDtorDeinit 15" twice; the
  // checks below allow for neither.
  App().PreDtorDeinit(); // runs once
  qInstallMessageHandler(previous);

  EXPECT_EQ(order,
            QStringList({"TerminateZeltranoService", "EndRemoteControlSupport", "EndMidi",
                         "LogoutUploadHelper", "StopPluginProcessingAtExit", "EndPlaybackCommandThread",
                         "DeletePendingAudioFiles", "ExitCdKit", "UnloadCodecLibraries", "EndFioPlugins",
                         "DestroyFileBrowser", "SaveFileInfoCaches"}));
  EXPECT_TRUE(TSonmiraApplication::IsLateShutdown());
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(lastNumberAtCdStep, 8); // the CD step follows the line "PreDtorDeinit 8"
  EXPECT_EQ(s_messages.count("Log.Quitting: PreDtorDeinit 15"), 1);
  EXPECT_TRUE(s_messages.contains("Log.Quitting: > ExitCdKit"));
}

// The scripted answer to the first box silences the message, so two calls show one box. The
// options are reset before and after, because a remembered choice would otherwise carry over from
// or into another test.
TEST_F(TAppFixture, CdDriveMessageCanBeSilenced)
{
  ResetMessageBoxOptions();
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kInfo, "Sonmira Quenby cannot detect", kMessageOk, true);
  App()._NoReadCdrDevice();
  App()._NoReadCdrDevice();
  EXPECT_EQ(script->Shown().size(), 1);
  EXPECT_TRUE(script->Shown()[0].contains("3) Open the window again, this time <b>without</b> a disc"));
  ResetMessageBoxOptions();
}

TEST_F(TAppFixture, SelfTestRunnerCountsFailedTestObjects)
{
  RegisterSelfTest("AppTestsPassing", false, [] { return std::make_unique<TPassingSelfTest>(); });
  RegisterSelfTest("AppTestsFailing", false, [] { return std::make_unique<TFailingSelfTest>(); });
  RegisterSelfTest("AppTestsWidgets", true, [] { return std::make_unique<TFailingSelfTest>(); });
  EXPECT_TRUE(RegisteredSelfTests(false).contains("AppTestsFailing"));
  EXPECT_FALSE(RegisteredSelfTests(false).contains("AppTestsWidgets"));
  // The result is the number of failed test objects. Without the widget tests one fails; with them
  // the widget object joins the other failing one, which makes two. Both numbers rely on no other
  // registered self-test failing.
  EXPECT_EQ(RunSelfTests(false, {"-silent"}), 1);
  EXPECT_EQ(RunSelfTests(true, {"-silent"}), 2);
}

#include "SonmiraApplicationTest.moc"

TEST_F(TAppFixture, ImageLookupSendsGeneratedNamesToTheApplication)
{
  TFadeIcons icons;
  // The text holds a name and a size: "@fade_out_log 24" asks the application for a pixmap 24
  // wide.
  EXPECT_EQ(Pixmap("@fade_out_log 24").width(), 24);
  EXPECT_TRUE(Pixmap("@other 24").isNull());
  // Drawn once for its name and size, and a copy drawn on leaves it.
  const QPixmap first = Pixmap("@fade_in_sinus 20");
  EXPECT_EQ(icons.asked, "@fade_in_sinus 20");
  icons.asked.clear();
  QPixmap copy = Pixmap("@fade_in_sinus 20");
  // Equal cache keys mean that both pixmaps share the same data, so the second lookup was answered
  // without drawing.
  EXPECT_EQ(copy.cacheKey(), first.cacheKey());
  EXPECT_TRUE(icons.asked.isEmpty()) << "drawn again";
  // QPixmap is implicitly shared: filling the copy detaches it first, so the stored black image
  // stays as it was.
  copy.fill(Qt::white);
  EXPECT_EQ(Pixmap("@fade_in_sinus 20").toImage(), first.toImage());
  EXPECT_EQ(Pixmap("@fade_in_sinus 22").width(), 22);
  EXPECT_EQ(icons.asked, "@fade_in_sinus 22") << "another size is drawn of its own";
}

TEST_F(TAppFixture, SettingFolderListHasItsSevenRows)
{
  QStringList functions, paths, comments;
  GetSettingFolderList(functions, paths, comments);
  EXPECT_EQ(functions,
            QStringList({"Active settings", "User specific settings", "System wide settings",
                         "Startup switches", "QBX3 user presets", "Assistant cache", "Factory Presets"}));
  // The three lists are parallel, one entry per row. Their sizes are asserted before indexing, as
  // row 6 would otherwise be read past the end of a short list.
  ASSERT_EQ(paths.size(), 7);
  ASSERT_EQ(comments.size(), 7);
  EXPECT_EQ(paths[3], TAppSettings::StartupStoreFileName());
  EXPECT_EQ(comments[3], "Settings that needs to be known as soon as the program starts.");
  EXPECT_EQ(paths[6], TAppSettings::GetRootPath(TAppSettings::kFactory) + "Presets/");
}

TEST_F(TAppFixture, KeyEventsReportTheirModifiersAndCustomEventsReachTheirHandlers)
{
  struct TModifiers : IShellRemoteServices
  {
    void UpdateEffectiveModifiers(Qt::KeyboardModifiers modifiers) override { seen << modifiers; }
    QList<Qt::KeyboardModifiers> seen;
  } remote;
  struct TDeletions : IShellAudioFileServices
  {
    void DeletePendingAudioFiles() override { ++count; }
    int count = 0;
  } files;
  TScopedHook remoteInstalled(g_shellRemoteServices, &remote);
  TScopedService filesProvided(g_shellAudioFileServices, &files);
  QList<Qt::KeyboardModifiers>& seen = remote.seen;
  int& deletions = files.count;
  QWidget target;
  // The event of a modifier key carries the state from before it. The press of Shift says "none"
  // and must be reported as Shift, the release says Shift and must be reported as none, while the
  // letter's Control passes unchanged.
  QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
  QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier); // as the window system sends it
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QCoreApplication::sendEvent(&target, &shiftDown);
  QCoreApplication::sendEvent(&target, &shiftUp);
  QCoreApplication::sendEvent(&target, &letter);
  EXPECT_EQ(seen, QList<Qt::KeyboardModifiers>({Qt::ShiftModifier, Qt::NoModifier, Qt::ControlModifier}));

  // A posted event belongs to the queue, which deletes it, so it comes from new; the key events
  // above are sent directly and may live on the stack.
  QCoreApplication::postEvent(&App(), new QEvent(EventTypeAudioFileToDelete()));
  EXPECT_TRUE(WaitFor([&] { return deletions == 1; }));
}

namespace {

int s_startUpRuns = 0;
int s_shutDownRuns = 0;
// Constructing the object at namespace scope enters it in a list before the tests run: true stands
// for start-up, false for shut-down. The procedure counts its run and returns true for success.
const OneTimeProcedure s_startUp(
    true, [] { return ++s_startUpRuns > 0; }, "AppTestsStartUp", 10);
// Returns false on purpose: it is the one failure the start-up run has to report.
const OneTimeProcedure s_failing(
    true, [] { return false; }, "AppTestsFailing", 11);
const OneTimeProcedure s_shutDown(
    false, [] { return ++s_shutDownRuns > 0; }, "AppTestsShutDown", 10);

} // namespace

TEST(BaseProcedures, EachListRunsOnceAndCountsFailures)
{
  // The lists run once a process, so a repeated test sees the answers of the first run.
  static const int startUpFailures = RunStartUpProcedures();
  EXPECT_EQ(startUpFailures, 1);
  // The answer is 0 although a procedure failed before: a finished list is not run again, and its
  // old failure is not counted twice.
  EXPECT_EQ(RunStartUpProcedures(), 0); // once
  EXPECT_EQ(s_startUpRuns, 1);
  static const int shutDownFailures = RunShutDownProcedures();
  EXPECT_EQ(shutDownFailures, 0);
  RunShutDownProcedures();
  EXPECT_EQ(s_shutDownRuns, 1);
}

namespace {

// Throws for QEvent::User alone; other events keep the normal QObject handling, so the object can
// be created and destroyed as usual.
class TThrowingObject : public QObject
{
public:
  bool event(QEvent* event) override
  {
    if (event->type() == QEvent::User)
      throw std::runtime_error("The plug-in failed.");
    return QObject::event(event);
  }
};

} // namespace

TEST_F(TAppFixture, WarningsFromOtherThreadsAndErrorsOfEventHandlersReachTheUser)
{
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kExclam, "from a worker");
  script->Expect(EMessageKind::kStop, "The plug-in failed.");
  QString opened;
  QThread* signalThread = nullptr;
  // Connected without a context object, the lambda runs in whichever thread emits the signal. The
  // recorded thread therefore shows that the emission itself was moved to the application's
  // thread.
  QObject::connect(&App(), &TApplication::SignalOpenedFile, [&](const QString& file) {
    opened = file;
    signalThread = QThread::currentThread();
  });
  std::thread worker([] {
    TApplication::PostWarning("A warning from a worker");
    TApplication::NotifyOpenedFile("/a.wav");
  });
  worker.join();
  // Of the two scripted boxes the warning comes first, so one open step means it was shown and the
  // error box is still to come.
  EXPECT_TRUE(WaitFor([&] { return script->PendingSteps() == 1 && !opened.isEmpty(); }));
  EXPECT_EQ(opened, "/a.wav");
  EXPECT_EQ(signalThread, App().thread());

  // An exception that escapes an event handler is shown, and the program goes on.
  TThrowingObject object;
  QEvent event(QEvent::User);
  // The exception is caught while the event is delivered: sendEvent() returns false, and the box
  // has been shown by then, without another turn of the event loop.
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
  EXPECT_EQ(script->PendingSteps(), 0);
  EXPECT_TRUE(script->Unexpected().isEmpty()) << script->Unexpected().join('|').toStdString();
}

TEST_F(TAppFixture, TheRecentFilesDialogIsAskedForTheTypeRegisteredUnderTheName)
{
  struct TRecentFiles : IShellRecentFilesServices
  {
    QList<TFileName> RunRecentFilesDialog(QWidget*, EFileHistory kind, int docType, int checkMode) override
    {
      // Notes kind, document type and check mode as numbers: favourites with mode 1 give "1", the
      // podcast type and "1".
      asked << QString("%1 %2 %3").arg(int(kind)).arg(docType).arg(checkMode);
      return {TFileName("/music/take.wav")};
    }
    QStringList asked;
  } dialog;
  TScopedService provided(g_shellRecentFilesServices, &dialog);
  // While this object exists, the name "Podcast" leads to its type; it has to be there before the
  // dialog is asked for.
  const TDocFactory podcasts("Podcast", kDocTypePodcast, "podcast factory of the test");
  // value(0) yields a default file name for an empty list, so a missing answer fails the
  // comparison instead of reading out of range.
  EXPECT_EQ(App().RunRecentFilesDialog(nullptr, kFileHistoryFavourites, "Podcast", 1).value(0).qString(),
            "/music/take.wav");
  App().RunRecentFilesDialog(nullptr, kFileHistoryRecent, "NoSuchType", 0);
  EXPECT_EQ(dialog.asked, (QStringList{QString("1 %1 1").arg(kDocTypePodcast), "0 0 0"}))
      << "an unknown name is type 0";
}
