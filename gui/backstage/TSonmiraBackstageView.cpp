/*
 * Puts together the pages of the backstage view, opens them on request and stores which one was
 * current. OpenPage turns a page type into a page widget through Page, switches to it and then
 * activates the sub-page. One table links sub-page numbers to document types and is read in both
 * directions, so the order of its rows matters. Signals from the document manager keep the Save
 * All entry up to date, and signals about wave styles refresh the thumbnail. The view's state is
 * written and read by a matching pair of functions that must agree on section, names and order.
 */
#include "gui/backstage/TSonmiraBackstageView.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/TBackstageImportPage.h"
#include "gui/backstage/TBackstageInfoPage.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TBackstageOpenPage.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TBackstagePlaceholderPage.h"
#include "gui/backstage/TBackstageSaveAllPage.h"
#include "gui/backstage/TBackstageSaveAsPage.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/preferences/GeneralPreferences.h"
#include "model/document/TWaveSignaler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidgetAction>

#include <iterator>

namespace {

// The position of a row in the table gives its sub-page number: index 0 is sub-page 1. A docType
// of 0 marks a sub-page that has a name but no document type.
struct TSubPageType
{
  const char* name;
  int docType;
};

// Sub-pages 1 to 10, in order.
const TSubPageType kSubPageTypes[] = {
    {"Wave", kDocTypeWave},         {"AudioMontage", kDocTypeAudioMontage},
    {"Batch", kDocTypeBatch},       {"FileGroup", kDocTypeFileGroup},
    {"Project", kDocTypeProject},   {"BasicAudioCd", kDocTypeBasicAudioCd},
    {"DvdAudio", kDocTypeDvdAudio}, {"Script", kDocTypeScript},
    {"Podcast", kDocTypePodcast},   {"Render", 0},
};

QString ViewText(const char* text)
{
  return QCoreApplication::translate("TSonmiraBackstageView", text);
}

} // namespace

TSonmiraBackstageView::TSonmiraBackstageView(QWidget* parent, QWidget* covered, TRibbon* ribbon,
                                             const IBackstageMainWindow* mainWindow)
    : TBackstageView(parent, covered, ribbon)
{
  AddSeparator();
  m_infoPage = new TBackstageInfoPage(this, mainWindow);
  m_infoAction = AddPage(m_infoPage, TGroupSpec(3, 1, 13, 0));
  AddSeparator();
  m_newPage = new TBackstageNewPage(this, mainWindow);
  AddPage(m_newPage, TGroupSpec(5, 6, 13, 0));
  m_openPage = new TBackstageOpenPage(this, mainWindow);
  AddPage(m_openPage, TGroupSpec(5, 3, 13, 0));
  m_importPage = new TBackstageImportPage(this, mainWindow);
  AddPage(m_importPage, TGroupSpec(5, 5, 13, 0));
  AddSeparator();
  m_saveAsPage = new TBackstageSaveAsPage(this);
  m_saveAsAction = AddPage(m_saveAsPage, TGroupSpec(4, 6, 13, 0));
  m_saveAllPage = new TBackstageSaveAllPage(this, mainWindow);
  // This action is kept because _EnableSaveAllAction later switches it on and off.
  m_saveAllAction = AddPage(m_saveAllPage, TGroupSpec(4, 3, 13, 0));
  connect(&TDocManager::Instance(), &TDocManager::SignalDocumentUpdatedChangeStatus, this,
          &TSonmiraBackstageView::_EnableSaveAllAction);
  m_exportPage = new TBackstageExportPage(this, mainWindow);
  m_exportAction = AddPage(m_exportPage, TGroupSpec(4, 5, 13, 0));
  AddSeparator();
  m_preferencesPage = new TBackstageOptionsPage(this, mainWindow);
  AddPage(m_preferencesPage, TGroupSpec(2, 6, 13, 0));
  m_toolsPage = new TBackstageToolsPage(this);
  AddPage(m_toolsPage, TGroupSpec(2, 5, 13, 0));

  connect(&TWaveSignaler::Instance(), &TWaveSignaler::SignalPossibleStyleSwitch, this,
          &TSonmiraBackstageView::RefreshWaveThumbnail);
  connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedWaveStyle, this,
          &TSonmiraBackstageView::RefreshWaveThumbnail);
  connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedWaveStyleCondition, this,
          &TSonmiraBackstageView::RefreshWaveThumbnail);
}

void TSonmiraBackstageView::RefreshWaveThumbnail()
{
  // A hidden thumbnail, or one of a view that is not a wave view, is left alone. The slot is asked
  // for by its name as a string, so renaming _RefreshThumbnail means changing the string too.
  if (ThumbnailWidget()->isVisible() && TWaveSignaler::IsWaveView(ThumbnailView()))
    CallSlotAsync(this, "_RefreshThumbnail");
}

TSonmiraBackstageView::~TSonmiraBackstageView() = default;

