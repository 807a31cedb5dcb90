/*
 * Looks up the view of a document kind through that kind's signaler, and from the view the editing
 * pane that other code works on. A signaler, view or pane that is absent gives null, which is
 * handed on to the caller. RevealMarkersWindow uses the same lookup to decide whose marker list it
 * selects in.
 */
#include "gui/workspace/FocusedViews.h"

#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/workspace/ToolWindowMaker.h"

namespace {

TDocumentSignaler* SignalerOf(const char* kind)
{
  return FindDocumentSignaler(QString::fromLatin1(kind));
}

// No document is asked for here, unlike in ActiveViewOfKind, so the wave panes are returned even
// while their view shows none.
QWidget* PaneOfActiveView(const char* kind, int pane)
{
  TDocumentSignaler* signaler = SignalerOf(kind);
  TView* view = signaler ? TView::Of(signaler->ActiveView()) : nullptr;
  return view ? view->EditPane(pane) : nullptr;
}

} // namespace

TView* ActiveViewOfKind(const char* kind)
{
  TDocumentSignaler* signaler = SignalerOf(kind);
  TView* view = signaler ? TView::Of(signaler->ActiveView()) : nullptr;
  return view && view->GetDocument() ? view : nullptr;
}

TView* LastViewOfKind(const char* kind)
{
  TDocumentSignaler* signaler = SignalerOf(kind);
  TView* view = signaler ? TView::Of(signaler->LastView()) : nullptr;
  return view && view->GetDocument() ? view : nullptr;
}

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
  TView* view = ActiveViewOfKind("AudioMontage");
  return view ? view->EditPane(0) : nullptr;
}

void RevealMarkersWindow(int eyeCatcher, qint32 markerId)
{
  if (!g_windowManager)
    return;
  TAbstractTabPanel* window = g_windowManager->RevealToolPanel("MarkersWindow", eyeCatcher);
  if (!window || markerId == 0)
    return;
  if (ActiveViewOfKind("Wave"))
    ToolWindowMaker().SelectMarker(window, false, markerId);
  else if (ActiveViewOfKind("AudioMontage"))
    ToolWindowMaker().SelectMarker(window, true, markerId);
}
