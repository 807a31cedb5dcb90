/*
 * Takes its pictures in a chain of steps set off by the log: a message handler spots the view's
 * paint message and queues ViewPainted, which leads to the Open page, a polled wait for the file
 * browser, the recent files and the closing of the window. One run object, held in s_run, carries
 * the folder and the file's path through the steps. The steps call each other directly, except
 * that the wait goes back to the event loop between attempts.
 */
#include "app/wiring/TScreenshotRun.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/TBackstageView.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/appkit/TRibbonMainButton.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/NavigatorMemory.h"
#include "gui/backstage/TBackstageOpenPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFileSystemSortFilterProxy.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPixmap>
#include <QTimer>

Q_LOGGING_CATEGORY(LogScreenshots, "Sonmira.Screenshots")

namespace {

TScreenshotRun* s_run = nullptr;
QtMessageHandler s_previousHandler = nullptr;

// Waits for the view's log line; the step itself runs from the event loop.
void WatchLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  // The message goes on to the handler installed before, so the log stays complete while the run
  // listens.
  if (s_previousHandler)
    s_previousHandler(type, context, message);
  // The message can come from inside a paint, where grabbing the window would paint again, so the
  // call is queued. Each matching message queues one; m_started turns away those after the first.
  if (s_run && context.category && qstrcmp(context.category, "Wave.View") == 0 &&
      message.startsWith(QLatin1String("Painted the waveform of")))
    QMetaObject::invokeMethod(
        s_run, [] { s_run->ViewPainted(); }, Qt::QueuedConnection);
}

// Lets pending layouts and paints settle before a picture is taken.
void Settle()
{
  // Handling events can post new ones, such as a repaint after a layout, hence several rounds.
  for (int i = 0; i < 3; ++i)
    // Layouts and paints settle; user input waits and the run only takes
    // its pictures, so nothing re-enters it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

constexpr int kBrowserPollMs = 50;
constexpr int kBrowserAttempts = 200; // 10 s for the folder to be listed

} // namespace

// Needs the application object, which becomes the run's parent. A second call changes nothing:
// installing WatchLog twice would make it its own previous handler and recurse without end.
void TScreenshotRun::StartFromEnvironment()
{
  const QString folder = qEnvironmentVariable("SONMIRA_SCREENSHOTS");
  if (folder.isEmpty() || s_run)
    return;
  s_run = new TScreenshotRun(folder);
  s_previousHandler = qInstallMessageHandler(WatchLog);
  qCInfo(LogScreenshots).noquote() << "Screenshots go to" << folder;
}

TScreenshotRun::TScreenshotRun(const QString& folder) : QObject(qApp), m_folder(folder)
{
  QDir().mkpath(folder);
}

// Returns false without a main window or when the file cannot be written. The steps ignore the
// result, so a failed picture does not stop the run.
bool TScreenshotRun::Save(const char* name)
{
  QWidget* window = g_mainWorkspace;
  if (!window)
    return false;
  Settle();
  const QString path = QDir(m_folder).filePath(QString::fromLatin1(name));
  const bool saved = window->grab().save(path, "PNG");
  if (saved)
    qCInfo(LogScreenshots).noquote() << "Saved screenshot" << path;
  else
    qCWarning(LogScreenshots).noquote() << "Cannot save the screenshot" << path;
  return saved;
}

void TScreenshotRun::ViewPainted()
{
  if (m_started || !g_mainWorkspace)
    return;
  // Set before Save, whose Settle handles events and may deliver another queued ViewPainted.
  m_started = true;
  if (TDocument* document = TDocManager::Instance().ActiveDoc())
    m_file = document->GetFileName().qString();
  Save("main-window.png");
  ShowOpenPage();
}

void TScreenshotRun::ShowOpenPage()
{
  // The way a user goes: the ribbon's main button, then the Open page.
  TSonmiraBackstageView* view = g_mainWorkspace->OwnBackstage().View();
  TRibbonMainButton* button =
      g_mainWorkspace->GetRibbon() ? g_mainWorkspace->GetRibbon()->MainButton() : nullptr;
  if (button)
    button->click();
  qCInfo(LogScreenshots) << "The main button" << (view && view->isVisible() ? "shows" : "does not show")
                         << "the backstage view";
  // Opened by a direct call whatever the click did, so a missing ribbon or button does not end the
  // run.
  g_mainWorkspace->OpenBackstagePage(kBackstageOpen, kSubPageWave);
  TBackstageOpenPage* page = view ? view->OpenPageWidget() : nullptr;
  if (!page || !page->Navigator()) {
    qCWarning(LogScreenshots) << "The backstage Open page is not there";
    Finish();
    return;
  }
  page->Navigator()->TriggerParentAndChild("Wave", NavigatorChildId(kDocTypeWave, 0));
  TFileBrowser* browser = TFileBrowser::Instance();
  browser->ShowFolder(QFileInfo(m_file).absolutePath());
  WaitForBrowser(kBrowserAttempts);
}

// The file counts as listed once the model knows it and the proxy lets it through. With 200
// attempts at 50 ms the wait lasts about 10 s; at 0 the run goes on and takes the picture anyway.
void TScreenshotRun::WaitForBrowser(int attemptsLeft)
{
  TFileBrowser* browser = TFileBrowser::Instance();
  const QModelIndex source =
      browser->FileSystemModel() ? browser->FileSystemModel()->index(m_file) : QModelIndex();
  const bool listed = source.isValid() && browser->SortFilterProxy()->mapFromSource(source).isValid();
  if (!listed && attemptsLeft > 0) {
    QTimer::singleShot(kBrowserPollMs, this, [this, attemptsLeft] { WaitForBrowser(attemptsLeft - 1); });
    return;
  }
  browser->SelectPath(m_file);
  Save("backstage-open.png");
  ShowRecentFiles();
}

void TScreenshotRun::ShowRecentFiles()
{
  TSonmiraBackstageView* view = g_mainWorkspace->OwnBackstage().View();
  // Without the page the switch is skipped, but the picture is still taken and the run still
  // finishes.
  if (TBackstageOpenPage* page = view ? view->OpenPageWidget() : nullptr)
    page->Navigator()->TriggerParentAndChild("Wave", NavigatorChildId(kDocTypeWave, 1));
  Save("backstage-recent.png");
  Finish();
}

void TScreenshotRun::Finish()
{
  qCInfo(LogScreenshots) << "Screenshots done";
  if (g_mainWorkspace)
    g_mainWorkspace->close();
}
