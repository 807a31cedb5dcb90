/*
 * Turns typed text into path parts that QCompleter matches level by level against the folder tree
 * of a QFileSystemModel. splitPath expands a leading tilde, splits at the native separator and
 * puts the parts of the model's root path before relative input. pathFromIndex goes the other way
 * and gives the full path of a match.
 */
#include "gui/filebrowser/TFileBrowserCompleter.h"

#include <QDir>
#include <QFileSystemModel>
#include <QRegularExpression>

TFileBrowserCompleter::TFileBrowserCompleter(QFileSystemModel* model, QObject* parent)
    : QCompleter(model, parent), m_model(model)
{
  setCaseSensitivity(Qt::CaseInsensitive);
}

QString TFileBrowserCompleter::pathFromIndex(const QModelIndex& index) const
{
  return index.data(QFileSystemModel::FilePathRole).toString();
}

QString TFileBrowserCompleter::ExpandTilde(const QString& path, bool* expanded)
{
  if (expanded)
    *expanded = false;
  if (!path.startsWith(QLatin1Char('~')))
    return path;
  const QString first = path.section(QDir::separator(), 0, 0);
  QString result = path;
  // "~name" is completed in the current user's home folder too.
  result.replace(0, first == QLatin1String("~") ? 1 : first.size(), QDir::homePath());
  if (expanded)
    *expanded = true;
  return result;
}

QStringList TFileBrowserCompleter::splitPath(const QString& typed) const
{
  if (typed.isEmpty())
    return {completionPrefix()};
  const QString separator = QDir::separator();
  bool expanded = false;
  const QString path = ExpandTilde(QDir::toNativeSeparators(typed), &expanded);
  // The model fills folders lazily, so the home folder is asked for its entries before they are
  // matched.
  if (expanded && m_model)
    m_model->fetchMore(m_model->index(QDir::homePath()));

  QStringList parts = path.split(
      QRegularExpression(QLatin1Char('[') + QRegularExpression::escape(separator) + QLatin1Char(']')),
      Qt::KeepEmptyParts);
  // "/usr/lib" splits into "", "usr" and "lib"; the empty first part becomes "/".
  const bool absolute = path.startsWith(separator);
  if (absolute)
    parts[0] = separator; // the root stays a part of its own

  if (parts.size() == 1 || !absolute) {
    const QString root = m_model ? QDir::toNativeSeparators(m_model->rootPath()) : QString();
    // The test against path ends the recursion when the root itself is being split.
    if (root.contains(separator) && root != path) {
      QStringList rootParts = splitPath(root);
      // Each leading ".." takes one part off the root: "../docs" under "/data/music" gives "/",
      // "data", "docs".
      while (!rootParts.isEmpty() && !parts.isEmpty() && parts.constFirst() == QLatin1String("..")) {
        parts.removeFirst();
        rootParts.removeLast();
      }
      // A root that ends in a separator leaves an empty last part, which would match no folder.
      if (!rootParts.isEmpty() && rootParts.constLast().isEmpty())
        rootParts.removeLast();
      return rootParts + parts;
    }
  }
  return parts;
}
