#pragma once

#include "engine/meters/TLevelMeterConfig.h"
#include "foundation/core/TTimeSpan.h"
#include "framework/appkit/TAbstractPreset.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QString>

// Everything the record window lets the user set up for a recording: where
// it goes and in which format, the automatic start, stop and pause rules,
// monitoring, markers, the cursor after inserting, and the window's level
// meter. A preset of kind "Recording" in "Presets/Recording"; the record
// window keeps one for its whole life and stores it as the last used one.
//
// Levels are linear gains (1.0 is full scale); times in milliseconds unless
// they say seconds.
class TRecordConfig : public TAbstractPreset
{
public:
  // Where a recording is written ("tof").
  enum EOutputType
  {
    kTemporaryFile = 0,
    kNamedFile = 1
  };
  // The meter the window shows ("mty").
  enum EMeterType
  {
    kLevelMeter = 0,
    kSpectroscope = 1
  };
  // The first two input channels; what every read of the preset sets back.
  static constexpr quint64 kDefaultChannelMask = 3;
  // The file type of temporary recordings: Wave, which describes its own
  // audio, so that a take opens again as it is (after a crash too); a
  // headerless file would need its format told.
  static constexpr int kTemporaryFileType = 3;
  // Thresholds within this distance are the same.
  static constexpr float kThresholdTolerance = 0.0001f;

  // What the record window offers for a number; a read preset is brought
  // into it.
  struct TRange
  {
    qint64 lowest;
    qint64 highest;
  };
  // A time of day, and a timed recording's length (0 while not set). The
  // window has no upper bound for the length; a year keeps every sum of its
  // frames far from overflow.
  static constexpr TRange kStartSeconds{0, 86399};
  static constexpr TRange kDurationSeconds{0, 366 * 86400};
  static constexpr TRange kRunningNumber{0, 9999};
  static constexpr TRange kSilenceMs{1000, 20000};
  static constexpr TRange kPreviousMs{1, 2000};
  static constexpr TRange kPauseMemoryMs{0, 20000};
  static constexpr TRange kSplitSizeMb{1, 2000};
  static constexpr TRange kSplitSeconds{10, 7200};
  static constexpr TRange kCursorOffsetMs{0, 10000};
  static constexpr TRange kMarkerOffsetMs{0, 10000};
  // The thresholds' levels, in dB of full scale.
  static constexpr double kLowestThresholdDb = -140.0;

  TRecordConfig();
  TRecordConfig(const TRecordConfig& other);
  TRecordConfig& operator=(const TRecordConfig& other);
  ~TRecordConfig() override;

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  // The fields after the base state, in their stored order; a missing tag
  // keeps the value, except "rcd", which becomes 0; the channel mask always
  // comes back as the first two channels.
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // The same inside a section; reading a missing section answers false and
  // changes nothing.
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index);

  // The format of the output type in force.
  const TAudioFileFormatConfig& OutputFormat() const
  {
    return outputType == kNamedFile ? namedFormat : temporaryFormat;
  }
  TAudioFileFormatConfig& OutputFormat() { return outputType == kNamedFile ? namedFormat : temporaryFormat; }

  TTimeSpan startTime;                       // "st6": time of day of a timed start, s since midnight
  TTimeSpan duration;                        // "du7": length of a timed recording, s
  int meterType = kLevelMeter;               // "mty"
  float startThreshold;                      // "Att"
  float silenceThreshold;                    // "ast"
  bool autoStartOnTime = false;              // "atm"
  bool autoStopOnTime = false;               // "stm"
  bool autoStartOnSound = false;             // "ass"
  bool autoStopOnSilence = false;            // "asi"
  bool autoPauseOnSilence = false;           // "aps"
  bool markersAtPause = false;               // "mpa"
  bool markersAtSilence = false;             // "msi"
  bool confirmDiscard = true;                // "cdi"
  bool confirmStop = false;                  // "cst"
  bool confirmMarker = true;                 // "cmk"
  bool showDiscardButton = true;             // "sdb"
  bool openAfterRecording = true;            // "owa"
  bool addMarkers = true;                    // "ama": markers go with a recording inserted into a file
  bool staysOnTop = false;                   // "sot"
  bool autoNumber = false;                   // "anb"
  bool monitorOnOpen = true;                 // "amw"
  bool monitorOffAtEnd = false;              // "ame"
  bool stopPlayback = false;                 // "asp"
  bool datStartIds = false;                  // "dsi"
  bool splitMode = false;                    // "spm"
  bool moveCursorAfter = true;               // "mca"
  int currentNumber = 0;                     // "can": the next running number of named files
  bool monitor = true;                       // "mon": input monitoring is on
  bool mixMonitor = true;                    // "mmo": monitoring is mixed with playback
  int silenceMs = 1000;                      // "mis"
  int previousMs = 500;                      // "sde": audio before a sound trigger that is kept
  int pauseMemoryMs = 2000;                  // "pbs": audio before the end of a pause that is kept
  int outputType = kTemporaryFile;           // "tof"
  QString fileName;                          // "fnM": folder and title of a named file
  bool startTomorrow = false;                // "tom"
  bool splitBySize = true;                   // "sas"
  bool pauseHotkeyMode = true;               // "phm"
  int splitSizeMb = 100;                     // "sps"
  int splitSeconds = 600;                    // "spT"
  int levelMeterPanes = 2;                   // "lmp"
  int cursorOffsetMs = 0;                    // "cof"
  TAudioFileFormatConfig temporaryFormat;    // "ft0"
  TAudioFileFormatConfig namedFormat;        // "ft1"
  int markerOffsetMs = 1000;                 // "del": a confirmed marker lands this much before its command
  quint64 channelMask = kDefaultChannelMask; // not stored
  int recordCode = 0;                        // "rcd": reset whenever a preset is read without it
  TLevelMeterConfig meter;                   // "lmc"

private:
  void CopyFields(const TRecordConfig& other);
  // Brings every number read into what the window offers.
  void BringIntoRanges();
};

// The record window's own setting "RecordUi": whether the marker
// confirmation suggests a default name ("autoMarkerName"), for the whole
// process. Off at start and when the setting lacks it.
bool IsAutoMarkerNaming();
void SetAutoMarkerNaming(bool on);
void ReadRecordUiSetting(TTaggedInputStream& stream);
void WriteRecordUiSetting(TTaggedOutputStream& stream);
