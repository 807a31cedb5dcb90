#pragma once

// Registers the setting "Theme" and the compiled-in factory style files.
void InstallThemeAnswers();
void RemoveThemeAnswers();
// The factory style files as resources (":/Preferences/Style/..."); for
// programs and tests that load themes without the install function.
void InitFactoryStyleResources();
