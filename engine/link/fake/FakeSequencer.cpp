// A stand-in for the company's sequencer, for the tests and the wiring
// suite: it binds the user's link endpoint, announces the sequencer's link
// service in the user's service folder, prints every message it receives
// as a line "received <bytes>", and sends what it is told on its standard
// input:
//   send <bytes>    one message as it is
//   quit            withdraws the service and ends
// It answers "requestKeduDriver" with "ACK" unless started with --silent,
// listens for the trigger that --listen names, as the sequencer listens for
// the program's, printing "triggered <name>" on each post, prints "ready"
// once it is announced, and ends by itself when its input closes or after
// --lifetime seconds (120 by default).
#include "engine/link/NanomsgChannel.h"
#include "engine/link/ServiceDiscovery.h"
#include "engine/link/TriggerListener.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kService = "com.vantorell.sxex";

struct Options
{
  QString folder;
  QByteArray endpoint;
  QByteArray listenFor;
  int lifetimeSeconds = 120;
  bool silent = false;
};

Options ReadOptions(int argc, char** argv)
{
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--folder")
      options.folder = QString::fromLocal8Bit(argv[i + 1]);
    else if (key == "--endpoint")
      options.endpoint = argv[i + 1];
    else if (key == "--lifetime")
      options.lifetimeSeconds = std::atoi(argv[i + 1]);
    else if (key == "--listen")
      options.listenFor = argv[i + 1];
    else if (key == "--silent")
      options.silent = std::string(argv[i + 1]) == "1";
  }
  if (options.folder.isEmpty())
    options.folder = Zeltrano::ServiceDiscovery::UserServiceFolder();
  if (options.endpoint.isEmpty())
    options.endpoint = UserLinkEndpoint();
  return options;
}

// Whole lines at once: the trigger's listener says its lines from its own thread.
void Say(const QByteArray& line)
{
  const QByteArray whole = line + '\n';
  std::fwrite(whole.constData(), 1, static_cast<size_t>(whole.size()), stdout);
  std::fflush(stdout);
}

bool Announce(const QString& path)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const QByteArray pid = QByteArray::number(::getpid());
  file.write(Zeltrano::ServiceDiscovery::DisplayNameOfProcess(::getpid()) + '\n' + pid + '\n' +
             Zeltrano::ServiceDiscovery::kChannelName + '\n');
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  if (!file.commit())
    return false;
  PostServiceTrigger(kService);
  return true;
}

} // namespace

int main(int argc, char** argv)
{
  const Options options = ReadOptions(argc, argv);
  NanomsgChannel channel(options.endpoint);
  if (options.folder.isEmpty() || !channel.open(false)) {
    Say("cannot bind " + options.endpoint);
    return 2;
  }
  TriggerListenerSlot listener;
  if (!options.listenFor.isEmpty())
    StartTriggerListener(listener, options.listenFor,
                         [](const char* trigger) { Say(QByteArray("triggered ") + trigger); });
  const QString servicePath = options.folder + '/' + kService;
  if (!Announce(servicePath)) {
    Say("cannot announce in " + options.folder.toLocal8Bit());
    return 2;
  }
  Say("ready");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(options.lifetimeSeconds);
  std::string input;
  bool running = true;
  while (running && std::chrono::steady_clock::now() < end) {
    const QByteArray received = channel.receive(false);
    if (!received.isEmpty()) {
      Say("received " + received);
      if (received.startsWith("2;requestKeduDriver;") && !options.silent)
        channel.send("ACK", false);
    }
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, 10) != 1)
      continue;
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0)
      break; // the driving program is gone
    input.append(buffer, static_cast<size_t>(got));
    for (size_t newline; running && (newline = input.find('\n')) != std::string::npos;) {
      const std::string line = input.substr(0, newline);
      input.erase(0, newline + 1);
      if (line == "quit")
        running = false;
      else if (line.rfind("send ", 0) == 0)
        channel.send(QByteArray::fromStdString(line.substr(5)), false);
    }
  }
  QFile::remove(servicePath);
  PostServiceTrigger(kService);
  ResetTriggerListener(listener);
  channel.close();
  return 0;
}
