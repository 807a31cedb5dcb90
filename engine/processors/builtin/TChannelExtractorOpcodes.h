#pragma once

#include "engine/processing/TBuiltInOpcodes.h"

// The parameter of the built-in "Channel Extractor": which channel of a
// stereo stream it keeps (0 left, 1 right). Stored as a whole number; any
// value that truncates to something other than 0 keeps the right channel.
class TChannelExtractorOpcodes : public TBuiltInOpcodes<TChannelExtractorOpcodes>
{
public:
  static constexpr int kLeftOrRight = 0;

  TChannelExtractorOpcodes();

  bool IsDefaultSelected(int index) const override { return index == kLeftOrRight; }
  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  double GetValue(int index) override;
  void SetValue(int index, double value) override;

  // "Keep left" or "Keep right"; clears the changed mark. Empty out of range.
  QString GetValueText(int index) override;
  bool KeepsRight() const { return m_right != 0; }

private:
  qint32 m_right = 0;
};
