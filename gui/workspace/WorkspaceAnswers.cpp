#include "gui/workspace/WorkspaceAnswers.h"

#include "framework/shell/AppHooks.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/render/RenderActiveDocument.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/waveview/ClipboardAudio.h"
#include "gui/workspace/AudioObjectViewRequests.h"
#include "gui/workspace/EditingModes.h"
#include "gui/workspace/LostRecordingAnswers.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WaveMainWindowAnswer.h"
#include "gui/workspace/WaveViewWindowAnswers.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "model/document/FadeShapes.h"
#include "model/document/WaveEditorPreferences.h"

namespace {

class TShellWorkspace : public IShellWorkspaceServices
{
public:
  QObject* CreateMainWindow() override
  {
    auto* window = new TMainWorkspace;
    window->RunStartUp();
    return window;
  }
};

// The shell's clipboard changes reach the audio-file views and the main
// window's paste commands.
class TShellEditor : public IShellEditorServices
{
public:
  void RefreshClipboardAudioState() override { ::RefreshClipboardAudioState(); }
  void UpdatePasteCommands() override
  {
    if (g_mainWorkspace)
      g_mainWorkspace->UpdatePasteCommands();
  }
  // The cursor blink of the views that show audio.
  void BlinkCursor(bool) override { BlinkAudioObjectViews(); }
  // The fade-shape icons of menus and galleries draw the document's curves.
  QPixmap DrawFadeShapeIcon(const QString& baseName, int size) override
  {
    return ::DrawFadeShapeIcon(baseName, size);
  }
};

QMetaObject::Connection g_exportRenderEntryRequests;

} // namespace

void InstallWorkspaceAnswers()
{
  static TShellWorkspace shellWorkspace;
  g_shellWorkspaceServices.Install(&shellWorkspace);
  AddWorkspaceCommandTables();
  static TShellEditor shellEditor;
  g_shellEditorServices.Install(&shellEditor);
  // The documents read the editing modes the main window switches.
  PublishWaveEditingModes();
  // The main window answers the audio-file views (its commands, its
  // backstage view); the views are made by the document's view factory.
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
  g_shellEditorServices.Install(nullptr);
  g_shellWorkspaceServices.Install(nullptr);
}
