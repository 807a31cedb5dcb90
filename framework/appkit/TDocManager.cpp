/*
 * Keeps the lists of factories and open documents and takes a file name through to a document: a
 * factory is guessed, a document already open is reused, otherwise the factory reads the file with
 * the memento kept from its last closing. Deletions can be put off to the event loop; they wait as
 * ids in m_pendingDeletes, where opening the file again can call them off. Factories are held as
 * plain pointers in m_factories, and the adopted ones are also owned in m_ownedFactories. At
 * shutdown the documents have to go before the factories.
 */
#include "framework/appkit/TDocManager.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/DocFactorySettings.h"
#include "framework/appkit/IDocumentView.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocMemento.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TTemplateHelper.h"
#include "framework/runtime/TAppNotices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <exception>

namespace {

Q_LOGGING_CATEGORY(logDocuments, "Zid.Documents")

const struct
{
  // Read in both directions, by DocTypeFromName and DocTypeName, so names and types must both stay
  // unique; the first match wins.
  const char* name;
  int type;
} kDocTypeNames[] = {
    {"Wave", kDocTypeWave},         {"AudioMontage", kDocTypeAudioMontage}, {"Batch", kDocTypeBatch},
    {"DvdAudio", kDocTypeDvdAudio}, {"BasicAudioCd", kDocTypeBasicAudioCd}, {"Podcast", kDocTypePodcast},
    {"Script", kDocTypeScript},     {"FileGroup", kDocTypeFileGroup},       {"Project", kDocTypeProject},
};

} // namespace

TDocManager& TDocManager::Instance()
{
  static TDocManager* manager = new TDocManager; // lives as long as the process
  return *manager;
}

TDocManager::TDocManager()
{
  // The active view travels in queued connections and spies, which know
  // the interface's pointer type only once it is registered.
  qRegisterMetaType<IDocumentView*>();
}

TDocManager::~TDocManager() = default;

void TDocManager::RegisterFactory(TDocFactory* factory)
{
  // An adopted factory comes here twice, from its constructor and from AdoptFactory; the check
  // keeps it in the list once.
  if (factory && !m_factories.contains(factory))
    m_factories.append(factory);
}

void TDocManager::UnregisterFactory(TDocFactory* factory)
{
  m_factories.removeAll(factory);
  // Documents that outlive their factory no longer reach it.
  for (TDocument* document : m_documents)
    document->ForgetFactory(factory);
}

void TDocManager::AdoptFactory(std::unique_ptr<TDocFactory> factory)
{
  RegisterFactory(factory.get());
  // Made in full now: the settings a derived constructor set give way to
  // the user's.
  RestoreDocFactorySettings(*factory);
  // Ownership passes here, so the factory must not be used through the argument after this line.
  m_ownedFactories.push_back(std::move(factory));
}

void TDocManager::UnregisterAll()
{
  // Documents go first, while the factories they may still refer to are alive.
  DeleteAllDocuments();
  m_closedMementos.clear();
  // The settings are read from the factories, so they must be kept before the factories are
  // destroyed.
  for (const auto& factory : m_ownedFactories)
    KeepDocFactorySettings(*factory);
  m_ownedFactories.clear(); // each leaves the list as it goes
}

QList<TDocFactory*> TDocManager::AdoptedFactories() const
{
  QList<TDocFactory*> factories;
  for (const auto& factory : m_ownedFactories)
    factories.append(factory.get());
  return factories;
}

TDocFactory* TDocManager::FindFactory(const QByteArray& typeName) const
{
  for (TDocFactory* factory : m_factories)
    if (factory->TypeName() == typeName)
      return factory;
  return nullptr;
}

TDocFactory* TDocManager::FindFactoryById(const QByteArray& id) const
{
  for (TDocFactory* factory : m_factories)
    if (factory->Id() == id)
      return factory;
  return nullptr;
}

TDocFactory* TDocManager::FindFactoryOfType(int docType) const
{
  for (TDocFactory* factory : m_factories)
    if (factory->DocType() == docType)
      return factory;
  return nullptr;
}

