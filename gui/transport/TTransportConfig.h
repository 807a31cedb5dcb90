#pragma once

#include "framework/appkit/TAbstractPreset.h"
#include "model/audio/TransportChoices.h"

#include <QString>

class QWidget;
class TTaggedInputStream;
class TTaggedOutputStream;

// What the save dialog of a transport preset hands back to the preset box:
// the file chosen and whether a shortcut command is to be made for it.
struct TSavePresetHelper
{
  QString fileName;
  bool createShortcut = false;
};

// Every option of the transport bar: the anchor of the anchored play
// commands, the anchors visited by navigation, the playback range, loops,
// pre-roll and post-roll, automatic selection of anchor and range, where
// the cursor goes after playback, the units of the time display and what
// happens when the preset itself is chosen. The bar keeps one set per
// document kind and edits it directly; presets of kind "Transport" live in
// "Presets/Transport".
class TTransportConfig : public TAbstractPreset, public TTransportChoices
{
public:
  // Anchor codes ("anc") and navigation bits ("nan") share one meaning per value.
  enum EAnchor
  {
    kAnchorCursor = 0,
    kAnchorStartOfFile = 1,
    kAnchorEnvelopePoint = 2,
    kAnchorSelectionStart = 4,
    kAnchorSelectionEnd = 8,
    kAnchorAnyMarker = 16,
    kAnchorRegionStart = 32,
    kAnchorRegionEnd = 64,
    kAnchorClipStart = 128,
    kAnchorClipEnd = 256,
    kAnchorPlaybackMarker = 512, // navigation only
  };
  enum ERange
  {
    kRangeNone = 0,
    kRangeSelection = 2,
    kRangeMarkers = 4,
    kRangeClip = 8,
    kRangeCrossfade = 16,
    kRangeFadeIn = 32,
    kRangeFadeOut = 64,
  };
  // "apl": what choosing the preset does.
  enum EActionOnSelect
  {
    kDoNothing = 0,
    kPlayFromCursor = 1,
    kPlayFromAnchor = 2,
    kPlayUntilAnchor = 3,
    kPlayRegion = 4,
  };

  TTransportConfig();
  TTransportConfig(const TTransportConfig& other) = default;
  // Copies the preset base and every option.
  TTransportConfig& operator=(const TTransportConfig& other) = default;
  ~TTransportConfig() override;

  // Different as the user sees it: with automatic selection on, the anchor
  // or the range value does not count, nor does the base state.
  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  QString ContentsToTitle() const override { return NameOfDefaultSettings(); }
  static QString NameOfDefaultSettings();

  // The base state under "bas", then the options, at the stream's current
  // level (preset files).
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // The same inside the named section. Reading a missing section answers
  // false and changes nothing; a missing tag keeps the option's value.
  void WriteState(TTaggedOutputStream& stream, const char* section) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section);

  void SetAnchor(int kind) { m_anchor = kind; }
  void SetPlaybackRange(int kind) { m_range = kind; }

  // Runs the save dialog; on acceptance stores the chosen action and restore
  // option in the preset and the file name in the request.
  bool PrepareSaveAs(QWidget* parent, const QString& folder, const QString& proposedTitle,
                     TSavePresetHelper& request);

  // Stored, in declaration order (tags in comments), after the choices
  // that shape playback (TTransportChoices).
  int m_anchor = kAnchorCursor;      // "anc"
  int m_navigation = 0;              // "nan" (bit set)
  int m_range = kRangeNone;          // "ran"
  int m_preRollTime = 1;             // "pri": 0 short, 1 medium, 2 long
  int m_postRollTime = 1;            // "tri"
  int m_timeUnit = -1;               // "tu": -1 ruler's, 1 clock, 2 timecode, 3 samples, 4 bars
  bool m_preRoll = false;            // "pre"
  bool m_postRoll = false;           // "pos"
  bool m_cycle = false;              // "wra"
  bool m_autoSelectAnchor = false;   // "aup"
  bool m_autoSelectRange = false;    // "aur"
  bool m_jog = false;                // "jog": stored and compared, no behaviour
  bool m_autoReplay = false;         // "are"
  bool m_autoSolo = false;           // "aus"
  bool m_preRollForRange = true;     // "p1"
  bool m_preRollForFrom = true;      // "p2"
  bool m_preRollForTo = true;        // "p3"
  bool m_postRollForRange = true;    // "p4"
  bool m_postRollForFrom = true;     // "p5"
  bool m_postRollForTo = true;       // "p6"
  bool m_restoreOnStop = false;      // "ros"
  int m_actionOnSelect = kDoNothing; // "apl"
};
