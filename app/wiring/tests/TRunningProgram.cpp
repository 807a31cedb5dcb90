/*
 * Runs the real program once around the whole test suite and gives scenarios the means to drive it
 * through Qt events. A global test environment builds and starts s_program and later ends it by a
 * signal, while two listeners act around each scenario to release modifier keys and to close docks
 * left open. The namespace functions reach the program through s_program and g_mainWorkspace, so
 * the start must have succeeded before they are used. Waiting rests on RunUntil, which polls a
 * condition while it serves events, and on SettleEvents, which drains the queue. The input helpers
 * gain focus first, send keys or mouse events next and settle the queue last.
 */
#include "app/wiring/tests/TRunningProgram.h"

#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/TProgram.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/processing/IRenderSource.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/render/TRenderingOpcodes.h"
#include "foundation/base/THook.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/CentralFolders.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/documentdialogs/TSaveAudioFileAsDialog.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TViewSettingsCompanionFile.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTabBar>
#include <QToolButton>

#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <cctype>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// The program's arguments outlive the application object that keeps them.
int s_argc = 1;
// A writable array, since argv is handed over as char* and a string literal may not be modified.
// The list ends in a null pointer as main's does, which s_argc does not count.
char s_programName[] = "sonmira";
char* s_argv[] = {s_programName, nullptr};

// Null until SetUp has passed its display check, and null again at the end of TearDown. The
// listeners and TearDown test it before they touch the window.
std::unique_ptr<TProgram> s_program;

// The warnings that mean a fault of the program wherever they come: the
// whole run, start-up and shutdown included, prints none of them.
const char* const kFaultWarnings[] = {"Command defined twice", "does not contain a '[*]' placeholder",
                                      "Command slot reports no state"};
// Read at the very end of TearDown, so that what shutdown prints is counted as well.
QStringList s_faultWarnings;
QtMessageHandler s_previousHandler = nullptr;