// Runs four passes from the most to the least certain sign, each in registration order: file name,
// template extension, reading by content, then declarative factories. The mask applies to each
// pass: with mask 5 (Wave 1 and Batch 4) a Batch factory counts since 4 & 5 is 4, while an
// AudioMontage factory is skipped since 2 & 5 is 0.
TDocFactory* TDocManager::GuessDocFactory(const TFileName& name, int docTypeMask) const
{
  if (name.IsEmpty())
    return nullptr;
  const auto inMask = [docTypeMask](const TDocFactory* factory) {
    return (factory->DocType() & docTypeMask) != 0;
  };
  // Declarative factories wait for the last pass because they may accept "*.*", which would hide
  // the factories registered after them.
  for (TDocFactory* factory : m_factories)
    if (inMask(factory) && !factory->HasOption(TDocFactory::kDeclarative) && factory->MatchesFileName(name))
      return factory;
  for (TDocFactory* factory : m_factories)
    if (inMask(factory) && factory->MatchesTemplateName(name))
      return factory;
  // A name without an extension says nothing of its type: the file's
  // content does, before a factory that only names a kind takes any file.
  if (QFileInfo(name.qString()).suffix().isEmpty())
    for (TDocFactory* factory : m_factories)
      if (inMask(factory) && factory->HasOption(TDocFactory::kReadsByContent))
        return factory;
  for (TDocFactory* factory : m_factories)
    if (inMask(factory) && factory->HasOption(TDocFactory::kDeclarative) && factory->MatchesFileName(name))
      return factory;
  return nullptr;
}

int TDocManager::EditableDocTypeMask() const
{
  int mask = 0;
  for (TDocFactory* factory : EditableDocFactories())
    mask |= factory->DocType();
  return mask;
}

QList<TDocFactory*> TDocManager::EditableDocFactories() const
{
  QList<TDocFactory*> list;
  for (TDocFactory* factory : m_factories)
    if (factory->HasOption(TDocFactory::kEditable))
      list.append(factory);
  return list;
}

int TDocManager::DocTypeFromName(const QByteArray& name)
{
  for (const auto& entry : kDocTypeNames)
    if (name == entry.name)
      return entry.type;
  return kDocTypeNone;
}

// Takes a single kind, not a mask: 1 gives "Wave", but 5 equals no entry and gives an empty name.
QByteArray TDocManager::DocTypeName(int docType)
{
  for (const auto& entry : kDocTypeNames)
    if (docType == entry.type)
      return entry.name;
  return QByteArray();
}

QStringList TDocManager::TemplateNames(const QByteArray& typeName) const
{
  TDocFactory* factory = FindFactory(typeName);
  return factory ? TTemplateHelper(factory).TemplateNames() : QStringList();
}

TDocument* TDocManager::FindDocument(const QUuid& id) const
{
  // A null id never finds a document, even if one should carry a null id.
  if (id.isNull())
    return nullptr;
  for (TDocument* document : m_documents)
    if (document->GetId() == id)
      return document;
  return nullptr;
}

TDocument* TDocManager::FindDocument(const TFileName& name, const TDocFactory* factory) const
{
  for (TDocument* document : m_documents)
    if ((!factory || document->HasKind(factory->Id())) && document->IsAttachedTo(name))
      return document;
  return nullptr;
}

QList<TDocument*> TDocManager::BuildDocumentList(const TDocFactory* factory) const
{
  QList<TDocument*> list;
  // Compares the factory itself, whereas the search by file name asks the document whether it has
  // the factory's kind.
  for (TDocument* document : m_documents)
    if (!factory || document->GetFactory() == factory)
      list.append(document);
  return list;
}

void TDocManager::ForEachDocument(const std::function<void(TDocument*)>& function) const
{
  const QList<TDocument*> documents = m_documents; // the function may close some
  // The check compares pointers without following them, so a document closed by an earlier call is
  // skipped before it is touched.
  for (TDocument* document : documents)
    if (m_documents.contains(document))
      function(document);
}

bool TDocManager::IsValidDocument(const TDocument* document) const
{
  return document && m_documents.contains(const_cast<TDocument*>(document));
}

bool TDocManager::ExistsAnyChangedDocument() const
{
  // Documents of limited life do not count, even with unsaved changes.
  for (TDocument* document : m_documents)
    if (document->HasUnsavedChanges() && !document->HasLimitedLife())
      return true;
  return false;
}

void TDocManager::UpdateAllViewTitles() const
{
  for (TDocument* document : m_documents)
    document->UpdateViewTitles(false, true);
}

