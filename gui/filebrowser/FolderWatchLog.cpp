/*
 * Connects lambdas to a file-system model's signals that write a log line for each change. The
 * model is also the context object of every connection, so the lambdas end with the model they
 * refer to. Whether the category is enabled is tested at each signal, which lets logging be
 * switched while the program runs.
 */
#include "gui/filebrowser/FolderWatchLog.h"

#include "framework/shell/AppLogging.h"

#include <QDir>
#include <QFileSystemModel>

namespace {

QStringList Names(const QFileSystemModel& model, const QModelIndex& parent, int first, int last)
{
  QStringList names;
  for (int row = first; row <= last; ++row)
    names << model.fileName(model.index(row, 0, parent));
  return names;
}

QString Folder(const QFileSystemModel& model, const QModelIndex& parent)
{
  return QDir::toNativeSeparators(model.filePath(parent));
}

} // namespace

void LogFolderChanges(QFileSystemModel& model, const char* what)
{
  // Copied into a QString that the lambdas hold, so the caller's text need not outlive this call.
  const QString name = QString::fromLatin1(what);
  QObject::connect(&model, &QFileSystemModel::directoryLoaded, &model, [&model, name](const QString& path) {
    if (LogWatchFolders().isInfoEnabled())
      qCInfo(LogWatchFolders).noquote() << name << "watches" << QDir::toNativeSeparators(path) << "with"
                                        << model.rowCount(model.index(path)) << "entries";
  });
  const auto logRows = [&model, name](const char* change) {
    // change is kept as a bare pointer, which suits the string literals passed below.
    return [&model, name, change](const QModelIndex& parent, int first, int last) {
      if (LogWatchFolders().isInfoEnabled())
        qCInfo(LogWatchFolders).noquote() << name << "in" << Folder(model, parent) << change
                                          << Names(model, parent, first, last).join(", ");
    };
  };
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, logRows("added:"));
  // Listens before the removal, because afterwards the rows no longer exist and their names could
  // not be read.
  QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &model, logRows("removed:"));
  QObject::connect(&model, &QFileSystemModel::fileRenamed, &model,
                   [name](const QString& path, const QString& oldName, const QString& newName) {
                     if (LogWatchFolders().isInfoEnabled())
                       qCInfo(LogWatchFolders).noquote() << name << "in" << QDir::toNativeSeparators(path)
                                                         << "renamed:" << oldName << "->" << newName;
                   });
}
