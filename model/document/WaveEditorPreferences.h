#pragma once
// The audio-file editor's preferences that documents, their factory and the
// editor read. The gui owns them: the audio-file preferences, the global
// preferences and the main window's editing modes write their part here
// whenever it changes; until then the defaults below hold. Also the two
// zero-crossing kinds that the audio-file view chooses for range starts and
// range ends.

struct TWaveEditorPreferences
{
  // Processing takes the whole file when nothing is selected.
  bool processAllIfNoSelection = true;
  bool snapToZeroCrossing = true;
  int snapScanRangeMs = 50;
  // How views follow playback; 0 leaves the view where it is after a stop.
  int scrollOnPlay = 1;
  // Mono files opened together pair into dual-mono documents by their names.
  bool allowDualMonoOpen = false;
  // Undo and redo bring back the view state of the step.
  bool undoRedoWithSnapshot = true;
  // Mouse edits snap to the magnets of the kinds in the mask (every kind
  // but the time-ruler ticks by default).
  bool useWaveUserMagnets = false;
  int magnetMask = 2334;
  // Zoomed-in waveforms are drawn as an interpolated curve with bullets.
  bool interpolatedWaveZoomedCurve = true;
  // The shape of the easy fade, both directions ("DefFadeShape", an
  // EFadeShape).
  int defaultFadeShape = 0;
  // The length of default fades and crossfades ("DefFadeTimeAsMs").
  int defaultFadeTimeMs = 10;
  // The quality code of sample-rate conversions ("SampleRateQuality", 0
  // fastest to 4 best).
  int sampleRateQuality = 1;
  // The views' titles (the tabs) show the file name with its extension.
  bool displayFileExtensions = false;
  // How a file was shown when it was closed is kept in a companion file
  // ("SaveWaveSettings"), in the user's own folder rather than beside the
  // audio file ("SaveWaveSettingsInd").
  bool saveViewSettings = true;
  bool viewSettingsInIndependentFolder = true;
  // Saves write in the background while the user goes on working
  // ("BackgroundFileSaving").
  bool backgroundFileSaving = false;
};

// The program's one set. Main thread.
TWaveEditorPreferences& WaveEditorPreferences();

// The two process-wide zero-crossing kinds (EZeroCrossingKind values), one
// for range starts and one for range ends, which the audio-file view
// chooses. Both rising until it does. Main thread.
struct TZeroCrossingKinds
{
  int startKind;
  int endKind;
};
TZeroCrossingKinds& ZeroCrossingKinds();
int ZeroCrossingStartKind();
int ZeroCrossingEndKind();
