#pragma once

#include "gui/appkit/TBackstageView.h"

#include <QUuid>

class IBackstageMainWindow;
class QAction;
class TBackstageExportPage;
class TBackstageImportPage;
class TBackstageInfoPage;
class TBackstageNewPage;
class TBackstageOpenPage;
class TBackstagePage;
class TBackstageToolsPage;

// The backstage view of the main window: its pages in their fixed order and
// groups (Info; New, Open, Import; Save As, Save All, Export; Preferences,
// Tools), the page and sub-page numbers every command opens a page with,
// the enabling of the Save All entry, and the shared file browser's state
// kept with the view's state ("bas" the view's own, "dsb" the browser's).
// The main window that makes the view hands it what its pages ask of the
// window and connects the requests the view and its pages signal.
class TSonmiraBackstageView : public TBackstageView
{
  Q_OBJECT
public:
  TSonmiraBackstageView(QWidget* parent, QWidget* covered, TRibbon* ribbon,
                        const IBackstageMainWindow* mainWindow = nullptr);
  ~TSonmiraBackstageView() override;

  // Shows the page of the type (EBackstagePage) on the sub-page
  // (EBackstageSubPage); an unknown type shows the view on no new page.
  void OpenPage(int pageType, int subPage);
  TBackstagePage* Page(int pageType) const;

  QByteArray DocTypeNameOfSubPage(int subPage) const override;
  int SubPageOfDocType(int docType) const override;
  void WriteState(TTaggedOutputStream& stream, long flags, const char* name, int index) const override;
  bool RestoreState(TTaggedInputStream& stream, long flags, const char* name, int index) override;
  // The same state without a view: the page position and the shared
  // browser's state (pending until the browser is made).
  static void WriteViewState(TTaggedOutputStream& stream, const char* name, int index, int page);
  static bool ReadViewState(TTaggedInputStream& stream, const char* name, int index, int* page);

  QAction* InfoAction() const { return m_infoAction; }
  QAction* SaveAsAction() const { return m_saveAsAction; }
  QAction* SaveAllAction() const { return m_saveAllAction; }
  QAction* ExportAction() const { return m_exportAction; }
  TBackstageNewPage* NewPage() const { return m_newPage; }
  TBackstageOpenPage* OpenPageWidget() const { return m_openPage; }
  TBackstageImportPage* ImportPage() const { return m_importPage; }
  TBackstageToolsPage* ToolsPage() const { return m_toolsPage; }
  TBackstageInfoPage* InfoPage() const { return m_infoPage; }
  TBackstageExportPage* ExportPage() const { return m_exportPage; }

signals:
  // A request for the Save As page while the preferences ask for the
  // classic Save As dialog in its place.
  void SignalClassicSaveAs();

public slots:
  void _EnableSaveAllAction(const QUuid& changedDocSessionId);

private:
  // A style change may alter the look of the audio-file view the thumbnail shows.
  void RefreshWaveThumbnail();

  QAction* m_infoAction = nullptr;
  QAction* m_saveAsAction = nullptr;
  QAction* m_saveAllAction = nullptr;
  QAction* m_exportAction = nullptr;
  TBackstageNewPage* m_newPage = nullptr;
  TBackstageOpenPage* m_openPage = nullptr;
  TBackstageImportPage* m_importPage = nullptr;
  TBackstagePage* m_saveAsPage = nullptr;
  TBackstagePage* m_saveAllPage = nullptr;
  TBackstageExportPage* m_exportPage = nullptr;
  TBackstageToolsPage* m_toolsPage = nullptr;
  TBackstageInfoPage* m_infoPage = nullptr;
  TBackstagePage* m_preferencesPage = nullptr;
};
