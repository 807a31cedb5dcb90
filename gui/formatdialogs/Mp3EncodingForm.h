#pragma once
// The form of the MP3 encoding dialog: a "Method" tab with the encoder, its
// version, the bit-rate or quality choice, the method and a warning line,
// and an "Advanced" tab with the stereo and header options.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Ui {

class Mp3Encoding
{
public:
  QTabWidget* m_tabs = nullptr;
  QWidget* m_methodTab = nullptr;
  QWidget* m_advancedTab = nullptr;
  QLabel* m_labEncoder = nullptr;
  QComboBox* m_cboEncoder = nullptr;
  QLabel* m_version = nullptr;
  QGroupBox* m_format = nullptr;
  QRadioButton* m_cbr = nullptr;
  QComboBox* m_cbrType = nullptr;
  QRadioButton* m_vbr = nullptr;
  QComboBox* m_vbrType = nullptr;
  QGroupBox* m_quality = nullptr;
  QRadioButton* m_qualityTop = nullptr;
  QRadioButton* m_qualityLow = nullptr;
  QLabel* m_extraInfo = nullptr;
  QCheckBox* m_intCoding = nullptr;
  QCheckBox* m_original = nullptr;
  QCheckBox* m_private = nullptr;
  QCheckBox* m_copyright = nullptr;
  QCheckBox* m_checksum = nullptr;
  QCheckBox* m_longFrames = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
