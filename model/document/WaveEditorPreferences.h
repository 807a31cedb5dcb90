#pragma once
// The audio-file preferences that documents and their factory read: the
// preferences subsystem installs a provider; until then the defaults below
// hold. Also the two zero-crossing kinds that the audio-file view chooses
// for range starts and range ends.
#include "foundation/base/THook.h"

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
};

class IWaveEditorPreferencesHook
{
public:
  virtual ~IWaveEditorPreferencesHook() = default;
  // The neutral answer is the defaults above.
  virtual TWaveEditorPreferences GetPreferences() const { return {}; }
};
// Main thread.
extern THook<IWaveEditorPreferencesHook> g_waveEditorPreferencesHook;

// The two process-wide zero-crossing kinds (EZeroCrossingKind values), one
// for range starts and one for range ends, which the audio-file view
// answers. Neutral: both rising. Main thread.
class IZeroCrossingKindsHook
{
public:
  virtual ~IZeroCrossingKindsHook() = default;
  virtual int StartKind() const;
  virtual int EndKind() const;
};
extern THook<IZeroCrossingKindsHook> g_zeroCrossingKindsHook;
int ZeroCrossingStartKind();
int ZeroCrossingEndKind();
