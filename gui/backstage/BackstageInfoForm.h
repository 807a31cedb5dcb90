#pragma once
// The widgets of the backstage's Info page, laid out once: the name and
// folder of the document's file, its file properties, its audio properties
// (an audio file's page and a montage's), an audio file's sample
// attributes, the buttons that act on the file, and on the right the place
// of the metadata view. No behaviour of its own; the page sets it up.
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class TFileTitleControl;
class TFolderNameControl;

struct TBackstageInfoForm
{
  // Creates every widget inside the page, sets the texts and selects the
  // montage page of the audio properties.
  void Setup(QWidget* page);
  // Every title, text and What's This, in the context "Backstage_Info".
  void Retranslate();
  // The groups of the left column, top to bottom.
  void SetUpNameAndFileGroups(QWidget* left, QVBoxLayout* column);
  void SetUpAudioGroups(QWidget* left, QVBoxLayout* column);

  QGroupBox* groupBox = nullptr;
  TFileTitleControl* m_fileTitleControl = nullptr;
  QComboBox* m_fileExtensionControl = nullptr;
  QLabel* m_labRenameNewPath = nullptr;
  TFolderNameControl* m_pathControl = nullptr;
  QPushButton* m_rename = nullptr;

  QGroupBox* m_fileProperties = nullptr;
  QLabel* m_labBits_3 = nullptr;
  QLabel* m_labBits_4 = nullptr;
  QLabel* m_labBits_5 = nullptr;
  QLabel* m_fileSize = nullptr;
  QLabel* m_fileDate = nullptr;
  QLabel* m_fileFormat = nullptr;
  // The audio it holds: channels, resolution and rate; its length.
  QLabel* m_labAudio = nullptr;
  QLabel* m_fileAudio = nullptr;
  QLabel* m_labLength = nullptr;
  QLabel* m_fileLength = nullptr;

  QGroupBox* m_audioProperties = nullptr;
  QStackedWidget* m_audioPropertyStack = nullptr;
  QLabel* m_labBits = nullptr;
  QComboBox* m_bits = nullptr;
  QLabel* m_labChannels = nullptr;
  QComboBox* m_channelsWave = nullptr;
  QLabel* m_labSampleRate = nullptr;
  QComboBox* m_sampleRateWave = nullptr;
  QPushButton* m_applyWaveProperties = nullptr;
  QLabel* m_labMediaMode = nullptr;
  QComboBox* m_mediaMode = nullptr;
  QLabel* m_labChannelsMontage = nullptr;
  QComboBox* m_channelsMontage = nullptr;
  QLabel* m_labSampleRate_2 = nullptr;
  QComboBox* m_sampleRateMontage = nullptr;
  QPushButton* m_applyMontageProperties = nullptr;

  QGroupBox* m_sampleAttributes = nullptr;
  QLabel* m_labBits_9 = nullptr;
  QLabel* m_labBits_11 = nullptr;
  QLabel* m_labBits_13 = nullptr;
  QLabel* m_tune = nullptr;
  QLabel* m_keyRange = nullptr;
  QLabel* m_velocityRange = nullptr;

  QPushButton* m_copyToClipboard = nullptr;
  QPushButton* m_exploreTo = nullptr;
  QPushButton* m_butDelete = nullptr;

  QStackedWidget* m_rightSideStack = nullptr;
  QWidget* m_metaDataContainer = nullptr;
  // The place holder the page replaces by its metadata view (then null).
  QPlainTextEdit* m_metaData = nullptr;
};
