#pragma once

#include "foundation/base/THook.h"
#include "model/audio/AudioTypes.h"

#include <QList>

class TActionRegistry;
class TDocument;
class TFileName;
class TView;

// What the main window asks of montages and their views: remote control,
// numbered shortcuts, the view history and adding files. The neutral answer
// serves the montage views (gui/montage lies below the main window, which
// calls it directly); the window's tests put stand-ins in place. Adding
// files and new montages are still dropped.
class IWorkspaceMontage
{
public:
  virtual ~IWorkspaceMontage() = default;
  // Remote-controller moves of the montage view, the values passed on unchanged.
  virtual void ZoomTimeLine(TView* view, int value, double realValue);
  virtual void ScrollTime(TView* view, int value, double realValue);
  virtual void ZoomLevel(TView* view, int value, double realValue);
  virtual void ScrollTracks(TView* view, int value, double realValue) {}
  // Steps the focused track (clamped to the tracks) and brings it into view.
  virtual void StepFocusedTrack(TView* view, int delta);
  // Numbered shortcuts: tracks of the montage, each change under its lock.
  virtual int TrackCount(TDocument* montage) const;
  virtual void ToggleTrackMute(TDocument* montage, int track);
  virtual void ToggleTrackSolo(TDocument* montage, int track);
  // Focuses the track (the montage clamps it) and brings it into view.
  virtual void SelectTrack(TView* view, int track);
  // Centres the track area on the position, not forced.
  virtual void CenterOn(TView* view, frame_t position);
  // The view's own zoom and scroll history.
  virtual bool CanStepViewHistory(TView* view, bool forwards) const;
  virtual void StepViewHistory(TView* view, bool forwards);
  // Adds the audio files at the montage's edit cursor on its focused track
  // with its ripple mode; what it reports is not shown.
  virtual void AddFiles(TDocument* montage, const QList<TFileName>& files) {}
};

extern THook<IWorkspaceMontage> g_workspaceMontage;
