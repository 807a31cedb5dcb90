/*
 * Finds the audio document behind the active or last view of a kind, and passes cursor requests
 * from a document to the view that shows it. Lookups go from kind to name to view to document, and
 * a miss at any step gives null. Cursor calls without an audio view do nothing.
 */
#include "gui/workspace/ActiveAudioObjects.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TView.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/audio/TAudioObject.h"

#include <QApplication>

namespace {

const char* KindName(int kind)
{
  // Any kind other than kMontage counts as "Wave".
  return kind == IAudioObjectRegistryHook::kMontage ? "AudioMontage" : "Wave";
}

TAudioObject* DocumentOf(const TView* view)
{
  // The cast also gives null when the view shows a document that is not audio.
  return view ? qobject_cast<TAudioObject*>(view->GetDocument()) : nullptr;
}

// The document's current view: the first of its views, when it shows audio.
TAudioObjectWidget* CurrentViewOf(const TAudioObject& document)
{
  const QList<IDocumentView*>& views = document.GetViews();
  return views.isEmpty() ? nullptr : qobject_cast<TAudioObjectWidget*>(TView::Of(views.first()));
}

} // namespace

TAudioObject* TActiveAudioObjects::GetActiveDocument(int kind) const
{
  return DocumentOf(ActiveViewOfKind(KindName(kind)));
}

TAudioObject* TActiveAudioObjects::GetLastDocument(int kind) const
{
  return DocumentOf(LastViewOfKind(KindName(kind)));
}

void TAudioObjectViews::MoveCursorByController(TAudioObject& document, int direction, int unit, double amount)
{
  if (TAudioObjectWidget* view = CurrentViewOf(document))
    view->MoveCursorByController(direction, unit, amount);
}

void TAudioObjectViews::StepCursor(TAudioObject& document, bool forwards)
{
  // The action names no document, so this check only makes sure that the document has an audio
  // view at all.
  if (!g_mainWorkspace || !CurrentViewOf(document))
    return;
  g_mainWorkspace->GetActionRegistry()->TriggerAction(forwards ? "ActMoveCursorRightBigStep"
                                                               : "ActMoveCursorLeftBigStep");
}

bool TAudioObjectViews::IsWorkspaceBlocking() const
{
  return QApplication::activeModalWidget() != nullptr;
}
