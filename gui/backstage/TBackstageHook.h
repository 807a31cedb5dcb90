#pragma once

#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/workspace/WorkspaceBackstage.h"

#include <QPointer>

// The main window's backstage view as the edit area and the main window
// reach it: made on first use over the document area and the ribbon's
// panels of the edit area, and gone with the main window. Its state
// is kept with the general settings ("BackstageView").
class TBackstageHook : public IWorkspaceBackstage
{
public:
  TBackstageHook();
  ~TBackstageHook() override;

  bool IsVisible() const override;
  void Hide() override;
  void Toggle() override;
  void ConfigureForDocumentType(int docType) override;
  void ConfigureForDocument(TDocument* document) override;
  void OpenPage(int page, int subPage) override;
  int SubPageOfDocType(int docType) const override;

  // The view, made when there is a main window and none exists yet.
  TSonmiraBackstageView* View();
  TSonmiraBackstageView* ExistingView() const { return m_view; }

private:
  QPointer<TSonmiraBackstageView> m_view;
};
