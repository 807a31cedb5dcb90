#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/zid/TAction.h"
#include "platform/zid/TMenuItem.h"

class QObject;

// The preferences of the sound played after a long task (settings group "GeneralPref").
struct TLongTaskSoundSettings
{
  bool playAlarm = false;         // "PlayAlarmAfterLongTask"
  QString soundFile;              // "AlarmSoundFile"
  int minimumSeconds = 600;       // "AlarmTimeAsSeconds"
  bool blockingTasksOnly = false; // "AlarmForBlockingTasksOnly"
};
class QWidget;

// The calls of the application shell into subsystems built after it. Each
// later subsystem installs its functions from main before the application
// object is constructed, or from its own start-up; until then each hook has a
// neutral default (nothing happens, or the stated answer).
struct TSonmiraHooks
{
  // Command and menu seed tables of every subsystem with commands.
  std::vector<const TAction::TSeed*> actionSeedTables;
  std::vector<const TMenuItem::TSeed*> menuSeedLists;

  // Audio-file log and pending audio files (audio files).
  std::function<void()> initAudioFileLog;
  std::function<void()> deletePendingAudioFiles;
  // Format libraries and the list of known file extensions (audio file formats).
  std::function<void()> loadFileInputOutputPlugins;

  // Playback and devices.
  std::function<void()> stopPlayback;
  std::function<bool()> isPlaybackRunning;
  std::function<void()> restartPlayback; // stop and play the same request again
  std::function<void()> stopRecordDialogActivity;
  std::function<void()> ensureAudioDevice;
  std::function<void(bool active)> optionallyReleaseAudioDevice;

  // Clipboard, cursor blink, generated images.
  std::function<void()> refreshClipboardAudioState;
  std::function<void()> updatePasteCommands;
  std::function<void(bool on)> blinkCursor;
  std::function<QPixmap(const QString& baseName, int size)> drawFadeShapeIcon;

  // Montages: instantiate the effects of the montage with that id.
  std::function<void(const QByteArray& montageId)> instantiateMontageEffects;

  // The file-information caches, saved by the regular task.
  std::function<void()> saveFileInfoCaches; // regular task; the final save is a shutdown step

  // The main window: created and shown by the workspace; the default is a plain window.
  std::function<QObject*()> createMainWindow;

  // Shutdown steps 2 to 13, run by number in order (see TSonmiraApplication::PreDtorDeinit).
  std::function<void()> shutdownSteps[16];

  // Remote control: the effective keyboard modifiers; the modifier and transport controls.
  std::function<void(Qt::KeyboardModifiers modifiers)> updateEffectiveModifiers;
  std::function<void()> processControlEvents;
  // Text variables: runs the variables and snippets dialog on the named page.
  std::function<void(QWidget* parent, const QString& page)> execVariablesAndSnippetsDialog;
  // Documents using the rendered sequencer project are brought up to date.
  std::function<void(const QString& renderedFile)> reloadDocumentsUsing;

  // The preferences of the long-task sound, and the player of a sound file.
  std::function<TLongTaskSoundSettings()> longTaskSoundSettings;
  std::function<void(const QString& soundFile)> playSound;

  // Receives whether the logging rules text begins with ">".
  std::function<void(bool verbose)> loggingRulesChanged;
};

TSonmiraHooks& SonmiraHooks();