TResult<TDocument*> TDocManager::OpenDocument(TDocFactory* factory, const TFileName& name,
                                              std::shared_ptr<TDocMemento> memento, int visibility,
                                              bool canOpenDuplicate, int openMode,
                                              const TOpenArguments* arguments,
                                              const TFilePlacement& placement, bool* wasOpen)
{
  Q_UNUSED(openMode);
  if (wasOpen)
    *wasOpen = false;
  if (!factory)
    factory = GuessDocFactory(name);
  if (!factory)
    return TError{QCoreApplication::translate("QFile", "$APP_NAME$ cannot open this type of file.%1")
                      .arg(name.FormatForMessage())};
  // With canOpenDuplicate set the search is left out, and the file is read into a further document
  // even when it is open already.
  if (!canOpenDuplicate) {
    if (TDocument* open = FindDocument(name, factory)) {
      // Opened again: a deletion that still waits for the event loop would
      // take it from under the one who opens it.
      KeepDocument(open);
      if (wasOpen)
        *wasOpen = true;
      if (visibility == kVisible) {
        open->OnUserOpeningAlreadyOpenedDocument();
        // A document without a view that can be activated, such as one opened invisibly before,
        // gets inserted now.
        if (!TProject::Instance().ActivateViewOf(open, false))
          TProject::Instance().InsertDoc(open, visibility, placement, 1);
      }
      return open;
    }
  }
  // A memento given by the caller wins; the kept one is looked up only when there is none.
  if (!memento && factory)
    memento = FindClosedMemento(name, factory->Id());
  // A factory that throws still reaches the user as an error.
  auto created = ResultOf(
      QCoreApplication::translate("QFile", "The file \"%1\" could not be opened.").arg(name.qString()),
      [&] { return factory->CreateFromFile(name, std::move(memento), 0, canOpenDuplicate, arguments); });
  TResult<TDocument*> result = std::move(created);
  // An answer without a document counts as a failure too, even when the factory gave no error; the
  // caller then gets an empty TError.
  if (!result || !result.Value()) {
    TError error = result ? TError{} : std::move(result).Error();
    qCWarning(logDocuments) << "opening failed:" << name.qString() << error.text;
    return error;
  }
  TDocument* document = result.Value();
  // What the reader left out reaches the command that opened the file.
  TResult<TDocument*> opened(document);
  opened.AddWarnings(result.Warnings());
  // Reached only after success, so a failed attempt does not change the folder remembered for the
  // kind.
  factory->UpdateOpenPath(name);
  qCInfo(logDocuments).noquote() << "Opened" << factory->TypeName() << name.qString();
  TAppNotices::NotifyOpenedFile(name.qString());
  // An invisible opening still updates the open path and sends the notice, but enters no recent
  // list and inserts nothing into the project.
  if (visibility == kVisible) {
    // A file the user opened is a recent file of its kind.
    document->AddToMenuHistory(true);
    TProject::Instance().InsertDoc(document, visibility, placement, 1);
  }
  return opened;
}

namespace {

QString ClosedMementoKey(const QString& name)
{
  // The absolute path makes a relative and a full spelling of one file give the same key.
  return name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath();
}

} // namespace

void TDocManager::KeepClosedMemento(std::shared_ptr<TDocMemento> memento)
{
  // Every kept memento has at least one file name; the calls of first() here and in
  // FindClosedMemento rely on that.
  if (!memento || memento->FileNames().isEmpty())
    return;
  const QString key = ClosedMementoKey(memento->FileNames().first());
  // The older memento for the same factory and first file is removed, so each such pair has one
  // entry, the latest.
  m_closedMementos.erase(std::remove_if(m_closedMementos.begin(), m_closedMementos.end(),
                                        [&](const std::shared_ptr<TDocMemento>& kept) {
                                          return kept->FactoryId() == memento->FactoryId() &&
                                                 ClosedMementoKey(kept->FileNames().first()) == key;
                                        }),
                         m_closedMementos.end());
  m_closedMementos.push_back(std::move(memento));
}

std::shared_ptr<TDocMemento> TDocManager::FindClosedMemento(const TFileName& name,
                                                            const QByteArray& factoryId) const
{
  const QString key = ClosedMementoKey(name.qString());
  // The memento stays in the list after it is found, so the same file can be opened with it again.
  for (const std::shared_ptr<TDocMemento>& kept : m_closedMementos)
    if (kept->FactoryId() == factoryId && ClosedMementoKey(kept->FileNames().first()) == key)
      return kept;
  return nullptr;
}

TResult<TDocument*> TDocManager::OpenDocument(const TFileName& name, bool* wasOpen)
{
  return OpenDocument(nullptr, name, nullptr, kVisible, false, 1, nullptr, TFilePlacement::DefaultValid(),
                      wasOpen);
}

