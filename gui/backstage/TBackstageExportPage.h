#pragma once

#include "framework/appkit/TBackstagePage.h"

class IBackstageMainWindow;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TFileTitleControl;
class TFolderNameControl;

// The Export page: renders the active audio file or montage to new files
// (folder "Render") and hands the active audio file to the sound-sharing
// service (action "SoundCloud", through the command "ActUploadToSoundCloud").
// Until the rendering engine exists the render controls are shown as they
// will be, disabled, under a line that says so; the exports that have no
// page yet (a file group's names) say the same on the file sub-page. The
// folder chosen last is kept across runs ("zBackstageExport").
class TBackstageExportPage : public TBackstagePage
{
  Q_OBJECT
public:
  enum ESubPage
  {
    kRenderSubPage = 0,
    kFileSubPage = 1,
    kEmptySubPage = 2,
  };

  TBackstageExportPage(TBackstageView* view, const IBackstageMainWindow* mainWindow);
  ~TBackstageExportPage() override;

  void ConfigureForDocType(int docType) override;
  void ConfigureForDocument(TDocument* document) override;
  void ResetPage() override {}
  void ActivateSubPage(int subPage, int flags) override;
  bool IsPageAvailable() override { return true; }
  bool IsEnabledForContext(const TDocument*) override { return true; }
  void TriggerDefaultAction() override {}

  // Whether a rendering can be started from the page: never until the
  // rendering engine is built.
  static bool CanRender() { return false; }

  QWidget* m_menuParentWidget;
  QWidget* m_menuPlaceHolder;
  QStackedWidget* m_subPages;
  QLabel* m_renderNotice;
  QGroupBox* m_parts;
  QComboBox* m_what;
  QComboBox* m_regionCombo;
  QGroupBox* m_renderNamedFileGroup;
  QRadioButton* m_inPlaceButton;
  QRadioButton* m_unnamedFileButton;
  QRadioButton* m_namedFileButton;
  QGroupBox* m_outputGroup;
  TFileTitleControl* m_fileTitle;
  TFolderNameControl* m_folderControl;
  QComboBox* m_audioFormatSelector;
  QGroupBox* m_optionsGroupBox;
  QPushButton* m_start;
  QLabel* m_labFileTitle;
  TFileTitleControl* m_fileTitle1;
  QLabel* m_fileNotice;

public slots:
  void _EnableRenderUi();
  void _EnableExportButton();
  void _ExportNow();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void BuildForm();
  QWidget* BuildRenderSubPage();
  QWidget* BuildFileSubPage();
  void SetupNavigator();
  void OpenRenderFolder();
  void ShowRenderSubPage();
  void ShowFileSubPage(const QByteArray& folder);

  const IBackstageMainWindow* m_mainWindow;
};
