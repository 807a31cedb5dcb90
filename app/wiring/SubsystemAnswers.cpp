#include "app/wiring/SubsystemAnswers.h"

#include "engine/devices/AudioDeviceRelease.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/DeviceHooks.h"
#include "engine/devices/PlaybackDeviceAnswers.h"
#include "engine/devices/WaveRecordingAnswer.h"
#include "engine/processing/AudioEngineGlobal.h"
#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/PlaybackHooks.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TWavePlaybackStarter.h"
#include "engine/processing/WavePlayerAnswer.h"
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/host/FileChangeMessages.h"
#include "foundation/base/host/Translator.h"
#include "framework/appkit/OverwriteQuestion.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/shell/AppHooks.h"
#include "framework/shell/AppPixmapsHook.h"
#include "gui/backstage/TBackstageHook.h"
#include "gui/documentdialogs/WaveDialogAnswers.h"
#include "gui/filebrowser/FileBrowserWindowMaker.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/formatdialogs/TMp2Export.h"
#include "gui/formatdialogs/TTagEditorAnswer.h"
#include "gui/markers/MarkersWindowMaker.h"
#include "gui/markers/WaveMarkerAnswer.h"
#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TransportViewPreferences.h"
#include "gui/transport/ViewAutoReplay.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/ClipboardAudio.h"
#include "gui/waveview/SnapshotButtonIcons.h"
#include "gui/waveview/WaveEditorServices.h"
#include "gui/waveview/WaveViewAnswers.h"
#include "gui/widgets/SampleRateMenu.h"
#include "gui/widgets/TAppPixmaps.h"
#include "gui/workspace/ActiveAudioObjects.h"
#include "gui/workspace/EditingModes.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WaveMainWindowAnswer.h"
#include "gui/workspace/WaveViewWindowAnswers.h"
#include "gui/workspace/WorkspaceBars.h"
#include "gui/workspace/WorkspaceCommandTables.h"
#include "model/audio/MarkerNaming.h"
#include "model/audio/TMarkerSequence.h"
#include "model/codecs/BuiltInFormats.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp3CachedCopy.h"
#include "model/codecs/Mp3DecoderLibrary.h"
#include "model/codecs/MpegAudioAnalysis.h"
#include "model/codecs/OggVorbisLibraries.h"
#include "model/document/FadeShapes.h"
#include "model/document/TUnknownWaveDocFactory.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveSignaler.h"
#include "model/document/TWaveTemplateFactory.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/Mp2Format.h"
#include "model/formats/Mp2Library.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/IxmlPrivateBlock.h"
#include "model/metadata/riff/TRiffMarkerChunksReader.h"
#include "model/metadata/riff/TWaveMetadataWriter.h"

#include <QCoreApplication>

