/*
 * Checks the record preset mostly by round trips: a preset or hand-written tags go into a binary
 * stream, are read back, and the result is judged by Compare or by single fields. Written and
 * ReadBack carry the preset through a section named "rec". Tests that need a damaged or incomplete
 * section write the tags themselves. The last test covers the marker naming setting, which is
 * state of the whole process and not of a preset.
 */
#include "engine/recording/TRecordConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The default section is the one ReadBack asks for; another name gives a stream in which "rec" is
// missing.
QByteArray Written(const TRecordConfig& preset, const char* section = "rec")
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Recording");
  preset.WriteState(out, section, 0);
  return out.GetAsByteArray();
}

// The preset to read into is passed by value, so a test can hand in one with its own values and
// see which of them a partial section leaves alone. The caller's preset stays unchanged.
TRecordConfig ReadBack(const QByteArray& bytes, TRecordConfig read = TRecordConfig())
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  EXPECT_TRUE(read.RestoreState(in, "rec", 0));
  return read;
}

TEST(RecordConfig, NewPresetHoldsItsDefaults)
{
  const TRecordConfig preset;
  EXPECT_EQ(preset.Kind(), "Recording");
  EXPECT_EQ(preset.Folder(), "Presets/Recording");
  EXPECT_EQ(preset.silenceMs, 1000);
  EXPECT_EQ(preset.previousMs, 500);
  EXPECT_EQ(preset.pauseMemoryMs, 2000);
  EXPECT_EQ(preset.markerOffsetMs, 1000);
  EXPECT_EQ(preset.channelMask, 3u);
  EXPECT_TRUE(preset.monitor && preset.mixMonitor && preset.monitorOnOpen && preset.moveCursorAfter);
  EXPECT_EQ(preset.outputType, TRecordConfig::kTemporaryFile);
  EXPECT_EQ(preset.temporaryFormat.FileType(), TRecordConfig::kTemporaryFileType);
  EXPECT_EQ(preset.temporaryFormat.Format(), TRecordConfig::kTemporaryFileType);
  // 2^-7 of full scale, shown the AES17 way.
  EXPECT_NEAR(preset.startThreshold, 0.0078125f * 1.41421356f, 1e-6f);
  // Sound start and silence begin at the same level, about -39 dB of full scale.
  EXPECT_FLOAT_EQ(preset.startThreshold, preset.silenceThreshold);
  EXPECT_EQ(preset.Compare(*preset.CreateDefault()), 0);
}

