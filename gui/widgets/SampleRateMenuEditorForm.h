#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

// The form of the sample-rate menu editor: common rates on the left, the
// buttons in the middle, the user's menu on the right.
class SampleRateMenuEditor
{
public:
  QLabel* label = nullptr;
  QListWidget* m_unusedList = nullptr;
  QToolButton* m_add = nullptr;
  QToolButton* m_remove = nullptr;
  QToolButton* m_new = nullptr;
  QLabel* label_2 = nullptr;
  QListWidget* m_userList = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
};

} // namespace Ui