TBackstagePage* TSonmiraBackstageView::Page(int pageType) const
{
  switch (pageType) {
  case kBackstageNew:
    return m_newPage;
  case kBackstageOpen:
    return m_openPage;
  case kBackstageImport:
    return m_importPage;
  case kBackstageSaveAs:
    return m_saveAsPage;
  case kBackstageSaveAll:
    return m_saveAllPage;
  case kBackstageExport:
    return m_exportPage;
  case kBackstageTools:
    return m_toolsPage;
  case kBackstageInfo:
    return m_infoPage;
  case kBackstagePreferences:
    return m_preferencesPage;
  default:
    return nullptr;
  }
}

void TSonmiraBackstageView::OpenPage(int pageType, int subPage)
{
  // The user may prefer the classic save dialog to the page.
  if (pageType == kBackstageSaveAs && GeneralPreferences().useSaveDialogForShortcut) {
    // The signal replaces the page altogether: the view is neither shown nor switched.
    emit SignalClassicSaveAs();
    return;
  }
  // On the New page, sub-pages 6 to 9 (BasicAudioCd to Podcast in the table) are activated without
  // bringing up the view. Sub-page 8 skips _Show, for example, while 5 and 10 go through it; the
  // switch and the activation below happen in either case.
  const bool switchesWithoutShowing = pageType == kBackstageNew && subPage >= 6 && subPage <= 9;
  if (!switchesWithoutShowing)
    _Show();
  TBackstagePage* page = Page(pageType);
  // Page answers null for a type it does not know, and the current page then stays as it is.
  if (!page)
    return;
  SwitchToPage(page, false);
  page->ActivateSubPage(subPage, 0);
}

QByteArray TSonmiraBackstageView::DocTypeNameOfSubPage(int subPage) const
{
  // Sub-page numbers start at 1, so 0 and 11 both give an empty name, while 3 reads index 2 and
  // gives "Batch".
  if (subPage < 1 || subPage > int(std::size(kSubPageTypes)))
    return QByteArray();
  return kSubPageTypes[subPage - 1].name;
}

int TSonmiraBackstageView::SubPageOfDocType(int docType) const
{
  return BackstageSubPageOfDocType(docType);
}

int BackstageSubPageOfDocType(int docType)
{
  // This test must come before the search: the Render row has docType 0, so a document type of 0
  // could match it and be answered with sub-page 10.
  if (docType == 0)
    return kSubPageNone;
  // The first matching row wins, and its index plus one is the sub-page: kDocTypeBatch is found at
  // index 2 and gives 3.
  for (int i = 0; i < int(std::size(kSubPageTypes)); ++i)
    if (kSubPageTypes[i].docType == docType)
      return i + 1;
  return kSubPageNone;
}

void TSonmiraBackstageView::_EnableSaveAllAction(const QUuid& changedDocSessionId)
{
  TDocument* document = TDocManager::Instance().FindDocument(changedDocSessionId);
  // The signal may name a document that can no longer be found, and a hidden view does not follow
  // changes at all.
  if (!document || !isVisible())
    return;
  // The page is reached through the widget embedded in its action; an action of another kind ends
  // the update here.
  auto* action = qobject_cast<QWidgetAction*>(m_saveAllAction);
  auto* page = action ? qobject_cast<TBackstagePage*>(action->defaultWidget()) : nullptr;
  if (!page)
    return;
  // One changed document is reason enough to enable the entry, so the page need not be asked.
  if (document->GetChangedStatus()) {
    if (!action->isEnabled())
      action->setEnabled(true);
    return;
  }
  // An unchanged document proves nothing about the others, so the page itself decides whether the
  // entry stays enabled.
  const bool enabled = page->IsEnabledForContext(nullptr);
  if (enabled != action->isEnabled())
    action->setEnabled(enabled);
}

void TSonmiraBackstageView::WriteState(TTaggedOutputStream& stream, long flags, const char* name,
                                       int index) const
{
  WriteViewState(stream, name, index, CurrentPageIndex());
}

bool TSonmiraBackstageView::RestoreState(TTaggedInputStream& stream, long flags, const char* name, int index)
{
  // Without a stored section this value is never used: the restored page is set only after a
  // successful read.
  int page = -1;
  if (!ReadViewState(stream, name, index, &page))
    return false;
  SetRestoredPage(page);
  return true;
}

void TSonmiraBackstageView::WriteViewState(TTaggedOutputStream& stream, const char* name, int index, int page)
{
  // The section stays open for the life of this object, so the page and the browser state both end
  // up inside it.
  TTaggedSectionScope section(stream, name, index);
  WritePlatformState(stream, page);
  // When no browser exists, the state read earlier is written back, so it survives a session in
  // which the browser was never created. With neither available, no "dsb" entry is written.
  if (TFileBrowser::HasInstance())
    stream.SetValue(TFileBrowser::Instance()->SaveState(), "dsb");
  else if (!g_sharedBrowserViewState.isEmpty())
    stream.SetValue(g_sharedBrowserViewState, "dsb");
}

bool TSonmiraBackstageView::ReadViewState(TTaggedInputStream& stream, const char* name, int index, int* page)
{
  TTaggedSectionScope section(stream, name, index);
  // Leaving here keeps both the caller's page and the shared browser state untouched.
  if (!section.Exists())
    return false;
  *page = ReadPlatformState(stream);
  // An absent entry yields the empty default and so clears any shared state held before.
  g_sharedBrowserViewState = stream.GetValue(QByteArray(), "dsb");
  return true;
}
