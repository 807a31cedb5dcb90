#pragma once

#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/ExternalPixmaps.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/shell/TSonmiraApplication.h"
#include "framework/shell/TSonmiraIdentity.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/themes/ThemeAnswers.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/WaveViewPreferences.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

// One application object per test with the settings root in a fresh
// folder, the factory themes at hand and the Light theme's styles loaded.
class TWavePreferencesFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "gui_wavepreferences_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString home = TTestEnvironment::NewFolder(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    m_app = std::make_unique<TSonmiraApplication>(argc, argv, MakeSonmiraIdentity(), true);
    InstallThemeAnswers();
    g_developerUi = false;
    SetThemeExt(kThemeLight);
    SetCurrentWaveTheme(kThemeCustom);
    ASSERT_TRUE(ApplyWaveStylePreset(kThemeLight).IsOk());
    m_savedView = WaveViewPreferences();
    m_savedEditor = WaveEditorPreferenceValues();
  }
  void TearDown() override
  {
    WaveViewPreferences() = m_savedView;
    WaveEditorPreferenceValues() = m_savedEditor;
    RemoveThemeAnswers();
    m_app.reset();
  }

  std::unique_ptr<TSonmiraApplication> m_app;
  TWaveViewPreferences m_savedView;
  TWaveEditorPreferences m_savedEditor;
};
