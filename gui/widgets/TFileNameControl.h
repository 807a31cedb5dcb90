#pragma once
// A file name to read or write, typed or chosen through the program's file
// selection with the browse button beside it. The folder the selection
// shows first is the named file's, else the one remembered under the path
// key, else the default folder.
#include "foundation/core/TFileNameFilterSet.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

class TFileNameControl : public QWidget
{
  Q_OBJECT
public:
  explicit TFileNameControl(QWidget* parent = nullptr);

  void SetupForOpening(const TFileNameFilterSet& filters, const QString& pathKey,
                       const QString& defaultFolder);
  // A file to write: the selection offers names that do not exist yet.
  void SetupForSaving(const TFileNameFilterSet& filters, const QString& pathKey,
                      const QString& defaultFolder);
  QString GetFileName() const;
  // Shows the name without telling it as the user's change.
  void SetFileName(const QString& name);
  QLineEdit* LineEdit() const { return m_edit; }
  QToolButton* BrowseButton() const { return m_browse; }
  // Lets the user choose the file; true (and the change told) when one was.
  bool Browse();

signals:
  // The user typed or chose another name.
  void SignalFileNameChanged(const QString& name);

private:
  QLineEdit* m_edit;
  QToolButton* m_browse;
  TFileNameFilterSet m_filters;
  QString m_pathKey;
  QString m_defaultFolder;
  bool m_forSaving = false;
};
