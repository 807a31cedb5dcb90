#pragma once
// The form of the audio file format dialog: the single-format page (type,
// extension, audio format, channels, rate, bits, encoding and metadata boxes
// and the preset box) and the format-list page, stacked, with the switch
// between them and the buttons below.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

class TPresetBox;

namespace Ui {

class AudioFileFormat
{
public:
  QVBoxLayout* verticalLayout = nullptr;
  QStackedWidget* m_subDialogs = nullptr;
  QWidget* page = nullptr;
  QGridLayout* gridLayout = nullptr;
  QLabel* m_labelType = nullptr;
  QComboBox* m_fileTypeBox = nullptr;
  QLabel* m_labelFileExtension = nullptr;
  QComboBox* m_fileExtBox = nullptr;
  QLabel* m_labelAudioFormat = nullptr;
  QComboBox* m_audioFormatBox = nullptr;
  QLabel* m_labelChannels = nullptr;
  QComboBox* m_channelModeBox = nullptr;
  QLabel* m_labelSampleRate = nullptr;
  QComboBox* m_sampleRateBox = nullptr;
  QLabel* m_labelBitResolution = nullptr;
  QComboBox* m_bitResolutionBox = nullptr;
  QLabel* m_labelEncoding = nullptr;
  TPresetBox* m_encodingBox = nullptr;
  QLabel* m_labelAttributes = nullptr;
  TPresetBox* m_metaDataBox = nullptr;
  TPresetBox* m_presetBox = nullptr;
  QWidget* page_2 = nullptr;
  QVBoxLayout* listLayout = nullptr;
  QHBoxLayout* listButtons = nullptr;
  QToolButton* m_add = nullptr;
  QToolButton* m_remove = nullptr;
  QLabel* label = nullptr;
  QTableView* m_formatList = nullptr;
  QCheckBox* m_multicoreRendering = nullptr;
  TPresetBox* m_presetBoxEx = nullptr;
  QFrame* m_singleMulti = nullptr;
  QHBoxLayout* switchLayout = nullptr;
  QRadioButton* m_singleFormat = nullptr;
  QRadioButton* m_multiFormat = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

} // namespace Ui