QList<TDocument*> TDocManager::OpenMultipleFiles(const QList<TFileName>& names, int visibility,
                                                 const TFilePlacement& placement, QList<TError>& failures,
                                                 QStringList* warnings)
{
  // The hooks run over a copy, since opening files may change the list; those at the end go only
  // to factories still registered.
  const QList<TDocFactory*> factories = m_factories;
  for (TDocFactory* factory : factories)
    factory->BeforeOpeningFiles(names.size());
  QList<TDocument*> opened;
  for (const TFileName& name : names) {
    TResult<TDocument*> document =
        OpenDocument(nullptr, name, nullptr, visibility, false, 1, nullptr, placement);
    // The warnings are collected before the error is moved out of the result, and for failed files
    // as well.
    if (warnings)
      *warnings << document.Warnings();
    // A file named twice is found open the second time and listed once: for a, a, b with b
    // failing, one document is returned and one failure added.
    if (!document)
      failures.append(std::move(document).Error());
    else if (!opened.contains(document.Value()))
      opened.append(document.Value());
  }
  for (TDocFactory* factory : factories)
    if (m_factories.contains(factory))
      factory->AfterOpeningFiles();
  return opened;
}

void TDocManager::OnRenamedFile1(const QList<TFileName>& oldNames, const QList<TFileName>& newNames)
{
  // Names pair up by position, and surplus ones are ignored: three old and two new names give at
  // most two notices.
  const int count = qMin(oldNames.size(), newNames.size());
  for (int i = 0; i < count; ++i)
    if (oldNames.at(i) != newNames.at(i))
      TAppNotices::NotifyRenamedFile(oldNames.at(i).qString(), newNames.at(i).qString());
}

TDocument* TDocManager::ActiveDoc() const
{
  return m_activeView ? m_activeView->GetDocument() : nullptr;
}

void TDocManager::SetActiveView(IDocumentView* view)
{
  // Sends no signal, unlike ForgetView; the document is told which of its views is current.
  m_activeView = view;
  if (view && view->GetDocument())
    view->GetDocument()->SetCurrentView(view);
}

void TDocManager::DeleteDocAsync(TDocument* document)
{
  if (!document)
    return;
  // The id is queued rather than the pointer, because the document may be deleted by other means
  // before the call arrives. The slot is given by name, so the string below must change with the
  // method.
  m_pendingDeletes << document->GetIdBytes();
  CallSlotAsyncArg(this, "_DeletePendingDoc", document->GetIdBytes());
}

void TDocManager::KeepDocument(const TDocument* document)
{
  // Takes out every request for the document; a call already queued then finds no id and does
  // nothing.
  if (document && !m_pendingDeletes.isEmpty())
    m_pendingDeletes.removeAll(document->GetIdBytes());
}

bool TDocManager::IsDeletionPending(const TDocument* document) const
{
  return document && m_pendingDeletes.contains(document->GetIdBytes());
}

TDocument* TDocManager::FindStayingDocument(const TFileName& name) const
{
  TDocument* open = FindDocument(name);
  // With no document open, nothing is pending and the null pointer is passed on.
  return IsDeletionPending(open) ? nullptr : open;
}

void TDocManager::FlushOngoingOperations()
{
  // Each deletion may ask for more (a document that held another).
  while (!m_pendingDeletes.isEmpty())
    _DeleteDoc(m_pendingDeletes.first());
}

void TDocManager::_DeletePendingDoc(QByteArray id)
{
  // Called off meanwhile (or flushed already): the document stays.
  if (m_pendingDeletes.contains(id))
    _DeleteDoc(id);
}

// The id is taken by value on purpose: FlushOngoingOperations passes an element of the very list
// that is changed here.
void TDocManager::_DeleteDoc(QByteArray id)
{
  // Taken out before the deletion, so the flushing loop moves on even when the document no longer
  // exists.
  m_pendingDeletes.removeAll(id);
  delete FindDocument(id); // gone already: nothing to do
}

void TDocManager::DeleteAllDocuments()
{
  // Deletes the newest first. The loop relies on each deletion taking the document out of
  // m_documents, and looks at the list afresh each time in case others went with it.
  while (!m_documents.isEmpty())
    delete m_documents.last();
}

void TDocManager::AddDocument(TDocument* document)
{
  m_documents.append(document);
  // The handler captures the id, so it does not depend on the document pointer.
  const QUuid id = document->GetId();
  connect(document, &TDocument::SignalChangedStatus, this,
          [this, id] { emit SignalDocumentUpdatedChangeStatus(id); });
  emit SignalDocumentAdded(document);
}

void TDocManager::RemoveDocument(TDocument* document)
{
  // Listeners are told after the removal, so a search they make no longer finds the document;
  // removing an unlisted one sends nothing.
  if (m_documents.removeAll(document) > 0)
    emit SignalDocumentRemoved(document);
}

void TDocManager::ForgetView(IDocumentView* view)
{
  if (m_activeView == view) {
    // Cleared before the signal, so a listener that asks for ActiveDoc gets null and not the
    // document of the view that is leaving.
    m_activeView = nullptr;
    emit SignalNewActiveView(nullptr);
  }
}
