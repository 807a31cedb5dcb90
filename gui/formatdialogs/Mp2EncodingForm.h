#pragma once
// The form of the MPEG-1 Layer 2 encoding dialog: the bit rate, the stereo
// encoding and the header options.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Ui {

class Mp2Encoding
{
public:
  QVBoxLayout* verticalLayout = nullptr;
  QLabel* m_labelBitRate = nullptr;
  QComboBox* m_bitRate = nullptr;
  QGroupBox* m_mp2StereoGroup = nullptr;
  QRadioButton* m_stereo1 = nullptr;
  QRadioButton* m_stereo2 = nullptr;
  QRadioButton* m_stereo3 = nullptr;
  QGroupBox* m_optionsGroup = nullptr;
  QCheckBox* m_original = nullptr;
  QCheckBox* m_private = nullptr;
  QCheckBox* m_copyright = nullptr;
  QCheckBox* m_checksum = nullptr;
  QCheckBox* m_peaks = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
