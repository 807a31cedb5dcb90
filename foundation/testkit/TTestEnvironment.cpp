/*
 * Sets up the folder tree, environment variables and optional Qt application that a test program
 * runs in, and adds file helpers and a loop that kills forked children. SetUp makes the root
 * first, then the variables that point into it, then the application; TearDown drops the
 * application before the root. NewFolder builds on Root(), so it needs a successful SetUp. A
 * forked child inherits copies of the statics, so the root remembers which process may delete it.
 */
#include "foundation/testkit/TTestEnvironment.h"

#include "foundation/testkit/TestApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The run's root, removed only by the process that made it: the child of a
// death test that ends with exit() destroys this object too, and would take
// the folders of the parent's still running tests with it.
struct TRoot
{
  QTemporaryDir folder{QStringLiteral("/tmp/sonmira-test-XXXXXX")};
  // Fixed at construction, so a forked copy still holds the parent's id while getpid() answers the
  // child's own.
  const pid_t owner = ::getpid();
  ~TRoot()
  {
    if (::getpid() != owner)
      folder.setAutoRemove(false);
  }
};

std::unique_ptr<TRoot> s_root;
std::unique_ptr<QCoreApplication> s_application;
QString s_executableFolder;

void SetVariable(const char* name, const QString& value)
{
  ::setenv(name, QFile::encodeName(value).constData(), 1);
}

// The mode is set by chmod because the umask trims what mkpath creates; only the last folder of
// the path gets it.
QString MakeFolder(const QString& path, int mode = 0700)
{
  QDir().mkpath(path);
  ::chmod(QFile::encodeName(path).constData(), mode);
  return path;
}

} // namespace

// Weak, so a test program that defines the same function replaces this answer at link time.
__attribute__((weak)) TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kNoApplication;
}

__attribute__((weak)) std::unique_ptr<QCoreApplication> MakeWidgetTestApplication(int&, char**)
{
  return nullptr;
}

QString TTestEnvironment::Root()
{
  return s_root ? s_root->folder.path() : QString();
}

QString TTestEnvironment::NewFolder(const QString& name)
{
  const QString path = Root() + "/" + name;
  QDir(path).removeRecursively();
  return MakeFolder(path, 0755);
}

bool TTestEnvironment::WriteFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // QFile buffers writes, so a full disk may show only at the flush.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
         file.flush();
}

QByteArray TTestEnvironment::ReadFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QByteArray> TTestEnvironment::FolderContents(const QString& folder)
{
  QMap<QString, QByteArray> contents;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    contents[name] = ReadFile(folder + "/" + name);
  return contents;
}

// A step of three operations is killed for k = 1, 2 and 3 and finishes at k = 4, which returns
// true; `most` must therefore exceed the number of operations.
bool TTestEnvironment::RunKilledAtEveryStep(const TKilledSteps& run)
{
  for (size_t k = 1; k <= run.most; ++k) {
    SCOPED_TRACE(::testing::Message() << "killed after step " << k);
    if (run.prepare)
      run.prepare(k);
    const pid_t child = fork();
    if (child < 0) {
      ADD_FAILURE() << "no child process: " << std::strerror(errno);
      return false;
    }
    if (child == 0) {
      run.step(k);
      _exit(0); // no test failure, no atexit handler of the parent's runs here
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
      ADD_FAILURE() << "the child process was lost: " << std::strerror(errno);
      return false;
    }
    const bool finished = WIFEXITED(status);
    // Only SIGKILL counts as the planned death; a crash such as SIGSEGV fails the test.
    if (!finished && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      ADD_FAILURE() << "the child ended with status " << status;
      return false;
    }
    // Runs after the finished child too, so the complete result is looked at as well.
    if (run.nextStart)
      run.nextStart(k);
    if (finished)
      return true;
  }
  ADD_FAILURE() << "the step never ran to its end in " << run.most << " operations";
  return false;
}

QString TTestEnvironment::ExecutableFolder()
{
  return s_executableFolder;
}

bool TTestEnvironment::SetUp(int& argc, char** argv)
{
  // Under /tmp, not the build tree: sockets made in the runtime folder must fit
  // the 107-byte limit of a Unix socket path.
  s_root = std::make_unique<TRoot>();
  if (!s_root->folder.isValid()) {
    std::fprintf(stderr, "cannot create the test folder under /tmp\n");
    return false;
  }
  const QString root = s_root->folder.path();
  SetVariable("HOME", MakeFolder(root + "/home"));
  SetVariable("XDG_CONFIG_HOME", MakeFolder(root + "/home/.config"));
  SetVariable("XDG_CACHE_HOME", MakeFolder(root + "/home/.cache"));
  SetVariable("XDG_DATA_HOME", MakeFolder(root + "/home/.local/share"));
  SetVariable("XDG_RUNTIME_DIR", MakeFolder(root + "/run"));
  SetVariable("TMPDIR", MakeFolder(root + "/tmp"));
  if (!::getenv("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  char exe[4096];
  // readlink adds no terminating zero, hence the byte kept free for it.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = 0;
    s_executableFolder = QFileInfo(QFile::decodeName(exe)).absolutePath();
  }

  // Last, because Qt reads the variables above as it starts; the application also keeps a
  // reference to argc, which must outlive it.
  switch (TestApplicationKind()) {
  case kCoreApplication:
    s_application = std::make_unique<QCoreApplication>(argc, argv);
    break;
  case kGuiApplication:
    s_application = MakeWidgetTestApplication(argc, argv);
    if (!s_application) {
      std::fprintf(stderr, "the tests ask for a widget application, but the program is built without one "
                           "(sonmira_tests ... WIDGET_APPLICATION)\n");
      return false;
    }
    break;
  case kNoApplication:
    break;
  }
  return true;
}

void TTestEnvironment::TearDown()
{
  // The application goes first, while the folders it may still use exist.
  s_application.reset();
  s_root.reset();
}
