/*
 * Stores and restores a ruler's time format as a tagged section, turns frame positions and lengths
 * into text, and keeps the code in force in step with the chosen unit. SelectUnit copies the
 * remembered clock or timecode variant into timeFormat, and the text methods read timeFormat
 * alone, so a changed variant shows after the unit is selected again. Three global defaults share
 * one named setting, whose two callbacks use the same tag for the same default.
 */
#include "model/audio/TTimeFormat.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <algorithm>

TTimeFormat defWaveMainTimeRulerFormat;
TTimeFormat defWaveAltTimeRulerFormat;
TTimeFormat defMontageTimeRulerFormat;

namespace {

// Stands after the three defaults because objects of one source file are constructed in order and
// destroyed in reverse, so the defaults live longer than the setting whose callbacks use them.
const TAutoSetting kTimeRulerFormatSetting("TimeRulerFormat", ReadTimeRulerFormatSettings,
                                           WriteTimeRulerFormatSettings);

// The flag word of the time texts gains "samples" whenever the code shows
// a sample count.
int WithSampleFlag(ETimeFormat format, int flags)
{
  return (format & kTimeSamples) ? flags | kTimeTextSamples : flags;
}

} // namespace

void TTimeFormat::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(static_cast<long long>(offset), "Off");
  stream.SetValue(int(unit), "Uni");
  stream.SetValue(int(timeFormat), "Tim");
  // The clock variant is written before the timecode variant.
  stream.SetValue(int(clockFormat), "Clk");
  stream.SetValue(int(timecodeFormat), "tc");
  stream.SetValue(int(bpf), "bpf");
  metrics.WriteState(stream, "tm");
}

bool TTimeFormat::RestoreState(TTaggedInputStream& stream, int /*context*/, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  // The rulers turn the origin into finer units than frames: a stored one
  // beyond a day at the highest rate would overflow them.
  constexpr long long kFurthestOffset = 24LL * 3600 * 384000;
  // The bound is 33,177,600,000 frames, which needs more than 32 bits, hence the long long
  // arithmetic. A missing tag falls back to the present offset, which passes through the clamp
  // too.
  offset =
      std::clamp(stream.GetValue(static_cast<long long>(offset), "Off"), -kFurthestOffset, kFurthestOffset);
  unit = stream.GetValue(int(unit), "Uni");
  timeFormat = ETimeFormat(stream.GetValue(int(timeFormat), "Tim"));
  clockFormat = ETimeFormat(stream.GetValue(int(clockFormat), "Clk"));
  timecodeFormat = ETimeFormat(stream.GetValue(int(timecodeFormat), "tc"));
  bpf = stream.GetValue(int(bpf), "bpf");
  metrics.RestoreState(stream, "tm");
  return true;
}

QString TTimeFormat::FormatPosition(frame_t position, bool useOffset, int flags) const
{
  const frame_t shown = useOffset ? position + offset : position;
  return QStringFromTime(double(shown), timeFormat, metrics, WithSampleFlag(timeFormat, flags));
}

QString TTimeFormat::FormatLength(frame_t length) const
{
  // Swaps the code for this one text; timeFormat itself stays as it is.
  const ETimeFormat code = timeFormat == kTimeFormatBarsPosition ? kTimeFormatBarsLength : timeFormat;
  return QStringFromTime(double(length), code, metrics, WithSampleFlag(code, 0));
}

void TTimeFormat::SelectUnit(ETimeRulerUnit newUnit)
{
  // Must come before the switch: UpdateBarsFormat tests the stored unit and would do nothing with
  // the old one.
  unit = newUnit;
  switch (newUnit) {
  case k_unitClock:
    timeFormat = clockFormat;
    break;
  case k_unitTimecode:
    timeFormat = timecodeFormat;
    break;
  case k_unitSamples:
    timeFormat = kTimeFormatSamplesUnits;
    break;
  case k_unitBars:
    UpdateBarsFormat();
    break;
  // timeFormat keeps its former code here, so FormatPosition and FormatLength go on with that.
  case k_unitFileSize:
    break; // the ruler shows byte sizes itself
  }
}

// The offset is a public field, so whoever writes it on a bars ruler has to call this afterwards.
bool TTimeFormat::UpdateBarsFormat()
{
  if (unit != k_unitBars)
    return false;
  const ETimeFormat wanted = offset != 0 ? kTimeFormatBarsLength : kTimeFormatBarsPosition;
  if (timeFormat == wanted)
    return false;
  timeFormat = wanted;
  return true;
}

bool TTimeFormat::operator==(const TTimeFormat& other) const
{
  // Compares the remembered variants too, so two formats that give the same texts can still
  // differ.
  return offset == other.offset && unit == other.unit && timeFormat == other.timeFormat &&
         timecodeFormat == other.timecodeFormat && clockFormat == other.clockFormat &&
         metrics == other.metrics && bpf == other.bpf;
}

void ReadTimeRulerFormatSettings(TTaggedInputStream& stream)
{
  // A default whose section is missing keeps its present value, and the others are still read.
  defWaveMainTimeRulerFormat.RestoreState(stream, 0, "defWaveMainTimeRulerFormat");
  defWaveAltTimeRulerFormat.RestoreState(stream, 0, "defWaveAltTimeRulerFormat");
  defMontageTimeRulerFormat.RestoreState(stream, 0, "defMontageTimeRulerFormat");
}

void WriteTimeRulerFormatSettings(TTaggedOutputStream& stream)
{
  defWaveMainTimeRulerFormat.WriteState(stream, "defWaveMainTimeRulerFormat");
  defWaveAltTimeRulerFormat.WriteState(stream, "defWaveAltTimeRulerFormat");
  defMontageTimeRulerFormat.WriteState(stream, "defMontageTimeRulerFormat");
}
