#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppIdentity.h"

#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

// The names the library reads for titles and folders.
class TIdentityEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    TAppIdentity id;
    id.displayName = "Sonmira Quenby";
    id.internalName = "SonmiraQuenby";
    id.family = "Sonmira";
    id.edition = "Quenby";
    id.versionMajor = 9;
    id.versionRelease = 35;
    id.build = 642;
    id.instanceKey = "SonmiraQuenby-9";
    TAppIdentity::SetCurrent(id);
  }
};

const auto* s_identity = ::testing::AddGlobalTestEnvironment(new TIdentityEnvironment);

} // namespace
