#pragma once

#include "app/TSonmiraApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>

// An application object for one test: constructed in SetUp, destroyed in TearDown.
class TAppFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<TSonmiraApplication>(argc, argv, MakeSonmiraIdentity(), false);
  }
  void TearDown() override { m_app.reset(); }

  TSonmiraApplication& App() { return *m_app; }

  std::unique_ptr<TSonmiraApplication> m_app;
};

// Runs the event loop until the condition holds or a generous bound passed.
template <typename F> bool WaitFor(F condition, int ms = 10000)
{
  QDeadlineTimer deadline(ms);
  while (!condition() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return condition();
}
