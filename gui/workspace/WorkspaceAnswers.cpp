#include "gui/workspace/WorkspaceAnswers.h"

#include "gui/backstage/BackstagePages.h"
#include "gui/render/RenderActiveDocument.h"
#include "gui/workspace/AudioObjectViewRequests.h"
#include "gui/workspace/EditingModes.h"
#include "gui/workspace/LostRecordingAnswers.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WaveMainWindowAnswer.h"
#include "gui/workspace/WaveViewWindowAnswers.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "model/document/WaveEditorPreferences.h"

namespace {

QMetaObject::Connection g_exportRenderEntryRequests;

} // namespace

void InstallWorkspaceAnswers()
{
  AddWorkspaceCommandTables();
  // The documents read the editing modes the main window switches.
  PublishEditingModes();
  // The main window answers the audio-file views (its commands, its
  // backstage view); the views are made by the view makers of their kind.
  static TWaveViewWindowAnswers waveViewWindow;
  SetWaveViewWindow(&waveViewWindow);
  // What the documents ask of their views and of the main window's cursor
  // commands, and whether a modal window stands over the workspace.
  FollowAudioObjectViewRequests();
  FollowActiveWaveInMainWindow();
  ShowRenderedAudioInMainWindow();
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
  StopShowingRenderedAudioInMainWindow();
  StopFollowingActiveWaveInMainWindow();
  StopFollowingAudioObjectViewRequests();
  SetWaveViewWindow(nullptr);
}
