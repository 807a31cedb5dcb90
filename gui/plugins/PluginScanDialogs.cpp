#include "gui/plugins/PluginScanDialogs.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/QuestionBox.h"
#include "gui/appkit/TProgressDialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

namespace {

// How long a scan is waited for before its progress window is made: one
// that finds every plug-in in its cache ends within milliseconds, and its
// end is seen as soon as it comes, where the window's loop would see it
// only at its next tick.
constexpr int kWaitBeforeWindowMs = 100;

QString Tr(const char* text)
{
  return QCoreApplication::translate("PluginScan", text);
}

// The message boxes take plain text.
QString Plain(QString html)
{
  html.replace(QLatin1String("<br>"), QLatin1String("\n"));
  html.remove(QLatin1String("<b>"));
  html.remove(QLatin1String("</b>"));
  return html;
}

} // namespace

bool TPluginScanDialogs::AskIgnoreCrashedPlugin(const QString& path)
{
  const QString question = Tr("Last time $APP_NAME$ was launched, the following plug-in caused a crash. This "
                              "plug-in will be added to "
                              "the plug-in exclusion list, unless you want to try loading it again.\n\n%1")
                               .arg(path);
  const int answer = AskQuestion(nullptr, question, {Tr("OK"), Tr("Retry")}, 0, 1);
  // The question box has gone: its window is removed before the scan goes
  // on. The scan runs once at start-up, before the main window takes
  // input, so no command can start it again here.
  ProcessApplicationEvents("void InitPlugIns()", 0);
  return answer == 0;
}

bool TPluginScanDialogs::AskWaitForPlugin(const QString& title)
{
  const QString question =
      Tr("The following plug-in is not responding:\n\n%1\n\nDo you want to wait a little longer?").arg(title);
  const QString detail =
      Tr("If you answer <b>Skip</b>, the plug-in will not appear in $APP_NAME$.") +
      QStringLiteral("<br><br>") +
      Tr("Some plug-ins may take a while to load due to their copy protection scheme. Do not "
         "abort the loading process because this can lead to unexpected results.") +
      QStringLiteral("<br><br>") +
      Tr("The plug-in initialization is still in progress while this message box is being "
         "displayed.");
  return AskQuestion(nullptr, question + QStringLiteral("\n\n") + Plain(detail), {Tr("Wait"), Tr("Skip")}, 0,
                     1) == 0;
}

bool TPluginScanDialogs::AskIgnorePermanently(const QString& title)
{
  return YesNo(Tr("Do you want this plug-in to be ignored permanently?") + QStringLiteral("\n\n") + title +
                   QStringLiteral("\n\n") +
                   Plain(Tr("This list can be edited later in the <b>QBX Setting</b> dialog.")),
               {}, true);
}

void TPluginScanDialogs::RunWithProgress(IPluginScanProgressSource& source, int delayMs)
{
  TPluginScanProgress progress;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < qMin(delayMs, kWaitBeforeWindowMs)) {
    if (!source.Poll(progress))
      return;
    source.WaitForEnd(5);
  }
  TProgressDialog dialog(nullptr, Tr("Checking Plug-ins"), [&progress](TProgressDialog& shown) {
    shown.SetText(0, progress.text);
    if (progress.indeterminate || progress.total <= 0)
      shown.SetUndefinedProgress();
    else
      shown.SetProgress(qBound(0, progress.counter * 100 / progress.total, 100));
  });
  dialog.SetSimpleCase(delayMs, Tr("Checking Plug-ins"));
  dialog.setMinimumWidth(500);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog.move(area.center() - QPoint(area.width() / 4, area.height() / 4));
  }
  // Stop is not offered: a plug-in being loaded cannot be interrupted, only
  // skipped when it does not respond.
  (void)dialog.ExecuteOnTrigger(50, [&source, &progress] { return !source.Poll(progress); });
}
