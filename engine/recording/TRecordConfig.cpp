/*
 * Holds the recording settings as a preset that can be copied, compared, reset, and written to or
 * read from a tagged stream. Copying goes through one field list, and comparing, writing and
 * reading each keep a list of their own, so a new field has to be added to all of them. Reading
 * ends by replacing unknown choices and clamping the numbers, so that a damaged or edited preset
 * cannot bring in values out of range. The channel mask is copied and compared but not stored.
 * Automatic marker naming is kept apart as one flag for the whole process.
 */
#include "engine/recording/TRecordConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TSamplePattern.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// 2^-7 of full scale, about -42 dB, as the level display shows it.
constexpr float kDefaultThreshold = 0.0078125f;
constexpr int kLevelUnit = 10;

// Shared by all configurations and not part of any preset; atomic, so it can be read and set from
// different threads without a lock.
std::atomic<bool> g_autoMarkerName{false};

// Sets file type and format to the temporary type before the refresh, so that the refreshed
// information is based on them.
TAudioFileFormatConfig DefaultTemporaryFormat()
{
  TAudioFileFormatConfig format(DefaultSamplePattern(), false);
  format.SetFileType(TRecordConfig::kTemporaryFileType);
  format.SetFormat(TRecordConfig::kTemporaryFileType);
  format.RefreshFormatInfo();
  return format;
}

} // namespace

// Both thresholds start from the same level, passed through the AES17 scaling. The two formats
// begin with the default sample pattern, but only the temporary one is switched to the temporary
// file type.
TRecordConfig::TRecordConfig()
    : TAbstractPreset(QStringLiteral("Recording"), QStringLiteral("Presets/Recording")),
      startThreshold(ScaleLevelForAes17(kLevelUnit, kDefaultThreshold)),
      silenceThreshold(ScaleLevelForAes17(kLevelUnit, kDefaultThreshold)),
      temporaryFormat(DefaultTemporaryFormat()), namedFormat(DefaultSamplePattern(), false)
{
}

// The base is copied in the initializer and the fields afterwards, so a field missing from
// CopyFields would silently keep its initial value in every copy and clone.
TRecordConfig::TRecordConfig(const TRecordConfig& other) : TAbstractPreset(other)
{
  CopyFields(other);
}

TRecordConfig& TRecordConfig::operator=(const TRecordConfig& other)
{
  // Assigning an object to itself has nothing to copy and returns at once.
  if (this == &other)
    return *this;
  TAbstractPreset::operator=(other);
  CopyFields(other);
  return *this;
}

TRecordConfig::~TRecordConfig() = default;

// Copies the fields of this class only; both callers deal with the TAbstractPreset part
// themselves. The formats and the level meter settings are objects and are copied by their own
// assignment.
void TRecordConfig::CopyFields(const TRecordConfig& o)
{
  startTime = o.startTime;
  duration = o.duration;
  meterType = o.meterType;
  startThreshold = o.startThreshold;
  silenceThreshold = o.silenceThreshold;
  autoStartOnTime = o.autoStartOnTime;
  autoStopOnTime = o.autoStopOnTime;
  autoStartOnSound = o.autoStartOnSound;
  autoStopOnSilence = o.autoStopOnSilence;
  autoPauseOnSilence = o.autoPauseOnSilence;
  markersAtPause = o.markersAtPause;
  markersAtSilence = o.markersAtSilence;
  confirmDiscard = o.confirmDiscard;
  confirmStop = o.confirmStop;
  confirmMarker = o.confirmMarker;
  showDiscardButton = o.showDiscardButton;
  openAfterRecording = o.openAfterRecording;
  addMarkers = o.addMarkers;
  staysOnTop = o.staysOnTop;
  autoNumber = o.autoNumber;
  monitorOnOpen = o.monitorOnOpen;
  monitorOffAtEnd = o.monitorOffAtEnd;
  stopPlayback = o.stopPlayback;
  datStartIds = o.datStartIds;
  splitMode = o.splitMode;
  moveCursorAfter = o.moveCursorAfter;
  currentNumber = o.currentNumber;
  monitor = o.monitor;
  mixMonitor = o.mixMonitor;
  silenceMs = o.silenceMs;
  previousMs = o.previousMs;
  pauseMemoryMs = o.pauseMemoryMs;
  outputType = o.outputType;
  fileName = o.fileName;
  startTomorrow = o.startTomorrow;
  splitBySize = o.splitBySize;
  pauseHotkeyMode = o.pauseHotkeyMode;
  splitSizeMb = o.splitSizeMb;
  splitSeconds = o.splitSeconds;
  levelMeterPanes = o.levelMeterPanes;
  cursorOffsetMs = o.cursorOffsetMs;
  temporaryFormat = o.temporaryFormat;
  namedFormat = o.namedFormat;
  markerOffsetMs = o.markerOffsetMs;
  channelMask = o.channelMask;
  recordCode = o.recordCode;
  meter = o.meter;
}

