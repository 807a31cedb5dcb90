#pragma once

#include "ui/backstage/TSonmiraBackstageView.h"
#include "ui/workspace/WorkspaceBackstage.h"

#include <QPointer>



// The main window's backstage view as the edit area and the main window
// reach it: made on first use over the document area of the edit area (or
// by the ribbon, through Attach), and gone with the main window.
class TBackstageHook : public IWorkspaceBackstage
{
public:
  bool IsVisible() const override;
  void Hide() override;
  void Toggle() override;
  void ConfigureForDocumentType(int docType) override;
  void ConfigureForDocument(TDocument* document) override;
  void OpenPage(int page, int subPage) override;
  int SubPageOfDocType(int docType) const override;

  // The view, made when there is a main window and none exists yet.
  TSonmiraBackstageView* View();
  // Takes a view made elsewhere (by the ribbon) as the main window's view.
  void Attach(TSonmiraBackstageView* view) { m_view = view; }

private:
  QPointer<TSonmiraBackstageView> m_view;
};
