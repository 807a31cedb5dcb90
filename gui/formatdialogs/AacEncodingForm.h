#pragma once
// The form of the AAC encoding dialog: the container, the compression type,
// constant or variable bit rate with the rate or its level, the quality, a
// message line and the buttons.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace Ui {

class AacEncoding
{
public:
  QGridLayout* gridLayout_5 = nullptr;
  QGroupBox* m_bitRate = nullptr;
  QGridLayout* gridLayout_2 = nullptr;
  QComboBox* m_cbrType = nullptr;
  QRadioButton* m_cbr = nullptr;
  QRadioButton* m_vbr = nullptr;
  QComboBox* m_vbrType = nullptr;
  QGroupBox* groupBox = nullptr;
  QGridLayout* gridLayout_4 = nullptr;
  QComboBox* m_container = nullptr;
  QGroupBox* m_qualityGroup = nullptr;
  QGridLayout* gridLayout = nullptr;
  QComboBox* m_quality = nullptr;
  QGroupBox* m_typeGroupBox = nullptr;
  QGridLayout* gridLayout_3 = nullptr;
  QComboBox* m_type = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QLabel* m_message = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
