#pragma once

#include <QString>

// The application's colour themes as the display styles know them. The
// application itself runs in one of the three factory looks; the other ids
// name style sets only.
enum ETheme
{
  kThemeNone = -1, // no theme chosen yet
  kThemeLight = 0,
  kThemeDark = 1,
  kThemeBlack = 2,
  kThemeCustom = 100, // the user's own style files
  kThemeSonmira8 = 1000,
  kThemeFactory1001 = 1001, // factory ids without files of their own
  kThemeFactory1002 = 1002,
};

// Whether the id is one of the application's own looks (Light, Dark, Black).
bool IsApplicationTheme(int theme);
// Whether the id counts as a factory theme when a style file is chosen
// (0, 1, 2, 1000, 1001, 1002); every other id counts as the custom theme.
bool IsFactoryStyleTheme(int theme);

// The application's current look; Light until one is chosen. Main thread.
int ThemeExt();
// Sets the look without any other effect (the settings reader and
// TGuiApplication::ChangeTheme use it); false for an id that is no look.
bool SetThemeExt(int theme);

// The relative path under the settings root of a style file of the theme:
// "Preferences/Style/<folder>/<base name>" for the factory themes (the same
// path names their compiled-in resource after ":/"), "Preferences/Style/
// Custom/<base name>" for the custom theme and "Preferences/<base name>"
// for no theme (where the files lay before themes existed).
QString StylePresetRelativeFileName(const QString& baseName, int theme);
