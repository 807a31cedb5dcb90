// The program started with a one-minute file, from the start of the
// process to the first waveform painted, and then left alone with the file
// open: its wake-ups a second (the voluntary and forced context switches of
// its threads, which count every time a thread woke, whatever the machine's
// load) and its share of a core. The anchor is a bare Qt window that paints
// once, started the same way in the same run (this program with
// --bare-window). Both run on the display given (run the benchmark under
// xvfb-run, as the window system costs both their connection and fonts) or
// else offscreen, in a private home made for the run, one after the other,
// several times. The program started is the one built beside the benchmark,
// unless SONMIRA_BENCH_PROGRAM names another (to compare two builds).
#include "bench/RatioSpread.h"
#include "bench/ToolRuns.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const int kPairs = IsSmokeRun() ? 1 : 5;
constexpr const char* kBareWindowArgument = "--bare-window";
constexpr const char* kProgramVariable = "SONMIRA_BENCH_PROGRAM";

void PrintHelp(const char* self)
{
  std::printf("Usage: %s\n"
              "Starts the program with a one-minute file against a bare Qt window that paints once.\n"
              "Run it under xvfb-run to measure on a display; without one both run offscreen.\n"
              "Environment:\n"
              "  %s  the program to start in place of the one built with the benchmark\n"
              "                         (%s)\n"
              "  BENCH_IDLE_SECONDS     the seconds each start is left idle after its first paint\n"
              "                         (default 10; 0 measures the start only)\n",
              self, kProgramVariable, SONMIRA_PROGRAM);
}

// The program to start: the override when it is set, else the one built with the benchmark.
std::string ProgramToStart()
{
  const char* chosen = std::getenv(kProgramVariable);
  return chosen && *chosen ? std::string(chosen) : std::string(SONMIRA_PROGRAM);
}

using Clock = std::chrono::steady_clock;

// The anchor: a window that says when it painted.
class TBareWindow : public QWidget
{
protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter(this).fillRect(rect(), Qt::darkGray);
    if (!m_said) {
      m_said = true;
      std::fprintf(stderr, "Painted the bare window\n");
      std::fflush(stderr);
    }
  }

private:
  bool m_said = false;
};

int RunBareWindow(int argc, char** argv)
{
  QApplication application(argc, argv);
  TBareWindow window;
  window.resize(1200, 800);
  window.show();
  return application.exec();
}

// What the threads of a process have done so far.
struct TThreadCounts
{
  // Context switches by thread (name and id).
  std::map<std::string, long long> switches;
  // Nanoseconds on a processor, by thread: the scheduler's own count, where
  // the process's ticks (a hundredth of a second) sampled what ran at each
  // tick, too coarse for a thousandth of a core over ten seconds.
  std::map<std::string, long long> runNanoseconds;
};

long long StatusField(const QByteArray& status, const char* key)
{
  const int at = status.indexOf(key);
  return at < 0 ? 0 : status.mid(at + int(std::strlen(key))).trimmed().split('\n').first().toLongLong();
}

TThreadCounts CountsOf(pid_t pid)
{
  TThreadCounts counts;
  const QString root = QStringLiteral("/proc/%1").arg(pid);
  for (const QString& task : QDir(root + "/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(root + "/task/" + task + "/comm");
    QFile status(root + "/task/" + task + "/status");
    if (!comm.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
      continue;
    const QByteArray text = status.readAll();
    const std::string name =
        (task == QString::number(pid) ? QByteArray("main thread") : comm.readAll().trimmed()).toStdString() +
        " (" + task.toStdString() + ")";
    counts.switches[name] =
        StatusField(text, "voluntary_ctxt_switches:") + StatusField(text, "nonvoluntary_ctxt_switches:");
    QFile schedstat(root + "/task/" + task + "/schedstat");
    if (schedstat.open(QIODevice::ReadOnly))
      counts.runNanoseconds[name] = schedstat.readAll().split(' ').first().toLongLong();
  }
  return counts;
}

// One start: the seconds to the line, and the idle figures after it.
struct TStart
{
  double seconds = -1;
  double wakeUps = 0;     // a second, every thread
  double mainWakeUps = 0; // a second, the main thread
  double corePercent = 0; // of one core
  std::map<std::string, double> byThread;
};

// Reads the child's error output until a line holds the text; false
// after the timeout or at the end of the output.
bool WaitForLine(int fd, const char* text, double timeoutSeconds, std::string& output)
{
  const Clock::time_point start = Clock::now();
  std::string pending;
  while (std::chrono::duration<double>(Clock::now() - start).count() < timeoutSeconds) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0)
      continue;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0)
      return false;
    pending.append(buffer, size_t(n));
    output.append(buffer, size_t(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
      if (pending.substr(0, end).find(text) != std::string::npos)
        return true;
  }
  return false;
}

// Drains what the child writes so that it never blocks on a full pipe.
void Drain(int fd)
{
  char buffer[4096];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 0) > 0 && read(fd, buffer, sizeof buffer) > 0) {
  }
}

