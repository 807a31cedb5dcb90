/*
 * Sets up the one application object that the whole test run shares, through a global googletest
 * environment, and keeps the preferences answers installed for as long as it exists.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/tests/TSonmiraTestApplication.h"
#include "gui/preferences/PreferencesAnswers.h"

#include <gtest/gtest.h>

#include <memory>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kNoApplication;
}

namespace {

// The one application of the test run, with the program's identity.
class TPreferencesTestApplication : public ::testing::Environment
{
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "gui_preferences_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<TSonmiraTestApplication>(argc, argv, false);
    InstallPreferencesAnswers();
  }
  void TearDown() override
  {
    // Undone in the reverse order of SetUp, so the application still exists while the answers are
    // removed.
    RemovePreferencesAnswers();
    m_app.reset();
  }

private:
  std::unique_ptr<TSonmiraTestApplication> m_app;
};

// GoogleTest owns and deletes the environment; the constant only makes the registration run during
// static initialization.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TPreferencesTestApplication);

} // namespace
