#pragma once

#include "foundation/base/ZoduPath.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// A fresh folder of this test run.
inline Zodu::Path NewTestFolder(const char* name)
{
  return Zodu::Path(TTestEnvironment::NewFolder(name).toStdString());
}

// The whole-file helpers of the test kit, for the native path and text types.
inline bool WriteTextFile(const Zodu::Path& path, const std::string& text)
{
  return TTestEnvironment::WriteFile(QString::fromStdString(path.c_str()), QByteArray::fromStdString(text));
}

inline std::string ReadTextFile(const Zodu::Path& path)
{
  return TTestEnvironment::ReadFile(QString::fromStdString(path.c_str())).toStdString();
}

// Polls until the condition holds or the time-out passes.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::seconds timeout = std::chrono::seconds(20))
{
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
