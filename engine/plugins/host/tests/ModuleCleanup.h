#pragma once

// Registers, once per test program, the clean-up of the plug-in modules at
// its end, as at the program's exit: the deferred unloading of released
// modules runs, then the modules kept until exit go.

#include "engine/plugins/qbx3/TQbxModuleRef.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

class TModuleCleanup : public ::testing::Environment
{
public:
  void TearDown() override
  {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1200)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    CleanupQbxDlls();
  }
};

inline const ::testing::Environment* const kModuleCleanup =
    ::testing::AddGlobalTestEnvironment(new TModuleCleanup);
