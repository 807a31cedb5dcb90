#pragma once

#include "framework/appkit/TMessageBox.h"
#include "gui/themes/tests/ThemeFixture.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"

// The theme fixture with the custom theme on the Light theme's styles, and
// the preferences the dialog changes put back after each test.
class TWavePreferencesFixture : public TThemeFixture
{
protected:
  void SetUp() override
  {
    TThemeFixture::SetUp();
    SetCurrentWaveTheme(kThemeCustom);
    ASSERT_TRUE(ApplyWaveStylePreset(kThemeLight).IsOk());
    m_savedView = WaveViewPreferences();
    m_savedEditor = WaveEditorPreferences();
  }
  void TearDown() override
  {
    WaveViewPreferences() = m_savedView;
    WaveEditorPreferences() = m_savedEditor;
    TThemeFixture::TearDown();
  }

  TWaveViewPreferences m_savedView;
  TWaveEditorPreferences m_savedEditor;
};
