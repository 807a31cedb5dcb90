#pragma once

// The process-wide settings of montage editing: the groups "AudioMontageMain"
// and "MontagePref" of the settings file. Main thread.

#include <cmath>

class TTaggedInputStream;
class TTaggedOutputStream;

// How a montage view follows the playing position: it stays, it turns the
// page to a position that left it, or it keeps the position in its middle.
enum EMontageScrollOnPlay
{
  kSteadyView = 0,
  kViewFollowsPlayback = 1,
  kScrollingView = 3
};

// A stored scroll mode, the audio-file editor's or the montages': 2 stands
// for 3, and a value of no mode reads as the view that follows.
int ScrollModeFromStored(int stored);

// What closing does with the file of a montage without unsaved changes.
enum EUnmodifiedClosingMode
{
  kWriteOnClosing = 0,
  kWriteKeepingDate = 1,
  kNoWriteOnClosing = 2
};

struct TMontageGlobalSettings
{
  bool displayFromCdTrack1 = false;
  bool displayAbsTimes = false;         // kept only
  bool showCdFramesInTrackList = false; // kept only
  bool showPregapsGlobally = true;
  bool postPauseModel = true; // kept only
  double nudgeTimeAsSeconds = 0.01;
  double nudgeLevelStep = std::pow(10.0, 0.2 / 20.0);
  bool selectGroupOnClick = false; // read default true
  bool showClipPlugins = false;    // kept only; read default true
  int autoCrossfadeMode = 3;
  bool interTrackCrossfading = false;
  bool multiCrossfading = false;
  bool autoCreateFades = false;
  bool snapXFadeToWaveform = true;
  bool snapXFadeToWaveformEx = false;
  bool snapXFade = false;
  bool fixedFadePointsOnResize = false;

  // The montage preferences, the group "MontagePref".
  // How the views follow playback (an EMontageScrollOnPlay); the main
  // window's editing modes switch it ("ScrollOnPlay").
  int scrollOnPlay = kViewFollowsPlayback;
  bool cueSheetNoPath = false;    // "cueSheetNoPath": cue sheets name the file without its folder
  bool envelopeFlyingTips = true; // "Envelope-FlyingTips": read, never stored again
  bool infoLine = true;           // "InfoLine": read, never stored again
  // Clips that played all of a file whose length changed follow it, and the
  // clips after them move by the change.
  bool autoResizeOnResizedMedia = true; // "AutoResizeOnResizedMedia"
  bool autoRippleOnResizedMedia = true; // "AutoRippleOnResizedMedia"
  // What closing does with a montage without unsaved changes (an
  // EUnmodifiedClosingMode).
  int unmodifiedClosingMode = kWriteKeepingDate; // "UnmodifiedClosingMode"
  bool clearUndoOnSave = false;                  // "clearUndoOnSave": a save empties the history
  bool undoGrouping = true;                  // "undoGrouping": a read montage's history merges repeated steps
  bool selectClipWhenItBecomesActive = true; // "selectClipWhenItBecomesActive"
  bool autoActivateClipWithSelection = true; // "autoActivateClipWithSelection": kept only
  bool clipRulerRelativeToClipStart = false; // "clipRulerRelativeToClipStart"

  bool undoRedoWithSnapshot = true; // the general preference "UndoRedoWithSnapshot2"

  // "AudioMontageMain".
  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
  // "MontagePref": a stored value out of its range reads as the default.
  void ReadPreferences(TTaggedInputStream& stream);
  void WritePreferences(TTaggedOutputStream& stream) const;
};

TMontageGlobalSettings& MontageSettings();
