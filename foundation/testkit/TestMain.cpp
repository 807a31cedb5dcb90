#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
  if (!TTestEnvironment::SetUp(argc, argv)) {
    std::fprintf(stderr, "cannot create the test folder under /tmp\n");
    return 2;
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  TTestEnvironment::TearDown();
  return result;
}
