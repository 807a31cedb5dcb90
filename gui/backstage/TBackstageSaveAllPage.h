#pragma once

#include "gui/appkit/TBackstagePage.h"

#include <QSet>
#include <QUuid>

class IBackstageMainWindow;
class QAction;
class QCheckBox;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class TProjectTreeHelper;

// The backstage's "Save All" page: the open documents with unsaved changes,
// by file group, each with a check mark; "Save" saves the checked ones and
// "Save and Close Files" closes them too once every one was saved. While it
// shows, the list follows the documents' changed state. Each time it is
// shown it takes over the selected tabs (their kind and their check
// marks), or checks every file when no tab is selected.
class TBackstageSaveAllPage : public TBackstagePage
{
  Q_OBJECT
public:
  TBackstageSaveAllPage(TBackstageView* view, const IBackstageMainWindow* mainWindow);
  ~TBackstageSaveAllPage() override;

  void ConfigureForDocType(int docType) override {}
  void ConfigureForDocument(TDocument* document) override {}
  void ResetPage() override {}
  // A file group's request (kSubPageFileGroup) shows all files.
  void ActivateSubPage(int subPage, int flags) override;
  bool IsPageAvailable() override { return true; }
  // Any document with unsaved changes; the document is not consulted.
  bool IsEnabledForContext(const TDocument* document) override;
  void TriggerDefaultAction() override;

  // From a file group's context menu: every kind, not only that group's files.
  void ShowAllFiles();

  // The form's widgets.
  QCheckBox* m_currentProjectOnly = nullptr;
  QRadioButton* m_all = nullptr;
  QRadioButton* m_wavesOnly = nullptr;
  QRadioButton* m_montagesOnly = nullptr;
  QRadioButton* m_othersOnly = nullptr;
  QTreeWidget* m_files = nullptr;
  QToolButton* m_save = nullptr;

  QAction* SaveAction() const { return m_saveAction; }
  QAction* SaveAndCloseAction() const { return m_saveAndCloseAction; }
  // The hint the empty list shows ("No Modified Files"), empty otherwise.
  QString BackgroundHint() const;
  QSet<QUuid> CheckedKeys() const;
  TProjectTreeHelper* FileTree() const { return m_fileTree; }

public slots:
  void _DocumentUpdatedChangeStatus(const QUuid& documentId);
  // Checks the file items of a tab selection while the page shows.
  void _UpdatedTabSelection(QSet<QUuid> selection);
  void _EnableButtons();
  void _EnableButtonsEx();
  void _ActivateSubPage(QAction* action);
  void _CurrentProject(bool state);
  void _MontagesOnly(bool state);
  void _WavesOnly(bool state);
  void _ShowAll(bool state);
  void _OtherFiles(bool state);
  void _SelectAll();
  void _SelectNone();
  void _Save(bool closeAfterSaving);
  void _Save();
  void _SaveAndClose();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void BuildForm();
  void SetupSaveButton();
  void RebuildList();
  void UpdateFileList(const QSet<QUuid>& keys, bool followTabSelection);
  void PrepareOnShow();
  void SaveChecked(bool closeAfterSaving);

  const IBackstageMainWindow* m_mainWindow;
  QAction* m_saveAction = nullptr;
  QAction* m_saveAndCloseAction = nullptr;
  TProjectTreeHelper* m_fileTree = nullptr;
  int m_rebuilding = 0;
};
