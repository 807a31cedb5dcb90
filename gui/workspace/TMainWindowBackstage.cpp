#include "gui/workspace/TMainWindowBackstage.h"

#include "foundation/core/TAutoSetting.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TUserShortcuts.h"
#include "gui/backstage/TBackstageImportPage.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/batch/TBatchConvertWindow.h"
#include "gui/cd/write/TDataCdWindow.h"
#include "gui/montage/TMontageColorDialog.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/recording/RecordWindowCommands.h"
#include "gui/recording/TAudioSettingsDialog.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/workspace/NumericShortcuts.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QApplication>
#include <QStackedWidget>

#include <utility>

namespace {

constexpr char kStateSection[] = "sta";
// The page shown last in the previous run, until the view exists.
int s_restoredPage = -1;
TMainWindowBackstage* s_installed = nullptr;

// The view's state with the general settings, so that the backstage and its
// file browser come back as they were left.
const TAutoSetting kBackstageSetting(
    "BackstageView",
    [](TTaggedInputStream& stream) {
      TSonmiraBackstageView::ReadViewState(stream, kStateSection, 0, &s_restoredPage);
    },
    [](TTaggedOutputStream& stream) {
      TSonmiraBackstageView* view = s_installed ? s_installed->ExistingView() : nullptr;
      if (view)
        view->WriteState(stream, 0, kStateSection, 0);
      else
        TSonmiraBackstageView::WriteViewState(stream, kStateSection, 0, s_restoredPage);
    });

} // namespace

TMainWindowBackstage::TMainWindowBackstage(TMainWorkspace& window) : m_window(window)
{
  s_installed = this;
}

TMainWindowBackstage::~TMainWindowBackstage()
{
  if (s_installed == this)
    s_installed = nullptr;
}

TSonmiraBackstageView* TMainWindowBackstage::View()
{
  TEditArea* area = m_window.EditArea();
  if (!m_view && area) {
    // Over the tool windows docked beside the edit area too, so that the
    // pages get the window's width and not what the docks leave of it; the
    // ribbon's tab row stays in view above.
    if (TDockSite* site = m_window.DockSite(); site && site->isAncestorOf(area)) {
      m_view = new TSonmiraBackstageView(site, site, area->Ribbon(), this);
      // Still gone with the edit area, whose pages and ribbon it shows.
      TSonmiraBackstageView* view = m_view;
      QObject::connect(area, &QObject::destroyed, view, [view] { delete view; });
    } else {
      QWidget* documents = area->DockSiteStack() ? area->DockSiteStack()->parentWidget() : nullptr;
      m_view = new TSonmiraBackstageView(area, documents, area->Ribbon(), this);
    }
    m_view->SetRestoredPage(s_restoredPage);
    QObject::connect(m_view, &TSonmiraBackstageView::SignalClassicSaveAs, &m_window,
                     [this] { m_window._ActSaveAs(nullptr); });
    // Plug-in windows float above the main window: they step aside while
    // the view covers it and come back when it closes.
    QObject::connect(m_view, &TBackstageView::SignalShown, &m_window, [this] {
      m_steppedAside.clear();
      for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TPluginWindow*>(window) && window->isVisible()) {
          m_steppedAside << window;
          window->hide();
        }
    });
    QObject::connect(m_view, &TBackstageView::SignalHidden, &m_window, [this] {
      for (const QPointer<QWidget>& window : std::exchange(m_steppedAside, {}))
        if (window)
          window->show();
      // The keys go back to the document: the focus the view had would
      // otherwise pass on to the next widget in the tab order (the
      // ribbon's tabs), where the arrows switch tabs.
      m_window._SetBestFocus();
    });
    QObject::connect(m_view->ToolsPage(), &TBackstageToolsPage::SignalDataCd, &m_window, [this] {
      m_window.HideBackstageView();
      ShowDataCdWindow();
    });
    // The batch conversion window is a tool window of its own, beside the
    // main window, which the view leaves for it.
    QObject::connect(m_view->ToolsPage(), &TBackstageToolsPage::SignalBatchFileConversion, &m_window, [this] {
      Hide();
      ShowBatchConversionWindow();
    });
    TBackstageImportPage* import = m_view->ImportPage();
    QObject::connect(area, &TEditArea::SignalNewFocusedDocument, import,
                     [import](TDocument*, TDocument* document) { import->FollowFocusedDocument(document); });
    // A montage focused before the view was first made can take files too.
    import->FollowFocusedDocument(TDocManager::Instance().ActiveDoc());
  }
  return m_view;
}

bool TMainWindowBackstage::IsVisible() const
{
  return m_view && m_view->isVisible();
}

void TMainWindowBackstage::Hide()
{
  if (m_view)
    m_view->_Hide();
}

void TMainWindowBackstage::Toggle()
{
  if (TSonmiraBackstageView* view = View())
    view->_Toggle();
}

void TMainWindowBackstage::ConfigureForDocumentType(int docType)
{
  if (IsVisible())
    m_view->ConfigureForDocumentType2(docType);
}

void TMainWindowBackstage::ConfigureForDocument(TDocument* document)
{
  if (IsVisible()) {
    m_view->UpdateCaption();
    m_view->ConfigureForDocument2(document);
  }
}

void TMainWindowBackstage::OpenPage(int page, int subPage)
{
  if (TSonmiraBackstageView* view = View())
    view->OpenPage(page, subPage);
}

TActionRegistry* TMainWindowBackstage::GetActionRegistry() const
{
  return m_window.GetActionRegistry();
}

TDocument* TMainWindowBackstage::ActiveDocumentOfKind(const QByteArray& kind) const
{
  return m_window.ActiveDocumentOfKind(kind);
}

QSet<QUuid> TMainWindowBackstage::TabSelection() const
{
  TEditArea* area = m_window.EditArea();
  return area ? area->FirstTabSelection() : QSet<QUuid>();
}

bool TMainWindowBackstage::MayEditAudioConnections() const
{
  return ::MayEditAudioConnections();
}

TActionRegistry* TMainWindowBackstage::CreateRecordWindowActions(QObject* parent) const
{
  return ::CreateRecordWindowActions(parent, true);
}

TActionRegistry* TMainWindowBackstage::CreateNumberedCommands() const
{
  // The numbered shortcuts are the main window's: a key of its commands
  // would make both do nothing.
  TActionRegistry* numbered = CreatePureShortcutsRegistry();
  if (TActionRegistry* commands = m_window.GetActionRegistry())
    TUserShortcuts::ShareKeys(*numbered, *commands);
  return numbered;
}

TDialogAdapter* TMainWindowBackstage::NewAudioConnectionsDialog(QWidget* parent) const
{
  return ::NewAudioConnectionsDialog(parent);
}

TDialogAdapter* TMainWindowBackstage::NewMontageColorDialog(QWidget* parent) const
{
  return NewMontageColorDialogAdapter(parent);
}