// A value in this table must differ from the default and lie inside the range the reader enforces.
// A default would fail the first check below, and a value out of range would come back changed and
// fail the second: 4500 for "mis" fits into 1000 to 20000, while 500 would return as 1000.
TEST(RecordConfig, EveryStoredFieldSurvivesWritingAndReading)
{
  // Each change, applied alone, must come back; a field left out of the
  // writer or the reader shows here.
  const std::vector<std::pair<const char*, std::function<void(TRecordConfig&)>>> changes = {
      {"st6", [](TRecordConfig& p) { p.startTime.SetSeconds(3600 * 20); }},
      {"du7", [](TRecordConfig& p) { p.duration.SetSeconds(86400LL * 200); }},
      {"mty", [](TRecordConfig& p) { p.meterType = TRecordConfig::kSpectroscope; }},
      {"Att", [](TRecordConfig& p) { p.startThreshold = 0.5f; }},
      {"ast", [](TRecordConfig& p) { p.silenceThreshold = 0.25f; }},
      {"atm", [](TRecordConfig& p) { p.autoStartOnTime = true; }},
      {"stm", [](TRecordConfig& p) { p.autoStopOnTime = true; }},
      {"ass", [](TRecordConfig& p) { p.autoStartOnSound = true; }},
      {"asi", [](TRecordConfig& p) { p.autoStopOnSilence = true; }},
      {"aps", [](TRecordConfig& p) { p.autoPauseOnSilence = true; }},
      {"mpa", [](TRecordConfig& p) { p.markersAtPause = true; }},
      {"msi", [](TRecordConfig& p) { p.markersAtSilence = true; }},
      {"cdi", [](TRecordConfig& p) { p.confirmDiscard = false; }},
      {"cst", [](TRecordConfig& p) { p.confirmStop = true; }},
      {"cmk", [](TRecordConfig& p) { p.confirmMarker = false; }},
      {"sdb", [](TRecordConfig& p) { p.showDiscardButton = false; }},
      {"owa", [](TRecordConfig& p) { p.openAfterRecording = false; }},
      {"ama", [](TRecordConfig& p) { p.addMarkers = false; }},
      {"sot", [](TRecordConfig& p) { p.staysOnTop = true; }},
      {"anb", [](TRecordConfig& p) { p.autoNumber = true; }},
      {"amw", [](TRecordConfig& p) { p.monitorOnOpen = false; }},
      {"ame", [](TRecordConfig& p) { p.monitorOffAtEnd = true; }},
      {"asp", [](TRecordConfig& p) { p.stopPlayback = true; }},
      {"dsi", [](TRecordConfig& p) { p.datStartIds = true; }},
      {"spm", [](TRecordConfig& p) { p.splitMode = true; }},
      {"mca", [](TRecordConfig& p) { p.moveCursorAfter = false; }},
      {"can", [](TRecordConfig& p) { p.currentNumber = 41; }},
      {"mon", [](TRecordConfig& p) { p.monitor = false; }},
      {"mmo", [](TRecordConfig& p) { p.mixMonitor = false; }},
      {"mis", [](TRecordConfig& p) { p.silenceMs = 4500; }},
      {"sde", [](TRecordConfig& p) { p.previousMs = 10; }},
      {"pbs", [](TRecordConfig& p) { p.pauseMemoryMs = 20000; }},
      {"tof", [](TRecordConfig& p) { p.outputType = TRecordConfig::kNamedFile; }},
      {"fnM", [](TRecordConfig& p) { p.fileName = QStringLiteral("/tmp/caf\u00e9/take.wav"); }},
      {"tom", [](TRecordConfig& p) { p.startTomorrow = true; }},
      {"sas", [](TRecordConfig& p) { p.splitBySize = false; }},
      {"phm", [](TRecordConfig& p) { p.pauseHotkeyMode = false; }},
      {"sps", [](TRecordConfig& p) { p.splitSizeMb = 7; }},
      {"spT", [](TRecordConfig& p) { p.splitSeconds = 61; }},
      {"lmp", [](TRecordConfig& p) { p.levelMeterPanes = 5; }},
      {"cof", [](TRecordConfig& p) { p.cursorOffsetMs = 250; }},
      {"ft0", [](TRecordConfig& p) { p.temporaryFormat.SetSampleRate(96000); }},
      {"ft1", [](TRecordConfig& p) { p.namedFormat.SetBits(24); }},
      {"del", [](TRecordConfig& p) { p.markerOffsetMs = 5000; }},
      {"rcd", [](TRecordConfig& p) { p.recordCode = 9; }},
      {"lmc", [](TRecordConfig& p) { p.meter.min = -33; }},
  };
  for (const auto& [tag, change] : changes) {
    // A fresh preset for each entry keeps the changes apart, so a failure names the one tag at
    // fault.
    TRecordConfig preset;
    change(preset);
    // This has to hold first: if Compare ignored the field, the check after reading would pass
    // even when the value was lost.
    EXPECT_NE(preset.Compare(TRecordConfig()), 0) << tag << " takes no part in the comparison";
    const TRecordConfig read = ReadBack(Written(preset));
    EXPECT_EQ(read.Compare(preset), 0) << tag << " did not come back";
  }
}

