#pragma once
// The form of the headerless-file dialog: sample format and byte order,
// channels, the bytes to ignore at both ends, the sample rate and the file
// extension.
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

class TDecimalNumberEditControl;
class TPresetBox;

namespace Ui {

class SpecialFileFormat
{
public:
  QLabel* m_heading = nullptr;
  QGroupBox* m_sampleFormat = nullptr;
  QRadioButton* m_8bitAlaw = nullptr;
  QRadioButton* m_8bitUlaw = nullptr;
  QRadioButton* m_8bitSigned = nullptr;
  QRadioButton* m_8bitUnsigned = nullptr;
  QRadioButton* m_16bit = nullptr;
  QRadioButton* m_20bit = nullptr;
  QRadioButton* m_24bit = nullptr;
  QRadioButton* m_32bit = nullptr;
  QRadioButton* m_32bitFloat = nullptr;
  QRadioButton* m_64bitFloat = nullptr;
  QGroupBox* m_byteOrder = nullptr;
  QRadioButton* m_littleEndian = nullptr;
  QRadioButton* m_bigEndian = nullptr;
  QGroupBox* m_channels = nullptr;
  QRadioButton* m_mono = nullptr;
  QRadioButton* m_stereo = nullptr;
  QGroupBox* m_ignored = nullptr;
  QLabel* m_labelHeaderSize = nullptr;
  TDecimalNumberEditControl* m_headerSize = nullptr;
  QLabel* m_labelTailSize = nullptr;
  TDecimalNumberEditControl* m_tailSize = nullptr;
  QLabel* m_labelSampleRate = nullptr;
  TDecimalNumberEditControl* m_sampleRate = nullptr;
  QLabel* m_labelFileExtension = nullptr;
  QLineEdit* m_fileExtension = nullptr;
  TPresetBox* m_presetBox = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  // The sample-format buttons in the order of their values 0 to 9.
  QRadioButton* FormatButton(int index) const;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