// Matches by substring, since the rest of a message varies with the command or title. A match is
// noted and the message still goes on to the log.
void WatchForFaultWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  for (const char* warning : kFaultWarnings)
    if (message.contains(QLatin1String(warning)))
      s_faultWarnings << message;
  if (s_previousHandler)
    s_previousHandler(type, context, message);
  else
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Starts the program before the first scenario and shuts it down after the
// last, as the entry point does around its event loop.
class TProgramEnvironment : public ::testing::Environment
{
public:
  // Order matters here: the environment variables, the plug-in folder and the message handler are
  // all in place before the program object is built. A failed assertion or the skip leaves the
  // function at once, and googletest then runs no scenario.
  void SetUp() override
  {
    // The window on an X display, as users see it: keys, pointer and screen
    // sizes are the window system's (tools/test runs this suite through
    // xvfb-run).
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
      GTEST_SKIP() << "needs an X display";
    // Qt takes its platform settings from the environment when the application object is built. An
    // inherited platform name, such as offscreen, would otherwise win over the X display.
    qunsetenv("QT_QPA_PLATFORM");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    // A plug-in folder of the user's, handed to the program as an extra
    // folder, with plug-ins of both versions of the standard.
    const QString plugins = TTestEnvironment::NewFolder(QStringLiteral("qbx-plugins"));
    for (const char* fixture : {"FixPlain.qbx", "FixShell.qbx", "FixModule.qbx3", "FixInstrument.qbx"})
      QFile::copy(QStringLiteral(SONMIRA_SCAN_FIXTURE_DIR "/") + QLatin1String(fixture),
                  plugins + QLatin1Char('/') + QLatin1String(fixture));
    // An effect without an editor of its own whose first parameter is its gain.
    QFile::copy(QStringLiteral(SONMIRA_EDITOR_FIXTURE_DIR "/GainFixture.qbx"), plugins + "/GainFixture.qbx");
    qputenv("SONMIRA_EXTRA_QBX_FOLDER", plugins.toUtf8());
    // Installed ahead of the program's construction, so that warnings printed during start-up are
    // caught too.
    s_previousHandler = qInstallMessageHandler(WatchForFaultWarnings);
    const TSonmiraIdentity identity = MakeSonmiraIdentity();
    TAppIdentity::SetCurrent(identity);
    TCommandLine line;
    line.oneShot = true; // the suite's own instance, not handed to a running one
    s_program = std::make_unique<TProgram>(identity, line);
    ASSERT_EQ(s_program->Start(s_argc, s_argv), TProgram::EStart::kStarted);
    ASSERT_TRUE(g_mainWorkspace);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g_mainWorkspace, 20000));
    // The keys a user presses reach the window that has the focus.
    g_mainWorkspace->activateWindow();
    // Activation is a request that the window system answers later, hence the wait: keys sent
    // earlier could find no focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(g_mainWorkspace, 20000));
  }
  void TearDown() override
  {
    // Without a display SetUp skipped before building the program, and there is nothing to end.
    if (!s_program)
      return;
    // The program ends as a session's end ends it: by a signal, with a file
    // open, a marker just inserted from the ribbon's Insert tab and the
    // pointer resting on that button. The event loop runs until the signal
    // has been taken.
    const QString path = TRunningProgram::NewFolder("last") + "/last.wav";
    // A failure of either helper has already been reported by the helper itself; the shutdown
    // below is still carried out.
    if (TRunningProgram::MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0) &&
        TRunningProgram::OpenFiles({path})) {
      TRunningProgram::ShowRibbonTab("Insert");
      if (QAbstractButton* button = TRunningProgram::RibbonButton("ActInsertGenericMarker")) {
        // The pointer is moved and its events served before the click, so that the button has seen
        // the pointer arrive and is under it when the program ends.
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        TRunningProgram::SettleEvents();
        button->click();
        TRunningProgram::SettleEvents();
      }
      EXPECT_EQ(TRunningProgram::ActiveWave()->GetMarkers()->Count(), 1);
    }
    // A timer at zero fires from the event loop, so the signal comes once Exec runs and not before
    // it.
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    // Keeps the suite from hanging: after 20 seconds the loop is made to end with code 1, which
    // also fails the check for 0 below.
    QTimer::singleShot(20000, [] {
      ADD_FAILURE() << "the signal did not end the event loop";
      QCoreApplication::exit(1);
    });
    EXPECT_EQ(s_program->Exec(), 0);
    s_program->Shutdown();
    // Shutdown puts every hook back to its neutral answer.
    THookBase::ForEachHook([](const THookBase& hook) {
      EXPECT_FALSE(hook.IsInstalled()) << hook.GetName() << " is still answered after shutdown";
    });
    TSonmiraApplication::SetApplicationGone();
    // Destroyed while the handler is still installed, so that warnings from destructors count as
    // well.
    s_program.reset();
    // If the saved pointer is null, this call gives Qt its default handler back.
    qInstallMessageHandler(s_previousHandler);
    EXPECT_TRUE(s_faultWarnings.isEmpty()) << s_faultWarnings.join("\n").toStdString();
  }
};

// Initialising this constant registers the environment before main runs. Googletest takes
// ownership of the object and deletes it.
const ::testing::Environment* const kProgram = ::testing::AddGlobalTestEnvironment(new TProgramEnvironment);

// No scenario finds or leaves a key held.
class TKeysLetGo : public ::testing::EmptyTestEventListener
{
  void OnTestStart(const ::testing::TestInfo&) override { LetGo(); }
  void OnTestEnd(const ::testing::TestInfo&) override { LetGo(); }
  // Also called for scenarios that run with no program there, hence the check: LetGoOfModifierKeys
  // may fall back to the main window and needs it to exist.
  static void LetGo()
  {
    if (s_program && g_mainWorkspace)
      TRunningProgram::LetGoOfModifierKeys();
  }
};

// Registers the listener during static initialisation; the listener list then owns it. The value
// is there merely to give the constant something to hold.
const bool kKeysLetGo = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TKeysLetGo);
  return true;
}();

