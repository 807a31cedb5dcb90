// The main window's answers to remote controllers and the commands that
// step back and forth in the active view's zoom and scroll history.
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceMontage.h"

namespace {

TWaveControl* WaveControl(int pane)
{
  // The cast gives null both when there is no pane and when the pane is some other widget, so
  // callers need a single test.
  return qobject_cast<TWaveControl*>(pane == 0 ? GetFocusedWaveControl() : GetFocusedOverviewWaveControl());
}

// Wave-control moves; the integer is the step mode, the real the amount.
enum EWaveMove
{
  kZoomTime,
  kScrollTime,
  kScrollLevel,
  kZoomLevel
};

void MoveWaveControl(int pane, EWaveMove move, int value, double realValue)
{
  TWaveControl* control = WaveControl(pane);
  if (!control)
    return;
  switch (move) {
  case kZoomTime:
    control->StepHorizontalZoom(value, realValue);
    break;
  case kScrollTime:
    control->StepScroll(value, realValue);
    break;
  case kScrollLevel:
    control->StepVerticalScroll(value, realValue);
    break;
  case kZoomLevel:
    control->StepVerticalZoom(value, realValue);
    break;
  }
}

} // namespace

void TMainWorkspace::ControllerMove(const QByteArray& parameter, int value, double realValue)
{
  TView* montageView = ActiveViewOfKind("AudioMontage");
  using TMontageMove = void (IWorkspaceMontage::*)(TView*, int, double);
  // One row serves both kinds of view. "ZoomTimeLine2" moves pane 1 of an audio file but does
  // nothing in a montage; "ScrollTracks" works only in a montage, and its kZoomTime is a filler
  // that is never read because the pane is -1.
  const struct
  {
    const char* name;
    TMontageMove montage; // null: the montage view ignores it
    int pane;             // -1: audio-file views ignore it
    EWaveMove move;
  } kMoves[] = {
      {"ZoomTimeLine", &IWorkspaceMontage::ZoomTimeLine, 0, kZoomTime},
      {"ZoomTimeLine2", nullptr, 1, kZoomTime},
      {"ScrollTime", &IWorkspaceMontage::ScrollTime, 0, kScrollTime},
      {"ScrollTime2", nullptr, 1, kScrollTime},
      {"ScrollVert", nullptr, 0, kScrollLevel},
      {"ScrollVert2", nullptr, 1, kScrollLevel},
      {"ZoomLevel", &IWorkspaceMontage::ZoomLevel, 0, kZoomLevel},
      {"ZoomLevel2", nullptr, 1, kZoomLevel},
      {"ScrollTracks", &IWorkspaceMontage::ScrollTracks, -1, kZoomTime},
  };
  for (const auto& entry : kMoves) {
    if (parameter != entry.name)
      continue;
    // An active montage view takes the move even when its column is null, so the audio-file view
    // is not moved in its place.
    if (montageView) {
      if (entry.montage)
        (g_workspaceMontage.Get().*entry.montage)(montageView, value, realValue);
    } else if (entry.pane >= 0) {
      MoveWaveControl(entry.pane, entry.move, value, realValue);
    }
    // Names are unique in the table, so the first match ends the search; an unknown name runs
    // through the loop without effect.
    return;
  }
}

void TMainWorkspace::ControllerTrigger(const QByteArray& parameter)
{
  // Any other parameter gives 0, and then the montage view is not even looked up.
  const int delta = parameter == "SelectPrevTrack" ? -1 : parameter == "SelectNextTrack" ? 1 : 0;
  if (TView* montageView = delta ? ActiveViewOfKind("AudioMontage") : nullptr)
    g_workspaceMontage->StepFocusedTrack(montageView, delta);
}

double TMainWorkspace::ControllerValue(const QByteArray& /*parameter*/)
{
  return -1.0;
}

// The montage is tried before the audio file. For a montage the registry is asked here, with the
// answer depending on whether a step in that direction exists; a wave control gets the registry
// passed on and its own command does the asking.
void TMainWorkspace::StepViewHistory(const TActionRegistry* registry, bool forwards)
{
  if (TView* montageView = ActiveViewOfKind("AudioMontage")) {
    if (registry &&
        !registry->IsExecuteContext(g_workspaceMontage->CanStepViewHistory(montageView, forwards)))
      return;
    g_workspaceMontage->StepViewHistory(montageView, forwards);
    return;
  }
  TWaveControl* control = WaveControl(0);
  if (!control) {
    // The registry must get its answer even without a view, so that the command is reported as
    // unavailable. The returned value does not matter, as there is nothing to run.
    if (registry)
      registry->IsExecuteContext(false);
    return;
  }
  // The control's own commands keep its history and announce the step.
  if (forwards)
    control->_ActNavigateForwards(registry);
  else
    control->_ActNavigateBackwards(registry);
}

void TMainWorkspace::UndoViewChange(const TActionRegistry* registry)
{
  StepViewHistory(registry, false);
}

void TMainWorkspace::RedoViewChange(const TActionRegistry* registry)
{
  StepViewHistory(registry, true);
}
