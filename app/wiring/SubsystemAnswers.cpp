/*
 * Fills the hooks through which the lower layers reach the upper ones, and empties them again at
 * the end of the run. Installing walks upward from the application kit through the model and the
 * engine to the interface, then adds the answers that build on one another, and provides the shell
 * services last. Removal starts with those services and walks back down. TProgram installs before
 * it makes the application object and removes after it has destroyed it, so neither walk may rely
 * on that object.
 */
#include "app/wiring/SubsystemAnswers.h"

#include "app/wiring/NotBuiltAnswers.h"
#include "app/wiring/ShellServiceAnswers.h"
#include "app/wiring/WorkspaceMontageAnswer.h"
#include "engine/devices/DeviceAnswers.h"
#include "engine/master/MasterSectionPlayback.h"
#include "engine/meters/MeterAnswers.h"
#include "engine/montage/MontagePlaybackAnswers.h"
#include "engine/plugins/host/HostedPluginAnswers.h"
#include "engine/plugins/montage/MontagePluginAnswers.h"
#include "engine/processing/ProcessingAnswers.h"
#include "engine/processors/loudness/LoudnessAnswers.h"
#include "engine/remote/RemoteControlAnswers.h"
#include "engine/remote/TRemoteControlManager.h"
#include "framework/appkit/AppkitAnswers.h"
#include "gui/analysis/AnalysisAnswers.h"
#include "gui/appkit/DocumentViewMakers.h"
#include "gui/cd/CdDialogAnswers.h"
#include "gui/commands/CommandAnswers.h"
#include "gui/documentdialogs/DocumentDialogAnswers.h"
#include "gui/formatdialogs/FormatDialogAnswers.h"
#include "gui/link/SequencerLinkAnswers.h"
#include "gui/loops/LoopAnswers.h"
#include "gui/markers/MarkersAnswers.h"
#include "gui/masterwindow/MasterSectionEditorWindows.h"
#include "gui/masterwindow/TMasterSectionFaderParameter.h"
#include "gui/metadata/MetaDataAnswers.h"
#include "gui/missingfiles/MissingFilesAnswers.h"
#include "gui/montage/MontageLifeAnswers.h"
#include "gui/montage/MontageViewAnswers.h"
#include "gui/offline/OfflineAnswers.h"
#include "gui/pluginmenus/PluginMenuAnswers.h"
#include "gui/plugins/PluginsAnswers.h"
#include "gui/pluginwindow/PluginWindowAnswers.h"
#include "gui/podcast/PodcastAnswers.h"
#include "gui/podcast/PodcastViewAnswers.h"
#include "gui/preferences/PreferencesAnswers.h"
#include "gui/recording/RecordingAnswers.h"
#include "gui/recording/RemoteRecordButton.h"
#include "gui/remote/RemoteCommandParameters.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/restorer/RestorerAnswers.h"
#include "gui/themes/ThemeAnswers.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/wavepreferences/WavePreferencesAnswers.h"
#include "gui/waveview/WaveViewAnswers.h"
#include "gui/widgets/WidgetAnswers.h"
#include "gui/workspace/EditingModes.h"
#include "gui/workspace/WorkspaceAnswers.h"
#include "gui/workspace/WorkspaceStartUp.h"
#include "model/cd/CdAnswers.h"
#include "model/codecs/CodecAnswers.h"
#include "model/document/DocumentAnswers.h"
#include "model/file/AudioFileAnswers.h"
#include "model/formats/FormatAnswers.h"
#include "model/montage/MontageAnswers.h"

