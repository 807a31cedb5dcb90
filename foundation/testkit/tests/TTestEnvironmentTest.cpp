/*
 * Checks what TTestEnvironment promises other tests: a private root with the user folders inside
 * it, fresh scratch folders, whole-file writing and reading, and a root that outlives a child
 * process. The last test checks the shared main instead, which must have made no application for
 * this program.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TestApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

TEST(TTestEnvironment, PointsUserFoldersIntoItsOwnRoot)
{
  // Both "/tmp/" and the root are compared as prefixes, so an empty root has to be ruled out
  // first: any folder starts with an empty text.
  const QString root = TTestEnvironment::Root();
  ASSERT_FALSE(root.isEmpty());
  EXPECT_TRUE(root.startsWith("/tmp/"));
  for (const char* name :
       {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
    const QString value = QString::fromLocal8Bit(std::getenv(name));
    EXPECT_TRUE(value.startsWith(root)) << name;
    EXPECT_TRUE(QFileInfo(value).isDir()) << name;
  }
  // Qt's permission flags are hexadecimal digits, not octal ones: 0x0070 is the group's and 0x0007
  // the others', so neither may have any right on the runtime folder.
  EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(std::getenv("XDG_RUNTIME_DIR"))).permissions() & 0x0077, 0);
}

TEST(TTestEnvironment, NewFolderIsEmpty)
{
  // The same name is asked for twice with a file left in between; the second answer must be empty.
  const QString folder = TTestEnvironment::NewFolder("scratch");
  QFile file(folder + "/a");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(QDir(TTestEnvironment::NewFolder("scratch")).isEmpty());
}

TEST(TTestEnvironment, WritesAndReadsWholeFiles)
{
  const QString folder = TTestEnvironment::NewFolder("files");
  const QString name = folder + "/nested/deeper/a.bin";
  // The length is given because the zero byte would end the text early: 3 + 1 + 3 + 2 = 9.
  const QByteArray bytes("one\0two\r\n", 9);
  ASSERT_TRUE(TTestEnvironment::WriteFile(name, bytes)) << "the missing folders are made";
  EXPECT_EQ(TTestEnvironment::ReadFile(name), bytes);
  ASSERT_TRUE(TTestEnvironment::WriteFile(name, "x"));
  EXPECT_EQ(TTestEnvironment::ReadFile(name), "x") << "a shorter content replaces the longer one";
  // A missing file reads as empty, so ReadFile alone does not tell it from an empty one.
  EXPECT_TRUE(TTestEnvironment::ReadFile(folder + "/missing").isEmpty());
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/blocker", "file"));
  EXPECT_FALSE(TTestEnvironment::WriteFile(folder + "/blocker/b", "x"))
      << "a file stands where its folder would";
}

// A death test's child runs the process's exit handlers too.
TEST(TTestEnvironment, AChildThatEndsWithExitLeavesTheRootInPlace)
{
  EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(QFileInfo(TTestEnvironment::Root()).isDir());
  EXPECT_TRUE(QFileInfo(TTestEnvironment::Root() + "/home").isDir());
}

TEST(TTestEnvironment, RunsFromTheStagedBinFolder)
{
  EXPECT_TRUE(TTestEnvironment::ExecutableFolder().endsWith("/stage/bin"));
}

TEST(TTestEnvironment, AProgramWithoutTheWidgetApplicationGetsNoneAndNoApplicationByDefault)
{
  // This program asks for no application and is built without the widget
  // one: the shared main made nothing, and a program that asked for widgets
  // would stop before its first test instead of running without them.
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  int argc = 1;
  char name[] = "foundation_testkit_tests";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(MakeWidgetTestApplication(argc, argv), nullptr);
}
