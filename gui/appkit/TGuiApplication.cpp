#include "gui/appkit/TGuiApplication.h"

#include "framework/appkit/WorkspaceOptions.h"

#include "foundation/core/GuardedCall.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/ModernStyleData.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppRunState.h"
#include "gui/appkit/FocusedControlKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QToolTip>
#include <QWidget>

#include <atomic>
#include <vector>

TGuiApplication::TGuiApplication(int& argc, char** argv) : TApplication(argc, argv)
{
  m_regularTasks.setInterval(kRegularTaskIntervalMs);
  m_regularTasks.setTimerType(Qt::CoarseTimer);
  connect(&m_regularTasks, &QTimer::timeout, this, &TGuiApplication::RunRegularTasks);
  connect(&TAppNotices::Instance(), &TAppNotices::SignalRegularTasksWanted, this, &WakeRegularTasks,
          Qt::DirectConnection);
  TAppRunState::SetWindowApplication(true);
}

TGuiApplication* TGuiApplication::Instance()
{
  return qobject_cast<TGuiApplication*>(TApplication::Instance());
}

bool TGuiApplication::RunInGuiThread(const std::function<void()>& task)
{
  return ExecuteMainThreadProc(task);
}

bool TGuiApplication::StartupOrRestoringGeneralWindowLayout()
{
  return TAppRunState::IsRestoringWindowLayout();
}

void TGuiApplication::SetStartupOrRestoringGeneralWindowLayout(bool active)
{
  const bool was = TAppRunState::SetRestoringWindowLayout(active);
  if (was && !active)
    emit SignalGeneralWindowLayoutEnded();
}

void TGuiApplication::StartRegularTasks()
{
  m_regularTasksStarted = true;
  m_regularTasks.start();
}

void TGuiApplication::WakeRegularTasks()
{
  TGuiApplication* application = Instance();
  if (!application)
    return;
  // The timer belongs to the main thread; another thread asks it there.
  QMetaObject::invokeMethod(
      application,
      [application] {
        if (application->m_regularTasksStarted && !application->m_regularTasks.isActive())
          application->m_regularTasks.start();
      },
      QThread::currentThread() == application->thread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

void TGuiApplication::RunRegularTasks()
{
  if (!DoRegularTasks())
    m_regularTasks.stop();
}

namespace {
std::atomic<int> g_lastResortReports{0};
} // namespace

bool TGuiApplication::notify(QObject* receiver, QEvent* event)
{
  // The user may switch tool tips off.
  if (event->type() == QEvent::ToolTip && !WorkspaceOptions().showTips)
    return true;
  // The focused control keeps its keys from the window's shortcuts. The
  // override still reaches the control and its filters first, which some
  // act on (an open combo box list picks its item on Return there); then
  // the accepted override delivers the key to the control as a key press.
  if (event->type() == QEvent::ShortcutOverride && receiver->isWidgetType() &&
      IsKeyOfFocusedControl(*static_cast<QWidget*>(receiver), *static_cast<QKeyEvent*>(event))) {
    (void)Dispatch(receiver, event);
    event->accept();
    return true;
  }
  return Dispatch(receiver, event);
}

bool TGuiApplication::Dispatch(QObject* receiver, QEvent* event)
{
  // An error that escapes an event handler reaches the user and does not end the program.
  bool handled = false;
  const TStatus dispatched =
      GuardedCall("event handler", [&] { handled = TApplication::notify(receiver, event); });
  if (dispatched)
    return handled;
  ++g_lastResortReports;
  ShowError(dispatched.Error());
  return false;
}

int TGuiApplication::LastResortReports()
{
  return g_lastResortReports;
}

namespace {
std::vector<std::function<void()>>& ThemeFunctions()
{
  static std::vector<std::function<void()>> functions;
  return functions;
}
} // namespace

int TGuiApplication::ChangeTheme(int theme)
{
  const int previous = ThemeExt();
  if (!SetThemeExt(theme))
    return -1;
  ClearThemeCaches();
  ApplyLook();
  CallFunctionsOnUpdatedTheme();
  return previous;
}

void TGuiApplication::OnEditedTheme()
{
  ClearThemeCaches();
  ApplyLook();
  CallFunctionsOnUpdatedTheme();
}

void TGuiApplication::ApplyLook()
{
  // Fusion draws every control from the palette alone, so one palette
  // recolours menus, bars, dialogs and item views alike.
  static const QString kStyle = QStringLiteral("Fusion");
  if (QApplication::style()->objectName().compare(kStyle, Qt::CaseInsensitive) != 0)
    QApplication::setStyle(QStyleFactory::create(kStyle));
  const QPalette palette = ModernStyleData::IsDarkLook() ? ModernStyleData::LookPalette(ThemeExt())
                                                         : QApplication::style()->standardPalette();
  QApplication::setPalette(palette);
  QToolTip::setPalette(palette);
  for (QWidget* widget : QApplication::allWidgets()) {
    // A widget with a style sheet of its own keeps the palette it was
    // polished with until its sheet is applied again.
    if (!widget->styleSheet().isEmpty())
      widget->setStyleSheet(widget->styleSheet());
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(widget, &changed);
  }
}

bool TGuiApplication::ShowStartupScreen()
{
  return WorkspaceOptions().showStartupScreen;
}

void TGuiApplication::SetShowStartupScreen(bool show)
{
  WorkspaceOptions().showStartupScreen = show;
}

void TGuiApplication::RegisterFunctionCalledOnUpdatedTheme(std::function<void()> function)
{
  ThemeFunctions().push_back(std::move(function));
}

void TGuiApplication::CallFunctionsOnUpdatedTheme()
{
  // A function may register another one, which may move the list: each is
  // copied out before it runs, and only those registered before are run.
  const size_t count = ThemeFunctions().size();
  for (size_t i = 0; i < count; ++i) {
    const std::function<void()> function = ThemeFunctions()[i];
    function();
  }
}

namespace {

std::vector<std::function<void()>>& ThemeCacheCleaners()
{
  static std::vector<std::function<void()>> cleaners;
  return cleaners;
}

} // namespace

void TGuiApplication::RegisterFunctionToClearThemeCaches(std::function<void()> function)
{
  ThemeCacheCleaners().push_back(std::move(function));
}

void TGuiApplication::ClearThemeCaches()
{
  for (const std::function<void()>& clear : ThemeCacheCleaners())
    clear();
}
