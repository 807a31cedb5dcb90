#pragma once

#include <QFileSystemModel>

// The file-system model of the program's file lists: a QFileSystemModel that
// resolves symbolic links and lists the hidden entries only when asked, the
// way the program's own lists and the file dialogs show folders.
class TStyledFileSystemModel : public QFileSystemModel
{
  Q_OBJECT
public:
  explicit TStyledFileSystemModel(QObject* parent = nullptr);
};
