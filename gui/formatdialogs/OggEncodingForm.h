#pragma once
// The form of the Ogg Vorbis encoding dialog: an average bit rate from a list
// or a variable bit rate at a chosen quality.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>

namespace Ui {

class OggEncoding
{
public:
  QGridLayout* gridLayout_2 = nullptr;
  QGroupBox* m_groupBox = nullptr;
  QGridLayout* gridLayout = nullptr;
  QRadioButton* m_abr = nullptr;
  QComboBox* m_bitRate = nullptr;
  QRadioButton* m_vbr = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* m_labeloggQuality = nullptr;
  QComboBox* m_quality = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QSpacerItem* verticalSpacer = nullptr;
  QSpacerItem* horizontalSpacer_2 = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
