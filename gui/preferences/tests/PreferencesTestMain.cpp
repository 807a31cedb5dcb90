#include "foundation/testkit/TTestEnvironment.h"
#include "framework/shell/TSonmiraApplication.h"
#include "gui/preferences/PreferencesAnswers.h"

#include <gtest/gtest.h>

#include <memory>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kNoApplication;
}

namespace {

// The one application object of the test run, as the program has it: the
// dialog emits its signals and asks it for the settings folders.
class TPreferencesTestApplication : public ::testing::Environment
{
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "gui_preferences_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<TSonmiraApplication>(argc, argv, MakeSonmiraIdentity(), false);
    InstallPreferencesAnswers();
  }
  void TearDown() override
  {
    RemovePreferencesAnswers();
    m_app.reset();
  }

private:
  std::unique_ptr<TSonmiraApplication> m_app;
};

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TPreferencesTestApplication);

} // namespace
