/*
 * Keeps one program-wide set of options and ties it to a stored setting through a read and a write
 * callback. Reading repairs what it gets, so a stored text with odd numbers still yields usable
 * options.
 */
#include "gui/analysis/FrequencyLandscapeOptions.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qint32 kLowest = 2, kHighest = 40000;
constexpr qint32 kDefaultAngle = 30;

// Hand-edited settings get the dialog's limits: a range of one frequency
// would have no octave to divide.
const TAutoSetting kSetting(
    "FftFreq3D",
    [](TTaggedInputStream& stream) {
      TFrequencyLandscapeOptions& o = FrequencyLandscapeOptions();
      o.lowFrequency = stream.GetValue(int(o.lowFrequency), "LowFreq");
      o.highFrequency = stream.GetValue(int(o.highFrequency), "HighFreq");
      o.logarithmic = stream.GetValue(o.logarithmic, "LogFreq");
      // Falls back to the fixed default, where the other values fall back to what the options hold
      // now.
      o.angle = stream.GetValue(kDefaultAngle, "Angle");
      o.heightScale = std::clamp(stream.GetValue(int(o.heightScale), "ampScale"), 0, 1);
      o.background = std::clamp(stream.GetValue(int(o.background), "backColor"), 0, 1);
      o.colorStyle = std::clamp(stream.GetValue(int(o.colorStyle), "colors"), 0, 2);
      o.geometry = stream.GetValue(o.geometry, "geometry");
      // Wraps the angle into 0 to 359, negative ones too: -30 becomes 330 and 725 becomes 5.
      o.angle = ((o.angle % 360) + 360) % 360;
      o.NormaliseRange();
    },
    [](TTaggedOutputStream& stream) {
      const TFrequencyLandscapeOptions& o = FrequencyLandscapeOptions();
      stream.SetValue(int(o.lowFrequency), "LowFreq");
      stream.SetValue(int(o.highFrequency), "HighFreq");
      stream.SetValue(o.logarithmic, "LogFreq");
      stream.SetValue(int(o.angle), "Angle");
      stream.SetValue(int(o.heightScale), "ampScale");
      stream.SetValue(int(o.background), "backColor");
      stream.SetValue(int(o.colorStyle), "colors");
      stream.SetValue(o.geometry, "geometry");
    });

} // namespace

void TFrequencyLandscapeOptions::NormaliseRange()
{
  if (highFrequency < lowFrequency)
    std::swap(lowFrequency, highFrequency);
  // The bottom stops one below the highest limit to leave room for the top: 50000 and 50000 become
  // 39999 and 40000, while 0 and 0 become 2 and 3.
  lowFrequency = std::clamp(lowFrequency, kLowest, kHighest - 1);
  highFrequency = std::clamp(highFrequency, lowFrequency + 1, kHighest);
}

TFrequencyLandscapeOptions& FrequencyLandscapeOptions()
{
  // Built on the first call, so it exists whenever a setting callback asks for it.
  static TFrequencyLandscapeOptions options;
  return options;
}
