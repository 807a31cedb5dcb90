#pragma once

#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/workspace/IWorkspaceBackstage.h"

#include <QList>
#include <QPointer>

class TMainWorkspace;

// The main window's backstage view as the window and its edit area reach
// it: made on first use over the document area and the ribbon of the edit
// area (and the tool windows docked beside it), and gone with the edit
// area. It answers the pages' questions with the window's commands and
// documents, and carries their requests to the window. Its state is kept
// with the general settings ("BackstageView").
class TMainWindowBackstage : public IWorkspaceBackstage, public IBackstageMainWindow
{
public:
  explicit TMainWindowBackstage(TMainWorkspace& window);
  ~TMainWindowBackstage() override;

  bool IsVisible() const override;
  void Hide() override;
  void Toggle() override;
  void ConfigureForDocumentType(int docType) override;
  void ConfigureForDocument(TDocument* document) override;
  void OpenPage(int page, int subPage) override;

  TActionRegistry* GetActionRegistry() const override;
  TDocument* ActiveDocumentOfKind(const QByteArray& kind) const override;
  QSet<QUuid> TabSelection() const override;
  bool MayEditAudioConnections() const override;
  TDialogAdapter* NewAudioConnectionsDialog(QWidget* parent) const override;
  TDialogAdapter* NewMontageColorDialog(QWidget* parent) const override;
  TActionRegistry* CreateRecordWindowActions(QObject* parent) const override;
  TActionRegistry* CreateNumberedCommands() const override;

  // The view, made when the window's edit area is set up and none exists yet.
  TSonmiraBackstageView* View();
  TSonmiraBackstageView* ExistingView() const { return m_view; }

private:
  TMainWorkspace& m_window;
  QPointer<TSonmiraBackstageView> m_view;
  // The plug-in windows hidden while the view covers the main window.
  QList<QPointer<QWidget>> m_steppedAside;
};
