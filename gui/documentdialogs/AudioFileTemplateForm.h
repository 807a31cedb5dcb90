#pragma once
// The form of the audio-file template dialog: the document the template is
// made from, the format to attach and the template's name.
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

class TPresetBox;

namespace Ui {

class AudioFileTemplate
{
public:
  QLabel* m_basedOn = nullptr;
  QLabel* m_sourceFileName = nullptr;
  QLabel* m_properties = nullptr;
  QGroupBox* m_useDefFormat = nullptr;
  TPresetBox* m_presetBox = nullptr;
  QLabel* m_labelName = nullptr;
  QLineEdit* m_name = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
