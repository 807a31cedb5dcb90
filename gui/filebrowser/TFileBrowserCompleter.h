#pragma once

#include <QCompleter>

class QFileSystemModel;

// Completes typed folder paths over a browser's file-system model, without
// regard to letter case; "~" stands for the home folder and a relative path
// (also one that begins with "..") is completed from the model's root path.
class TFileBrowserCompleter : public QCompleter
{
  Q_OBJECT
public:
  TFileBrowserCompleter(QFileSystemModel* model, QObject* parent);

  QString pathFromIndex(const QModelIndex& index) const override;
  QStringList splitPath(const QString& path) const override;

  // A leading "~" or "~name" becomes the current user's home folder;
  // expanded tells whether it did.
  static QString ExpandTilde(const QString& path, bool* expanded);

private:
  QFileSystemModel* m_model;
};
