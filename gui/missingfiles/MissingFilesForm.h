#pragma once
// The form of the missing-files dialog: the missing files with their
// buttons, the folder to search and the replacements of the selected file.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

class TFolderNameControl;

namespace Ui {

class MontageMissingFiles
{
public:
  QLabel* label_2 = nullptr;
  QToolButton* m_selectAll = nullptr;
  QTableWidget* m_missingFiles = nullptr;
  QPushButton* m_searchAll = nullptr;
  QPushButton* m_replaceOne = nullptr;
  QPushButton* m_reset = nullptr;
  QLabel* label = nullptr;
  QCheckBox* m_subFolders = nullptr;
  TFolderNameControl* m_searchPath = nullptr;
  QLabel* m_labelCandidates = nullptr;
  QTableWidget* m_candidates = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
