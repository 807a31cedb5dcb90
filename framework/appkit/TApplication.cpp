/*
 * Keeps the process-wide state of the application object and brings notices from other threads to
 * the main thread, where they become signals or message boxes. The instance pointer and the flags
 * are atomic, so they can be read from any thread. The language and the run-once mark are not
 * cached but go to the start-up store on each call.
 */
#include "framework/appkit/TApplication.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"

#include <QLocale>
#include <QSettings>
#include <QThread>

#include <atomic>

namespace {

std::atomic<TApplication*> s_instance{nullptr};
std::atomic<bool> s_hasGui{true};
std::atomic<bool> s_irreversiblyQuitting{false};

// Runs the work on the main thread: at once there, queued from elsewhere.
template <typename F> void OnMainThread(F work)
{
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object there is no event loop to queue to, and the work is dropped.
  if (!app)
    return;
  // From another thread the caller goes on before the work has run, so the work must own its data;
  // the callers below capture by value.
  if (QThread::currentThread() == app->thread())
    work();
  else
    QMetaObject::invokeMethod(app, work, Qt::QueuedConnection);
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  s_instance = this;
  connect(this, &QCoreApplication::aboutToQuit, this, &TApplication::_AboutToQuit);
}

TApplication::~TApplication()
{
  s_instance = nullptr;
}

TApplication* TApplication::Instance()
{
  return s_instance;
}

bool TApplication::HasGui()
{
  return s_hasGui;
}

void TApplication::SetHasGui(bool hasGui)
{
  s_hasGui = hasGui;
}

bool TApplication::IsIrreversiblyQuitting()
{
  return s_irreversiblyQuitting;
}

void TApplication::SetIrreversiblyQuitting()
{
  s_irreversiblyQuitting = true;
}

void TApplication::NotifyOpenedFile(const QString& fileName)
{
  OnMainThread([fileName] {
    // Looked up when the work runs. It can be null, since OnMainThread only asks for a
    // QCoreApplication.
    if (TApplication* app = Instance())
      emit app->SignalOpenedFile(fileName);
  });
}

void TApplication::NotifyClosedFile(const QString& fileName)
{
  OnMainThread([fileName] {
    if (TApplication* app = Instance())
      emit app->SignalClosedFile(fileName);
  });
}

void TApplication::NotifyRenamedFile(const QString& oldName, const QString& newName)
{
  OnMainThread([oldName, newName] {
    if (TApplication* app = Instance())
      emit app->SignalRenamedFile(oldName, newName);
  });
}

void TApplication::WarnUser(const std::exception& error, bool /*fromEventLoop*/)
{
  const QString text = QString::fromUtf8(error.what());
  if (!text.isEmpty())
    StopMessage(text);
}

void TApplication::PostWarning(const QString& text)
{
  OnMainThread([text] { ExclamMessage(text); });
}

// The leading "::" picks the free function; without it the method would call itself without end.
void TApplication::CallSlotAsyncOnce(QObject* object, const char* slot, int delayMs)
{
  ::CallSlotAsyncOnce(object, slot, delayMs);
}

void TApplication::SetApplicationRunOnceOk()
{
  // The temporary store is destroyed at the end of the statement, and QSettings writes the change
  // then at the latest.
  TAppSettings::OpenStartupStore()->setValue("RunOnceOk", true);
}

bool TApplication::WasApplicationRunOnceOk()
{
  return TAppSettings::OpenStartupStore()->value("RunOnceOk", false).toBool();
}

QString TApplication::GetDesiredLanguage()
{
  return TAppSettings::OpenStartupStore()->value("Language").toString();
}

void TApplication::SaveDesiredLanguage(const QString& symbol)
{
  TAppSettings::OpenStartupStore()->setValue("Language", symbol);
}

QString TApplication::GetLanguageSymbol()
{
  const QString desired = GetDesiredLanguage();
  // A system locale "de_DE" gives "de"; a stored symbol is returned uncut.
  return desired.isEmpty() ? QLocale().name().left(2) : desired;
}

void TApplication::_AboutToQuit()
{
  // Set before the signals, so that their slots already see IsIrreversiblyQuitting answer true.
  // Directly connected slots of the first signal have finished before the second is sent.
  SetIrreversiblyQuitting();
  emit SignalAboutToQuit();
  emit SignalAboutToQuit_1();
}
