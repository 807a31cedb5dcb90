#include "app/wiring/ShellServiceAnswers.h"

#include "app/shell/ShellServices.h"
#include "engine/cd/device/CdKit.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/podcast/SoundSharingUpload.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlaybackEngine.h"
#include "gui/backstage/TRecentFilesDialog.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/variables/TVariablesAndSnippetsDialog.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/waveview/ClipboardAudio.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/codecs/AacFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp3DecoderLibrary.h"
#include "model/codecs/Mp3EncoderLibrary.h"
#include "model/codecs/OggVorbisLibraries.h"
#include "model/document/AudioFileRequests.h"
#include "model/document/FadeShapes.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/Mp2Library.h"

#include <QDebug>

namespace {

class TAudioFileAnswers : public IShellAudioFileServices
{
public:
  void DeletePendingAudioFiles() override { TAudioFile::DeletePendingAudioFiles(); }
};

// The format libraries load at start-up and unload at shutdown; the codecs
// hold the libraries.
class TFormatAnswers : public IShellFormatServices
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
    UnloadMp3EncoderLibraries();
    DestroyAacFormatCopy();
  }
};

// Restarting and the record dialog are not built.
class TPlaybackAnswers : public IShellPlaybackServices
{
public:
  void StopPlayback() override { ::StopPlayback(); }
  bool IsPlaybackRunning() const override { return ::IsPlaybackRunning(); }
  void EnsureAudioDevice() override { ::EnsureAudioDevice(); }
  void StopPluginProcessingAtExit() override
  {
    // The master section (when it exists) ends its own queue; what is left
    // is every other queue, whose plug-ins must stop before they unload.
    if (TAudioEngine* engine = GetAudioEngine())
      engine->KillAllQueues();
  }
  void EndPlaybackCommandThread() override { ::EndPlaybackCommandThread(); }
  // The long-task alarm plays through the program's own playback, as a file
  // that is not open plays. What the user listens to now is not cut off for
  // it.
  void PlaySound(const QString& soundFile) override
  {
    if (::IsPlaybackRunning())
      return;
    frame_t durationMs = 0;
    const TStatus played =
        PlayAudioFile(TFileName(soundFile), EPlayFileMode::kAnew, nullptr, {}, &durationMs);
    if (!played)
      qWarning().noquote() << "The long-task sound did not play:" << played.Error().text;
  }
};

// Clipboard changes reach the audio-file views and the main window's paste
// commands.
class TEditorAnswers : public IShellEditorServices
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

class TFileBrowserAnswers : public IShellFileBrowserServices
{
public:
  bool SaveFileInfoCaches(bool force) override { return ::SaveFileInfoCaches(force); }
  void DestroyFileBrowser() override { TFileBrowser::DestroyInstance(); }
};

class TRecentFilesAnswers : public IShellRecentFilesServices
{
public:
  QList<TFileName> RunRecentFilesDialog(QWidget* parent, EFileHistory kind, int docType,
                                        int checkMode) override
  {
    return ::RunRecentFilesDialog(parent, kind, docType, checkMode);
  }
};

class TToolAnswers : public IShellToolServices
{
public:
  std::optional<TLongTaskSoundSettings> LongTaskSoundSettings() const override
  {
    const TGeneralPreferences& p = GeneralPreferences();
    return TLongTaskSoundSettings{p.playAlarmAfterLongTask, p.alarmSoundFile.qString(), p.alarmTimeAsSeconds,
                                  p.alarmForBlockingTasksOnly};
  }
  void ExitCdKit() override { ::ExitCdKit(); }
  void LogoutUploadHelper() override { ::LogoutUploadHelper(); }
  void ExecVariablesAndSnippetsDialog(QWidget* parent, const QString& page) override
  {
    (void)::ExecVariablesAndSnippetsDialog(parent, page);
  }
};

} // namespace

void ProvideShellServices()
{
  static TAudioFileAnswers audioFiles;
  static TFormatAnswers formats;
  static TPlaybackAnswers playback;
  static TEditorAnswers editor;
  static TFileBrowserAnswers fileBrowser;
  static TRecentFilesAnswers recentFiles;
  static TToolAnswers tools;
  g_shellAudioFileServices.Provide(&audioFiles);
  g_shellFormatServices.Provide(&formats);
  g_shellPlaybackServices.Provide(&playback);
  g_shellEditorServices.Provide(&editor);
  g_shellFileBrowserServices.Provide(&fileBrowser);
  g_shellRecentFilesServices.Provide(&recentFiles);
  g_shellToolServices.Provide(&tools);
}

void WithdrawShellServices()
{
  g_shellToolServices.Provide(nullptr);
  g_shellRecentFilesServices.Provide(nullptr);
  g_shellFileBrowserServices.Provide(nullptr);
  g_shellEditorServices.Provide(nullptr);
  g_shellPlaybackServices.Provide(nullptr);
  g_shellFormatServices.Provide(nullptr);
  g_shellAudioFileServices.Provide(nullptr);
}
