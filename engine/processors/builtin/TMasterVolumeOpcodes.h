#pragma once

#include "engine/processing/TBuiltInOpcodes.h"

#include <vector>

// How the master section folds its stream (the "Mix/Filter" parameter).
enum class EMixFilterMode
{
  kOff = 0,
  kMono = 1,
  kLeft = 2,
  kRight = 3,
  kMid = 4,
  kSide = 5,
  kStereo = 6, // downmix of more than two channels
  kMonoInverted = 11
};

// The parameters of "Master Section Volume": the master faders as an array
// of linear gains, one per channel, and the mix/filter mode, carried as the
// mode divided by 100 (0.11 for mode 11). The gain array is its raw data
// block: SetData and GetData take floats and a count of them.
class TMasterVolumeOpcodes : public TBuiltInOpcodes<TMasterVolumeOpcodes>
{
public:
  static constexpr int kGain = 0;
  static constexpr int kMix = 1;
  static constexpr int kMinimumGains = 8;

  TMasterVolumeOpcodes();

  void CopyFrom(const TRefOpcodes& other) override;
  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  // The gain answers 0 (an array); the mode answers mode / 100.
  double GetValue(int index) override;
  // The gain stores nothing; the mode stores round(value * 100).
  void SetValue(int index, double value) override;
  // `bytes` holds `length` floats: they become the first gains and their
  // number the gain count.
  void SetData(int index, const char* bytes, int length) override;
  // Copies `size` gains into `destination` (floats), 1.0 past the array.
  void GetData(int index, char* destination, int size) override;
  // The gain count, four bytes each; 1 for the gain, -1 otherwise.
  int GetDataSize(int index, int& elementCount, int& elementSize) const override;

  void SetGains(const float* gains, int count);
  void GetGains(float* gains, int count) const;
  // The mode's text (" MONO ", "STEREO"…, "  OFF  " for any other).
  QString GetValueText(int index) override;
  int Mode() const { return m_mode; }
  int GainCount() const { return m_gainCount; }

private:
  void GrowGains();

  std::vector<float> m_gains;
  qint32 m_gainCount = 0;
  qint32 m_mode = 0;
};
