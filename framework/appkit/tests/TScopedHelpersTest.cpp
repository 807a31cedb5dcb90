/*
 * Checks that the signal blocker and the wait cursor put back the state they found, after an
 * exception as well as at a normal end of scope.
 */
#include "framework/appkit/TScopedHelpers.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>
#include <stdexcept>

TEST(TScopedHelpers, RestoreTheirStateOnEveryWayOut)
{
  QObject a, b;
  b.blockSignals(true);
  auto doomed = std::make_unique<QObject>();
  try {
    TScopedSignalBlocker blocker({&a, &b, doomed.get(), nullptr});
    EXPECT_TRUE(a.signalsBlocked());
    // Dies while blocked: unwinding must cope with the dead object and the null entry.
    doomed.reset();
    throw std::runtime_error("leave early");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(a.signalsBlocked());
  EXPECT_TRUE(b.signalsBlocked()); // as it was

  {
    TScopedWaitCursor outer;
    TScopedWaitCursor inner;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
