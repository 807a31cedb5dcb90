#pragma once
// The form of the generic tag editor: a two-column table of tag labels and
// values, an "Automatic Title" button and the OK, Cancel and Help buttons.
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QSpacerItem>
#include <QTableWidget>
#include <QToolButton>

namespace Ui {

class GenericFileTags
{
public:
  QGridLayout* gridLayout = nullptr;
  QTableWidget* m_list = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QToolButton* m_autoTitle = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
