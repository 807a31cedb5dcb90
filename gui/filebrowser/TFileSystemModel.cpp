/*
 * Answers the views' queries by column: name and date go to the base model, file sizes are
 * formatted here, and the remaining columns come from the audio column helpers. Two path sets
 * steer this: a path in the changed set gets its size from a new QFileInfo, one in the opened set
 * gets empty audio cells. Both sets hold paths with forward slashes, the form in which data()
 * looks them up. A new root path prunes the changed set but leaves the opened one alone.
 */
#include "gui/filebrowser/TFileSystemModel.h"

#include "foundation/core/TFileName.h"
#include "gui/filebrowser/AudioColumns.h"

#include <QDir>
#include <QLocale>

namespace {

QString Portable(const QString& path)
{
  return QDir::fromNativeSeparators(path);
}

} // namespace

TFileSystemModel::TFileSystemModel(QObject* parent) : TStyledFileSystemModel(parent)
{
  connect(this, &QFileSystemModel::rootPathChanged, this, &TFileSystemModel::OnRootPathChanged);
}

void TFileSystemModel::SetDocType(unsigned docType)
{
  if (IsAudioDocType(docType) == IsAudioDocType(m_docType)) {
    m_docType = docType;
    return;
  }
  beginResetModel();
  // Set inside the reset, because columnCount() reads it and the views must not meet a new count
  // before they are told.
  m_docType = docType;
  endResetModel();
}

void TFileSystemModel::OnOpenedFile(const QString& path)
{
  m_openedFiles.insert(Portable(path));
}

void TFileSystemModel::OnClosedFile(const QString& path)
{
  m_openedFiles.remove(Portable(path));
}

void TFileSystemModel::MarkFileChanged(const QString& path, bool notify)
{
  const QString portable = Portable(path);
  if (!notify) {
    m_changedFiles.insert(portable);
    return;
  }
  const QModelIndex cell = index(portable, kColumnSize);
  // With notify, a path the model has no index for is not recorded; without it the path is
  // recorded unchecked.
  if (!cell.isValid())
    return;
  m_changedFiles.insert(portable);
  emit dataChanged(cell, cell, {});
}

void TFileSystemModel::OnRootPathChanged(const QString& newPath)
{
  if (newPath.isEmpty() || m_changedFiles.isEmpty())
    return;
  // Only the shown folder's changed files are kept.
  QString root = Portable(newPath);
  // The trailing slash is cut on both sides of the comparison so that "/a/b/" equals "/a/b"; the
  // size test keeps "/" from becoming empty.
  if (root.endsWith(QLatin1Char('/')) && root.size() > 1)
    root.chop(1);
  QSet<QString> kept;
  for (const QString& file : std::as_const(m_changedFiles)) {
    QString folder = Portable(TFileName(file).GetPath());
    if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
      folder.chop(1);
    if (folder.compare(root, Qt::CaseInsensitive) == 0)
      kept.insert(file);
  }
  m_changedFiles = kept;
}

int TFileSystemModel::columnCount(const QModelIndex& parent) const
{
  // Only column 0 has children, as Qt's tree models have it.
  if (parent.column() > 0)
    return 0;
  return IsAudioDocType(m_docType) ? kFileListColumnCount : kPlainFileListColumnCount;
}

QString TFileSystemModel::SizeText(qint64 bytes)
{
  constexpr qint64 kKB = 1024, kMB = kKB * 1024, kGB = kMB * 1024, kTB = kGB * 1024;
  const QLocale locale;
  if (bytes >= kTB)
    return QFileSystemModel::tr("%1 TB").arg(locale.toString(double(bytes) / kTB, 'f', 3));
  if (bytes >= kGB)
    return QFileSystemModel::tr("%1 GB").arg(locale.toString(double(bytes) / kGB, 'f', 2));
  if (bytes >= kMB)
    return QFileSystemModel::tr("%1 MB").arg(locale.toString(double(bytes) / kMB, 'f', 1));
  if (bytes < kKB)
    return QFileSystemModel::tr("%1 bytes").arg(locale.toString(bytes));
  // Integer division cuts the fraction, so 2047 bytes still read "1 KB", while 1572864 bytes take
  // the MB branch above as "1.5 MB".
  return QFileSystemModel::tr("%1 KB").arg(locale.toString(bytes / kKB));
}

QVariant TFileSystemModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  if (role == Qt::TextAlignmentRole)
    return GetAudioColumnAlignment(index.column());
  if (role != Qt::DisplayRole)
    return TStyledFileSystemModel::data(index, role);
  switch (index.column()) {
  case kColumnName:
  case kColumnDateModified:
    return TStyledFileSystemModel::data(index, role);
  case kColumnSize:
    // The test for an empty set spares building a path for each painted cell.
    if (!m_changedFiles.isEmpty()) {
      const QString path = filePath(index);
      if (m_changedFiles.contains(path))
        return SizeText(QFileInfo(path).size());
    }
    // The base model writes sizes in units of its own ("KiB"); the column
    // shows every file in the same units as the sizes read afresh.
    if (!isDir(index))
      return SizeText(size(index));
    // Only folders get here; their size text is left to the base model.
    return TStyledFileSystemModel::data(index, role);
  default: {
    const QFileInfo file = fileInfo(index);
    if (!m_openedFiles.isEmpty() && file.isFile() && m_openedFiles.contains(file.absoluteFilePath()))
      return {};
    return GetAudioColumnText(file, index.column());
  }
  }
}

QVariant TFileSystemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  switch (role) {
  case Qt::DisplayRole: {
    const QString title = GetAudioColumnTitle(section);
    return title.isEmpty() ? TStyledFileSystemModel::headerData(section, orientation, role) : title;
  }
  case Qt::ToolTipRole:
    return GetAudioColumnToolTip(section);
  case Qt::TextAlignmentRole:
    return GetAudioColumnAlignment(section);
  default:
    return TStyledFileSystemModel::headerData(section, orientation, role);
  }
}

Qt::ItemFlags TFileSystemModel::flags(const QModelIndex& index) const
{
  if (!index.isValid())
    return Qt::NoItemFlags;
  return TStyledFileSystemModel::flags(index);
}