namespace {

// The audio-file editor's tools of offline processing (23), analysis (24),
// montages (19), podcasts and sharing (33) do not exist yet: their
// commands say so instead of doing nothing.
class TEditorServicesNotBuilt : public IWaveEditorServicesHook
{
public:
  void OpenToolDialog(EWaveToolDialog, QWidget*) override { Tell(); }
  void OpenResampleDialog(QWidget*, TWave&) override { Tell(); }
  void ApplySampleCorrection(TWave&, quint64, frame_t, frame_t, int, int) override { Tell(); }
  void ShowSpectrum3d(QWidget*, TWave&) override { Tell(); }
  void CreateMontageFromAudioFile(QWidget*, TWave&) override { Tell(); }
  void CreatePodcastFromAudioFile(const QString&) override { Tell(); }
  void UploadActiveAudioFile(TWave&) override { Tell(); }

private:
  static void Tell()
  {
    AutoCloseMessage_Info(QCoreApplication::translate("TWaveControl", "This tool is not available yet."),
                          2000);
  }
};

// Subsystem 3, answered by the audio files (5).
class TShellAudioFiles : public IShellAudioFileServices
{
public:
  void InitAudioFileLog() override { ::InitAudioFileLog(); }
  void DeletePendingAudioFiles() override { TAudioFile::DeletePendingAudioFiles(); }
};

// Subsystem 3, answered by the audio file formats (6).
class TShellFormats : public IShellFormatServices
{
public:
  void LoadFileInputOutputPlugins() override
  {
    LoadFioPlugins();
    BuildKnownExtensionLists();
  }
  void UnloadCodecLibraries() override
  {
    UnloadOggVorbisLibraries();
    UnloadFlacWrapper();
    UnloadMp2Library();
    UnloadMp3DecoderLibrary();
  }
};

// Subsystem 4: refusals of marker edits are stop boxes.
class TMarkerMessages : public IMarkerMessageHook
{
public:
  void ShowRefusal(const QString& text) override { StopMessage(text); }
};

// Subsystem 6, answered by the shared widgets (11): the sample-rate menu;
// "DefSampleRate" is the audio files' preference until the preferences are
// built.
class TSampleRateSettings : public ISampleRateSettingsHook
{
public:
  std::vector<int> SampleRateMenuList() const override
  {
    const QList<int> rates = GetSampleRateMenuList();
    return std::vector<int>(rates.begin(), rates.end());
  }
  int DefSampleRate() const override { return AudioFilePreferences().defaultSampleRate; }
};

// Subsystem 3, answered by the shared widgets (11): the application's images.
class TAppPixmapsFactory : public IAppPixmapsFactory
{
public:
  std::shared_ptr<TAppPixmaps> CreateAppPixmaps() override { return std::make_shared<TAppPixmaps>(); }
};

// Subsystem 9 starts the playback threads (8) when it ensures a device; the
// engine is made on the first call.
class TPlaybackThreads : public IPlaybackThreadsHook
{
public:
  void StartPlaybackThreads() override
  {
    CreatePlaybackEngine();
    ::StartPlaybackThreads();
  }
};

// Subsystem 3, answered by playback (8) and the devices (9). Restarting,
// the record dialog and the alarm sound are not built.
class TShellPlayback : public IShellPlaybackServices
{
public:
  void StopPlayback() override { ::StopPlayback(); }
  bool IsPlaybackRunning() const override { return ::IsPlaybackRunning(); }
  void EnsureAudioDevice() override { ::EnsureAudioDevice(); }
  void OptionallyReleaseAudioDevice(bool active) override { ::OptionallyReleaseAudioDevice(active); }
  void EndPlaybackCommandThread() override { ::EndPlaybackCommandThread(); }
};

// Subsystem 3's main window, answered by the workspace (12).
class TShellWorkspace : public IShellWorkspaceServices
{
public:
  QObject* CreateMainWindow() override
  {
    auto* window = new TMainWorkspace;
    window->RunStartUp();
    return window;
  }
  void SaveFileInfoCaches(bool force) override { ::SaveFileInfoCaches(force); }
  void DestroyFileBrowser() override { TFileBrowser::DestroyInstance(); }
};

// The edit area (12) holds the ribbon and the transport bar (13).
class TWorkspaceBars : public IWorkspaceBars
{
public:
  TAbstractRibbon* CreateRibbon(QWidget* editArea, QWidget* mainWindow) override
  {
    return new TRibbonControl(editArea, mainWindow);
  }
  TAbstractTransportBar* CreateTransportBar(QWidget* editArea) override
  {
    return new TTransportBar(editArea);
  }
};

// New markers (4) are named by the ribbon's Insert tab (13).
class TRibbonMarkerNaming : public IMarkerNamingHook
{
public:
  QString NextMarkerName(EMarkerType type) override
  {
    TRibbonControl* ribbon = Ribbon();
    return ribbon ? ribbon->NextMarkerName(type) : QString();
  }
  QString NextEndMarkerName(EMarkerType type) override
  {
    TRibbonControl* ribbon = Ribbon();
    return ribbon ? ribbon->NextEndMarkerName(type) : QString();
  }

private:
  static TRibbonControl* Ribbon()
  {
    return g_mainWorkspace ? qobject_cast<TRibbonControl*>(g_mainWorkspace->GetRibbon()) : nullptr;
  }
};

// Subsystem 7's edit clipboard, answered by the audio-file view (10); the
// montage's part of it (19) stays neutral until montages exist.
class TWaveClipboardAnswer : public IWaveClipboardHook
{
public:
  bool LoadClipboardAudioRange() override { return ::LoadClipboardAudioRange(); }
  QString AudioRangeToXml(const TFileName& file, const TAudioRegion& region) const override
  {
    return ::AudioRangeToXml(file, region);
  }
};

// Subsystem 3's clipboard changes, answered by the audio-file view (10) and
// the main window (12).
class TShellEditor : public IShellEditorServices
{
public:
  void RefreshClipboardAudioState() override { ::RefreshClipboardAudioState(); }
  void UpdatePasteCommands() override
  {
    if (g_mainWorkspace)
      g_mainWorkspace->UpdatePasteCommands();
  }
  // The cursor blink of the views that show audio (12).
  void BlinkCursor(bool) override { BlinkAudioObjectViews(); }
  // The fade-shape icons of menus and galleries (11) draw the curves of 7.
  QPixmap DrawFadeShapeIcon(const QString& baseName, int size) override
  {
    return ::DrawFadeShapeIcon(baseName, size);
  }
};

} // namespace

