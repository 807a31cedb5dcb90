#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstddef>
#include <functional>

// The private world of one test run. Before anything else starts, the shared
// test main makes a new empty folder under /tmp and points HOME and the XDG
// folders into it, so that no run sees what an earlier or parallel run left.
class TTestEnvironment
{
public:
  enum EApplicationKind
  {
    kNoApplication = 0,
    kCoreApplication = 1,
    kGuiApplication = 2
  };

  // The root folder of this run; removed when the run ends.
  static QString Root();

  // A fresh, empty sub-folder of the root with the given name.
  static QString NewFolder(const QString& name);

  // Makes the file hold exactly these bytes, making its folder first; false
  // when the file cannot be written whole.
  [[nodiscard]] static bool WriteFile(const QString& path, const QByteArray& bytes);

  // The whole file; empty when it cannot be read.
  static QByteArray ReadFile(const QString& path);

  // Every file of the folder by name with its bytes, hidden files too, so
  // that a temporary file left behind shows.
  static QMap<QString, QByteArray> FolderContents(const QString& folder);

  // A step killed at every point of its way, as a crash or a power cut
  // would stop it: for k = 1, 2, ... prepare(k) readies the files here, the
  // step runs in a child process that it arranges to be killed (SIGKILL)
  // right after its k-th operation, and once the child is gone nextStart(k)
  // runs here as the program's next start does and looks at what is left.
  // It ends when a child runs to its end (true) or after `most` kills;
  // false, with a failure of the test, when no child finished or one ended
  // in any other way.
  struct TKilledSteps
  {
    std::function<void(size_t k)> prepare;
    std::function<void(size_t k)> step; // in the child
    std::function<void(size_t k)> nextStart;
    size_t most = 100;
  };
  static bool RunKilledAtEveryStep(const TKilledSteps& run);

  // The folder a test executable runs from (the staged bin/ folder).
  static QString ExecutableFolder();

  // Called by the test main once, before the tests run.
  static bool SetUp(int& argc, char** argv);
  static void TearDown();
};

// A test folder that needs a Qt application object defines this function and
// answers kCoreApplication, or kGuiApplication (TestApplication.h); the default is none.
TTestEnvironment::EApplicationKind TestApplicationKind();
