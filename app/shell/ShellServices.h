#pragma once

// What the application object asks of the subsystems at its start, in its
// periodic work, its slots and its shutdown: one service per subsystem,
// which the program's wiring (app/wiring/ShellServiceAnswers.h) provides
// before the application object exists and answers by calling the subsystem
// directly. Both stand in the app layer, so this is a plain hand-over within
// the layer, no hook; the application object's tests provide recorders. The
// neutral answers hold until then: nothing plays, nothing is saved, no
// dialog opens. All calls run on the main thread.
//
// Error policy of the application shell: no exception crosses a slot, an
// event handler or a shutdown step; failures are shown to the user where
// they happen (warnings, message boxes) and the program carries on.

#include <QList>
#include <QPixmap>
#include <QString>

#include <optional>

#include "foundation/base/TProvidedService.h"
#include "foundation/core/TFileName.h"
#include "framework/appkit/TFileHistorian.h"

class QWidget;

// The preferences of the sound played after a long task (settings group "GeneralPref").
struct TLongTaskSoundSettings
{
  bool playAlarm = false;         // "PlayAlarmAfterLongTask"
  QString soundFile;              // "AlarmSoundFile"
  int minimumSeconds = 600;       // "AlarmTimeAsSeconds"
  bool blockingTasksOnly = false; // "AlarmForBlockingTasksOnly"
};

// Audio files: the files waiting to be deleted.
class IShellAudioFileServices
{
public:
  virtual ~IShellAudioFileServices() = default;
  virtual void DeletePendingAudioFiles() {}
};

// Audio file formats: the format libraries and the list of known extensions.
class IShellFormatServices
{
public:
  virtual ~IShellFormatServices() = default;
  virtual void LoadFileInputOutputPlugins() {}
  virtual void EndFioPlugins() {}
  virtual void UnloadCodecLibraries() {}
};

// Playback, devices and recording.
class IShellPlaybackServices
{
public:
  virtual ~IShellPlaybackServices() = default;
  virtual void StopPlayback() {}
  virtual bool IsPlaybackRunning() const { return false; }
  virtual void RestartPlayback() {} // stop and play the same request again
  virtual void StopRecordDialogActivity() {}
  virtual void EnsureAudioDevice() {}
  virtual void StopPluginProcessingAtExit() {}
  virtual void EndPlaybackCommandThread() {}
  // Plays a sound file (the long-task alarm).
  virtual void PlaySound(const QString& soundFile) {}
};

// The editor views: clipboard state, cursor blink, generated images.
class IShellEditorServices
{
public:
  virtual ~IShellEditorServices() = default;
  virtual void RefreshClipboardAudioState() {}
  virtual void UpdatePasteCommands() {}
  virtual void BlinkCursor(bool on) {}
  virtual QPixmap DrawFadeShapeIcon(const QString& baseName, int size) { return {}; }
};

// The file browser and its file-information caches (saved by the regular
// task and once more at shutdown).
class IShellFileBrowserServices
{
public:
  virtual ~IShellFileBrowserServices() = default;
  // Forced: every changed cache now; otherwise only after some quiet.
  // Answers whether a cache is still to be written (by a later tick).
  virtual bool SaveFileInfoCaches(bool force) { return false; }
  virtual void DestroyFileBrowser() {}
};

// The recent-files dialog of the backstage.
class IShellRecentFilesServices
{
public:
  virtual ~IShellRecentFilesServices() = default;
  // The files the user chose in the dialog of the list kind for the
  // document type (0: none registered); none when cancelled.
  virtual QList<TFileName> RunRecentFilesDialog(QWidget* parent, EFileHistory kind, int docType,
                                                int checkMode)
  {
    return {};
  }
};

// Text variables, preferences, sharing and CD writing.
class IShellToolServices
{
public:
  virtual ~IShellToolServices() = default;
  // Runs the variables and snippets dialog on the named page.
  virtual void ExecVariablesAndSnippetsDialog(QWidget* parent, const QString& page) {}
  // None: no preferences yet, and no sound is played.
  virtual std::optional<TLongTaskSoundSettings> LongTaskSoundSettings() const { return std::nullopt; }
  virtual void LogoutUploadHelper() {}
  virtual void ExitCdKit() {}
};

extern TProvidedService<IShellAudioFileServices> g_shellAudioFileServices;
extern TProvidedService<IShellFormatServices> g_shellFormatServices;
extern TProvidedService<IShellPlaybackServices> g_shellPlaybackServices;
extern TProvidedService<IShellEditorServices> g_shellEditorServices;
extern TProvidedService<IShellFileBrowserServices> g_shellFileBrowserServices;
extern TProvidedService<IShellRecentFilesServices> g_shellRecentFilesServices;
extern TProvidedService<IShellToolServices> g_shellToolServices;
