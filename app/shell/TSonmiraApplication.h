#pragma once

#include "app/shell/ShellServices.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/runtime/THiddenKeys.h"
#include "framework/shell/AppHooks.h"
#include "framework/shell/TDocumentSignaler.h"
#include "framework/shell/TSonmiraIdentity.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TGuiApplication.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

class TAppPixmaps;
class TSharedAppPixmaps;

class QAction;
class QNetworkAccessManager;
class QNetworkReply;
class TAction;

class TGlobalNotifier;
class TSonmiraTranslator;

// The application object of Sonmira. Exactly one exists; Instance() reaches
// it. It holds the application-wide state (phases, busy state, hidden keys,
// the pending command line), emits the application-wide signals
// (TAppSignals) where it changes what they tell, serves the slots that
// other subsystems reach by name, runs the periodic work and shuts the
// subsystems down in order.
// Main-thread object; the phase is atomic and read from any thread.
class TSonmiraApplication : public TGuiApplication
{
  Q_OBJECT
public:
  // The periodic tick blinks the cursor and acts on the streaming notices;
  // it is the cursor's blink interval, so that an idle program stays asleep
  // between blinks.
  static constexpr int kPeriodicIntervalMs = 500;
  static constexpr int kHttpReplyTimeoutMs = 3000;

  TSonmiraApplication(int& argc, char** argv, const TSonmiraIdentity& identity, bool withUi);

  // The shared images (SharedAppPixmaps()): the constructor makes their
  // holder, the first use or the first periodic tick loads them.
  bool HasAppPixmaps() const { return m_appPixmaps != nullptr; }
  const TAppPixmaps& AppPixmaps() const;
  ~TSonmiraApplication() override;

  static TSonmiraApplication* Instance();
  const TSonmiraIdentity& Identity() const { return m_identity; }
  TGlobalNotifier& GlobalNotifier() const { return *m_globalNotifier; }

  // Phases (TAppRunState, which the layers below read); readable from any
  // thread, and after the object is gone.
  static EAppPhase Phase() { return TAppRunState::Phase(); }
  static bool IsQuitting() { return TAppRunState::IsQuitting(); }
  static bool IsShuttingDown() { return TAppRunState::IsShuttingDown(); }
  static bool IsLateShutdown() { return TAppRunState::IsLateShutdown(); }
  static void SetApplicationGone() { TAppRunState::SetApplicationGone(true); }

  // Hidden keys of the start-up switches store, read once and set for the
  // audio devices (THiddenKeys).
  bool NoExchange() const { return THiddenKeys::Current().noExchange; }
  int SampleRateAction() const { return THiddenKeys::Current().sampleRateAction; }
  int QuiloInitLatency() const { return THiddenKeys::Current().quiloInitLatency; }

  // While busy the cursor blink pauses.
  void SetBusy(bool busy) { m_busy = busy; }
  void AddBusy(int delta) { m_busyCount += delta; }
  bool IsBusy() const { return m_busy || m_busyCount > 0; }
  // The long-task sound stays silent without user interface, during start-up and from quitting on.
  bool IsSoundSuppressed() const;
  void SetStartupDone() { m_startingUp = false; }
  bool AutomaticMontageSave() const { return false; }
  bool CacheNamingFlag() const { return false; }

  // Command line.
  void SetStartedBySequencer(bool on) { m_startedBySequencer = on; }
  bool StartedBySequencer() const { return m_startedBySequencer; }
  void AppendPendingCommandLine(const QStringList& files);
  const QStringList& PendingCommandLine() const { return m_pendingCommandLine; }
  // The one message that names the files of a command line that do not exist.
  static QString MissingFilesText(const QStringList& missing);

  // Start-up step 11 and the steps after the layout restore.
  void Initialize();
  void StartTimerAndQuitHandling();
  // On every change of the system clipboard: what it holds of audio is looked
  // at again, then the paste commands follow.
  void OnClipboardChanged();
  void SetMainWindow(QWidget* window);
  QWidget* MainWindow() const { return m_mainWindow; }
  // The native id of the main window when it has one already, else 0:
  // creating one belongs to the main thread, and plug-ins ask from theirs.
  quintptr MainWindowNativeId() const;
  // Shuts the subsystems down in order; runs once.
  void PreDtorDeinit();
  // Ends a main window that is still open as closing it would, without its
  // questions: after the event loop ended by a signal.
  void EndOpenMainWindow();

  // Whether the settings may be written (the synchronisation with a master
  // folder, in framework/shell/SettingSync.h, keeps its options).
  static bool CanWriteSettings();
  static void SetCanWriteSettings(bool can);
  static QString LocalApplicationSupportFolder();

