/*
 * Whole-podcast copies through AssignPodcastData carry data between the document, its saved
 * snapshot and the undo history, so GUIDs survive these paths, while Clone copies item by item to
 * get new ones. AssignData is the way a recorded state comes back, and it posts kReplaced once the
 * data is in place. A successful write refreshes the snapshot that DiffersFromSaved compares
 * against.
 */
#include "model/podcast/TPodcastDoc.h"

#include "model/podcast/PodcastFile.h"
#include "model/podcast/PodcastReferencedFiles.h"

#include <QDir>
#include <QFileInfo>

TPodcastDoc::TPodcastDoc(TDocFactory* factory, const QString& title)
    : TDocument(factory, QString(), title),
      m_history(*this, [this](const TPodcast& data) { AssignData(data); })
{
}

TPodcastDoc::~TPodcastDoc() = default;

void TPodcastDoc::TakeSnapshot()
{
  // Built aside and moved in when complete, so a copy that throws leaves the former snapshot in
  // place.
  auto snapshot = std::make_unique<TPodcast>();
  AssignPodcastData(*snapshot, *this);
  m_saved = std::move(snapshot);
}

void TPodcastDoc::AssignData(const TPodcast& data)
{
  AssignPodcastData(*this, data);
  m_changes.Post(EPodcastChange::kReplaced);
}

std::unique_ptr<TPodcastDoc> TPodcastDoc::Clone() const
{
  auto copy = std::make_unique<TPodcastDoc>(GetFactory());
  // Items copied outside the keep-GUID mode get new GUIDs: the clone is
  // another podcast.
  copy->items.clear();
  for (const auto& item : items)
    copy->items.push_back(item->CreateCopy());
  copy->ftp = ftp;
  copy->itunes = itunes;
  return copy;
}

bool TPodcastDoc::GetBackupFileList(QList<TFileName>& files, bool checkRelative, bool warn)
{
  if (!TDocument::GetBackupFileList(files, checkRelative, warn))
    return false;
  // The list is filled before the folder check, so the caller has every file even when the result
  // is false.
  QStringList referenced;
  CollectReferencedFiles(*this, referenced);
  for (const QString& file : referenced)
    files << TFileName(file);
  if (!checkRelative)
    return true;
  const QDir folder(QFileInfo(GetFileName().qString()).absolutePath());
  for (const TFileName& file : files) {
    // With the podcast in /a/b, /a/b/pics/c.png gives pics/c.png and passes, while /a/c.png gives
    // ../c.png and ends the check.
    const QString relative = folder.relativeFilePath(QFileInfo(file.qString()).absoluteFilePath());
    if (!relative.isEmpty() && !relative.startsWith(QLatin1String("..")))
      continue;
    // The caller that asked for the warning tells the user.
    return !warn;
  }
  return true;
}

bool TPodcastDoc::WriteDocumentFile(const QString& fileName)
{
  const TResult<void> written = WritePodcastFile(*this, fileName);
  if (!written)
    return false;
  // A failed write returns before this, so unsaved edits still count as changes.
  TakeSnapshot();
  return true;
}

TPodcastDoc* PodcastOf(TDocument* document)
{
  // A null document gives null too.
  return qobject_cast<TPodcastDoc*>(document);
}
