#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/waveview/MarkerDragCursors.h"
#include "gui/waveview/TWaveMagneticAction.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>

#include <memory>
#include <optional>

class IAutoReplayScope;
class TMarker;
class TPopupArrow;
class TWaveScene;

// Dragging a marker by its glyph: released in or below the marker bar it
// moves there (Shift copies it), released above the scene it is deleted;
// the cursor and a pop-up beside it tell which, and where. A press selects
// it (Shift selects the run from the selected one, Control toggles it); a
// locked marker refuses to move. While it is dragged the transport shows
// the marker at its new place and may replay what it bounds; a moved loop
// edge hands the loop to a running playback.
class TMoveWaveMarkerAction : public TMouseAction
{
public:
  TMoveWaveMarkerAction(TWaveScene* scene, QPoint press, TMarker* marker);
  ~TMoveWaveMarkerAction() override;

  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

  // The pop-up beside the pointer while the marker is dragged; none else.
  TPopupArrow* GetFeedback() const;

private:
  bool MarkerStillListed() const;
  void SetDragCursor(EMarkerDragCursor kind);
  void ShowFeedback(const QString& text, int color, QPoint global);
  void HideFeedback();
  // Moves (or with copy copies) the marker to the position as one undo step.
  void PlaceMarker(TWave& document, frame_t position, bool copy);

  QPointer<TWaveScene> m_scene;
  TMarker* m_marker;
  qint32 m_markerId;
  std::optional<EMarkerDragCursor> m_cursor;
  bool m_refused = false;
  TScrollOnPlaySuspension m_noFollow;
  TWaveMagneticAction m_magnetic;
  std::unique_ptr<IAutoReplayScope> m_replayScope;
  QPointer<TPopupArrow> m_feedback;
  QPoint m_feedbackAnchor;
};

// The marker's context menu entries: "Delete", "Rename..." and the
// registered lock command; runs it at the global point.
void ExecMarkerMenu(TWaveScene* scene, TMarker* marker, QPoint global);
// Asks for the marker's new name and renames it (one undo step).
void RenameMarkerAtMouse(TWaveScene* scene, TMarker* marker);