// Every number a preset stores is read into what the record window offers:
// a start time or duration near INT64_MAX seconds overflowed the window's
// loading, a threshold that is no number reached the level controls.
TEST(RecordConfig, StoredNumbersAreReadIntoWhatTheWindowOffers)
{
  // The lowest and the highest value of each type take the same path, so both ends of every range
  // are tried with one set of checks.
  for (const bool high : {false, true}) {
    SCOPED_TRACE(high ? "highest" : "lowest");
    const long long seconds =
        high ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    const int number = high ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Recording");
    {
      // The tags are written by hand because the test needs just these extreme numbers. The inner
      // block destroys the section scope before the bytes are taken from the stream.
      TTaggedSectionScope section(out, "rec");
      out.SetValue(seconds, "st6");
      out.SetValue(seconds, "du7");
      for (const char* tag : {"can", "mis", "sde", "pbs", "sps", "spT", "cof", "del", "mty"})
        out.SetValue(number, tag);
      // Neither infinity nor NaN is brought to an end of the range; both fall back to the default
      // threshold.
      out.SetValue(high ? std::numeric_limits<float>::infinity() : std::nanf(""), "Att");
      // Finite levels are brought to the nearest end instead: 1e30 becomes full scale, 1.0, and -1
      // becomes the lowest threshold.
      out.SetValue(high ? 1e30f : -1.0f, "ast");
    }
    const TRecordConfig read = ReadBack(out.GetAsByteArray());
    // Picks the end of the range that belongs to this pass: for kSilenceMs that is 1000 in the low
    // pass and 20000 in the high one.
    const auto end = [high](TRecordConfig::TRange range) { return high ? range.highest : range.lowest; };
    EXPECT_EQ(read.startTime.GetSeconds(), end(TRecordConfig::kStartSeconds));
    EXPECT_EQ(read.duration.GetSeconds(), end(TRecordConfig::kDurationSeconds));
    EXPECT_EQ(read.currentNumber, end(TRecordConfig::kRunningNumber));
    EXPECT_EQ(read.silenceMs, end(TRecordConfig::kSilenceMs));
    EXPECT_EQ(read.previousMs, end(TRecordConfig::kPreviousMs));
    EXPECT_EQ(read.pauseMemoryMs, end(TRecordConfig::kPauseMemoryMs));
    EXPECT_EQ(read.splitSizeMb, end(TRecordConfig::kSplitSizeMb));
    EXPECT_EQ(read.splitSeconds, end(TRecordConfig::kSplitSeconds));
    EXPECT_EQ(read.cursorOffsetMs, end(TRecordConfig::kCursorOffsetMs));
    EXPECT_EQ(read.markerOffsetMs, end(TRecordConfig::kMarkerOffsetMs));
    // The meter type is a choice and not a quantity, so a number outside it becomes the level
    // meter in both passes; the highest int does not turn into kSpectroscope.
    EXPECT_EQ(read.meterType, TRecordConfig::kLevelMeter);
    EXPECT_FLOAT_EQ(read.startThreshold, TRecordConfig().startThreshold) << "no number: the default";
    // The low end is -140 dB as a linear gain: 10 to the power of -140/20 is 1e-7.
    EXPECT_FLOAT_EQ(read.silenceThreshold, high ? 1.0f : 1e-7f);
  }
}

TEST(RecordConfig, ReadingSetsTheMaskBackAndResetsTheRecordCode)
{
  TRecordConfig preset;
  // 0x13 selects the first, second and fifth channel, so the value 3 after reading cannot be a
  // leftover of what was set.
  preset.channelMask = 0x13;
  const TRecordConfig read = ReadBack(Written(preset));
  EXPECT_EQ(read.channelMask, 3u);
  EXPECT_NE(read.Compare(preset), 0) << "the mask takes part in the comparison";

  // A section without "rcd": that value becomes 0, the others keep theirs.
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Recording");
  {
    TTaggedSectionScope section(out, "rec");
    out.SetValue(true, "atm");
  }
  TRecordConfig held;
  // Both values differ from their defaults, 0 and 1000. That tells a reset record code from an
  // untouched one, and a kept silence time from one that was set back.
  held.recordCode = 7;
  held.silenceMs = 1234;
  const TRecordConfig partial = ReadBack(out.GetAsByteArray(), held);
  EXPECT_EQ(partial.recordCode, 0);
  EXPECT_EQ(partial.silenceMs, 1234);
  EXPECT_TRUE(partial.autoStartOnTime);
}

