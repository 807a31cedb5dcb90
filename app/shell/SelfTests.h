#pragma once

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
// objects that failed (0 = all passed).
int RunSelfTests(bool withUi, const QStringList& arguments);

// The shell's own self-tests.
void RegisterShellSelfTests();
