#pragma once

#include <QByteArray>
#include <QDebug>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;

// The built-in self-tests run by "sonmira -testNoUi" and "-testUi". Every
// subsystem registers a few fast QtTest objects of its own; they need no
// file outside their own temporary folder, no device and no network.
using TSelfTestFactory = std::function<std::unique_ptr<QObject>()>;

void RegisterSelfTest(const QString& name, bool needsUi, TSelfTestFactory factory);
QStringList RegisteredSelfTests(bool withUi);

// Runs each registered test object (those that need widgets only with UI)
// through QTest::qExec with the arguments; answers the number of test
// objects that failed (0 = all passed). The program does not link Qt Test:
// it is loaded here, and when it does not load every test object fails,
// with the library and the cause on the error output.
int RunSelfTests(bool withUi, const QStringList& arguments);

// Marks the running test function failed with the text, as QFAIL does,
// through the Qt Test that RunSelfTests loaded. The program's own test
// objects check through the macros below, which return from the test
// function after a failure.
void FailSelfTest(const char* text, const char* file, int line);

template <typename A, typename E>
QByteArray SelfTestMismatch(const char* actualText, const A& actual, const char* expectedText,
                            const E& expected)
{
  QString actualValue, expectedValue;
  QDebug(&actualValue) << actual;
  QDebug(&expectedValue) << expected;
  return QStringLiteral("Compared values are not the same\n   Actual   (%1): %2\n   Expected (%3): %4")
      .arg(QLatin1String(actualText), actualValue.trimmed(), QLatin1String(expectedText),
           expectedValue.trimmed())
      .toUtf8();
}

#define SONMIRA_SELF_FAIL(text)                                                                              \
  do {                                                                                                       \
    FailSelfTest(text, __FILE__, __LINE__);                                                                  \
    return;                                                                                                  \
  } while (false)
#define SONMIRA_SELF_VERIFY(condition)                                                                       \
  do {                                                                                                       \
    if (!(condition))                                                                                        \
      SONMIRA_SELF_FAIL("'" #condition "' returned FALSE.");                                                 \
  } while (false)
#define SONMIRA_SELF_COMPARE(actual, expected)                                                               \
  do {                                                                                                       \
    const auto& actualValue_ = (actual);                                                                     \
    const auto& expectedValue_ = (expected);                                                                 \
    if (!(actualValue_ == expectedValue_))                                                                   \
      SONMIRA_SELF_FAIL(SelfTestMismatch(#actual, actualValue_, #expected, expectedValue_).constData());     \
  } while (false)

// The shell's own self-tests.
void RegisterShellSelfTests();
