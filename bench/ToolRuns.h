#pragma once

// Running the outside tools that the benchmarks measure against.

#include "bench/RatioSpread.h"

#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <QString>

extern char** environ;

// Runs the program with its arguments and waits for it; false when it
// could not start or failed.
inline bool RunTool(const std::vector<std::string>& arguments)
{
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The tool, then a sync of the file it wrote.
inline std::function<void()> ToolThenSync(std::vector<std::string> tool, const QString& written)
{
  return [tool = std::move(tool), written = written.toStdString()] {
    if (!RunTool(tool) || !RunTool({"sync", written}))
      FailRun(tool[0] + " failed");
  };
}