TStart Start(const std::vector<std::string>& arguments, const char* line, double idleSeconds)
{
  TStart result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0)
    return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return result;
  }
  std::string output;
  if (WaitForLine(pipeFds[0], line, 60, output)) {
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (idleSeconds > 0) {
      // The work that follows the first paint settles first.
      for (int i = 0; i < 20; ++i) {
        QThread::msleep(100);
        Drain(pipeFds[0]);
      }
      const TThreadCounts before = CountsOf(child);
      const Clock::time_point idleStart = Clock::now();
      while (std::chrono::duration<double>(Clock::now() - idleStart).count() < idleSeconds) {
        QThread::msleep(200);
        Drain(pipeFds[0]);
      }
      const TThreadCounts after = CountsOf(child);
      const double seconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
      for (const auto& [name, count] : after.switches) {
        const auto was = before.switches.find(name);
        const double perSecond = double(count - (was == before.switches.end() ? 0 : was->second)) / seconds;
        result.wakeUps += perSecond;
        if (name.rfind("main thread", 0) == 0)
          result.mainWakeUps = perSecond;
        if (perSecond > 0)
          result.byThread[name] = perSecond;
      }
      // A thread that came during the stretch counts from its start.
      long long ran = 0;
      for (const auto& [name, nanoseconds] : after.runNanoseconds) {
        const auto was = before.runNanoseconds.find(name);
        ran += nanoseconds - (was == before.runNanoseconds.end() ? 0 : was->second);
      }
      result.corePercent = 100.0 * double(ran) * 1e-9 / seconds;
    }
  } else {
    std::fprintf(stderr, "%s never said \"%s\"; its output:\n%s\n", argv[0], line, output.c_str());
  }
  kill(child, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    Drain(pipeFds[0]);
    if (waitpid(child, nullptr, WNOHANG) == child) {
      child = 0;
      break;
    }
    QThread::msleep(50);
  }
  if (child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(pipeFds[0]);
  return result;
}

// A row of figures that are not times: ours and the bare window's medians,
// their ratio, and the aim, a bound on ours of its own (0 for none), with
// the spread of ours after the verdict.
void PrintFigureRow(const std::string& row, const std::vector<double>& ours,
                    const std::vector<double>& anchor, const char* unit, double aim, int decimals = 2)
{
  if (IsSmokeRun()) {
    std::printf("%-44s ran\n", row.c_str());
    return;
  }
  std::vector<double> ratios;
  for (size_t i = 0; i < ours.size() && i < anchor.size(); ++i)
    ratios.push_back(anchor[i] > 0 ? ours[i] / anchor[i] : 0);
  const TSpread o = SpreadOf(ours), a = SpreadOf(anchor), r = SpreadOf(ratios);
  char oursText[32], anchorText[32], aimText[32] = "-";
  std::snprintf(oursText, sizeof oursText, "%.*f %s", decimals, o.median, unit);
  std::snprintf(anchorText, sizeof anchorText, "%.*f %s", decimals, a.median, unit);
  if (aim > 0)
    std::snprintf(aimText, sizeof aimText, "%g %s", aim, unit);
  const std::string spread = RatioText(r.low) + "-" + RatioText(r.high);
  std::printf("%-44s %12s %12s %8s %15s %8s %s  (ours %.*f-%.*f)\n", row.c_str(), oursText, anchorText,
              RatioText(r.median).c_str(), spread.c_str(), aimText, VerdictOf(o.median, aim), decimals, o.low,
              decimals, o.high);
}

} // namespace

