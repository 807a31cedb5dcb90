/*
 * Keeps the main window's backstage view and passes the workspace's requests on to it. Toggling
 * and opening a page build the view on first need, while hiding and the document updates touch
 * only a view that exists already. The page number read from the settings waits in a file-level
 * variable until the view is built and takes it over; the settings callbacks find the view through
 * a second file-level pointer to the hook.
 */
#include "gui/backstage/TBackstageHook.h"

#include "foundation/core/TAutoSetting.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocument.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QStackedWidget>

namespace {

constexpr char kStateSection[] = "sta";
// The page shown last in the previous run, until the view exists.
int s_restoredPage = -1;
// The settings callbacks belong to no object, so this pointer leads them to the hook built last.
TBackstageHook* s_installed = nullptr;

// The view's state with the general settings, so that the backstage and its
// file browser come back as they were left.
const TAutoSetting kBackstageSetting(
    "BackstageView",
    [](TTaggedInputStream& stream) {
      TSonmiraBackstageView::ReadViewState(stream, kStateSection, 0, &s_restoredPage);
    },
    [](TTaggedOutputStream& stream) {
      TSonmiraBackstageView* view = s_installed ? s_installed->ExistingView() : nullptr;
      // A run in which the view was never built writes back the page it read, so the remembered
      // page survives.
      if (view)
        view->WriteState(stream, 0, kStateSection, 0);
      else
        TSonmiraBackstageView::WriteViewState(stream, kStateSection, 0, s_restoredPage);
    });

} // namespace

TBackstageHook::TBackstageHook()
{
  s_installed = this;
}

TBackstageHook::~TBackstageHook()
{
  // A hook built later may have taken the pointer over, and then it must stay.
  if (s_installed == this)
    s_installed = nullptr;
}

TSonmiraBackstageView* TBackstageHook::View()
{
  // The QPointer turns null when the view is destroyed, so the next call builds a new one. Without
  // an edit area the result stays null, which callers test for.
  if (!m_view && g_mainWorkspace && g_mainWorkspace->EditArea()) {
    TEditArea* area = g_mainWorkspace->EditArea();
    QWidget* documents = area->DockSiteStack() ? area->DockSiteStack()->parentWidget() : nullptr;
    m_view = CreateBackstageView(area, documents, area->Ribbon());
    m_view->SetRestoredPage(s_restoredPage);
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