// Tells equal (0) from different (1) and gives no order, so it is no use for sorting. A preset of
// another type is different. The base part, and with it the title, is not looked at here.
int TRecordConfig::Compare(const TAbstractPreset& other) const
{
  const auto* o = dynamic_cast<const TRecordConfig*>(&other);
  if (!o)
    return 1;
  // The thresholds are floats and count as equal when they differ by less than the tolerance; one
  // that is not a number makes the presets differ, even from themselves. The nested objects report
  // equality as 0.
  const bool same =
      startTime == o->startTime && duration == o->duration && meterType == o->meterType &&
      std::fabs(startThreshold - o->startThreshold) < kThresholdTolerance &&
      std::fabs(silenceThreshold - o->silenceThreshold) < kThresholdTolerance &&
      autoStartOnTime == o->autoStartOnTime && autoStopOnTime == o->autoStopOnTime &&
      autoStartOnSound == o->autoStartOnSound && autoStopOnSilence == o->autoStopOnSilence &&
      autoPauseOnSilence == o->autoPauseOnSilence && markersAtPause == o->markersAtPause &&
      markersAtSilence == o->markersAtSilence && confirmDiscard == o->confirmDiscard &&
      confirmStop == o->confirmStop && confirmMarker == o->confirmMarker &&
      showDiscardButton == o->showDiscardButton && openAfterRecording == o->openAfterRecording &&
      addMarkers == o->addMarkers && staysOnTop == o->staysOnTop && autoNumber == o->autoNumber &&
      monitorOnOpen == o->monitorOnOpen && monitorOffAtEnd == o->monitorOffAtEnd &&
      stopPlayback == o->stopPlayback && datStartIds == o->datStartIds && splitMode == o->splitMode &&
      moveCursorAfter == o->moveCursorAfter && currentNumber == o->currentNumber && monitor == o->monitor &&
      mixMonitor == o->mixMonitor && silenceMs == o->silenceMs && previousMs == o->previousMs &&
      pauseMemoryMs == o->pauseMemoryMs && outputType == o->outputType && fileName == o->fileName &&
      startTomorrow == o->startTomorrow && splitBySize == o->splitBySize &&
      pauseHotkeyMode == o->pauseHotkeyMode && splitSizeMb == o->splitSizeMb &&
      splitSeconds == o->splitSeconds && levelMeterPanes == o->levelMeterPanes &&
      cursorOffsetMs == o->cursorOffsetMs && markerOffsetMs == o->markerOffsetMs &&
      channelMask == o->channelMask && recordCode == o->recordCode &&
      temporaryFormat.Compare(o->temporaryFormat) == 0 && namedFormat.Compare(o->namedFormat) == 0 &&
      meter.Compare(o->meter) == 0;
  return same ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TRecordConfig::Clone() const
{
  // The copy constructor does the work, so the clone also carries the channel mask, which a trip
  // through a stream would lose.
  return std::make_unique<TRecordConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TRecordConfig::CreateDefault() const
{
  return std::make_unique<TRecordConfig>();
}

bool TRecordConfig::ResetToDefaults()
{
  // The assignment replaces the base part as well, so the title is saved before it and put back
  // after, leaving the user's preset under its own name.
  const QString title = GetTitle();
  *this = TRecordConfig();
  SetTitle(title);
  return true;
}

// Each value is stored under a short tag that RestoreState must ask for with the same spelling and
// case: "spm" is the split mode, "sps" the size in megabytes, "spT" the seconds. Changing a tag
// makes presets already saved lose that value.
void TRecordConfig::WriteState(TTaggedOutputStream& s) const
{
  TAbstractPreset::WriteState(s);
  s.SetValue(static_cast<long long>(startTime.GetValue()), "st6");
  s.SetValue(static_cast<long long>(duration.GetValue()), "du7");
  s.SetValue(meterType, "mty");
  s.SetValue(startThreshold, "Att");
  s.SetValue(silenceThreshold, "ast");
  s.SetValue(autoStartOnTime, "atm");
  s.SetValue(autoStopOnTime, "stm");
  s.SetValue(autoStartOnSound, "ass");
  s.SetValue(autoStopOnSilence, "asi");
  s.SetValue(autoPauseOnSilence, "aps");
  s.SetValue(markersAtPause, "mpa");
  s.SetValue(markersAtSilence, "msi");
  s.SetValue(confirmDiscard, "cdi");
  s.SetValue(confirmStop, "cst");
  s.SetValue(confirmMarker, "cmk");
  s.SetValue(showDiscardButton, "sdb");
  s.SetValue(openAfterRecording, "owa");
  s.SetValue(addMarkers, "ama");
  s.SetValue(staysOnTop, "sot");
  s.SetValue(recordCode, "rcd");
  s.SetValue(cursorOffsetMs, "cof");
  s.SetValue(moveCursorAfter, "mca");
  s.SetValue(autoNumber, "anb");
  s.SetValue(currentNumber, "can");
  s.SetValue(monitor, "mon");
  s.SetValue(mixMonitor, "mmo");
  s.SetValue(silenceMs, "mis");
  s.SetValue(previousMs, "sde");
  s.SetValue(pauseMemoryMs, "pbs");
  s.SetValue(outputType, "tof");
  s.SetValue(fileName, "fnM");
  s.SetValue(monitorOnOpen, "amw");
  s.SetValue(monitorOffAtEnd, "ame");
  s.SetValue(stopPlayback, "asp");
  s.SetValue(startTomorrow, "tom");
  s.SetValue(datStartIds, "dsi");
  s.SetValue(splitMode, "spm");
  s.SetValue(splitBySize, "sas");
  s.SetValue(pauseHotkeyMode, "phm");
  s.SetValue(splitSizeMb, "sps");
  s.SetValue(splitSeconds, "spT");
  s.SetValue(levelMeterPanes, "lmp");
  // The two formats have the same kind of content, so each gets a section of its own, "ft0" for
  // the temporary file and "ft1" for the named one.
  temporaryFormat.WriteState(s, "ft0", 0);
  namedFormat.WriteState(s, "ft1", 0);
  s.SetValue(markerOffsetMs, "del");
  meter.WriteState(s, "lmc", 0);
}

// Most fields pass their present value as the fallback, so a tag missing from the stream leaves
// the field as it was. What a shorter preset yields therefore depends on the object it is read
// into; call ResetToDefaults first where defaults are wanted.
void TRecordConfig::RestoreState(TTaggedInputStream& s)
{
  TAbstractPreset::RestoreState(s);
  startTime.SetSeconds(s.GetValue(static_cast<long long>(startTime.GetValue()), "st6"));
  duration.SetSeconds(s.GetValue(static_cast<long long>(duration.GetValue()), "du7"));
  meterType = s.GetValue(meterType, "mty");
  startThreshold = s.GetValue(startThreshold, "Att");
  silenceThreshold = s.GetValue(silenceThreshold, "ast");
  autoStartOnTime = s.GetValue(autoStartOnTime, "atm");
  autoStopOnTime = s.GetValue(autoStopOnTime, "stm");
  autoStartOnSound = s.GetValue(autoStartOnSound, "ass");
  autoStopOnSilence = s.GetValue(autoStopOnSilence, "asi");
  autoPauseOnSilence = s.GetValue(autoPauseOnSilence, "aps");
  markersAtPause = s.GetValue(markersAtPause, "mpa");
  markersAtSilence = s.GetValue(markersAtSilence, "msi");
  confirmDiscard = s.GetValue(confirmDiscard, "cdi");
  confirmStop = s.GetValue(confirmStop, "cst");
  confirmMarker = s.GetValue(confirmMarker, "cmk");
  showDiscardButton = s.GetValue(showDiscardButton, "sdb");
  openAfterRecording = s.GetValue(openAfterRecording, "owa");
  addMarkers = s.GetValue(addMarkers, "ama");
  staysOnTop = s.GetValue(staysOnTop, "sot");
  // Unlike its neighbours this falls back to 0, so a code from the previous contents does not
  // survive a preset that has none.
  recordCode = s.GetValue(0, "rcd");
  cursorOffsetMs = s.GetValue(cursorOffsetMs, "cof");
  moveCursorAfter = s.GetValue(moveCursorAfter, "mca");
  autoNumber = s.GetValue(autoNumber, "anb");
  currentNumber = s.GetValue(currentNumber, "can");
  monitor = s.GetValue(monitor, "mon");
  mixMonitor = s.GetValue(mixMonitor, "mmo");
  silenceMs = s.GetValue(silenceMs, "mis");
  previousMs = s.GetValue(previousMs, "sde");
  pauseMemoryMs = s.GetValue(pauseMemoryMs, "pbs");
  outputType = s.GetValue(outputType, "tof");
  fileName = s.GetValue(fileName, "fnM");
  monitorOnOpen = s.GetValue(monitorOnOpen, "amw");
  monitorOffAtEnd = s.GetValue(monitorOffAtEnd, "ame");
  stopPlayback = s.GetValue(stopPlayback, "asp");
  startTomorrow = s.GetValue(startTomorrow, "tom");
  datStartIds = s.GetValue(datStartIds, "dsi");
  splitMode = s.GetValue(splitMode, "spm");
  splitBySize = s.GetValue(splitBySize, "sas");
  pauseHotkeyMode = s.GetValue(pauseHotkeyMode, "phm");
  splitSizeMb = s.GetValue(splitSizeMb, "sps");
  splitSeconds = s.GetValue(splitSeconds, "spT");
  levelMeterPanes = s.GetValue(levelMeterPanes, "lmp");
  // These return whether their section was there for the level meter and formats alike to be read
  // by the same tags as written; the order follows WriteState.
  temporaryFormat.RestoreState(s, "ft0", 0);
  namedFormat.RestoreState(s, "ft1", 0);
  markerOffsetMs = s.GetValue(markerOffsetMs, "del");
  meter.RestoreState(s, "lmc", 0);
  // An unknown output type would pick no format.
  if (outputType != kTemporaryFile && outputType != kNamedFile)
    outputType = kTemporaryFile;
  // A meter type other than the two known ones becomes the level meter.
  if (meterType != kLevelMeter && meterType != kSpectroscope)
    meterType = kLevelMeter;
  // The mask has no tag in the stream, so each restore sets it back to the default. A caller with
  // a mask of its own has to set it after this.
  channelMask = kDefaultChannelMask;
  // Comes last because it works on the values just read.
  BringIntoRanges();
}

// Clamps the times, counts, sizes, offsets and thresholds in place. Flags, choices and the formats
// are left alone.
void TRecordConfig::BringIntoRanges()
{
  // Compares in 64 bits and converts back to the type of the value passed in, so one helper serves
  // the int fields and the wider seconds. The lowest bound of a range must not be above its
  // highest, as std::clamp requires.
  const auto bound = [](auto value, TRange range) {
    return decltype(value)(std::clamp<qint64>(value, range.lowest, range.highest));
  };
  startTime.SetSeconds(bound(startTime.GetSeconds(), kStartSeconds));
  duration.SetSeconds(bound(duration.GetSeconds(), kDurationSeconds));
  currentNumber = bound(currentNumber, kRunningNumber);
  silenceMs = bound(silenceMs, kSilenceMs);
  previousMs = bound(previousMs, kPreviousMs);
  pauseMemoryMs = bound(pauseMemoryMs, kPauseMemoryMs);
  splitSizeMb = bound(splitSizeMb, kSplitSizeMb);
  splitSeconds = bound(splitSeconds, kSplitSeconds);
  cursorOffsetMs = bound(cursorOffsetMs, kCursorOffsetMs);
  markerOffsetMs = bound(markerOffsetMs, kMarkerOffsetMs);
  // A level is a gain from the lowest threshold up to full scale; one that
  // is no number takes the default.
  const TRecordConfig defaults;
  // Turns the dB bound into a gain, as the thresholds are stored: -20 dB would be 0.1, -60 dB
  // 0.001.
  const float lowest = float(std::pow(10.0, kLowestThresholdDb / 20.0));
  // The test for finite values has to come first, since std::clamp would pass a NaN through.
  // Infinity also takes the fallback rather than full scale.
  const auto level = [lowest](float value, float fallback) {
    return std::isfinite(value) ? std::clamp(value, lowest, 1.0f) : fallback;
  };
  startThreshold = level(startThreshold, defaults.startThreshold);
  silenceThreshold = level(silenceThreshold, defaults.silenceThreshold);
}

// Wraps the plain WriteState in a named, indexed section. The scope object has to live until the
// values are written, and without a section nothing is written.
void TRecordConfig::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  if (scope.Exists())
    WriteState(stream);
}

// Returns false and leaves every field untouched when the section is missing. True only says that
// the section was there, not that each tag was found in it.
bool TRecordConfig::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  RestoreState(stream);
  return true;
}

bool IsAutoMarkerNaming()
{
  return g_autoMarkerName.load();
}

void SetAutoMarkerNaming(bool on)
{
  g_autoMarkerName.store(on);
}

// A stream without the setting turns the flag off instead of keeping its present state.
void ReadRecordUiSetting(TTaggedInputStream& stream)
{
  SetAutoMarkerNaming(stream.GetValue(false, "autoMarkerName"));
}

// Uses the same key as ReadRecordUiSetting; the two have to change together.
void WriteRecordUiSetting(TTaggedOutputStream& stream)
{
  stream.SetValue(IsAutoMarkerNaming(), "autoMarkerName");
}
