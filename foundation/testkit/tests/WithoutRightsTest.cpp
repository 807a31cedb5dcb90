/*
 * Checks that a step run by WithoutRights::Run is held by file permissions whoever runs the tests,
 * and that its answer returns complete.
 */
#include "foundation/testkit/WithoutRights.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(WithoutRights, TheChildIsBoundByThePermissionsThatTheSuperUserPassesOver)
{
  const QString folder = TTestEnvironment::NewFolder("without-rights");
  const QString locked = folder + "/locked.txt";
  ASSERT_TRUE(TTestEnvironment::WriteFile(locked, "secret"));
  // No permission is left for anyone, the owner included.
  ASSERT_TRUE(QFile::setPermissions(locked, {}));
  ::chmod(QFile::encodeName(folder).constData(), 0555);
  WithoutRights::MakeReachable(folder);

  // The step runs in another process, so what it changes in memory stays there; it reports through
  // its answer.
  const std::optional<QByteArray> answer = WithoutRights::Run([&] {
    QByteArray seen;
    seen += ::geteuid() == 0 ? "root " : "user ";
    QFile file(locked);
    seen += file.open(QIODevice::ReadOnly) ? "read " : "refused ";
    QFile created(folder + "/new.txt");
    seen += created.open(QIODevice::WriteOnly) ? "created" : "not-created";
    return seen;
  });
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  // The folder is writable again before this can end the test.
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "user refused not-created");
  EXPECT_FALSE(QFile::exists(folder + "/new.txt"));
}

TEST(WithoutRights, WhatTheStepAnswersComesBackWhole)
{
  const QByteArray big(100000, 'x');
  const std::optional<QByteArray> answer = WithoutRights::Run([&] { return big; });
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, big);
}
