#include "app/shell/SelfTests.h"

#include "foundation/core/TLibraryBinder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QObject>

#include <cstdio>
#include <vector>

namespace {

// The two entry points of Qt Test that the self-tests need, by their C++
// names: the library is loaded when the self-tests run, not with the
// program, which would otherwise load it at every start for nothing.
struct TQtTestCalls
{
  int (*qExec)(QObject*, const QStringList&) = nullptr;
  void (*qFail)(const char*, const char*, int) = nullptr;
};
TQtTestCalls g_qtTest;

// Why Qt Test cannot be used; empty once it is loaded. The one beside the
// Qt libraries in use, which it must match.
QString LoadQtTest()
{
  static auto* const binder = new TLibraryBinder(
      {QLibraryInfo::location(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt5Test.so.5")},
      [](TLibraryBinder& symbols) {
        symbols.AddSymbol("_ZN5QTest5qExecEP7QObjectRK11QStringList", g_qtTest.qExec);
        symbols.AddSymbol("_ZN5QTest5qFailEPKcS1_i", g_qtTest.qFail);
      });
  const TLibraryBinding bound = binder->Bind();
  return bound ? QString() : bound.ErrorText();
}

struct TEntry
{
  QString name;
  bool needsUi;
  TSelfTestFactory factory;
};

std::vector<TEntry>& Entries()
{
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
  QStringList argv{QCoreApplication::applicationFilePath()};
  argv << arguments;
  const QString loadError = LoadQtTest();
  if (!loadError.isEmpty())
    std::fprintf(stderr, "The self-tests cannot run: %s\n", qUtf8Printable(loadError));
  int failed = 0;
  for (const TEntry& entry : Entries()) {
    if (entry.needsUi && !withUi)
      continue;
    std::unique_ptr<QObject> test = loadError.isEmpty() ? entry.factory() : nullptr;
    if (!test || g_qtTest.qExec(test.get(), argv) != 0)
      ++failed;
  }
  return failed;
}

void FailSelfTest(const char* text, const char* file, int line)
{
  if (g_qtTest.qFail)
    g_qtTest.qFail(text, file, line);
}
