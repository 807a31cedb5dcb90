#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A program split into parts runs its share of the cases, chosen before the
// first case; a case that starts the program again as a child for one case
// of its own must not hand the child that share.
class TPartOfProgram : public ::testing::Environment
{
public:
  void SetUp() override
  {
    ::unsetenv("GTEST_TOTAL_SHARDS");
    ::unsetenv("GTEST_SHARD_INDEX");
  }
};

} // namespace

int main(int argc, char** argv)
{
  if (!TTestEnvironment::SetUp(argc, argv))
    return 2; // it said why
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new TPartOfProgram);
  const int result = RUN_ALL_TESTS();
  TTestEnvironment::TearDown();
  return result;
}
