#pragma once

#include <QString>

// The ranges of the montage's level faders: index 0 to 9 stands for ±3,
// ±6, ±12, ±18, ±24, ±32, ±40, ±48, ±56 and ±64 dB.
int LevelRangeDb(int index);
// The index kept when the gain fits its range (to the hundredth of a dB),
// else the smallest index whose range holds the gain.
int FitLevelRange(int index, double gain);
// "±12", with " dB" when asked.
QString LevelRangeText(int index, bool withUnit);