  void PostAudioConnectionConfigWarningAsync();
  virtual int MaxTabGroups() const { return 4; }
  QPixmap GeneratedPixmap(const QString& baseName, int size) override;
  // "_OpenAudioRegions_" opens the collapsed region pane of a file browser.
  bool HandleToolTipLink(const QString& anchor, QWidget* widget) override;
  // Switches the look, then lets the montage colours and the audio-file
  // styles follow where they showed the previous look, and tells the views;
  // answers the previous look, or -1 (nothing changes) for an id that is no
  // look.
  int ChangeTheme(int newTheme) override;
  // The colours of the look were edited: the views take them again.
  void OnEditedTheme() override;
  // The recent-files dialog for the type registered under the name.
  QList<TFileName> RunRecentFilesDialog(QWidget* parent, EFileHistory kind, const QByteArray& docTypeName,
                                        int checkMode) override;
  bool DoRegularTasks() override;
  bool notify(QObject* receiver, QEvent* event) override;

  // Acts once on each of the streaming notices (TStreamingNotices) raised
  // since the last call.
  void ProcessStreamingNotices();

  // The serialized HTTP service of the main thread.
  void EnsureNetworkAccessManager();
  QNetworkAccessManager* NetworkAccessManager() const { return m_network.get(); }
  void ClearSerializedHttpReply();
  QByteArray CollectSerializedHttpReply(int timeoutMs = kHttpReplyTimeoutMs);

  // Commands: the main window's registry answers FindAction.
  void SetMainActionRegistry(TActionRegistry* registry) { m_mainRegistry = registry; }
  TActionRegistry* MainActionRegistry() const { return m_mainRegistry; }
  TAction* FindAction(const QByteArray& key) const;

  // The active view and the views restored go to the document signalers
  // (framework/shell/TDocumentSignaler.h).
  void RelayActiveView(IDocumentView* view) { DefineActiveView(view); }
  void RelayRestoredView(QObject* view) { NotifyViewShown(view); }

  // Plays the alarm sound after a long task when the preferences ask for it.
  static bool ShouldPlayLongTaskSound(const TLongTaskSoundSettings& settings, bool suppressed, int seconds,
                                      bool blocking);
  void NotifyLongTaskEnded(int seconds, bool blocking);
  void NotifyOperationEnd(int seconds, bool blocking) { NotifyLongTaskEnded(seconds, blocking); }
  void PlayLongTaskSound(int seconds, bool blocking) { NotifyLongTaskEnded(seconds, blocking); }

  // The three variables commands, created at initialisation.
  QAction* VariablesAction(const QString& key) const;

public slots:
  void _PlaybackProblemMaybeDoReset();
  void _PlayStopChange(bool rearrangeContext);
  void _PostAudioConnectionConfigWarning();
  void _StopAnyIoStreaming();
  void _StopThenPlayAgain();
  void _ProcessPendingCommandLine();
  void _InstantiateMontageEffects(QByteArray id);
  void _NoReadCdrDevice();
  void _HttpRequestFinished(QNetworkReply* reply);
  void _OpenFromSequencer(QString fileName);
  void _CancelFromSequencer();
  void _OnRenderedSequencerProject(QString renderedFileName);
  void _LastWindowClosed();
  void _DeleteDoc(QByteArray id);
  void _DeleteFiles(QStringList files);
  void _WarnSettingAppliedAtNextSession();

protected:
  void customEvent(QEvent* event) override;

private:
  void ReadHiddenKeys();
  void FollowNotices();
  void RegisterCommandTables();
  void CreateVariablesCommands();
  void PeriodicTick();
  // Runs the 10 ms remote-control tick while a remote device is online.
  void UpdateRemoteControlTicks();

  TSonmiraIdentity m_identity;
  std::shared_ptr<TSharedAppPixmaps> m_appPixmaps; // made before the event loop, loaded when first needed
  std::unique_ptr<TSonmiraTranslator> m_translator;
  std::unique_ptr<TGlobalNotifier> m_globalNotifier;
  QPointer<TActionRegistry> m_mainRegistry;
  bool m_busy = false;
  int m_busyCount = 0;
  bool m_startingUp = true;
  bool m_startedBySequencer = false;
  bool m_deinitDone = false;
  QStringList m_pendingCommandLine;
  QPointer<QWidget> m_mainWindow;
  QTimer m_periodicTimer;
  int m_periodicTicks = 0;
  QTimer m_remoteControlTimer;
  std::unique_ptr<QNetworkAccessManager> m_network;
  QByteArray m_pendingHttpReply;
  QList<QAction*> m_variablesActions;
};
