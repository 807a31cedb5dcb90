/*
 * Holds the one application object and puts run state, file notices, warnings and start-up
 * settings behind static calls. Most of these pass straight on to the runtime layer or to the
 * start-up store, so they need no instance. The object itself adds the signals: the constructor
 * links the file notices to them, and the end of the event loop arrives in _AboutToQuit.
 */
#include "gui/appkit/TApplication.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/OnMainThread.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppRunState.h"

#include <QLocale>
#include <QSettings>

#include <atomic>

namespace {

// Atomic because Instance() may be read on one thread while the object is made or destroyed on
// another; it protects the pointer, not the object behind it.
std::atomic<TApplication*> s_instance{nullptr};

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  s_instance = this;
  connect(this, &QCoreApplication::aboutToQuit, this, &TApplication::_AboutToQuit);
  // The layers below announce files without knowing the application object.
  const TAppNotices* notices = &TAppNotices::Instance();
  // Signal is connected to signal, so a notice is emitted again by the application without a slot
  // between.
  connect(notices, &TAppNotices::SignalOpenedFile, this, &TApplication::SignalOpenedFile);
  connect(notices, &TAppNotices::SignalClosedFile, this, &TApplication::SignalClosedFile);
  connect(notices, &TAppNotices::SignalRenamedFile, this, &TApplication::SignalRenamedFile);
}

TApplication::~TApplication()
{
  TAppRunState::SetWindowApplication(false); // set by the derived application with windows
  // Cleared before the QApplication part is destroyed, so code that runs during that part already
  // gets null from Instance().
  s_instance = nullptr;
}

TApplication* TApplication::Instance()
{
  return s_instance;
}

bool TApplication::HasGui()
{
  return TAppRunState::HasGui();
}

void TApplication::SetHasGui(bool hasGui)
{
  TAppRunState::SetHasGui(hasGui);
}

bool TApplication::IsIrreversiblyQuitting()
{
  return TAppRunState::IsIrreversiblyQuitting();
}

void TApplication::SetIrreversiblyQuitting()
{
  TAppRunState::SetIrreversiblyQuitting();
}

void TApplication::NotifyOpenedFile(const QString& fileName)
{
  TAppNotices::NotifyOpenedFile(fileName);
}

void TApplication::NotifyClosedFile(const QString& fileName)
{
  TAppNotices::NotifyClosedFile(fileName);
}

void TApplication::NotifyRenamedFile(const QString& oldName, const QString& newName)
{
  TAppNotices::NotifyRenamedFile(oldName, newName);
}

void TApplication::WarnUser(const std::exception& error, bool /*fromEventLoop*/)
{
  // The message bytes are read as UTF-8, so exceptions should carry their text in that encoding.
  const QString text = QString::fromUtf8(error.what());
  if (!text.isEmpty())
    StopMessage(text);
}

void TApplication::PostWarning(const QString& text)
{
  // The text is captured by value, since the box may open after the caller has returned.
  OnMainThread([text] { ExclamMessage(text); });
}

// The leading :: in the body picks the free function; without it the method would call itself.
void TApplication::CallSlotAsyncOnce(QObject* object, const char* slot, int delayMs)
{
  ::CallSlotAsyncOnce(object, slot, delayMs);
}

void TApplication::SetApplicationRunOnceOk()
{
  // Written once: rewriting the store locks it and synchronises it to the
  // disk, milliseconds of every start on a busy disk.
  const auto store = TAppSettings::OpenStartupStore();
  if (!store->value("RunOnceOk", false).toBool())
    store->setValue("RunOnceOk", true);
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
  // The store object lives only for this statement; its destructor passes the pending change on to
  // be written.
  TAppSettings::OpenStartupStore()->setValue("Language", symbol);
}

QString TApplication::GetLanguageSymbol()
{
  const QString desired = GetDesiredLanguage();
  // A saved choice is returned as it stands; without one, a locale name such as "de_DE" is cut to
  // "de".
  return desired.isEmpty() ? QLocale().name().left(2) : desired;
}

void TApplication::_AboutToQuit()
{
  // Set before the signals, so that slots connected to either of them already see the run as
  // quitting.
  SetIrreversiblyQuitting();
  emit SignalAboutToQuit();
  emit SignalAboutToQuit_1();
}
