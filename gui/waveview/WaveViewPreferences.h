#pragma once

// What the audio-file view reads of the preferences. The folders above
// write the preferences they own into WaveViewPreferences() (the transport
// its playback-range options, the audio-file preferences the rest, which
// the settings group "WavePref" keeps).

#include "model/document/WaveEditorPreferences.h"

#include <vector>

class TWaveStyle;

struct TWaveViewPreferences
{
  bool displayWholeWave = false;                    // "DisplayWholeWave"
  double openWaveSec = 10;                          // "OpenWaveSec"
  bool rangeIndicatorOnWaveform = false;            // "rangeIndicatorOnWaveform"
  bool openWaveWithOverView = true;                 // "OpenWaveWithOverView"
  bool openWaveWithOverViewInExtraTabGroup = false; // "openWaveWithOverViewInExtraTabGroup"
  int horzZoomFactor = 2;                           // "horzZoomFactor"
  bool noExchange = false;                          // the hidden setting "NoExchange"
  bool forceStereoSelection = false;                // "forceStereoSelection"
  bool noSnapIfHyperZoom = true;                    // "NoSnapIfHyperZoom"
  // The transport's options for the playback range on the time ruler.
  bool showPlaybackRange = true;     // "ShowPlaybackRange"
  bool showPlaybackAnchor = true;    // "ShowPlaybackAnchor"
  bool showPlaybackRollTimes = true; // "ShowPlaybackRollTimes"
  // Scrubbing over the time ruler.
  bool scrubberOnlyForPlayTool = false; // "ScrubberOnlyForPlayTool"
  int scrubberDelayMs = 300;            // "ScrubberDelay"
  bool stopAfterPlaybackScrub = false;  // "StopAfterPlaybackScrub"
  // Kept for the parts of the editor that follow them as they come.
  bool autoZoomOverview = true; // "AutoZoomOverview"
};

// The preferences the views read; the folders above set them. Main thread.
TWaveViewPreferences& WaveViewPreferences();

// The application's list of audio-file display styles; entry 0 is the
// default style. Main thread.
std::vector<TWaveStyle>& WaveStyleList();
