#pragma once

// The two style sets the program draws with and the themes they come from:
// the audio-file style list (WaveStyleList) and the montage colour set. Each
// set shows one theme (ETheme): a factory theme compiled into the program
// (":/Preferences/Style/<theme>/...") or the user's custom theme under the
// settings root. The ids of the two themes are the setting "Theme"
// ("waveStyle", "montageStyle"). Main thread.

#include "foundation/core/TResult.h"

#include <QString>

class TMontageViewOptions;
class TTaggedInputStream;
class TTaggedOutputStream;

constexpr const char* kWaveStyleFileName = "AudioFile.dat";
constexpr const char* kMontageStyleFileName = "AudioMontage.dat";
// The number of styles a loaded list holds at least: the default style and
// fourteen conditional ones.
constexpr int kWaveStyleCount = 15;

int CurrentWaveTheme();
void SetCurrentWaveTheme(int theme);
int CurrentMontageTheme();
void SetCurrentMontageTheme(int theme);

// The process's montage colour set.
TMontageViewOptions& MontageColorSet();

// The user's file of a theme under the active settings root, and the
// compiled-in file of a factory theme.
QString UserStyleFile(const QString& baseName, int theme);
QString FactoryStyleFile(const QString& baseName, int theme);

// The file a set is loaded from at start-up; may change the theme: a
// custom theme without files, or no theme without the file of the time
// before themes, becomes the application's theme, and that old file makes
// the theme the custom one (copied to the custom place when there is none).
QString ChooseStartupStyleFile(const QString& baseName, int& theme);
// The file of a theme chosen later: a factory theme's own file, the custom
// file for any other id, and, when there is none, the application's theme
// (Light should that ever be no factory theme, so the choice ends).
QString ChooseStyleFile(const QString& baseName, int theme);

// Replace the set by the file's. A missing file gives the defaults; a file
// that cannot be read gives the defaults too, and the error. The style list
// holds at least kWaveStyleCount styles afterwards, named "Default" and
// "Conditional #1" at 0 and 1.
TStatus LoadWaveStyles(const QString& fileName);
TStatus LoadMontageStyles(const QString& fileName);

// Replace a set by the theme's; neither changes the current theme nor tells
// the views.
TStatus ApplyWaveStylePreset(int theme);
TStatus ApplyMontageStylePreset(int theme);

// Write a set into the user's file of its theme, when that theme may be
// written (the custom theme, or any with the developer interface on);
// nothing otherwise. A failed save leaves the old file and says why.
TStatus SaveWaveStyles();
TStatus SaveMontageStyles();

// The setting "Theme": reading chooses and loads both sets. A set whose file
// could not be read is told to the user once the window is up.
void ReadThemeSetting(TTaggedInputStream& stream);
void WriteThemeSetting(TTaggedOutputStream& stream);
void RegisterThemeSetting();
