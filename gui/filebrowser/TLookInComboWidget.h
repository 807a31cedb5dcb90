#pragma once

#include <QComboBox>

class QFileSystemModel;

// The look-in field of a file browser: an editable combo that shows the
// current folder among the recently used folders and completes typed paths;
// it reports the folder the user chose or typed.
class TLookInComboWidget : public QComboBox
{
  Q_OBJECT
public:
  // The browser's file-system model gives the icons and the completion.
  TLookInComboWidget(QWidget* browser, QFileSystemModel* model);

  // Lists the recent folders with the path as the current entry.
  void SetPath(const QString& path);
  void AddRecentFolders();

signals:
  void SignalLookInActivated(QString path);

private:
  QFileSystemModel* m_model;
};
