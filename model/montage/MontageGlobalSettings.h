#pragma once

// The process-wide settings of montage editing, the group "AudioMontageMain"
// of the settings file, and two settings of the montage view that the
// document reads (written by the view's preferences whenever they change).
// Main thread.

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

  // The audio-file editor's settings for the montages that use a file whose
  // length changed.
  bool autoResizeOnResizedMedia = true;  // "AutoResizeOnResizedMedia"
  bool autoRippleOnResizedMedia = false; // "AutoRippleOnResizedMedia"

  // The montage preferences: what closing does with an unmodified montage
  // (0 write it, 1 write it keeping the file's date, 2 leave it), and
  // whether a save empties the history.
  int unmodifiedClosingMode = 0; // "UnmodifiedClosingMode"
  bool clearUndoOnSave = false;  // "clearUndoOnSave"

  // The view's settings.
  bool selectClipWhenItBecomesActive = true;
  // How the views follow playback (an EMontageScrollOnPlay); the main
  // window's editing modes write it ("ScrollOnPlay" of "MontagePref").
  int scrollOnPlay = 1;
  bool undoRedoWithSnapshot = true; // "UndoRedoWithSnapshot2"

  void Read(TTaggedInputStream& stream);
  void Write(TTaggedOutputStream& stream) const;
};

TMontageGlobalSettings& MontageSettings();
