#pragma once

#include "audio/core/AudioTypes.h"
#include "platform/zid/TMouseAction.h"
#include "wave/view/TWaveMagneticAction.h"
#include "wave/view/WaveMouseSupport.h"

#include <QPointer>

class TMarker;
class TWaveScene;

// Dragging a marker by its glyph: released in or below the marker bar it
// moves there (Shift copies it), released above the scene it is deleted.
// A press selects it (Shift selects the run from the selected one, Control
// toggles it); a locked marker refuses to move.
class TMoveWaveMarkerAction : public TMouseAction
{
public:
  TMoveWaveMarkerAction(TWaveScene* scene, QPoint press, TMarker* marker);
  ~TMoveWaveMarkerAction() override;

  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

private:
  bool MarkerStillListed() const;

  QPointer<TWaveScene> m_scene;
  TMarker* m_marker;
  bool m_overrideCursor = false;
  bool m_refused = false;
  TScrollOnPlaySuspension m_noFollow;
  TWaveMagneticAction m_magnetic;
};

// The marker's context menu entries: "Delete", "Rename..." and the
// registered lock command; runs it at the global point.
void ExecMarkerMenu(TWaveScene* scene, TMarker* marker, QPoint global);
// Asks for the marker's new name and renames it (one undo step).
void RenameMarkerAtMouse(TWaveScene* scene, TMarker* marker);
