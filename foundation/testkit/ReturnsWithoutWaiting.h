#pragma once

// Whether the call returns on its own within seconds. Were it to wait for a
// writer of the named pipe, one comes after that time, so that a test of a
// reader that blocks on the pipe fails instead of hanging.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <thread>
#include <unistd.h>

inline bool ReturnsWithoutWaiting(const QString& pipe, const std::function<void()>& call)
{
  std::atomic<bool> done{false};
  std::thread unblocker([&] {
    for (int i = 0; i < 80 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done)
      return;
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::close(writer);
  });
  const auto started = std::chrono::steady_clock::now();
  call();
  const bool waited = std::chrono::steady_clock::now() - started > std::chrono::seconds(3);
  done = true;
  unblocker.join();
  return !waited;
}
