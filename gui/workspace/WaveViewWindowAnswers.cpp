/*
 * Serves the audio-file views in both directions. The answer methods read g_mainWorkspace at each
 * call and give null or false while there is no main window, except the sequencer test, which
 * needs only the document. Requests from the views arrive as signals that
 * ConnectWaveViewRequests() binds to the window; those that stand for a window command run through
 * its action registry.
 */
#include "gui/workspace/WaveViewWindowAnswers.h"

#include "framework/runtime/TSequencerDocument.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/IWorkspaceBackstage.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

TActionRegistry* TWaveViewWindowAnswers::GetActionRegistry() const
{
  return g_mainWorkspace ? g_mainWorkspace->GetActionRegistry() : nullptr;
}

bool TWaveViewWindowAnswers::IsBackstageCovering() const
{
  return g_mainWorkspace && g_mainWorkspace->Backstage().IsVisible();
}

bool TWaveViewWindowAnswers::IsInCrowdedTabGroup(QWidget* parent) const
{
  // The walk starts at the parent itself, and the nearest tab group decides. A dock space with one
  // group gives false, one with two gives true; the edit area below is asked only when no group
  // encloses the parent.
  for (QWidget* widget = parent; widget; widget = widget->parentWidget())
    if (auto* group = qobject_cast<TFileTabGroup*>(widget))
      return group->DockSpace() && group->DockSpace()->TabGroups().size() > 1;
  // Views are made in the edit area's holder before they reach their tab.
  return g_mainWorkspace && g_mainWorkspace->EditArea() &&
         g_mainWorkspace->EditArea()->IsHostingForCrowdedDockSpace(parent);
}

TTimeFormatNotifier* TWaveViewWindowAnswers::GetTimeFormatNotifier() const
{
  return g_mainWorkspace ? &g_mainWorkspace->Notifier() : nullptr;
}

bool TWaveViewWindowAnswers::IsSequencerFile(const TWave& document) const
{
  // The document's id bytes decide, not its name or place on disk.
  return TSequencerDocument::Is(document.GetIdBytes());
}

namespace {

// A command of the window run at a view's request, through the registry's
// state protocol: a disabled command does nothing.
void RunWindowCommand(TMainWorkspace& window, const QByteArray& key)
{
  TActionRegistry* registry = window.GetActionRegistry();
  // Actions are made on demand, since a view may ask for a command that nothing has created yet.
  // The order matters: the action must exist before it can be given a receiver, and needs a
  // receiver before it is triggered.
  if (!registry->Find(key))
    registry->CreateAction(key);
  // Connecting is skipped when the key already has a receiver, so repeated requests do not connect
  // again.
  if (!registry->ReceiverOf(key))
    registry->ConnectActions(&window);
  registry->TriggerAction(key);
}

} // namespace

// Having this window as receiver or context lets Qt end the connections when it is destroyed, even
// for the handlers that use none of its members. The connections are not unique: a second call on
// the same window would make each request run twice.
void TMainWorkspace::ConnectWaveViewRequests()
{
  const TWaveViewWindowSignaler* views = &TWaveViewWindowSignaler::Instance();
  connect(views, &TWaveViewWindowSignaler::SignalViewChanged, this, &TMainWorkspace::NotifyViewChanged);
  connect(views, &TWaveViewWindowSignaler::SignalShowSampleAttributes, this,
          [this] { RunWindowCommand(*this, "ActShowSampleAttributes"); });
  connect(views, &TWaveViewWindowSignaler::SignalEditWaveProperties, this,
          [this] { RunWindowCommand(*this, "ActEditWaveProperties"); });
  // The view asks for the audio files preferences on one of their pages.
  connect(views, &TWaveViewWindowSignaler::SignalShowWavePreferences, this,
          [this](int page) { ShowWavePreferences(this, page); });
  connect(views, &TWaveViewWindowSignaler::SignalRevealMarkersWindow, this,
          [](qint32 markerId) { RevealMarkersWindow(1, markerId); });
  connect(views, &TWaveViewWindowSignaler::SignalShowInsertMarkerMenu, this,
          &TMainWorkspace::ShowInsertMarkerMenu);
}
