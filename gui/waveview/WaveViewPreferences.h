#pragma once

// What the audio-file view reads of the preferences, and asks of the main
// window that stands above it. The folders above write the preferences they
// own into WaveViewPreferences() (the transport its playback-range options);
// the rest keep the defaults below until the preferences pages exist. The
// main window installs its answer at start-up; until then its services do
// nothing.

#include "foundation/base/THook.h"

#include <QPoint>
#include <QString>

#include <vector>

class QObject;
class QWidget;
class TActionRegistry;
class TTimeFormatNotifier;
class TWave;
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
};

// The preferences the views read; the folders above set them. Main thread.
TWaveViewPreferences& WaveViewPreferences();

// The main window's services to the views of audio files.
class IWaveViewWindowHook
{
public:
  virtual ~IWaveViewWindowHook() = default;
  // The registry of the main window's commands; none before it exists.
  virtual TActionRegistry* GetActionRegistry() const;
  // Runs a command slot of the main window by name ("_ActEditWaveProperties").
  virtual void RunCommand(const char* slot) {}
  virtual void NotifyViewChanged(QWidget* view) {}
  // True while the backstage view covers the main window.
  virtual bool IsBackstageCovering() const { return false; }
  // The audio-file editor preferences on a page.
  virtual void ShowWavePreferences(int page) {}
  // Connects the master section's on/off signal to the receiver's slot.
  virtual void ConnectMasterSectionOnOff(QObject* receiver, const char* slot) {}
  // Whether the document is the file the sequencer link handed over, and
  // telling the link that its edit ends.
  virtual bool IsSequencerFile(const TWave& document) const { return false; }
  virtual void CancelSequencerEdit(const QString& path) {}
  // Whether the parent is a file tab group whose dock space has several groups.
  virtual bool IsInCrowdedTabGroup(QWidget* parent) const { return false; }
  // Where the main window announces the time format of the active ruler.
  virtual TTimeFormatNotifier* GetTimeFormatNotifier() const { return nullptr; }
  // Shows the markers window, with the marker selected there (0: none).
  virtual void RevealMarkersWindow(qint32 markerId) {}
  // The main window's menu of markers to insert, at the global point; it
  // inserts at the active document's context position.
  virtual void ShowInsertMarkerMenu(QPoint global) {}
};

extern THook<IWaveViewWindowHook> g_waveViewWindowHook;

// The application's list of audio-file display styles; entry 0 is the
// default style. Main thread.
std::vector<TWaveStyle>& WaveStyleList();
