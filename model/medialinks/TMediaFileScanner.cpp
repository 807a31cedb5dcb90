#include "model/medialinks/TMediaFileScanner.h"

#include "foundation/core/TWorkThread.h"
#include "model/medialinks/MediaFileCandidates.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>

TMediaFileScanner::TMediaFileScanner(const TFileName& folder, const QString& filter,
                                     TMediaFileLinkList* links, bool recursive)
    : TFolderScanner(folder, filter, recursive), m_links(links)
{
}

TMediaFileScanner::~TMediaFileScanner()
{
  // The walk uses the members: it must end before they go.
  RequestStop();
  m_thread.reset();
}

QString TMediaFileScanner::FilterText(const QStringList& fileNames)
{
  QStringList patterns;
  for (const QString& name : fileNames) {
    const QString pattern = QStringLiteral("*.") + TFileName(name).GetExtension().toLower();
    if (!patterns.contains(pattern))
      patterns << pattern;
  }
  return patterns.join(QLatin1Char('|'));
}

void TMediaFileScanner::AddWanted(const QString& fileNameWithExtension, int linkIndex)
{
  m_wantedNames << fileNameWithExtension;
  m_wantedLinks.push_back(linkIndex);
}

void TMediaFileScanner::Start()
{
  m_thread = std::make_unique<TWorkThread>(
      [this] {
        RunToEnd();
        return 0u;
      },
      QStringLiteral("Media file search"));
  m_thread->SetupAndRun(QThread::NormalPriority);
}

void TMediaFileScanner::RunToEnd()
{
  Run();
  m_finished.exchange(1);
}

void TMediaFileScanner::OnFolder(const TFileName& folder)
{
  QMutexLocker locker(GetMutex());
  m_currentFolder = folder;
}

bool TMediaFileScanner::OnFile(const TFileName& name, bool isFolder)
{
  if (isFolder)
    return !IsStopRequested();
  const QString title = name.GetTitleQ(true);
  for (int i = 0; i < m_wantedNames.size(); ++i) {
    if (title.compare(m_wantedNames[i], Qt::CaseInsensitive) != 0)
      continue;
    const int index = m_wantedLinks[size_t(i)];
    if (!m_links || index < 0 || index >= m_links->Count())
      continue;
    // The links are this thread's until the walk ends; the lock guards only
    // what the progress shows, so that a slow file never holds up the window.
    TMediaFileLink& link = (*m_links)[index];
    if (link.HasCandidate(name)) {
      QMutexLocker locker(GetMutex());
      ++m_knownHits;
      continue;
    }
    if (std::optional<TMediaFileInfo> candidate = MakeCandidate(link, name)) {
      link.candidates.push_back(std::move(*candidate));
      // A new candidate asks for a new choice; the refresh after the search
      // makes it again where only one candidate fits.
      link.chosen = TMediaFileLink::kNoChoice;
      QMutexLocker locker(GetMutex());
      ++m_newHits;
    }
  }
  return !IsStopRequested();
}

QString TMediaFileScanner::ProgressText() const
{
  QMutexLocker locker(GetMutex());
  QString text;
  if (m_newHits == 1)
    text = QCoreApplication::translate("TMediaFileScanner", "1 hit so far") + QStringLiteral(" / ");
  else if (m_newHits > 1)
    text = QCoreApplication::translate("TMediaFileScanner", "%1 hits so far").arg(m_newHits) +
           QStringLiteral(" / ");
  return text + QDir::toNativeSeparators(m_currentFolder.qString());
}

int TMediaFileScanner::NewHits() const
{
  QMutexLocker locker(GetMutex());
  return m_newHits;
}

int TMediaFileScanner::KnownHits() const
{
  QMutexLocker locker(GetMutex());
  return m_knownHits;
}
