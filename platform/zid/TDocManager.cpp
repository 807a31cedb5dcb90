/*
 * The manager owns the registered factories and the open documents, and tracks the active view.
 * OpenDocument finds a factory, lets it create the document, loads the file and only then inserts
 * the document in the list; CloseDocument takes it out, clears the active view if needed and
 * deletes it. Listeners learn of openings, closings and view changes through signals. After
 * closing they get the id, since the object is gone by then.
 */
#include "platform/zid/TDocManager.h"

#include "platform/zid/CallSlotAsync.h"
#include "platform/zid/TApplication.h"
#include "platform/zid/TDocFactory.h"
#include "platform/zid/TDocument.h"
#include "platform/zid/TView.h"

#include <QFileInfo>

namespace {

// Both lookups between names and numeric types read this table. A name must match a factory's type
// name exactly, including case; an unknown one gives type 0.
const std::pair<const char*, quint32> kDocTypes[] = {
    {"Wave", TDocManager::kWave},
    {"AudioMontage", TDocManager::kAudioMontage},
    {"Batch", TDocManager::kBatch},
    {"DvdAudio", TDocManager::kDvdAudio},
    {"BasicAudioCd", TDocManager::kBasicAudioCd},
    {"Podcast", TDocManager::kPodcast},
    {"Script", TDocManager::kScript},
    {"FileGroup", TDocManager::kFileGroup},
    {"Project", TDocManager::kProject},
};

} // namespace

TDocManager& TDocManager::Instance()
{
  static TDocManager* manager = new TDocManager; // lives until the process ends
  return *manager;
}

int TDocManager::DocTypeFromName(const QString& typeName)
{
  for (const auto& [name, bit] : kDocTypes) {
    if (typeName == QLatin1String(name))
      return int(bit);
  }
  return 0;
}

QString TDocManager::NameFromDocType(int docType)
{
  for (const auto& [name, bit] : kDocTypes) {
    // The value must equal one table entry as a whole; anything else gives an empty name.
    if (quint32(docType) == bit)
      return QString::fromLatin1(name);
  }
  return {};
}

void TDocManager::RegisterFactory(std::unique_ptr<TDocFactory> factory)
{
  // The first factory of a type name stays. A later one with the same name is not stored and is
  // destroyed with the argument.
  if (factory && !FindFactory(factory->TypeName()))
    m_factories.push_back(std::move(factory));
}

void TDocManager::UnregisterAll()
{
  // Documents() returns a copy of the list, which matters because CloseDocument removes entries
  // during the loop. The factories go last, after the documents they created.
  for (TDocument* document : Documents())
    CloseDocument(document);
  m_factories.clear();
}

TDocFactory* TDocManager::FindFactory(const QString& typeName) const
{
  for (const auto& factory : m_factories) {
    if (factory->TypeName() == typeName)
      return factory.get();
  }
  return nullptr;
}

TDocFactory* TDocManager::GuessDocFactory(const QString& fileName) const
{
  // When two factories accept the same extension, the one registered first wins.
  for (const auto& factory : m_factories) {
    if (factory->CanOpen(fileName))
      return factory.get();
  }
  return nullptr;
}

QList<TDocFactory*> TDocManager::Factories() const
{
  QList<TDocFactory*> factories;
  for (const auto& factory : m_factories)
    factories << factory.get();
  return factories;
}

TDocument* TDocManager::OpenDocument(const QString& fileName, TDocFactory* factory)
{
  // The absolute path lets a relative name find a document that is already open, so a file is not
  // loaded twice.
  const QString absolute = QFileInfo(fileName).absoluteFilePath();
  if (TDocument* open = FindDocumentByFileName(absolute))
    return open;
  if (!factory)
    factory = GuessDocFactory(absolute);
  if (!factory)
    return nullptr;
  TDocument* document = factory->CreateDocument();
  if (!document)
    return nullptr;
  // The document is not yet in the list here, so a failed load is deleted directly and no signal
  // is sent for it.
  if (!document->OpenFile(absolute)) {
    delete document;
    return nullptr;
  }
  InsertDocument(document);
  factory->UpdateOpenPath(absolute);
  TApplication::NotifyOpenedFile(absolute);
  return document;
}

void TDocManager::InsertDocument(TDocument* document)
{
  if (!document || m_documents.contains(document))
    return;
  m_documents.append(document);
  emit SignalOpenedDocument(document);
}

void TDocManager::CloseDocument(TDocument* document)
{
  // Removal comes first: a repeated or nested call for the same document finds nothing and
  // returns, and searches no longer meet a document that is being torn down.
  if (!m_documents.removeOne(document))
    return;
  // Id and file name are copied now because both are needed after the delete.
  const QByteArray id = document->Id();
  const QString fileName = document->GetFileName();
  // The active view must be released before DeleteViews, or m_activeView would point to a deleted
  // object.
  if (m_activeView && m_activeView->Document() == document)
    SetActiveView(nullptr);
  document->DeleteViews();
  delete document;
  if (!fileName.isEmpty())
    TApplication::NotifyClosedFile(fileName);
  emit SignalClosedDocument(id);
}

void TDocManager::DeleteDocumentLater(TDocument* document)
{
  // The id travels instead of the pointer, so the document may be closed before the call arrives.
  if (document)
    CallSlotAsyncArg(this, "_DeleteDoc", document->Id());
}

void TDocManager::_DeleteDoc(QByteArray id)
{
  // Nothing when the document went away meanwhile.
  if (TDocument* document = FindDocument(id))
    CloseDocument(document);
}

TDocument* TDocManager::FindDocument(const QByteArray& id) const
{
  for (TDocument* document : m_documents) {
    if (document->Id() == id)
      return document;
  }
  return nullptr;
}

TDocument* TDocManager::FindDocumentByFileName(const QString& fileName) const
{
  if (fileName.isEmpty())
    return nullptr;
  for (TDocument* document : m_documents) {
    if (document->GetFileName() == fileName)
      return document;
  }
  return nullptr;
}

bool TDocManager::IsValidDocument(const TDocument* document) const
{
  // Only addresses are compared and the document is not touched, so a pointer to an already
  // deleted one may be asked about.
  return document && m_documents.contains(const_cast<TDocument*>(document));
}

QList<TDocument*> TDocManager::Documents() const
{
  return m_documents;
}

void TDocManager::ForEachDocument(const std::function<void(TDocument*)>& function) const
{
  // Runs over a copy, so the function may close the document it is given; documents opened
  // meanwhile are not visited.
  for (TDocument* document : Documents())
    function(document);
}

bool TDocManager::ExistsAnyChangedDocument() const
{
  for (const TDocument* document : m_documents) {
    if (document->IsChanged())
      return true;
  }
  return false;
}

void TDocManager::UpdateAllViewTitles()
{
  for (TDocument* document : m_documents)
    document->UpdateViewTitles();
}

TDocument* TDocManager::ActiveDoc() const
{
  return m_activeView ? m_activeView->Document() : nullptr;
}

void TDocManager::SetActiveView(TView* view)
{
  // Setting the same view again sends no signal.
  if (m_activeView == view)
    return;
  if (m_activeView)
    m_activeView->SetActive(false);
  // The old view is deactivated before the switch and the new one activated after it, so code
  // called from SetActive(true) or the signal already sees the new view and its document as
  // active.
  m_activeView = view;
  if (view)
    view->SetActive(true);
  emit SignalNewActiveView(view);
}