// A tool window a scenario shows and leaves docked would shape the window
// of every later scenario (its layouts, its measurements at rest): it fails
// the scenario that left it, and goes.
class TNoDockLeftBehind : public ::testing::EmptyTestEventListener
{
  // The docks kept here are later compared by address and not dereferenced, so one destroyed
  // during the scenario does no harm.
  void OnTestStart(const ::testing::TestInfo&) override { m_before = VisibleDocks(); }
  void OnTestEnd(const ::testing::TestInfo& test) override
  {
    QStringList left;
    for (QDockWidget* dock : VisibleDocks())
      if (!m_before.contains(dock)) {
        // The name is taken before the dock is closed, as closing may delete a widget that is set
        // to delete itself.
        left << dock->objectName();
        dock->close();
      }
    if (!left.isEmpty())
      ADD_FAILURE() << test.test_suite_name() << "." << test.name()
                    << " left docked windows behind: " << left.join(", ").toStdString();
  }
  static QList<QDockWidget*> VisibleDocks()
  {
    QList<QDockWidget*> visible;
    if (s_program && g_mainWorkspace)
      for (QDockWidget* dock : g_mainWorkspace->findChildren<QDockWidget*>())
        if (dock->isVisible())
          visible << dock;
    return visible;
  }
  QList<QDockWidget*> m_before;
};

// Googletest tells listeners of a test's end in the reverse order of registration, so the docks
// are checked before the keys are let go.
const bool kNoDockLeftBehind = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TNoDockLeftBehind);
  return true;
}();

} // namespace

