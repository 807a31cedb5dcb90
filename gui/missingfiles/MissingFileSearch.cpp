// "Find Files with the Same Name": the search of a folder for files named as
// the selected missing files. The walk runs on the scanner's worker thread
// while a modal progress window shows the hits and the folder being searched
// and offers Stop; the tables are refreshed only after the walk has ended.
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TProgressDialog.h"
#include "gui/missingfiles/TMissingFileDialog.h"
#include "model/medialinks/TMediaFileLink.h"
#include "model/medialinks/TMediaFileScanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

constexpr int kPollIntervalMs = 100;
constexpr int kShowDelayMs = 1000;
constexpr int kEndMessageMs = 2000;
constexpr int kListedUnreadableFolders = 10;

QString Tr(const char* text)
{
  return QCoreApplication::translate("TMissingFileDialog", text);
}

// The folders the walk could not read, so the user knows where it did not look.
void ReportUnreadableFolders(const TMediaFileScanner& scanner)
{
  const auto& folders = scanner.UnreadableFolders();
  if (folders.empty())
    return;
  QStringList lines;
  for (size_t i = 0; i < folders.size() && i < size_t(kListedUnreadableFolders); ++i)
    lines << QDir::toNativeSeparators(folders[i].folder.qString()) + QStringLiteral(" (") + folders[i].cause +
                 QLatin1Char(')');
  if (folders.size() > size_t(kListedUnreadableFolders))
    lines << Tr("and %1 more").arg(folders.size() - size_t(kListedUnreadableFolders));
  ExclamMessage(Tr("These folders could not be read and were not searched:") + QLatin1Char('\n') +
                lines.join(QLatin1Char('\n')));
}

} // namespace

void TMissingFileDialog::_SearchAll()
{
  const QString folder = m_searchPath->GetFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    ExclamMessage(Tr("Please select a valid file path."));
    m_searchPath->LineEdit()->setFocus();
    return;
  }
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty())
    return;
  QStringList names;
  for (int row : rows)
    names << (*m_links)[row].reference.fileName.GetTitleQ(true);

  TMediaFileScanner scanner(TFileName(folder), TMediaFileScanner::FilterText(names), m_links,
                            m_subFolders->isChecked());
  for (int i = 0; i < rows.size(); ++i)
    scanner.AddWanted(names[i], rows[i]);
  scanner.Start();
  {
    TProgressDialog progress(this, Tr("Searching files"), [&scanner](TProgressDialog& dialog) {
      dialog.SetText(0, scanner.ProgressText());
      if (dialog.IsStopPressed())
        scanner.RequestStop();
    });
    progress.SetSimpleCase(kShowDelayMs, Tr("Searching files"));
    progress.setMinimumWidth(500);
    progress.SetUndefinedProgress();
    progress.SetStopButton();
    QObject::connect(&progress, &TProgressDialog::SignalStopPressed, [&scanner] { scanner.RequestStop(); });
    progress.ExecuteOnTrigger(kPollIntervalMs, [&scanner] { return scanner.IsFinished(); });
  }

  // The walk has ended: the links are the main thread's again.
  for (int row : rows) {
    ShowCandidates(row, false);
    // Each row shows as it is filled; user input waits, so the search
    // cannot be started again while its rows fill.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ShowCandidates(-1, false);
  UpdateFileMarks(-1, true);
  ReportUnreadableFolders(scanner);
  if (scanner.NewHits() == 0)
    AutoCloseMessage_Info(scanner.KnownHits() > 0 ? Tr("Nothing more was found") : Tr("Nothing was found"),
                          kEndMessageMs);
}
