#pragma once

#include <QApplication>
#include <QString>

#include <exception>

// The application base: quitting state, file notifications, warnings that
// may come from any thread, and the run's language choice. Exactly one
// exists; g_app reaches it. The states are static so that the services that
// read them also work in a program whose application object is a plain
// QApplication (unit tests).
class TApplication : public QApplication
{
  Q_OBJECT
public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  static TApplication* Instance();

  // A run without user interface answers message boxes with their default
  // button and shows no window.
  static bool HasGui();
  static void SetHasGui(bool hasGui);
  static bool IsBackgroundProcess() { return !HasGui(); }

  // Read from any thread.
  static bool IsIrreversiblyQuitting();
  static void SetIrreversiblyQuitting();

  // Emit the file signals on the main thread; a call from another thread is posted.
  static void NotifyOpenedFile(const QString& fileName);
  static void NotifyClosedFile(const QString& fileName);
  static void NotifyRenamedFile(const QString& oldName, const QString& newName);

  // Shows the exception's message in a stop box; an exception without message is silent.
  static void WarnUser(const std::exception& error, bool fromEventLoop = false);
  // May be called from any thread: the warning box is queued to the main thread.
  static void PostWarning(const QString& text);

  static void CallSlotAsyncOnce(QObject* object, const char* slot, int delayMs = 0);

  // Remembers in the start-up switches store that a run reached its event loop.
  static void SetApplicationRunOnceOk();
  static bool WasApplicationRunOnceOk();

  // Language choice, kept in the start-up switches store ("" = system).
  static QString GetDesiredLanguage();
  static void SaveDesiredLanguage(const QString& symbol);
  static QString GetLanguageSymbol();

signals:
  void SignalAboutToQuit();
  void SignalAboutToQuit_1();
  void SignalOpenedFile(QString fileName);
  void SignalClosedFile(QString fileName);
  void SignalRenamedFile(QString oldName, QString newName);

private slots:
  void _AboutToQuit();
};

#define g_app (TApplication::Instance())
