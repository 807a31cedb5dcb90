#pragma once

// The display themes answer the application: its change of look reaches
// the style sets that showed the old one. Also registers the setting
// "Theme" and the compiled-in factory style files.
void InstallThemeAnswers();
void RemoveThemeAnswers();
// The factory style files as resources (":/Preferences/Style/..."); for
// programs and tests that load themes without the install function.
void InitFactoryStyleResources();
