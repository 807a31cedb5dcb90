/*
 * Stands in for the Open page with a file dialog. The sub-page picks a document type, the type
 * picks a factory, and the factory supplies the dialog's filter and start folder before the main
 * window opens the chosen files.
 */
#include "gui/workspace/TOpenDialogBackstage.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileSelector.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QCoreApplication>

QList<TFileName> LetUserSelectFileNames(TDocFactory& factory)
{
  TFileSelector selector(TFileSelector::kOpenMultiple);
  selector.SetCaption(QCoreApplication::translate("UI", "Open"));
  selector.SetFilters(factory.GetFileOpenFilter(0));
  if (!factory.GetOpenPath().isEmpty())
    selector.SetStartName(TFileName(factory.GetOpenPath() + QLatin1Char('/')));
  return selector.Select() ? selector.GetFileNames() : QList<TFileName>();
}

void TOpenDialogBackstage::OpenPage(int page, int subPage)
{
  if (page != kBackstageOpen || !g_mainWorkspace)
    return;
  // Any sub-page other than montage or podcast, an unknown number included, falls back to audio
  // files.
  const int docType = subPage == kSubPageAudioMontage ? kDocTypeAudioMontage
                      : subPage == kSubPagePodcast    ? kDocTypePodcast
                                                      : kDocTypeWave;
  TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(docType);
  if (!factory)
    return;
  const QList<TFileName> names = LetUserSelectFileNames(*factory);
  // Filled by OpenFiles with the opened documents; nothing here needs them afterwards.
  QList<TDocument*> documents;
  if (!names.isEmpty())
    g_mainWorkspace->OpenFiles(names, factory, documents);
}
