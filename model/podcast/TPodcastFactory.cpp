/*
 * Describes podcasts to the document manager and makes their documents. A file is read into a
 * plain TPodcast first, and a TPodcastDoc is made from it only when the reading succeeded; empty
 * podcasts are filled by InitPodcastData instead. The factory constructed last is kept in
 * g_podcastFactory, and NewPodcast hands it to its documents, so a factory has to exist before
 * NewPodcast is called.
 */
#include "model/podcast/TPodcastFactory.h"

#include "framework/appkit/TDocManager.h"
#include "model/podcast/PodcastDates.h"
#include "model/podcast/PodcastFile.h"
#include "model/podcast/TPodcastDoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// Does not own the factory: the constructor sets it, the destructor clears it, and it is null
// outside that time.
TDocFactory* g_podcastFactory = nullptr;

QString Tr(const char* text)
{
  return QCoreApplication::translate("Podcast", text);
}

} // namespace

TDocFactory* PodcastDocumentFactory()
{
  return g_podcastFactory;
}

TPodcastFactory::TPodcastFactory() : TDocFactory("Podcast", kDocTypePodcast, "500")
{
  SetNames(Tr("Podcast"), Tr("Podcasts"));
  SetStyledTitle(Tr("<color1>PODCAST</color1><color2>EDITOR</color2>"));
  SetIconName(QStringLiteral("podcast"));
  SetKeyName(QStringLiteral("podcast"));
  SetOpenCommand("ActOpenSpecifiedPodcast");
  SetRecentListName(QStringLiteral("Recent Podcasts"));
  SetFilterText(Tr("{pod}Podcast (*.pdc)|*.pdc|"));
  SetDefaultExtension(QStringLiteral("pdc"));
  SetTemplateExtension(QStringLiteral("pdc"));
  SetAcceptedTypeNames({"Wave"});
  SetOptions(kEditable | kCanBeEmpty);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Without a documents folder the paths stay unset; built from an empty one they would be
  // relative to the working directory.
  if (!documents.isEmpty()) {
    const QString folder =
        QDir(documents).filePath(QCoreApplication::applicationName() + QLatin1Char('/') + Tr("Podcasts"));
    AddFolder(documents);
    SetOpenPath(folder);
    SetSecondDefaultPath(folder);
  }
  g_podcastFactory = this;
}

TPodcastFactory::~TPodcastFactory()
{
  // A factory made later may have taken the place, and its pointer must outlive the older one.
  if (g_podcastFactory == this)
    g_podcastFactory = nullptr;
}

TResult<TDocument*> TPodcastFactory::CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>,
                                                    int templateMode, bool, const TOpenArguments*)
{
  TResult<std::unique_ptr<TPodcast>> read = ReadPodcastFile(name);
  if (!read)
    return std::move(read).Error();
  auto document = std::make_unique<TPodcastDoc>(this);
  AssignPodcastData(*document, *read.Value());
  // No snapshot is taken in these modes, so DiffersFromSaved is true from the start. The text is
  // made once, which gives the feed and its episodes exactly the same date.
  if (templateMode == 1 || templateMode == 2) {
    document->SetAsFileLess(templateMode == 2 ? name.GetTitleQ() : QString());
    const QByteArray now = PodcastDateText(QDateTime::currentDateTime(), false);
    for (auto& item : document->items)
      item->date = now;
  } else {
    document->SetFileName(name);
    document->TakeSnapshot();
  }
  // The caller takes over the document with the bare pointer.
  return static_cast<TDocument*>(document.release());
}

TDocument* TPodcastFactory::CreateEmpty(QObject*, void*, bool, bool)
{
  return NewPodcast().release();
}

std::unique_ptr<TPodcastDoc> NewPodcast()
{
  auto document = std::make_unique<TPodcastDoc>(PodcastDocumentFactory());
  InitPodcastData(*document);
  return document;
}

void AddPodcastDocumentFactory()
{
  TDocManager::Instance().AdoptFactory(std::make_unique<TPodcastFactory>());
}
