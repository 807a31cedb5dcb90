#pragma once
// What an audio-file document asks of its views, which act on it: the
// current view zooms, scrolls, returns after playback and keeps or shows
// the view state of undo steps; every view adds its snapshot to the memento
// of a closed file; the markers window or the view edits a marker's name or
// comment. Part of the document, made and destroyed with it; the views
// connect to it when they are made. What the document must know of its
// views, each view writes here. Main thread.
#include "model/audio/AudioTypes.h"

#include <QObject>
#include <QSet>

class IDocumentView;
class IWaveViewSnapshot;
class TMarker;
class TWaveMemento;
class TWaveUndoMemento;

class TWaveViewRequests : public QObject
{
  Q_OBJECT
public:
  // Whether the view shows the Mid/Side display, where a paste into one
  // channel is refused: each view writes it as its display changes, and
  // false when it goes. False for no view.
  void SetViewShowsMidSide(const IDocumentView* view, bool midSide)
  {
    if (midSide)
      m_midSideViews.insert(view);
    else
      m_midSideViews.remove(view);
  }
  bool ViewShowsMidSide(const IDocumentView* view) const { return view && m_midSideViews.contains(view); }

signals:
  // Zoom to first ... last (value: the zoom's own), take a zoom factor
  // (samples per pixel), scroll so that a position is visible.
  void SignalZoomToRangeRequested(frame_t first, frame_t last, int value);
  void SignalZoomFactorRequested(double samplesPerPixel);
  void SignalPositionVisibleRequested(frame_t position, bool force);
  // Playback stopped and the cursor went back: the current view, when it is
  // visible, returns to the place it showed when playback started (keepView)
  // or centres on the cursor.
  void SignalPlaybackStoppedInView(bool keepView);
  // An undo step is recording the state it restores: the current view adds
  // its snapshot (zoom, scroll, cursor, selection) to it.
  void SignalRecordingViewState(TWaveUndoMemento& step);
  // An undo or redo restored a view state: the current view shows it.
  void SignalViewStateRestored(const IWaveViewSnapshot& snapshot);
  // The document's memento is being taken (the file is closed): each
  // audio-file view adds its snapshot, the current view its own memento and
  // its snapshot first.
  void SignalMementoGrabbed(TWaveMemento& memento);
  // The user asked to rename the marker, or to edit its comment.
  void SignalMarkerRenameRequest(TMarker* marker);
  void SignalMarkerCommentRequest(TMarker* marker);

private:
  QSet<const IDocumentView*> m_midSideViews;
};
