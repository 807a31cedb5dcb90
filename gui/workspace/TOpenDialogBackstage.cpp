#include "gui/workspace/TOpenDialogBackstage.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileSelector.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QCoreApplication>

namespace {
constexpr int kPageOpen = 1;
constexpr int kSubPageAudioFiles = 1, kSubPageMontages = 2, kSubPagePodcasts = 9;
} // namespace

QList<TFileName> LetUserSelectFilesToOpen(QWidget* parent, TDocFactory& factory)
{
  TFileSelector selector(parent, TFileSelector::kOpenMultiple);
  selector.SetCaption(QCoreApplication::translate("UI", "Open"));
  selector.SetFilters(factory.GetFileOpenFilter(0));
  if (!factory.GetOpenPath().isEmpty())
    selector.SetStartName(TFileName(factory.GetOpenPath() + QLatin1Char('/')));
  return selector.Select() ? selector.GetFileNames() : QList<TFileName>();
}

int TOpenDialogBackstage::SubPageOfDocType(int docType) const
{
  switch (docType) {
  case kDocTypeWave:
    return kSubPageAudioFiles;
  case kDocTypeAudioMontage:
    return kSubPageMontages;
  case kDocTypePodcast:
    return kSubPagePodcasts;
  default:
    return 0;
  }
}

void TOpenDialogBackstage::OpenPage(int page, int subPage)
{
  if (page != kPageOpen || !g_mainWorkspace)
    return;
  const int docType = subPage == kSubPageMontages   ? kDocTypeAudioMontage
                      : subPage == kSubPagePodcasts ? kDocTypePodcast
                                                    : kDocTypeWave;
  TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(docType);
  if (!factory)
    return;
  const QList<TFileName> names = LetUserSelectFilesToOpen(g_mainWorkspace, *factory);
  QList<TDocument*> documents;
  if (!names.isEmpty())
    g_mainWorkspace->OpenFiles(names, factory, documents);
}
