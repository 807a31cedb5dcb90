/*
 * Turns SIGTERM, SIGINT and SIGHUP into a normal end of the event loop. The handler only writes a
 * byte into a socket pair; the notifier at the other end wakes in the event loop, sets the flag
 * and quits.
 */
#include "framework/shell/TTerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_pair[2] = {-1, -1};
bool s_requested = false;

void OnSignal(int)
{
  // A signal handler may call only async-signal-safe functions; write is one of them, while Qt's
  // calls are not.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(s_pair[0], &byte, 1);
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
  // The pair is made before the handlers are installed. If that fails, the signals keep the
  // handling they had.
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
}

bool TTerminationSignals::Requested()
{
  return s_requested;
}

TTerminationSignals::~TTerminationSignals()
{
  // The handlers go first, so that a late signal cannot write into a descriptor that is already
  // closed.
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    std::signal(signal, SIG_DFL);
  delete m_notifier;
  m_notifier = nullptr;
  for (int& fd : s_pair) {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
}
