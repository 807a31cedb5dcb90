#pragma once

#include "gui/appkit/TBackstagePage.h"
#include "gui/backstage/TProjectTreeHelper.h"
#include "gui/render/TRenderUiHelper.h"

class IBackstageMainWindow;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class TFileTitleControl;
class TFolderNameControl;
class TMenu;
class TPresetBox;
class TWave;

// The Export page: renders the active audio file to new files (folder
// "Render", the same render controls and settings as the Render section of
// the ribbon, with the options menu shown in the page) and hands the active
// audio file to the sound-sharing service (action "SoundCloud", through the
// command "ActUploadToSoundCloud"); its file sub-page writes the names of
// the active file group's files to a text file named in the shared file
// browser (the file group's "Export File Names..."). The folder chosen last is
// kept across runs ("zBackstageExport"), and so are the texts the name and
// folder fields remember ("ExportView"). The Render folder's children
// render the active document, or the project's files checked in a list,
// one after the other, each whole and named after itself.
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

  TRenderUiHelper& RenderHelper() { return m_renderHelper; }
  TProjectTreeHelper* ProjectTree() const { return m_projectTree; }
  // The page that exists now, or null.
  static TBackstageExportPage* Instance();
  // The render controls for the active document; with several files, above
  // the list of the project's files to render (the tab selection checked,
  // else the active document's file).
  void ShowRenderSubPage(bool severalFiles);
  // The Render folder's child of the list is the active one.
  bool RendersSeveralFiles() const;
  // The documents of the list's checked files, in the list's order.
  QList<TAudioObject*> CheckedDocuments() const;

  QWidget* m_menuParentWidget;
  QWidget* m_menuPlaceHolder;
  QStackedWidget* m_subPages;
  QWidget* m_renderSpace;
  QWidget* m_projectTreeContainer;
  QGroupBox* m_fileFilterGroup;
  QCheckBox* m_currentProjectOnly;
  QRadioButton* m_wavesOnly;
  QRadioButton* m_montagesOnly;
  QTreeWidget* m_projectFiles;
  QGroupBox* m_parts;
  QComboBox* m_what;
  QComboBox* m_regionCombo;
  QGroupBox* m_renderNamedFileGroup;
  QRadioButton* m_inPlaceButton;
  QRadioButton* m_unnamedFileButton;
  QRadioButton* m_namedFileButton;
  QGroupBox* m_outputGroup;
  TFileTitleControl* m_fileTitle;
  QLabel* m_labNamingScheme;
  TPresetBox* m_namingScheme;
  TFolderNameControl* m_folderControl;
  TPresetBox* m_audioFormatSelector;
  QCheckBox* m_ownFolders; // several files: each into its own folder
  QGroupBox* m_optionsGroupBox;
  TMenu* m_options; // the render options, shown in the page
  QPushButton* m_start;
  QLabel* m_labFileTitle;
  TFileTitleControl* m_fileTitle1;
  QStackedWidget* m_fileBrowserContainer = nullptr;

public slots:
  // The render controls serve while an audio file is active.
  void _EnableRenderUi(EItemsCheckState state = kNoFileItems, int nChecked = 0);
  // Start: the backstage view closes once a rendering has started.
  void _StartRendering();
  void _EnableExportButton();
  // Writes the active file group's names under the name and folder the
  // file sub-page shows.
  void _ExportNow();
  void _FileNameSelectedFromBrowser(const QString& name);
  // The list of the project's files after a change of its source filters.
  void _UpdateProjectFileList();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void BuildForm();
  QWidget* BuildRenderSubPage();
  QWidget* BuildFileSubPage();
  void SetupRenderControls();
  void SetupNavigator();
  void OpenRenderFolder();
  QWidget* BuildProjectTree(QWidget* parent);
  QWidget* BuildFileTitleRow(QWidget* parent);
  void ShowProjectFileList(const QSet<QUuid>& keys);
  void RebuildProjectFileList(const QSet<QUuid>& keys);
  // Checks the file item of the active document, alone.
  void CheckOne();
  void ShowFileSubPage(const QByteArray& folder);

  TWave* ActiveWave() const;
  // The active audio file, else the active montage: what the Render entry renders.
  TAudioObject* ActiveRenderable() const;
  // The fields whose remembered texts the page keeps ("ExportView").
  QList<QLineEdit*> RememberingFields() const;

  const IBackstageMainWindow* m_mainWindow;
  TRenderUiHelper m_renderHelper{nullptr, true};
  TProjectTreeHelper* m_projectTree = nullptr;
  // The file sub-page holds the shared file browser until the page hides.
  bool m_fileSubPageShown = false;
  // The render sub-page shows the list of files to render.
  bool m_severalFiles = false;
};

// Before a rendering set up on the Export page: the values shown in the
// page reach the render settings. Nothing without a page.
void ReadExportPageOptions();
