#pragma once
// The form of the save dialog of audio files: name, location, output format,
// the keep and copy options, the information line and the buttons.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

class TFileTitleControl;
class TFolderNameControl;
class TPresetBox;

namespace Ui {

class SaveAudioFileAs
{
public:
  QGridLayout* gridLayout = nullptr;
  QLabel* m_labFileTitle = nullptr;
  TFileTitleControl* m_fileTitle = nullptr;
  QLabel* label_2 = nullptr;
  TFolderNameControl* m_folderName = nullptr;
  QLabel* label_3 = nullptr;
  TPresetBox* m_presetBox = nullptr;
  QCheckBox* m_keepSettings = nullptr;
  QCheckBox* m_saveCopy = nullptr;
  QLabel* m_infoLine = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