namespace TRunningProgram {

TSonmiraApplication& Application()
{
  return s_program->Application();
}

TMainWorkspace& MainWindow()
{
  return *g_mainWorkspace;
}

TActionRegistry& Commands()
{
  return *g_mainWorkspace->GetActionRegistry();
}

// The null is handed back after the failure is noted, and the test goes on: a caller that uses the
// result directly must be sure of its key.
QAction* Command(const char* key)
{
  QAction* action = Commands().Find(key);
  if (!action)
    ADD_FAILURE() << "the main window has no command " << key;
  return action;
}

// The condition is looked at before the deadline, so one that already holds returns true without
// serving an event, and one that comes true during the last round still counts.
bool RunUntil(const std::function<bool()>& condition, int seconds)
{
  QDeadlineTimer deadline(seconds * 1000);
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    // Serves events for at most about 5 ms a round, so that a busy queue cannot put off the next
    // look at the condition for long. The sleep after it leaves the processor to the program's
    // other threads.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

int PlaybackSessions()
{
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  return engine ? engine->GetSessionNumber() : 0;
}

// With 3 sessions before the play command, the wait needs a count of 4 or more and a document at
// rest. Looking at the document alone would end the wait at once when the playback had not begun
// yet.
bool RunUntilPlayedThrough(const TAudioObject& document, int sessionsBefore, int seconds)
{
  return RunUntil([&] { return PlaybackSessions() > sessionsBefore && !document.IsPlaying(); }, seconds);
}

void WaitForRecordingWritten(const QString& recording)
{
  // Two of the device's blocks of 256 frames of up to 8 float channels.
  constexpr qint64 kMoreThanABlock = 2 * 256 * 8 * qint64(sizeof(float));
  constexpr int kStillMs = 200;
  // The size to measure growth from. The threshold above comes to 2 * 256 * 8 * 4 = 16384 bytes,
  // while a stereo block of 256 frames takes 2048.
  const qint64 atEnd = QFileInfo(recording).size();
  qint64 last = atEnd;
  QElapsedTimer still;
  still.start();
  RunUntil(
      [&] {
        // A new QFileInfo for each look, since an existing one may answer with the size it has
        // cached.
        const qint64 size = QFileInfo(recording).size();
        if (size != last) {
          last = size;
          still.restart();
        }
        // The second test covers a recording that was already complete: it stays at its size for
        // 200 ms and the wait ends. The result of RunUntil is dropped, so after 5 seconds the
        // function returns in either case.
        return size - atEnd >= kMoreThanABlock || still.elapsed() >= kStillMs;
      },
      5);
}

void RunFor(int milliseconds)
{
  QElapsedTimer clock;
  clock.start();
  // Served at least once, however late a loaded machine comes back here.
  SettleEvents();
  // The limit has to lie beyond the time asked for. Division drops the fraction and 2 is added:
  // 500 ms gets a limit of 2 seconds, 2500 ms one of 4.
  RunUntil([&] { return clock.elapsed() >= milliseconds; }, milliseconds / 1000 + 2);
}

void SettleEvents()
{
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // Bounded: a timer that re-arms itself at zero keeps the queue from ever
  // being empty.
  for (int round = 0; round < 200; ++round) {
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    // A round trip: the window system's events for the requests made so
    // far are in the queue after it.
    QGuiApplication::sync();
    // False means that the round found no event to process, so the queue is drained and the loop
    // can stop before its 200 rounds.
    if (!dispatcher->processEvents(QEventLoop::AllEvents))
      break;
  }
}

// The deadline runs from construction, not from a call of Wait, so the object is best made just
// before the step that opens the widget.
TWhenShown::TWhenShown(const char* what, std::function<QWidget*()> find, std::function<void(QWidget&)> answer,
                       int seconds)
    : m_what(what), m_find(std::move(find)), m_answer(std::move(answer)), m_poll(std::make_unique<QTimer>()),
      m_deadline(seconds * 1000)
{
  // The callback holds this object's address. The timer belongs to the object and takes the
  // connection with it, and copying is forbidden for the same reason.
  QObject::connect(m_poll.get(), &QTimer::timeout, [this] { Poll(); });
  m_poll->start(10);
}

// Reports a widget that did not show before the object's life ended, unless Poll has already
// reported it, so that one miss gives one failure.
TWhenShown::~TWhenShown()
{
  m_poll->stop();
  if (!m_answered && !m_reported)
    ADD_FAILURE() << "waited in vain for " << m_what << " to show";
}

// Ends early when Poll has given up, and answers false then. Running out of its own seconds
// reports nothing here; Poll or the destructor does that.
bool TWhenShown::Wait(int seconds)
{
  return RunUntil([this] { return m_answered || m_reported; }, seconds) && m_answered;
}

// Null when no popup is open, and also when the open one is not a menu, such as the list of a
// combo box.
QWidget* TWhenShown::OpenPopupMenu()
{
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QWidget* TWhenShown::OpenModalDialog()
{
  return QApplication::activeModalWidget();
}

void TWhenShown::Poll()
{
  if (QWidget* shown = m_find(); shown && shown->isVisible()) {
    // The timer is stopped and the flag set before the answer runs. An answer may open an event
    // loop of its own, and a further tick there would hand over the widget a second time.
    m_poll->stop();
    m_answered = true;
    m_answer(*shown);
    return;
  }
  // Reached when nothing is found or what is found is still hidden, so a widget that shows right
  // at the deadline is still answered.
  if (m_deadline.hasExpired()) {
    m_poll->stop();
    m_reported = true;
    ADD_FAILURE() << "waited in vain for " << m_what << " to show";
  }
}

void ShowMainWindowAt(QSize size)
{
  TMainWorkspace& window = MainWindow();
  // Leaves a maximised or full-screen state first, in which the window system decides the size.
  window.showNormal();
  window.resize(size);
  // A window cannot be smaller than its minimum: it takes that then, and the
  // scenario that needs the very size says so.
  RunUntil(
      [&] {
        // Takes the larger of the asked and the minimum size in each direction: 800 x 600 asked of
        // a window with a minimum of 1024 x 500 is waited for as 1024 x 600.
        return window.size() == size.expandedTo(window.minimumSizeHint().expandedTo(window.minimumSize()));
      },
      10);
  SettleEvents();
}

QString NewFolder(const QString& name)
{
  return TTestEnvironment::NewFolder(name);
}

// Everything but these five variables stays as in this process, including what SetUp changed. The
// paths are merely named; no folder is made here.
QProcessEnvironment EnvironmentOfRoot(const QString& root)
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", root + "/home");
  environment.insert("XDG_CONFIG_HOME", root + "/home/.config");
  environment.insert("XDG_CACHE_HOME", root + "/home/.cache");
  environment.insert("XDG_DATA_HOME", root + "/home/.local/share");
  environment.insert("XDG_RUNTIME_DIR", root + "/run");
  return environment;
}

QByteArray RunScenarioAsChild(const char* scenario, const char* variable, const QString& value)
{
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(variable, value);
  child.setProcessEnvironment(environment);
  // Sanitizers write to standard error, so both channels are joined into the one log that is
  // searched below.
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + scenario});
  if (!child.waitForStarted(10000) || !child.waitForFinished(180000)) {
    ADD_FAILURE() << "the child " << scenario << " did not run to its end";
    return QByteArray();
  }
  const QByteArray log = child.readAll();
  // A sanitizer's finding can end the child by an ordinary exit, so the log is searched as well as
  // the status. The exit code is not looked at: the log of a child whose scenario failed is
  // returned like any other, and the caller judges it.
  if (child.exitStatus() != QProcess::NormalExit || log.contains("Sanitizer")) {
    ADD_FAILURE() << log.constData();
    return QByteArray();
  }
  return log;
}

