#include "gui/markers/WaveMarkerAnswer.h"

#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/markers/TMarkersControl.h"
#include "gui/markers/TWaveMarkerControl.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/waveview/TWaveControl.h"

#include <QWidget>

namespace {

TRibbonControl* Ribbon()
{
  return TRibbonControl::MainRibbon();
}

} // namespace

QObject* TWaveMarkerAnswer::GetFocusedWaveControl() const
{
  // The editing pane of the active audio-file view.
  TDocumentSignaler* signaler = FindDocumentSignaler(QStringLiteral("Wave"));
  TView* view = signaler ? TView::Of(signaler->ActiveView()) : nullptr;
  return view ? view->EditPane(0) : nullptr;
}

frame_t TWaveMarkerAnswer::AdjustNewMarkerPosition(QObject* control, const TWave& document, frame_t position,
                                                   qint32 type) const
{
  auto* waveControl = qobject_cast<TWaveControl*>(control);
  if (waveControl && waveControl->GetDocument() == &document)
    return waveControl->SnapMarkerPosition(type, position);
  return IWaveMarkerHook::AdjustNewMarkerPosition(control, document, position, type);
}

QString TWaveMarkerAnswer::NextMarkerName(qint32 type) const
{
  TRibbonControl* ribbon = Ribbon();
  return ribbon ? ribbon->NextMarkerName(EMarkerType(type)) : QString();
}

QString TWaveMarkerAnswer::NextEndMarkerName(qint32 type) const
{
  TRibbonControl* ribbon = Ribbon();
  return ribbon ? ribbon->NextEndMarkerName(EMarkerType(type)) : QString();
}

void SelectAllListedMarkers()
{
  TAbstractTabPanel* panel = g_windowManager ? g_windowManager->RegisteredTabPanel("MarkersWindow") : nullptr;
  if (auto* window = qobject_cast<TMarkersControl*>(panel))
    window->GetWaveMarkerControl()->Table()->selectAll();
}