void InstallSubsystemAnswers()
{
  // The base library (1, 2): written streams and file-system changes reach
  // the messenger, the file layer's texts the translator.
  static FNStreamChanges streamChanges;
  static TranslatorFileTexts fileTexts;
  g_fileStreamChangeHook.Install(&streamChanges);
  g_fileSystemChangeHook.Install(&FileChangeMessages::answer());
  g_fileTextsHook.Install(&fileTexts);
  // The core layer's question whether an existing file may be replaced is
  // the platform's question box.
  static TOverwriteQuestion overwriteQuestion;
  g_overwriteQuestionHook.Install(&overwriteQuestion);

  // The application shell (3).
  static TShellAudioFiles shellAudioFiles;
  static TShellFormats shellFormats;
  g_shellAudioFileServices.Install(&shellAudioFiles);
  g_shellFormatServices.Install(&shellFormats);
  // The Layer 2 format (6) reads stream properties with the codecs' parser (25).
  static TMpegAudioStreamAnswer mpegAudioStream;
  g_mpegAudioStreamHook.Install(&mpegAudioStream);
  // MP3 data inside Wave files (6) is decoded by the codecs (25).
  static TMp3DecodingAnswer mp3Decoding;
  g_mp3DecodingHook.Install(&mp3Decoding);
  // The built-in codec formats, registered after the format libraries in
  // this order.
  AddBuiltInFormatRegistrations();
  static TShellWorkspace shellWorkspace;
  g_shellWorkspaceServices.Install(&shellWorkspace);
  AddWorkspaceCommandTables();

  // Audio value types and the document base (4).
  static TMarkerMessages markerMessages;
  g_markerMessageHook.Install(&markerMessages);
  static TRibbonMarkerNaming markerNaming;
  g_markerNamingHook.Install(&markerNaming);

  // Audio file access (5): the formats join the registry, the documents
  // hear of peak-file builds, the audio-file log of file operations.
  InstallAudioFormats();
  RegisterFioFormatRecords();
  RegisterRecentFormats();
  RegisterPeakFileSystem();
  static TAudioFileLogOperations audioFileLogOperations;
  g_fileOperationHook.Install(&audioFileLogOperations);
  g_peakFileHook.Install(&TWave::PeakFileAnswer());

  // Playback (8) and the devices (9): the streaming engine between them,
  // the audio engine one of the global objects.
  RegisterAudioEngineGlobal();
  static TStreamingEngineAnswer streamingEngine;
  static TPlaybackDeviceSettingsAnswer playbackDeviceSettings;
  static TPlaybackThreads playbackThreads;
  static TShellPlayback shellPlayback;
  static TDocumentPlaybackAnswer documentPlayback;
  g_streamingEngineHook.Install(&streamingEngine);
  g_streamingEngineCalls.Install(&streamingEngine);
  g_playbackDeviceSettings.Install(&playbackDeviceSettings);
  g_playbackThreadsHook.Install(&playbackThreads);
  g_shellPlaybackServices.Install(&shellPlayback);
  g_audioPlaybackHook.Install(&documentPlayback);
  static TWavePlayerAnswer wavePlayer;
  static TAudioFilePlaybackAnswer audioFilePlayback;
  g_wavePlayerHook.Install(&wavePlayer);
  g_audioFilePlaybackHook.Install(&audioFilePlayback);
  static TWaveRecordingAnswer waveRecording;
  g_waveRecordingHook.Install(&waveRecording);
  // True peaks of audio-file ranges (7) are measured by the loudness processors (16).
  static TTruePeakMeterAnswer truePeakMeters;
  g_truePeakMeterHook.Install(&truePeakMeters);

  // The audio-file view (10).
  RegisterSnapshotButtonIcons();
  static TWaveViewAnswer waveViews;
  g_waveViewFactoryHook.Install(&waveViews);
  g_waveViewHook.Install(&waveViews);
  static TWaveClipboardAnswer waveClipboard;
  g_waveClipboardHook.Install(&waveClipboard);
  static TShellEditor shellEditor;
  g_shellEditorServices.Install(&shellEditor);
  // The audio file (7) plays through playback (8); its relay follows the
  // active audio-file view.
  static TWavePlaybackStarter wavePlaybackStarter;
  g_wavePlaybackStartHook.Install(&wavePlaybackStarter);
  RegisterWaveSignaler();
  // The dialogs of formats (6) and audio files (5, 7): the Layer 2 encoding
  // settings, the headerless-file question, the save and template dialogs.
  static TMp2SettingsDialogAnswer mp2Settings;
  g_mp2SettingsDialogHook.Install(&mp2Settings);
  // The Vorbis comments of Ogg and FLAC (25) are edited and described by
  // the generic tag editor of the metadata layer (26).
  static TTagEditorAnswer tagEditor;
  g_tagEditorHook.Install(&tagEditor);
  static TSpecialAudioFileQuestion specialFileQuestion;
  g_audioFileOpeningHook.Install(&specialFileQuestion);
  static TSaveAsDialogAnswer saveAsDialog;
  g_saveAsDialogHook.Install(&saveAsDialog);
  static TTemplateDialogAnswer templateDialog;
  g_templateDialogHook.Install(&templateDialog);

  // Shared widgets (11): the application's images, and the sample-rate
  // menu that format presets (6) follow.
  static TAppPixmapsFactory appPixmaps;
  g_appPixmapsFactory.Install(&appPixmaps);
  static TSampleRateSettings sampleRateSettings;
  g_sampleRateSettingsHook.Install(&sampleRateSettings);

  // The workspace's tool windows (12): the markers window (7) and the file
  // browser (29); the other subsystems' windows are still stand-in panels.
  static TMarkersWindowMaker markersWindow;
  static TFileBrowserWindowMaker toolWindows(&markersWindow);
  g_toolWindowMaker.Install(&toolWindows);
  // Markers are made in the focused audio-file view and named by the ribbon.
  static TWaveMarkerAnswer waveMarkers;
  g_waveMarkerHook.Install(&waveMarkers);

  // The ribbon and the transport bar (13) in the edit area; saving clip
  // envelope presets (4) asks the ribbon's montage side.
  static TWorkspaceBars workspaceBars;
  static TRibbonClipEnvelopeCapture clipEnvelopeCapture;
  g_clipEnvelopeCaptureHook.Install(&clipEnvelopeCapture);
  g_workspaceBars.Install(&workspaceBars);
  // The backstage view with its pages (12, 29).
  static TBackstageHook backstage;
  g_workspaceBackstage.Install(&backstage);
  static TTransportCommands transportCommands;
  g_transportCommands.Install(&transportCommands);
  // The documents (4, 7) read the transport's options through it.
  // Until the preferences exist, the audio-file editor's preferences are
  // their defaults with the editing modes the main window switches.
  static TEditingModePreferences editingModePreferences;
  g_waveEditorPreferencesHook.Install(&editingModePreferences);
  // The audio-file views draw what the transport settings ask for.
  static TTransportViewPreferences transportViewPreferences;
  g_waveViewPreferencesHook.Install(&transportViewPreferences);
  // Edits in the views open the transport's auto-replay scopes.
  static TViewAutoReplay viewAutoReplay;
  g_autoReplayHook.Install(&viewAutoReplay);
  // The main window serves the audio-file views (its commands, its backstage view).
  static TWaveViewWindowAnswers waveViewWindow;
  g_waveViewWindowHook.Install(&waveViewWindow);
  // The documents (4, 7) act through the views the workspace (12) activated,
  // its command registry, its time format and its project.
  static TActiveAudioObjects activeAudioObjects;
  g_audioObjectRegistryHook.Install(&activeAudioObjects);
  static TAudioObjectViews audioObjectViews;
  g_audioViewHook.Install(&audioObjectViews);
  static TWaveMainWindowAnswer waveMainWindow;
  g_waveMainWindowHook.Install(&waveMainWindow);
  static TRenderedAudioPlacement renderedAudioPlacement;
  g_renderedAudioHook.Install(&renderedAudioPlacement);
  static TEditorServicesNotBuilt editorServices;
  g_waveEditorServicesHook.Install(&editorServices);
  static TDocumentTransportAnswer documentTransport;
  g_audioTransportHook.Install(&documentTransport);
  g_waveTransportHook.Install(&documentTransport);

  // Audio metadata (26): the markers stored inside WAVE files, read when a
  // document opens, and the metadata written into WAVE files.
  static TRiffMarkerChunksReader markerChunksReader;
  g_waveMarkerChunksReader.Install(&markerChunksReader);
  static TWaveMetadataWriter waveMetadataWriter;
  g_waveMetadataWriter.Install(&waveMetadataWriter);
  // Files the sequencer recorded are known by their iXML chunk (5).
  static TIxmlSequencerProject sequencerProjects;
  g_sequencerProjectHook.Install(&sequencerProjects);
}

void InstallDocumentFactories()
{
  // Audio files first: a file of several kinds opens as the first kind that
  // names its extension, and templates and unknown files are matched last.
  TDocManager& manager = TDocManager::Instance();
  manager.AdoptFactory(std::make_unique<TWaveFactory>());
  manager.AdoptFactory(std::make_unique<TWaveTemplateFactory>());
  manager.AdoptFactory(std::make_unique<TUnknownWaveDocFactory>());
}

QStringList BuiltSourceFolders()
{
  return QString::fromLatin1(SONMIRA_BUILT_FOLDERS).split('|', Qt::SkipEmptyParts);
}
