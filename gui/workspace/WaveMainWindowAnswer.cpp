#include "gui/workspace/WaveMainWindowAnswer.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TProject.h"
#include "gui/transport/TAbstractTransportBar.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

TActionRegistry* TWaveMainWindowAnswer::GetMainRegistry() const
{
  return g_mainWorkspace ? g_mainWorkspace->GetActionRegistry() : nullptr;
}

void TWaveMainWindowAnswer::AnnounceTimeFormat(const TWave& document)
{
  if (!g_mainWorkspace)
    return;
  ETimeFormat format = kTimeFormatDefault;
  TTimeMetrics metrics;
  if (g_mainWorkspace->FetchTimeFormat(format, metrics, &document))
    emit g_mainWorkspace->Notifier().SignalNewTimeFormat(format, metrics);
}

QObject* TWaveMainWindowAnswer::GetTransportBar() const
{
  return g_mainWorkspace ? g_mainWorkspace->TransportBar() : nullptr;
}

void TWaveMainWindowAnswer::AnnounceMetadataChanged(const TWave& document)
{
  TView* view = document.GetCurrentView();
  if (g_mainWorkspace && view && view == TDocManager::Instance().ActiveView())
    emit g_mainWorkspace->SignalMetaDataChanged();
}

bool TRenderedAudioPlacement::ShowDocument(TWave& document, const TFilePlacement& placement)
{
  return TProject::Instance().InsertDoc(&document, TDocManager::kVisible, placement, 1) != nullptr;
}

void TRenderedAudioPlacement::RaiseTopWindow()
{
  if (!g_mainWorkspace)
    return;
  g_mainWorkspace->raise();
  g_mainWorkspace->activateWindow();
}