const TFileKind kFileKinds[3] = {
    {"mono 16-bit", 1, "-b 16 -e signed-integer"},
    {"stereo float", 2, "-b 32 -e floating-point"},
    {"six-channel 24-bit", 6, "-b 24 -e signed-integer"},
};

// Googletest allows no spaces or hyphens in the names of parameterised cases. The cast is needed
// because isalnum is undefined for negative char values.
std::string FileKindName(const ::testing::TestParamInfo<TFileKind>& info)
{
  std::string name = info.param.name;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return name;
}

// For 2 channels, 16 bits and 1 second, sox gets "-n -r 44100 -c 2 -b 16 -e signed-integer", the
// path, then "synth 1 sine 220 sine 440 gain -6". The format options stand before the path because
// sox applies them to the file that follows.
bool MakeToneFile(const QString& path, int channels, const QString& encoding, double seconds, int rate)
{
  QStringList arguments{"-n", "-r", QString::number(rate), "-c", QString::number(channels)};
  arguments += encoding.split(' ', Qt::SkipEmptyParts);
  arguments << path << "synth" << QString::number(seconds);
  for (int c = 0; c < channels; ++c)
    arguments << "sine" << QString::number(220 * (c + 1));
  arguments << "gain"
            << "-6";
  QProcess sox;
  sox.start("sox", arguments);
  // If sox is not installed, waitForFinished answers false and the exit values are not consulted.
  const bool done =
      sox.waitForFinished(30000) && sox.exitStatus() == QProcess::NormalExit && sox.exitCode() == 0;
  if (!done)
    ADD_FAILURE() << "sox cannot make " << path.toStdString() << ": "
                  << sox.readAllStandardError().toStdString();
  return done;
}

std::vector<float> SoxSamples(const QString& path)
{
  QProcess sox;
  sox.start("sox", {path, "-t", "f32", "-e", "floating-point", "-b", "32", "-"});
  if (!sox.waitForFinished(30000) || sox.exitCode() != 0) {
    ADD_FAILURE() << "sox cannot read " << path.toStdString() << ": "
                  << sox.readAllStandardError().toStdString();
    return {};
  }
  const QByteArray bytes = sox.readAllStandardOutput();
  // The raw stream has no header, so the count follows from its size: 4096 bytes give 1024 floats,
  // which is 512 stereo frames. Bytes beyond a whole float would be dropped.
  std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
  std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
  return samples;
}

// Laid out unlike the result of SoxSamples: frame 10 of the second of two channels is [1][10] here
// and index 21 there.
std::vector<std::vector<float>> DocumentSamples(TWave& document)
{
  TRenderingOpcodes reading;
  reading.source = MakeRenderSource(document, TRenderReading{}).ValueOr(nullptr);
  return reading.ReadFrames(0, document.GetLength());
}

// Null when no view is active, and also when the active document is of another kind.
TWave* ActiveWave()
{
  IDocumentView* view = TDocManager::Instance().ActiveView();
  return view ? qobject_cast<TWave*>(view->GetDocument()) : nullptr;
}

TWaveView* ActiveWaveView()
{
  return qobject_cast<TWaveView*>(TView::Of(TDocManager::Instance().ActiveView()));
}

QWidget* ActiveWaveControl()
{
  TWaveView* view = ActiveWaveView();
  return view ? view->EditPane(0) : nullptr;
}

// The list must not be empty, since its last path decides what is waited for. The earlier files
// are not checked one by one.
TWave* OpenFiles(const QStringList& paths)
{
  QStringList absolute;
  for (const QString& path : paths)
    absolute << QFileInfo(path).absoluteFilePath();
  Application().AppendPendingCommandLine(absolute);
  // Queued, so the files are opened from the event loop that RunUntil runs below. The method is
  // found by its name at run time, and renaming it would break this without a compile error.
  QMetaObject::invokeMethod(&Application(), "_ProcessPendingCommandLine", Qt::QueuedConnection);
  const TFileName last(absolute.last());
  const bool shown = RunUntil([&] {
    TWave* wave = ActiveWave();
    return wave && wave->GetFileName() == last && ActiveWaveControl() && ActiveWaveControl()->isVisible();
  });
  if (!shown) {
    ADD_FAILURE() << "the main window does not show " << absolute.last().toStdString();
    return nullptr;
  }
  SettleEvents();
  // Asked for again, as serving the remaining events may have changed the active document.
  return ActiveWave();
}

