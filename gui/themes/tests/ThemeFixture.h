/*
 * Gives each test a new application object that starts with the light theme, and helpers that pass
 * theme ids through the setting's reader and look up the resulting wave colour. SetUp prepares the
 * environment before it makes the application, because Qt reads it at construction. TearDown runs
 * the other way round.
 */
#pragma once

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/shell/TSonmiraIdentity.h"
#include "gui/appkit/ExternalPixmaps.h"
#include "gui/appkit/tests/TSonmiraTestApplication.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/themes/ThemeAnswers.h"
#include "gui/themes/ThemeFollowing.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/WaveViewPreferences.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include <memory>

// One application per test, with the program's identity, the settings root in a fresh folder and
// the theme answers installed, as the program has them.
class TThemeFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Static because a Qt application keeps referring to argc and argv for its whole life, which
    // lasts beyond this method.
    static int argc = 1;
    static char name[] = "gui_themes_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString home = TTestEnvironment::NewFolder(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    m_app = std::make_unique<TSonmiraTestApplication>(argc, argv, true);
    InstallThemeAnswers();
    SetThemeExt(kThemeLight);
    g_developerUi = false;
  }
  void TearDown() override
  {
    // The answers go while the application still exists.
    RemoveThemeAnswers();
    m_app.reset();
  }

  // Reads the setting "Theme" as start-up does, from the two ids.
  static void ReadTheme(int waveTheme, int montageTheme)
  {
    // Both ids go through a stream in memory, so no settings file is needed.
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("x"));
    out.SetValue(waveTheme, "waveStyle");
    out.SetValue(montageTheme, "montageStyle");
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    ReadThemeSetting(in);
  }
  static QString WaveFile(int theme) { return UserStyleFile(QString::fromLatin1(kWaveStyleFileName), theme); }
  static QColor MainWave(int style = 0)
  {
    // The style is used as an index without a range check here, so it must exist in the list.
    return WaveStyleList()[size_t(style)].schemes[0].lanes[0].wave.nor;
  }

  std::unique_ptr<TSonmiraTestApplication> m_app;
};
