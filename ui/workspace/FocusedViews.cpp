/*
 * Finds the panes of the active audio file or montage view and opens the markers window on a given
 * marker. Every lookup starts at the signaler for a document kind and yields null when a link is
 * missing. Callers therefore have to expect null.
 */
#include "ui/workspace/FocusedViews.h"

#include "app/TDocumentSignaler.h"
#include "platform/zid/TView.h"
#include "platform/zid/TWindowManager.h"
#include "ui/workspace/ToolWindowMaker.h"

namespace {

// The active view of a kind when it still shows a document.
TView* ActiveViewWithDocument(const char* kind)
{
  TDocumentSignaler* signaler = FindDocumentSignaler(QString::fromLatin1(kind));
  TView* view = signaler ? signaler->ActiveView() : nullptr;
  return view && view->GetDocument() ? view : nullptr;
}

// Unlike ActiveViewWithDocument, this accepts a view that has no document.
QWidget* PaneOfActiveView(const char* kind, int pane)
{
  TDocumentSignaler* signaler = FindDocumentSignaler(QString::fromLatin1(kind));
  TView* view = signaler ? signaler->ActiveView() : nullptr;
  return view ? view->EditPane(pane) : nullptr;
}

} // namespace

QWidget* GetFocusedWaveControl()
{
  return PaneOfActiveView("Wave", 0);
}

QWidget* GetFocusedOverviewWaveControl()
{
  return PaneOfActiveView("Wave", 1);
}

QWidget* GetFocusedMontageWidget()
{
  TView* view = ActiveViewWithDocument("AudioMontage");
  return view ? view->EditPane(0) : nullptr;
}

void RevealMarkersWindow(int eyeCatcher, qint32 markerId)
{
  if (!g_windowManager)
    return;
  TAbstractTabPanel* window = g_windowManager->RevealToolPanel("MarkersWindow", eyeCatcher);
  // Id 0 means that the window is shown without selecting a marker.
  if (!window || markerId == 0)
    return;
  // An audio file view takes precedence over a montage; the flag passed on is true for a montage.
  if (ActiveViewWithDocument("Wave"))
    g_toolWindowMaker->SelectMarker(window, false, markerId);
  else if (ActiveViewWithDocument("AudioMontage"))
    g_toolWindowMaker->SelectMarker(window, true, markerId);
}