// The menu's title is compared without its mnemonic mark, but the entry's text as it stands: an
// entry set as "&Close" has to be asked for with the "&".
QAction* FileMenuEntry(const QString& text)
{
  for (QAction* bar : MainWindow().menuBar()->actions())
    if (bar->menu() && bar->text().remove('&') == "File")
      for (QAction* entry : bar->menu()->actions())
        if (entry->text() == text)
          return entry;
  ADD_FAILURE() << "the File menu has no entry " << text.toStdString();
  return nullptr;
}

void ShowRibbonTab(const QString& title)
{
  for (QTabBar* bar : MainWindow().findChildren<QTabBar*>())
    for (int i = 0; i < bar->count(); ++i)
      if (bar->isVisible() && bar->tabText(i) == title) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        SettleEvents();
        return;
      }
  ADD_FAILURE() << "the ribbon has no tab " << title.toStdString();
}

QAbstractButton* RibbonButton(const char* key, EButtonPlace place)
{
  // For an unknown key this is null and has noted a failure; no button matches then, and a second
  // failure follows at the end.
  QAction* command = Command(key);
  // A button with a menu carries an action of its own that stands for the command.
  const auto showsCommand = [&](const QToolButton* button) {
    const QAction* shown = button->defaultAction();
    return command && shown &&
           (shown == command || shown->property("_zid_CommandKey").toByteArray() == QByteArray(key));
  };
  for (QToolButton* button : MainWindow().findChildren<QToolButton*>())
    if (showsCommand(button) && button->isVisible())
      return button;
  int hidden = 0;
  // Reached when no matching button is visible. Depending on the place, the first hidden one is
  // returned, or all of them are counted for the failure's text.
  for (QToolButton* button : MainWindow().findChildren<QToolButton*>()) {
    if (showsCommand(button) && place == EButtonPlace::kOnScreenOrFolded)
      return button;
    hidden += showsCommand(button);
  }
  ADD_FAILURE() << "no button on screen shows " << key << " (" << hidden << " hidden)";
  return nullptr;
}

// A failed assertion leaves this function alone and does not stop the caller, which goes on
// without the keys having been pressed.
void PressKeys(QKeySequence keys)
{
  QWidget* control = ActiveWaveControl();
  ASSERT_TRUE(control);
  ASSERT_TRUE(FocusForTyping(*control));
  TypeIntoFocus(keys);
}

bool ActivateWindowOf(QWidget& widget, int seconds)
{
  QWidget* window = widget.window();
  // The program's idea and the window system's: a key goes by the first,
  // and a late focus event of a closed window would still change it.
  const auto active = [window] {
    return QApplication::activeWindow() == window && QGuiApplication::focusWindow() == window->windowHandle();
  };
  if (!active())
    window->activateWindow();
  return RunUntil(active, seconds);
}

bool FocusForTyping(QWidget& widget)
{
  if (!ActivateWindowOf(widget)) {
    ADD_FAILURE() << "the window of " << widget.metaObject()->className() << " does not become active";
    return false;
  }
  widget.setFocus(Qt::MouseFocusReason);
  const QWidget* target = &widget;
  // Qt passes the focus on along the chain of proxies, so the wait must look for the last of them;
  // the widget itself would not be the one reported.
  while (target->focusProxy())
    target = target->focusProxy();
  return RunUntil([target] { return QApplication::focusWidget() == target; }, 5);
}

void LetGoOfModifierKeys()
{
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &MainWindow();
  const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                           {Qt::ControlModifier, Qt::Key_Control},
                                                           {Qt::AltModifier, Qt::Key_Alt},
                                                           {Qt::MetaModifier, Qt::Key_Meta}};
  for (const auto& [modifier, key] : keys) {
    // Read anew for each key, as each release changes the state. With Shift and Ctrl held, the
    // first release carries Ctrl alone and the second carries nothing, which leaves no modifier
    // behind.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    if (held & modifier)
      QTest::keyRelease(target, key, held & ~modifier);
  }
}

