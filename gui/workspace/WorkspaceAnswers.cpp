#include "gui/workspace/WorkspaceAnswers.h"

#include "gui/backstage/BackstagePages.h"
#include "gui/render/RenderActiveDocument.h"
#include "gui/workspace/ActiveAudioObjects.h"
#include "gui/workspace/EditingModes.h"
#include "gui/workspace/LostRecordingAnswers.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WaveMainWindowAnswer.h"
#include "gui/workspace/WaveViewWindowAnswers.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "model/audio/AudioObjectHooks.h"
#include "model/document/TRenderedAudioDelivery.h"
#include "model/document/WaveEditorPreferences.h"

namespace {

QMetaObject::Connection g_exportRenderEntryRequests;

} // namespace

void InstallWorkspaceAnswers()
{
  AddWorkspaceCommandTables();
  // The documents read the editing modes the main window switches.
  PublishWaveEditingModes();
  // The main window answers the audio-file views (its commands, its
  // backstage view); the views are made by the document's view factory.
  static TWaveViewWindowAnswers waveViewWindow;
  SetWaveViewWindow(&waveViewWindow);
  // The documents act through the views the main window activated, its
  // command registry, its time format and its project.
  static TActiveAudioObjects activeAudioObjects;
  g_audioObjectRegistryHook.Install(&activeAudioObjects);
  static TAudioObjectViews audioObjectViews;
  g_audioViewHook.Install(&audioObjectViews);
  FollowActiveWaveInMainWindow();
  static TRenderedAudioPlacement renderedAudioPlacement;
  g_renderedAudioHook.Install(&renderedAudioPlacement);
  // The render commands' "Render..." opens the Export page's Render entry.
  QObject::disconnect(g_exportRenderEntryRequests);
  g_exportRenderEntryRequests = QObject::connect(
      &TRenderPageRequests::Instance(), &TRenderPageRequests::SignalExportRenderEntryRequested, [] {
        if (g_mainWorkspace)
          g_mainWorkspace->OpenBackstagePage(kBackstageExport, kSubPageRender);
      });
  InstallLostRecordingAnswers();
}

void RemoveWorkspaceAnswers()
{
  RemoveLostRecordingAnswers();
  QObject::disconnect(g_exportRenderEntryRequests);
  g_renderedAudioHook.Install(nullptr);
  StopFollowingActiveWaveInMainWindow();
  g_audioViewHook.Install(nullptr);
  g_audioObjectRegistryHook.Install(nullptr);
  SetWaveViewWindow(nullptr);
}
