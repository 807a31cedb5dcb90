#pragma once
// The dialog that adds the audio files of a folder to a task list: the
// folder, whether its sub-folders count, the extension of the files and a
// file-name mask, remembered in "BatchTasks" from one use to the next.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TFolderNameControl;
class TTaskListModel;
struct TBatchTasksSettings;

class TAddFolderDialog : public QDialog
{
  Q_OBJECT
public:
  // Shows the settings, the folder when one is given instead of the
  // remembered one.
  TAddFolderDialog(QWidget* parent, const TBatchTasksSettings& settings, const QString& folder);

  // The choices made, over the settings shown.
  TBatchTasksSettings Chosen() const;

  TFolderNameControl* m_folder = nullptr;
  QCheckBox* m_subFolders = nullptr;
  QComboBox* m_extension = nullptr;
  QLineEdit* m_mask = nullptr;

private:
  void ShowMaskHint();
};

// Runs the dialog and adds the files it finds to the list (never starting
// a run); false when the user cancelled. The folder, when not empty, is
// the one shown first.
bool AddFolderWithDialog(QWidget* owner, TTaskListModel& list, const QString& folder);