TEST(RecordConfig, AMissingSectionChangesNothing)
{
  TRecordConfig preset;
  // 77 lies below the 1000 ms the reader would enforce. That it stays shows that a missing section
  // skips the range step as well as the fields.
  preset.silenceMs = 77;
  // Inside a section that exists, a missing "rcd" would set this to 0; without the section it must
  // survive.
  preset.recordCode = 3;
  // The stream holds a complete preset, but under another section name, so the failure comes from
  // the name and not from an empty stream.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, Written(TRecordConfig(), "other"));
  EXPECT_FALSE(preset.RestoreState(in, "rec", 0));
  EXPECT_EQ(preset.silenceMs, 77);
  EXPECT_EQ(preset.recordCode, 3);
}

TEST(RecordConfig, ThresholdsCompareWithinATolerance)
{
  struct TCase
  {
    float delta;
    bool equal;
  };
  // The tolerance is 0.0001: half of it counts as equal in either direction, twice of it does not.
  // The distances stay well clear of the limit, where float rounding could decide the result.
  for (const TCase c : {TCase{0.00005f, true}, TCase{0.0002f, false}, TCase{-0.00005f, true}}) {
    TRecordConfig a, b;
    a.startThreshold = 0.1f;
    b.startThreshold = 0.1f + c.delta;
    EXPECT_EQ(a.Compare(b) == 0, c.equal) << c.delta;
    a.silenceThreshold = 0.2f;
    // The start thresholds are made equal again, so that only the silence thresholds can decide
    // the second comparison.
    b.startThreshold = 0.1f;
    b.silenceThreshold = 0.2f + c.delta;
    EXPECT_EQ(a.Compare(b) == 0, c.equal) << c.delta;
  }
}

TEST(RecordConfig, CopiesAndResetKeepTheTitle)
{
  TRecordConfig preset;
  preset.SetTitle("Session");
  preset.fileName = "/a/b.wav";
  preset.meter.min = -12;
  TRecordConfig copy(preset);
  EXPECT_EQ(copy.Compare(preset), 0);
  EXPECT_EQ(copy.GetTitle(), "Session");
  std::unique_ptr<TAbstractPreset> clone = preset.Clone();
  EXPECT_EQ(clone->Compare(preset), 0);
  // The reset comes after copying, so the last check can show that the copy holds its own values
  // and does not follow the preset.
  preset.ResetToDefaults();
  EXPECT_EQ(preset.GetTitle(), "Session");
  // Compare answers 0 although only one of the two was given the title "Session": the title takes
  // no part in it.
  EXPECT_EQ(preset.Compare(TRecordConfig()), 0);
  EXPECT_NE(copy.Compare(preset), 0);
}

TEST(RecordConfig, TheMarkerNamingSettingIsOffUnlessStored)
{
  SetAutoMarkerNaming(true);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "RecordUi");
  WriteRecordUiSetting(out);
  // Switched off between writing and reading, so that the true found afterwards can only come from
  // the stream.
  SetAutoMarkerNaming(false);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadRecordUiSetting(in);
  EXPECT_TRUE(IsAutoMarkerNaming());
  TTaggedOutputStream empty(TTaggedStream::kBinaryMode, "RecordUi");
  TTaggedInputStream none(TTaggedStream::kBinaryMode, empty.GetAsByteArray());
  // The setting is on at this point; reading a stream without it must switch it off and not keep
  // it. This also leaves the process with the setting off, as it was at start.
  ReadRecordUiSetting(none);
  EXPECT_FALSE(IsAutoMarkerNaming());
}

} // namespace