int main(int argc, char** argv)
{
  if (argc > 1 && std::strcmp(argv[1], kBareWindowArgument) == 0)
    return RunBareWindow(argc, argv);
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintHelp(argv[0]);
    return 0;
  }
  QCoreApplication application(argc, argv);
  QTemporaryDir folder;
  // A private home: the program's settings, caches and single-instance
  // socket stay in it.
  const QString home = folder.filePath("home");
  for (const char* sub : {"config", "cache", "data", "run"})
    QDir().mkpath(home + "/" + sub);
  QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  setenv("HOME", qPrintable(home), 1);
  setenv("XDG_CONFIG_HOME", qPrintable(home + "/config"), 1);
  setenv("XDG_CACHE_HOME", qPrintable(home + "/cache"), 1);
  setenv("XDG_DATA_HOME", qPrintable(home + "/data"), 1);
  setenv("XDG_RUNTIME_DIR", qPrintable(home + "/run"), 1);
  setenv("TMPDIR", qPrintable(home), 1);
  // On the display given (xvfb-run), else offscreen.
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QT_LOGGING_RULES", "Wave.View.info=true", 1);

  const std::string file = folder.filePath("minute.wav").toStdString();
  if (!RunTool({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", file, "synth", "60", "sine", "440"}))
    return FailSetUp("sox could not make the file");
  const double idleSeconds = qEnvironmentVariableIsSet("BENCH_IDLE_SECONDS")
                                 ? qEnvironmentVariable("BENCH_IDLE_SECONDS").toDouble()
                             : IsSmokeRun() ? 0.5
                                            : 10.0;
  const std::vector<std::string> program = {ProgramToStart(), file};
  const std::vector<std::string> bare = {QCoreApplication::applicationFilePath().toStdString(),
                                         kBareWindowArgument};
  const char* programLine = "Painted the waveform of";
  const char* bareLine = "Painted the bare window";

  // The first start writes the settings and the peak file; the runs after
  // it find them, as every start but the first does.
  Start(program, programLine, 0);
  Start(bare, bareLine, 0);
  std::vector<TStart> ours, anchor;
  for (int i = 0; i < kPairs; ++i) {
    // Which goes first changes from pair to pair.
    if (i % 2 == 0) {
      anchor.push_back(Start(bare, bareLine, idleSeconds));
      ours.push_back(Start(program, programLine, idleSeconds));
    } else {
      ours.push_back(Start(program, programLine, idleSeconds));
      anchor.push_back(Start(bare, bareLine, idleSeconds));
    }
    if (ours.back().seconds < 0 || anchor.back().seconds < 0)
      return FailSetUp("a start never painted");
  }
  const auto figure = [](const std::vector<TStart>& starts, double TStart::*field) {
    std::vector<double> values;
    for (const TStart& s : starts)
      values.push_back(s.*field);
    return values;
  };
  std::printf("The program started with a one-minute stereo file, against a bare Qt window that paints once "
              "(%d pairs, %s)\n",
              kPairs, qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "on the display");
  std::printf("Program: %s\n", program.front().c_str());
  PrintRatioHeader("bare window");
  TPairedTimes times;
  {
    std::vector<double> ratios;
    for (int i = 0; i < kPairs; ++i)
      ratios.push_back(ours[size_t(i)].seconds / anchor[size_t(i)].seconds);
    times = {SpreadOf(figure(ours, &TStart::seconds)), SpreadOf(figure(anchor, &TStart::seconds)),
             SpreadOf(ratios)};
  }
  PrintRatioRow("start to the first waveform painted", times, 1.3);
  if (idleSeconds > 0) {
    std::printf(
        "\nIdle for %.1f s after the first paint (aims: bounds on ours; the bare window's for comparison)\n",
        idleSeconds);
    const std::vector<double> wakeUps = figure(ours, &TStart::wakeUps);
    const std::vector<double> core = figure(ours, &TStart::corePercent);
    PrintFigureRow("wake-ups a second, every thread", wakeUps, figure(anchor, &TStart::wakeUps), "/s", 10);
    PrintFigureRow("wake-ups a second, main thread", figure(ours, &TStart::mainWakeUps),
                   figure(anchor, &TStart::mainWakeUps), "/s", 5);
    PrintFigureRow("processor, % of one core", core, figure(anchor, &TStart::corePercent), "%", 0.1, 3);
    // The threads that woke, from the median run.
    std::printf("\nThreads that woke in the last run (wake-ups a second):\n");
    for (const auto& [name, perSecond] : ours.back().byThread)
      std::printf("  %-40s %8.1f\n", name.c_str(), perSecond);
    std::printf("  bare window:\n");
    for (const auto& [name, perSecond] : anchor.back().byThread)
      std::printf("  %-40s %8.1f\n", name.c_str(), perSecond);
  }
  return BenchExitStatus();
}
