/*
 * Keeps one process-wide list of test factories, filled by registration and walked in the same
 * order by a run. A test object is built when its turn comes and destroyed before the next one.
 */
#include "app/shell/SelfTests.h"

#include <QCoreApplication>
#include <QObject>
#include <QtTest/QTest>

#include <vector>

namespace {

struct TEntry
{
  QString name;
  bool needsUi;
  TSelfTestFactory factory;
};

std::vector<TEntry>& Entries()
{
  // Made on first use, so a registration during static initialisation finds it constructed.
  static std::vector<TEntry> entries;
  return entries;
}

} // namespace

void RegisterSelfTest(const QString& name, bool needsUi, TSelfTestFactory factory)
{
  for (const TEntry& entry : Entries()) {
    if (entry.name == name)
      return;
  }
  Entries().push_back({name, needsUi, std::move(factory)});
}

QStringList RegisteredSelfTests(bool withUi)
{
  QStringList names;
  for (const TEntry& entry : Entries()) {
    if (withUi || !entry.needsUi)
      names << entry.name;
  }
  return names;
}

int RunSelfTests(bool withUi, const QStringList& arguments)
{
  // QTest::qExec reads the first entry as the program name.
  QStringList argv{QCoreApplication::applicationFilePath()};
  argv << arguments;
  int failed = 0;
  for (const TEntry& entry : Entries()) {
    if (entry.needsUi && !withUi)
      continue;
    std::unique_ptr<QObject> test = entry.factory();
    // A factory that yields null counts as failed.
    if (!test || QTest::qExec(test.get(), argv) != 0)
      ++failed;
  }
  return failed;
}
