#pragma once
// The batch conversion panel: the list of files to convert, the
// destination folder and output format, the options, and Start / Pause /
// Continue, Cancel and Reset with a status line and a progress bar. It
// owns the task list and the conversion manager and answers their
// questions (where and under which names the outputs go).
#include "engine/batch/TTaskParameterSupplier.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TBatchConversionTaskManager;
class TFolderNameControl;
class TPickedStuff;
class TPresetBox;
class TTaskListFace;
class TTaskListModel;

class TBatchConversionUi : public QWidget, public TTaskParameterSupplier
{
  Q_OBJECT

public:
  explicit TBatchConversionUi(QWidget* parent);
  ~TBatchConversionUi() override;

  TTaskListModel& List() const { return *m_list; }
  TBatchConversionTaskManager& Manager() const { return *m_manager; }
  const TAudioFileFormatConfig& Format() const { return m_format; }
  // Whether the window may close: not while a run is active. Remembers the
  // output folder.
  bool MayClose();
  // The output format as one of the quick choices sets it.
  void ChooseFormat(int type, int bits);

  // TTaskParameterSupplier
  TFileName GetDestinationFolder(bool& fixed) override;
  TFileName GetOutputFileName(const TFileName& source) override;
  TFileNameUnion GetOutputUnion(const TFileNameUnion& source, int formatIndex) override;
  bool AutoStart() const override;
  bool AutoRemoveDone() const override;
  bool StopOnError() const override;

  // The widgets, by their form names.
  QToolButton* m_add = nullptr;
  QToolButton* m_remove = nullptr;
  QTableView* m_listView = nullptr;
  QTabWidget* m_tabs = nullptr;
  QWidget* m_outputTab = nullptr;
  TFolderNameControl* m_outFolder = nullptr;
  TPresetBox* m_exportFormat = nullptr;
  QComboBox* m_namingScheme = nullptr;
  QCheckBox* m_masterSection = nullptr;
  QCheckBox* m_autoStart = nullptr;
  QCheckBox* m_autoRemove = nullptr;
  QCheckBox* m_stopOnError = nullptr;
  QLabel* m_statusText = nullptr;
  QProgressBar* m_progressBar = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;

public slots:
  void _Add();
  void _RemoveSelectedFiles();
  void _RemoveCurrentFile();
  void _ListMenu(const QPoint& point);

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  void BuildForm();
  bool EditFormat();
  void ShowFormatTitle();
  void BuildNamingRows(QGridLayout& grid, int row);
  void FilesAdded(bool autoStartAllowed);
  void UpdateStateControls();
  void UpdatePauseButton();
  void UpdateStatus();
  void StartPauseContinue();
  void AddFolder(const TFileName& folder);
  void AddFilesWithDialog();
  // The files of the documents picked in a menu of open audio files.
  void OnBatchFilesPicked(const TPickedStuff& picked);
  QPushButton* Button(int standardButton) const;

  TFileName m_destinationFolder;
  int m_statusTimer = 0;
  TAudioFileFormatConfig m_format;
  TTaskListModel* m_list = nullptr;
  TTaskListFace* m_face = nullptr;
  TBatchConversionTaskManager* m_manager = nullptr;
};
