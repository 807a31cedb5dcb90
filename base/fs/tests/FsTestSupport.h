/*
 * Gives file system tests fresh folders, whole-file reading and writing, and a wait for changes
 * that arrive later.
 */
#pragma once

#include "base/ZoduPath.h"
#include "platform/testkit/TTestEnvironment.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

// A fresh folder of this test run.
inline Zodu::Path NewTestFolder(const char* name)
{
  return Zodu::Path(TTestEnvironment::NewFolder(name).toStdString());
}

inline void WriteTextFile(const Zodu::Path& path, const std::string& text)
{
  // The temporary stream closes at the end of the statement, so the file is written out before the
  // return.
  std::ofstream(path.c_str(), std::ios::binary) << text;
}

inline std::string ReadTextFile(const Zodu::Path& path)
{
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Polls until the condition holds or the time-out passes.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::seconds timeout = std::chrono::seconds(20))
{
  // The steady clock keeps the time-out unaffected by changes to the system time.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
