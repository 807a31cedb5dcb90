#include "app/shell/TTerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_pair[2] = {-1, -1};
bool s_requested = false;

void OnSignal(int)
{
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(s_pair[0], &byte, 1);
}

// A handler, not SIG_IGN: a caught signal goes back to its default in the
// programs this one starts, an ignored one would stay ignored in them.
void OnBrokenPipe(int) {}

QtMessageHandler s_previousHandler = nullptr;

// The X connection's end, as the toolkit reports it just before it exits.
void WatchForLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  if (s_previousHandler)
    s_previousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) {
    std::fprintf(stderr, "The display is gone: the program ends at once.\n");
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pair) != 0)
    return;
  m_notifier = new QSocketNotifier(s_pair[1], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(s_pair[1], &byte, 1);
    s_requested = true;
    // Ends every running event loop, a modal box's too.
    QCoreApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    ::sigaction(signal, &action, nullptr);
  struct sigaction brokenPipe = {};
  brokenPipe.sa_handler = OnBrokenPipe;
  sigemptyset(&brokenPipe.sa_mask);
  brokenPipe.sa_flags = SA_RESTART;
  ::sigaction(SIGPIPE, &brokenPipe, nullptr);
  s_previousHandler = qInstallMessageHandler(WatchForLostDisplay);
}

bool TTerminationSignals::Requested()
{
  return s_requested;
}

TTerminationSignals::~TTerminationSignals()
{
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
    std::signal(signal, SIG_DFL);
  qInstallMessageHandler(s_previousHandler);
  s_previousHandler = nullptr;
  delete m_notifier;
  m_notifier = nullptr;
  for (int& fd : s_pair) {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
}
