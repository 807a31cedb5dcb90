#pragma once

#include <QString>

#include <functional>
#include <vector>

// One label of a level ruler lane: its text, the digits after its decimal
// point, the amplitude it stands for and the row of its tick.
struct TLevelLabel
{
  QString text;
  int decimals = 0;
  double value = 0;
  int row = 0;
};

// Units of the level ruler: 0 decibels, 1 percent, 2 normalised, 3 the
// 16-bit and 4 the 24-bit sample range.
enum ELevelUnit
{
  kLevelDecibels = 0,
  kLevelPercent = 1,
  kLevelNormalised = 2,
  kLevel16Bit = 3,
  kLevel24Bit = 4
};

// The text put in front of the zero label of the unit.
QString LevelUnitPrefix(int unit);

// The label text of an amplitude in the unit, with at most maxDecimals and
// at least minDecimals digits after the point; decimals, when given, gets
// the digits after the last "." of the text.
QString FormatLevelLabel(int unit, int maxDecimals, int minDecimals, double value, int* decimals = nullptr);

// One lane of the ruler as the label layout sees it.
struct TLevelLane
{
  int unit = 0;
  double verticalZoom = 1;
  int top = 0, bottom = 0; // pixel rows, bottom exclusive
  int textHeight = 12;
  std::function<double(int row)> rowToLevel;
  std::function<int(double level)> levelToRow;
};

// The labels of one lane in ruler order, each with its tick row; all share
// the largest number of decimals any of them needs. The last label gets a
// tick but is not meant to be drawn as text. Empty when the lane has no
// room for two labels.
std::vector<TLevelLabel> LayOutLevelLabels(const TLevelLane& lane);

// The level-ruler units of new main and secondary controls, kept in the
// named setting "LevelRulerFormat" ("defWaveMainLevelUnit",
// "defWaveAltLevelUnit").
int LevelRulerDefaultUnit(bool secondary);
void SetLevelRulerDefaultUnit(bool secondary, int unit);