void TypeIntoFocus(QKeySequence keys)
{
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus) << "no widget has the keyboard focus";
  QTest::keySequence(focus, keys);
  // The key sequence can leave its modifiers recorded as held, and events served by the settling
  // below would then see them.
  LetGoOfModifierKeys();
  // What the keys posted is served before the scenario looks.
  SettleEvents();
}

void TypeIntoFocus(const QString& text)
{
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus) << "no widget has the keyboard focus";
  QTest::keyClicks(focus, text);
  SettleEvents();
}

void DragAcross(QWidget* widget, QPoint from, QPoint to)
{
  const QPoint global = widget->mapToGlobal(from);
  QWidget* target = QApplication::widgetAt(global);
  // Taken when another window covers the point or the widget itself lies there, since isAncestorOf
  // is false for the widget itself. The child at the point is preferred, then the widget.
  if (!target || !widget->isAncestorOf(target))
    target = widget->childAt(from) ? widget->childAt(from) : widget;
  // The target stays the same from press to release, as Qt keeps sending a drag to the widget that
  // was pressed even when the pointer leaves it.
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const QPoint local = target->mapFrom(widget, at);
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    SettleEvents();
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  const int steps = 10;
  // From x = 100 to 300 the moves land on 120, 140 and so on, and the tenth exactly on 300. A
  // single jump could pass over code that follows the pointer.
  for (int i = 1; i <= steps; ++i)
    send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
  // The buttons given with an event are those held after it, so the release reports none.
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  SettleEvents();
}

// Selects 200 pixels at half the pane's height, so the pane must be wider than 300 pixels. How
// much sound that covers depends on the zoom.
void CutAPartOfTheActiveFile()
{
  QWidget* control = ActiveWaveControl();
  ASSERT_TRUE(control);
  DragAcross(control, QPoint(100, control->height() / 2), QPoint(300, control->height() / 2));
  PressKeys(QKeySequence("Ctrl+X"));
}

void SaveAsTwoMonoWaveFiles(TSaveAudioFileAsDialog& dialog, const QString& title)
{
  TAudioFileFormatConfig chosen;
  chosen.ResetToType(kFileTypeWave);
  chosen.RefreshFormatInfo();
  chosen.SetKeepChannels(false);
  chosen.SetChannelMode(kChannelModeDualMono);
  dialog.ChosenFormat() = chosen;
  dialog.ApplyExtensionToName();
  dialog.m_fileTitle->setText(title);
  dialog.accept();
}

void CloseAllDocuments()
{
  // A list of its own, so that documents leaving the manager during the loop do not disturb the
  // iteration.
  const QList<TDocument*> documents = TDocManager::Instance().Documents();
  for (TDocument* document : documents) {
    // Marked as unchanged first, so that closing has no unsaved change to ask about.
    document->SetChangedStatus(false);
    document->DeleteSelf();
  }
  // The next scenario opens its files as new ones, not as these were left,
  // in this run or from their companion files in the user's own folder.
  TDocManager::Instance().ForgetClosedMementos();
  // Closing may leave work in the queue. It is served before the companion files are removed, so
  // that a file written by that work goes too.
  SettleEvents();
  QDirIterator companions(CentralFolder(ECentralFolder::kViewSettings),
                          {QStringLiteral("*.") + QLatin1String(TViewSettingsCompanionFile::kExtension)},
                          QDir::Files, QDirIterator::Subdirectories);
  while (companions.hasNext())
    QFile::remove(companions.next());
}

QString SimulatedOutputRecording()
{
  // Made at the first call and kept, so every call names the same file and the id below stays
  // comparable.
  static const QString recording = NewFolder("device") + "/played.f32";
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  const QByteArray id = "sim:out?block=256&file=" + recording.toUtf8();
  // When this device is already chosen, the connection is left alone. After a scenario that put
  // another one in force, the id differs and the device is applied again.
  if (config.m_outputDeviceId != id) {
    EXPECT_TRUE(EnsureAudioDevice());
    config.m_outputDeviceId = id;
    config.m_outputDeviceName = QStringLiteral("Simulated Output");
    config.m_outputPorts = {{0, 1}};
    config.m_fade = false;
    ApplyAudioStreamingConfig(&config);
    SettleEvents();
  }
  return recording;
}

} // namespace TRunningProgram
