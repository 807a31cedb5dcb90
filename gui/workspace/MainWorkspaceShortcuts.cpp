// The main window's handlers of the numbered shortcuts.
#include "engine/processing/DocumentPlaybackStart.h"
#include "framework/appkit/TDocManager.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TView.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceMontage.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <algorithm>

namespace {

// Ribbon tab numbers 2 to 8 are the tabs 0 to 6; 9 and 10 the first again.
int RibbonSectionOfShortcut(int index)
{
  return index >= 1 && index <= 7 ? index - 1 : 0;
}

// The document of the active audio-file view, else of the active montage view.
TAudioObject* ActiveAudioObject(TView** view)
{
  for (const char* kind : {"Wave", "AudioMontage"})
    if (TView* active = ActiveViewOfKind(kind)) {
      *view = active;
      return qobject_cast<TAudioObject*>(active->GetDocument());
    }
  return nullptr;
}

// Jumps to the n-th shown marker (of the region-start types only, when asked):
// playback moves there while the document plays, else the cursor does and
// the view shows it.
void JumpToMarker(int index, bool regionStarts)
{
  TView* view = nullptr;
  TAudioObject* document = ActiveAudioObject(&view);
  TMarkerSequence* markers = document ? document->GetMarkers() : nullptr;
  TMarker* marker = !markers       ? nullptr
                    : regionStarts ? markers->NthShownRegionStart(index)
                                   : markers->NthShownMarker(index);
  if (!marker)
    return;
  const frame_t position = marker->GetPosition();
  if (MovePlayingDocumentTo(*document, position))
    return;
  document->SetCursor(position, true);
  if (view->GetDocument()->GetDocType() == 2)
    g_workspaceMontage->CenterOn(view, position);
  else if (auto* control = qobject_cast<TWaveControl*>(view->EditPane(0)))
    control->EnsurePositionVisible(position, false);
}

// The montage of the active montage view and its track count, when the track is one of them.
TDocument* MontageWithTrack(int track)
{
  TView* view = ActiveViewOfKind("AudioMontage");
  TDocument* montage = view ? view->GetDocument() : nullptr;
  return montage && track >= 0 && track < g_workspaceMontage->TrackCount(montage) ? montage : nullptr;
}

} // namespace

TNumShortcutHandlers TMainWorkspace::NumShortcutHandlers()
{
  TNumShortcutHandlers handlers;
  handlers["ActNumShortcutFileTab"] = GetActivateFileTabFunctor();
  handlers["ActNumShortcutMarker"] = [](int index) { JumpToMarker(index, false); };
  handlers["ActNumShortcutRegionStart"] = [](int index) { JumpToMarker(index, true); };
  handlers["ActNumShortcutMuteTrack"] = [](int index) {
    if (TDocument* montage = MontageWithTrack(index))
      g_workspaceMontage->ToggleTrackMute(montage, index);
  };
  handlers["ActNumShortcutSoloTrack"] = [](int index) {
    if (TDocument* montage = MontageWithTrack(index))
      g_workspaceMontage->ToggleTrackSolo(montage, index);
  };
  handlers["ActNumShortcutSelectTrack"] = [](int index) {
    if (TView* view = ActiveViewOfKind("AudioMontage"))
      g_workspaceMontage->SelectTrack(view, index);
  };
  handlers["ActNumShortcutSelectionEdge"] = [this](int index) {
    if (!qobject_cast<TAudioObject*>(TDocManager::Instance().ActiveDoc()))
      return;
    GetActionRegistry()->TriggerAction(index == 0 ? "ActMoveCursorToStartSel" : "ActMoveCursorToEndSel");
  };
  handlers["ActNumShortcutRibbonTab"] = GetActivateRibbonTabFunctor();
  return handlers;
}

TNumShortcutHandler TMainWorkspace::GetActivateFileTabFunctor()
{
  return [this](int index) {
    TFileTabGroup* group = m_editArea ? m_editArea->ActiveTabGroup() : nullptr;
    if (!group || group->count() == 0)
      return;
    group->setCurrentIndex(std::clamp(index, 0, group->count() - 1));
  };
}

TNumShortcutHandler TMainWorkspace::GetActivateRibbonTabFunctor()
{
  return [this](int index) {
    if (index == 0)
      m_backstage->Toggle();
    else if (TAbstractRibbon* ribbon = m_editArea ? m_editArea->Ribbon() : nullptr)
      ribbon->ActivateTab(RibbonSectionOfShortcut(index), true);
  };
}