void InstallSubsystemAnswers()
{
  InstallAppkitAnswers();

  // The formats before the audio files: the global objects end in the
  // reverse order, so the peak-file builds stop before the format records
  // go.
  InstallFormatAnswers();
  InstallAudioFileAnswers();
  InstallCodecAnswers();
  InstallDocumentAnswers();
  InstallMontageAnswers();
  InstallCdAnswers();

  // The engine's answers come after the model's and before the interface's. Removal takes these
  // groups in the opposite order, so while one group is being taken down, the groups under it
  // still have their answers.
  InstallProcessingAnswers();
  InstallDeviceAnswers();
  InstallLoudnessAnswers();
  InstallMeterAnswers();
  InstallHostedPluginAnswers();
  InstallMontagePluginAnswers();
  InstallMontageStreamAnswers();
  InstallMasterSectionAnswers();
  InstallRemoteControlAnswers();

  // The documents the project shows get their views from the makers the
  // view subsystems register below.
  InstallDocumentViewAnswers();
  InstallCommandAnswers();
  InstallFormatDialogAnswers();
  InstallMetaDataAnswers();
  InstallDocumentDialogAnswers();
  InstallWidgetAnswers();
  InstallWaveViewAnswers();
  InstallMontageViewAnswers();
  InstallMontageLifeAnswers();
  InstallPodcastAnswers();
  InstallPodcastViewAnswers();
  InstallCdDialogAnswers();
  InstallWorkspaceMontageAnswers();
  InstallThemeAnswers();
  InstallWavePreferencesAnswers();
  InstallTransportAnswers();
  InstallRecordingAnswers();
  InstallMarkersAnswers();
  InstallPreferencesAnswers();
  InstallMissingFilesAnswers();
  InstallPluginsAnswers();
  InstallPluginWindowAnswers();
  InstallPluginMenuAnswers();
  InstallMasterWindowAnswers();
  InstallWorkspaceAnswers();
  InstallSequencerLinkAnswers();
  // The main window's "ActStartRender" starts the Render section's rendering.
  StartRenderCallback() = &StartActiveRender;
  // The remote-control devices come online once the main window is laid out.
  WorkspaceStartUpSteps().bringRemoteDevicesOnline = [] {
    // This body is only stored here and runs when the workspace's start-up calls the step. The
    // manager is therefore looked up at that moment, not captured at install time, when not even
    // the application object exists. Without a manager the two attachments are skipped, but the
    // call on this line has still been made.
    StartRemoteControlUi();
    // The record window works the controllers' record buttons, the master
    // section's faders their faders.
    if (TRemoteControlManager* manager = RemoteControlManager()) {
      AttachRemoteRecordButton(*manager);
      AttachRemoteMasterSectionFaders(*manager);
    }
  };

  // From here to the restorer the order decides who is asked first. Offline processing hands on
  // what it does not answer itself, so the answers it hands on to must already be in place when it
  // is installed.
  InstallNotBuiltAnswers();
  // Offline processing answers the editor's tools it has and hands the
  // others on to the answers of what is not built.
  InstallOfflineAnswers();
  InstallAnalysisAnswers();
  // The loop tools and the restorer answer their commands before them.
  InstallLoopAnswers();
  InstallRestorerAnswers();

  // What the application object asks of the subsystems, before it exists.
  ProvideShellServices();
}

// Also runs after a start that ended early because its files went to a running instance. The main
// window, the audio device thread and the master section may then never have been made, so nothing
// here may count on them.
void RemoveSubsystemAnswers()
{
  // The services go first because their answers call straight into the subsystems taken down
  // below. Withdrawing only puts null in place of pointers to static objects and destroys nothing,
  // so a later install can provide the same objects again.
  WithdrawShellServices();
  // Last in, first out: an answer that hands on to others is removed before those it hands on to,
  // as offline processing is before the answers of what is not built.
  RemoveRestorerAnswers();
  RemoveLoopAnswers();
  RemoveAnalysisAnswers();
  RemoveOfflineAnswers();
  RemoveNotBuiltAnswers();

  // Both callbacks lead into interface code, so they are cleared before the answers of the
  // workspace and of remote control go.
  WorkspaceStartUpSteps().bringRemoteDevicesOnline = nullptr;
  StartRenderCallback() = nullptr;
  RemoveSequencerLinkAnswers();
  RemoveWorkspaceAnswers();
  RemoveMasterWindowAnswers();
  RemovePluginWindowAnswers();
  RemovePluginsAnswers();
  RemoveMissingFilesAnswers();
  RemovePreferencesAnswers();
  RemoveMarkersAnswers();
  RemoveRecordingAnswers();
  RemoveTransportAnswers();
  RemoveWavePreferencesAnswers();
  RemoveThemeAnswers();
  RemoveWorkspaceMontageAnswers();
  RemoveCdDialogAnswers();
  RemovePodcastViewAnswers();
  RemovePodcastAnswers();
  RemoveMontageLifeAnswers();
  RemoveMontageViewAnswers();
  RemoveWaveViewAnswers();
  RemoveWidgetAnswers();
  RemoveDocumentDialogAnswers();
  RemoveMetaDataAnswers();
  RemoveFormatDialogAnswers();
  RemoveCommandAnswers();
  RemoveDocumentViewAnswers();

  RemoveRemoteControlAnswers();
  RemoveMasterSectionAnswers();
  RemoveMontageStreamAnswers();
  RemoveMontagePluginAnswers();
  RemoveHostedPluginAnswers();
  RemoveMeterAnswers();
  RemoveLoudnessAnswers();
  RemoveDeviceAnswers();
  RemoveProcessingAnswers();

  RemoveCdAnswers();
  RemoveMontageAnswers();
  RemoveDocumentAnswers();
  RemoveCodecAnswers();
  RemoveAudioFileAnswers();
  RemoveFormatAnswers();

  RemoveAppkitAnswers();
}

// Needs nothing to be installed: TProgram asks for these lists before it calls
// InstallSubsystemAnswers().
THookFolders SourceFolders()
{
  // Names keep their order within each list and empty pieces are dropped: "a|b||c" gives a, b and
  // c, and a doubled or trailing separator adds no nameless folder.
  return {.built = QString::fromLatin1(SONMIRA_BUILT_FOLDERS).split('|', Qt::SkipEmptyParts),
          .announced = QString::fromLatin1(SONMIRA_ANNOUNCED_FOLDERS).split('|', Qt::SkipEmptyParts)};
}
