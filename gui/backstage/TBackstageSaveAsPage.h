#pragma once

#include "framework/appkit/TAbstractPreset.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TSaveMode.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/documentdialogs/TAudioFileSaveAsData.h"
#include "gui/documentdialogs/TSaveAsData.h"

#include <QAction>
#include <QPointer>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class TFileTitleControl;
class TPresetBox;

// The backstage's "Save As" page: the active document under a new name, in
// a folder of the shared file browser and, for audio files, in a chosen
// format (kept for the next time when asked), or as a copy that leaves the
// document as it is. It shares its choices with the "Save Audio File"
// dialog through the save-as data, and saves through the document's own
// save under a chosen name, so a failed save leaves every file as it was.
// The browser's button reads "Save Copy" when the chosen format can only
// be written as a copy; Return and the browser's own Save then save a copy
// too.
class TBackstageSaveAsPage : public TBackstagePage
{
  Q_OBJECT
public:
  explicit TBackstageSaveAsPage(TBackstageView* view);
  ~TBackstageSaveAsPage() override;

  void ConfigureForDocType(int docType) override;
  void ConfigureForDocument(TDocument* document) override;
  void ResetPage() override {}
  // The page has no sub-pages.
  void ActivateSubPage(int subPage, int flags) override {}
  bool IsPageAvailable() override { return true; }
  bool IsEnabledForContext(const TDocument* document) override { return document != nullptr; }
  void TriggerDefaultAction() override { _SaveAsContext(); }

  // The form's widgets.
  QWidget* m_menuParentWidget = nullptr;
  QFrame* m_frame = nullptr;
  QLabel* m_labFileTitle = nullptr;
  TFileTitleControl* m_fileTitle = nullptr;
  QCheckBox* m_includeFileList = nullptr;
  QLabel* m_labFileFormat = nullptr;
  TPresetBox* m_audioFormatSelector = nullptr;
  QCheckBox* m_keepSettings = nullptr;
  QStackedWidget* m_subPages = nullptr;

  QAction* SaveAction() const { return m_saveAction; }
  QAction* SaveCopyAction() const { return m_saveCopyAction; }
  // The browser's save button while the page shows it.
  QToolButton* SaveButton() const;
  // The audio-file data, for what the page chose.
  const TAudioFileSaveAsData& WaveData() const { return m_waveData; }
  TAudioFileSaveAsData& WaveData() { return m_waveData; }
  bool IsWaveDocument() const { return m_active == &m_waveData; }

public slots:
  void _SaveNow(bool saveCopy);
  void _SaveNow();
  void _SaveCopy();
  // Runs Save when it may, else Save Copy.
  void _SaveAsContext();
  void _EnableSaveButton();
  void _FileNameSelected(const QString& path);
  // Called by name from the save-as data once it judged the chosen format.
  void _OnNewSaveCopyOption(bool copyMode, bool copyChoice);
  void _LoadedPreset(TAbstractPreset::EType type, int context);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class TBrowserLink;

  void BuildForm();
  void PrepareForDocument();
  void RefreshForFormat();
  void AttachFileBrowser();
  void SetupBrowserSaveButton();
  void FitNameColumnToBrowser();
  void SaveNow(bool saveCopy);

  QGridLayout* m_grid = nullptr;
  QCheckBox* m_copyBox = nullptr; // never shown: carries the copy choice
  TFileSelector m_selector;
  TSaveMode m_mode{TSaveMode::kSaveAs};
  std::unique_ptr<TBrowserLink> m_browser;
  TSaveAsWidgets m_widgets;
  TAudioFileSaveAsData m_waveData;
  TSaveAsData m_genericData;
  TSaveAsData* m_active = &m_genericData;
  int m_docType = 0;
  QPointer<TDocument> m_document;
  bool m_saving = false;
  QPointer<QAction> m_saveAction;
  QPointer<QAction> m_saveCopyAction;
};
