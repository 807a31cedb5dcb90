/*
 * Runs two program starts in one process to check that the time ruler formats and the sample-rate
 * menu are stored and read back. Creating the global objects loads the settings and deleting them
 * writes the file, so the order of these calls is the test itself.
 */
#include "gui/widgets/SampleRateMenu.h"
#include "model/audio/TTimeFormat.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

// Both named settings of the shared widgets go through the settings file
// and come back at the next start.
TEST(NamedSettings, TimeRulerFormatAndSampleRateMenuSurviveARestart)
{
  const QString root = TTestEnvironment::NewFolder("NamedSettings");
  TAutoSetting::SetSettingsRoot(root);
  TAutoSetting::SetCanWriteSettings(true);

  TAutoSetting::CreateGlobalObjects(); // no file yet: the defaults
  EXPECT_EQ(defMontageTimeRulerFormat, TTimeFormat());
  EXPECT_EQ(GetSampleRateMenuList(), DefaultSampleRateMenu());
  defMontageTimeRulerFormat.SelectUnit(k_unitBars);
  defWaveAltTimeRulerFormat.offset = -4410;
  EnsureRateInMenu(37800);
  const TTimeFormat montage = defMontageTimeRulerFormat;
  const TTimeFormat alt = defWaveAltTimeRulerFormat;
  const QList<int> menu = GetSampleRateMenuList();
  TAutoSetting::DeleteGlobalObjects();
  ASSERT_TRUE(QFile::exists(root + "/" + TAutoSetting::kGeneralFile));

  // Back to the defaults in memory, so that the changed values can only return from the file.
  defMontageTimeRulerFormat = defWaveAltTimeRulerFormat = TTimeFormat();
  SetSampleRateMenuList(DefaultSampleRateMenu());
  TAutoSetting::CreateGlobalObjects();
  EXPECT_EQ(defMontageTimeRulerFormat, montage);
  EXPECT_EQ(defWaveAltTimeRulerFormat, alt);
  EXPECT_EQ(GetSampleRateMenuList(), menu);
  // Writing is switched off before the second deletion, so that this one does not store the
  // settings again.
  TAutoSetting::SetCanWriteSettings(false);
  TAutoSetting::DeleteGlobalObjects();

  // These are globals, so later tests in the same process need the defaults back.
  defMontageTimeRulerFormat = defWaveAltTimeRulerFormat = TTimeFormat();
  SetSampleRateMenuList(DefaultSampleRateMenu());
  TAutoSetting::SetCanWriteSettings(true);
}
