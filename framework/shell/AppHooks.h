#pragma once

// What the application shell asks of the subsystems built after it: one
// service interface per subsystem, each a hook (foundation/base/THook.h) that app/wiring
// installs at start-up before the application object exists. The neutral
// answers hold until then: nothing plays, nothing is logged or saved, no
// dialog opens, and the main window is the shell's plain window. All calls
// run on the main thread.
//
// Error policy of the application shell: no exception crosses a slot, an
// event handler or a shutdown step; failures are shown to the user where
// they happen (warnings, message boxes) and the program carries on.

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QString>

#include <optional>

#include "foundation/base/THook.h"
#include "foundation/core/TFileName.h"
#include "framework/appkit/TFileHistorian.h"

class QObject;
class QWidget;

// The preferences of the sound played after a long task (settings group "GeneralPref").
struct TLongTaskSoundSettings
{
  bool playAlarm = false;         // "PlayAlarmAfterLongTask"
  QString soundFile;              // "AlarmSoundFile"
  int minimumSeconds = 600;       // "AlarmTimeAsSeconds"
  bool blockingTasksOnly = false; // "AlarmForBlockingTasksOnly"
};

// Audio files: the audio-file log and the files waiting to be deleted.
class IShellAudioFileServices
{
public:
  virtual ~IShellAudioFileServices() = default;
  virtual void InitAudioFileLog() {}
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
  virtual void OptionallyReleaseAudioDevice(bool active) {}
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

// The workspace: the main window.
class IShellWorkspaceServices
{
public:
  virtual ~IShellWorkspaceServices() = default;
  // Null: the shell's plain window.
  virtual QObject* CreateMainWindow() { return nullptr; }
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

// Remote control and the sequencer link.
class IShellRemoteServices
{
public:
  virtual ~IShellRemoteServices() = default;
  virtual void UpdateEffectiveModifiers(Qt::KeyboardModifiers modifiers) {}
  // A remote-control button holds a modifier (0 Shift, 1 Alt, 2 Control,
  // 3 Meta) down or lets it go; the effective set adds the keys held.
  virtual void SetSimulatedModifier(int index, bool pressed) {}
  virtual void LockParameterAtMouse() {}
  // Sends the current value of a controllable parameter to the devices.
  virtual void NotifyParameterChanged(const QString& prefix, const QString& name, int index) {}
  // Sends the transport's values (the recording state among them) to the devices.
  virtual void UpdateTransportFeedback() {}
  virtual void ProcessControlEvents() {}
  virtual void TerminateZeltranoService() {}
  virtual void EndRemoteControlSupport() {}
  virtual void EndMidi() {}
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
  // Receives whether the logging rules text begins with ">".
  virtual void LoggingRulesChanged(bool verbose) {}
};

extern THook<IShellAudioFileServices> g_shellAudioFileServices;
extern THook<IShellFormatServices> g_shellFormatServices;
extern THook<IShellPlaybackServices> g_shellPlaybackServices;
extern THook<IShellEditorServices> g_shellEditorServices;
extern THook<IShellWorkspaceServices> g_shellWorkspaceServices;
extern THook<IShellFileBrowserServices> g_shellFileBrowserServices;
extern THook<IShellRecentFilesServices> g_shellRecentFilesServices;
extern THook<IShellRemoteServices> g_shellRemoteServices;
extern THook<IShellToolServices> g_shellToolServices;
