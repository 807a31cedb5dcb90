/*
 * Forwards backstage requests from the workspace to a single view. Toggle and OpenPage go through
 * View() and may create it, while hiding and configuring act on an existing view only. The
 * QPointer turns null when the view is destroyed, so a later View() can make another.
 */
#include "ui/backstage/TBackstageHook.h"

#include "platform/zid/TDocFactory.h"
#include "platform/zid/TDocument.h"
#include "ui/backstage/BackstagePages.h"
#include "ui/backstage/TSonmiraBackstageView.h"
#include "ui/workspace/TAbstractRibbon.h"
#include "ui/workspace/TEditArea.h"
#include "ui/workspace/TMainWorkspace.h"

#include <QStackedWidget>

TSonmiraBackstageView* TBackstageHook::View()
{
  // Without a main workspace or edit area the result is null, and the next call tries again.
  if (!m_view && g_mainWorkspace && g_mainWorkspace->EditArea()) {
    TEditArea* area = g_mainWorkspace->EditArea();
    QWidget* documents = area->DockSiteStack() ? area->DockSiteStack()->parentWidget() : nullptr;
    m_view = CreateBackstageView(area, documents, area->Ribbon());
  }
  return m_view;
}

bool TBackstageHook::IsVisible() const
{
  return m_view && m_view->isVisible();
}

void TBackstageHook::Hide()
{
  if (m_view)
    m_view->_Hide();
}

void TBackstageHook::Toggle()
{
  if (TSonmiraBackstageView* view = View())
    view->_Toggle();
}

void TBackstageHook::ConfigureForDocumentType(int docType)
{
  // A hidden or missing view ignores the change of type.
  if (IsVisible())
    m_view->ConfigureForDocumentType2(docType);
}

void TBackstageHook::ConfigureForDocument(TDocument* document)
{
  if (IsVisible()) {
    m_view->UpdateCaption();
    m_view->ConfigureForDocument2(document);
  }
}

void TBackstageHook::OpenPage(int page, int subPage)
{
  if (TSonmiraBackstageView* view = View())
    view->OpenPage(page, subPage);
}

int TBackstageHook::SubPageOfDocType(int docType) const
{
  return BackstageSubPageOfDocType(docType);
}
