#pragma once
// What a subsystem meets on its own thread, after the command that started
// it returned, reaches the user as a stop box on the main thread while its
// install function's connection holds, and not once it is removed.
#include "foundation/core/TFailureSignaler.h"
#include "framework/appkit/TMessageBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <thread>

inline void ExpectThreadFailuresShownWhileInstalled(TFailureSignaler& signaler, const QString& text,
                                                    const std::function<void()>& install,
                                                    const std::function<void()>& remove)
{
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kStop, text);
  const auto failOnAThread = [&] { std::thread([&] { signaler.ReportFailure(TError{text}); }).join(); };
  install();
  failOnAThread();
  QElapsedTimer waited;
  waited.start();
  while (script->Shown().isEmpty() && waited.elapsed() < 30000)
    QCoreApplication::processEvents();
  EXPECT_EQ(script->Shown(), QStringList{QStringLiteral("Stop: ") + text});
  remove();
  failOnAThread();
  for (int i = 0; i < 10; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(script->Shown().size(), 1) << "removed, nothing is shown";
  EXPECT_TRUE(script->Unexpected().isEmpty());
}
