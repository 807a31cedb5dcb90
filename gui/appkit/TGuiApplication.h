#pragma once

#include "foundation/core/TFileName.h"
#include "framework/appkit/TFileHistorian.h"
#include "gui/appkit/TApplication.h"

#include <QPixmap>
#include <QTimer>

#include <functional>

// The application base of a program with windows: the layout-restore state,
// the regular tick, the image hook for generated pixmaps and the guard that
// keeps an exception of an event handler from ending the program.
class TGuiApplication : public TApplication
{
  Q_OBJECT
public:
  // Interval of the regular tick.
  static constexpr int kRegularTaskIntervalMs = 250;

  TGuiApplication(int& argc, char** argv);

  static TGuiApplication* Instance();

  // Runs the task on the main thread and returns once it ran: at once there,
  // otherwise through the main-thread message queue, which the main thread
  // also serves while it waits for a worker, so the two cannot deadlock.
  // False when it could not run (shutdown).
  static bool RunInGuiThread(const std::function<void()>& task);

  // True from the construction of the main window until its layout restore ended.
  static bool StartupOrRestoringGeneralWindowLayout();
  void SetStartupOrRestoringGeneralWindowLayout(bool active);

  // The regular tick runs only while a task is pending, so that an idle
  // program does not wake: from the start, the first tick looks for work;
  // after that, whatever leaves work for the tick wakes it
  // (WakeRegularTasks), and it stops once DoRegularTasks finds nothing left.
  void StartRegularTasks();
  // Any thread: work is pending for the tick. Nothing before the start.
  static void WakeRegularTasks();
  bool AreRegularTasksRunning() const { return m_regularTasks.isActive(); }
  // One tick; answers whether work is still pending.
  virtual bool DoRegularTasks() { return false; }

  // Images whose base name begins with "@" are drawn by the application.
  virtual QPixmap GeneratedPixmap(const QString& baseName, int size) { return {}; }
  // Switches the application's look (ThemeExt) and rebuilds what the old
  // one made stale; answers the previous look, or -1 for an id that is no
  // look (nothing changes then).
  virtual int ChangeTheme(int theme);
  // After the colours of the look were edited: rebuilds what they made stale.
  virtual void OnEditedTheme();
  // Gives every window of the program the current look: the widget style
  // that follows the palette, the look's palette (the style's own for
  // Light), for tool tips too; every widget hears of it as of a change of
  // style, so that those that copied a colour take it again.
  static void ApplyLook();
  // "Show $APP_NAME$ Logo on Startup": whether the next start shows the logo
  // (TStartupScreen); stored as "ShowStartupScreen" with the workspace options.
  static bool ShowStartupScreen();
  static void SetShowStartupScreen(bool show);
  // A link of a rich tool tip (TToolTip) was followed; the widget is the
  // one the tip was shown for. Answers whether the anchor was handled.
  virtual bool HandleToolTipLink(const QString& anchor, QWidget* widget) { return false; }
  // Lets the user choose files from a list of recent (or favourite) files of
  // the document type named; none by default, or when the user cancelled.
  virtual QList<TFileName> RunRecentFilesDialog(QWidget* parent, EFileHistory kind,
                                                const QByteArray& docTypeName, int checkMode)
  {
    return {};
  }
  // Functions that rebuild what a theme change makes stale (names and icons
  // of item models). They cannot be withdrawn, so each must check that what
  // it updates still exists. Main thread only.
  static void RegisterFunctionCalledOnUpdatedTheme(std::function<void()> function);
  // Runs them all, in registration order; a theme change calls it.
  static void CallFunctionsOnUpdatedTheme();
  // Functions that drop images cached for the current theme; all of them
  // run at every theme change (ClearThemeCaches).
  static void RegisterFunctionToClearThemeCaches(std::function<void()> function);
  static void ClearThemeCaches();

  // Reports an error that escaped an event handler: the last resort, which
  // no operation should need, since each answers its result.
  bool notify(QObject* receiver, QEvent* event) override;
  // How many errors the last resort has reported in this process.
  static int LastResortReports();

signals:
  void SignalGeneralWindowLayoutEnded();

private:
  void RunRegularTasks();
  // Delivers the event as the base does, an escaped error reported.
  bool Dispatch(QObject* receiver, QEvent* event);

  QTimer m_regularTasks;
  bool m_regularTasksStarted = false;
};
