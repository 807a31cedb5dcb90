#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/IDocumentView.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class TDocFactory;
class TDocMemento;
class TDocument;
class TFilePlacement;
struct TOpenArguments;

// Knows every document and every factory of the program, and which view is
// active. Files are opened through it: it finds the factory from the file
// name unless one is given, hands back a document that already has the file
// open unless a duplicate is allowed, and puts a new document into the
// project when it is to be visible. One manager per process, on the main
// thread.
class TDocManager : public QObject
{
  Q_OBJECT
public:
  // Visibility of an opened document.
  enum EVisibility
  {
    kHidden = 0,  // for the program's own use
    kVisible = 2, // shown in the edit area
  };

  static TDocManager& Instance();

  // Factories, in the order of registration.
  void RegisterFactory(TDocFactory* factory);
  void UnregisterFactory(TDocFactory* factory);
  // Keeps a factory until UnregisterAll; the factories the program adopts
  // keep their settings (DocFactorySettings.h).
  void AdoptFactory(std::unique_ptr<TDocFactory> factory);
  QList<TDocFactory*> AdoptedFactories() const;
  // Deletes every document, then the adopted factories (shutdown, tests).
  void UnregisterAll();
  const QList<TDocFactory*>& Factories() const { return m_factories; }
  TDocFactory* FindFactory(const QByteArray& typeName) const;
  TDocFactory* FindFactoryById(const QByteArray& id) const;
  TDocFactory* FindFactoryOfType(int docType) const;
  // The factory of a file: the first whose filters name its extension among
  // those of the mask, then templates, then for a name without an extension
  // the factories that read a file by its content, then the declarative
  // factories that take any file; none when nothing takes it.
  TDocFactory* GuessDocFactory(const TFileName& name, int docTypeMask = -1) const;
  // The kinds of the editable factories, as a mask and as a list.
  int EditableDocTypeMask() const;
  QList<TDocFactory*> EditableDocFactories() const;

  // The table between kind names and kind bits ("Wave" 1, "AudioMontage" 2, ...).
  static int DocTypeFromName(const QByteArray& name);
  static QByteArray DocTypeName(int docType);

  // A completer (owned by parent) over the names of the existing templates of
  // the factory of that type name ("Wave"), case-insensitive, for a field that
  // asks for a new template's name; it offers nothing when no such factory
  // is registered.
  // The names of the templates of the kind (none for an unknown kind).
  QStringList TemplateNames(const QByteArray& typeName) const;

  // Documents.
  const QList<TDocument*>& Documents() const { return m_documents; }
  TDocument* FindDocument(const QUuid& id) const;
  TDocument* FindDocument(const QByteArray& rfc4122Id) const
  {
    return FindDocument(QUuid::fromRfc4122(rfc4122Id));
  }
  // The document attached to the file, of that factory when one is given.
  TDocument* FindDocument(const TFileName& name, const TDocFactory* factory = nullptr) const;
  // The open document of the file unless it is on its way out (its
  // deletion waits for the event loop): what was open before a caller
  // opens the file itself.
  TDocument* FindStayingDocument(const TFileName& name) const;
  QList<TDocument*> BuildDocumentList(const TDocFactory* factory = nullptr) const;
  void ForEachDocument(const std::function<void(TDocument*)>& function) const;
  bool IsValidDocument(const TDocument* document) const;
  bool ExistsAnyChangedDocument() const;
  void UpdateAllViewTitles() const;

  // Opens a file as a document (see the class comment). wasOpen tells whether
  // the document existed already. A failure answers the error that names the
  // file and the cause, for the caller to show or not; no exception passes.
  TResult<TDocument*> OpenDocument(TDocFactory* factory, const TFileName& name,
                                   std::shared_ptr<TDocMemento> memento, int visibility,
                                   bool canOpenDuplicate, int openMode, const TOpenArguments* arguments,
                                   const TFilePlacement& placement, bool* wasOpen = nullptr);
  // Opens a file the user asked for: the guessed factory, shown.
  TResult<TDocument*> OpenDocument(const TFileName& name, bool* wasOpen = nullptr);
  // Opens several files, each with the factory its name asks for, inside the
  // factories' before and after hooks; answers the documents opened, the
  // error of each file that did not open in `failures`, and what the files
  // that opened have to tell (parts left out, say) in `warnings`.
  QList<TDocument*> OpenMultipleFiles(const QList<TFileName>& names, int visibility,
                                      const TFilePlacement& placement, QList<TError>& failures,
                                      QStringList* warnings = nullptr);

  // Files renamed on disk (pairwise): the application is told.
  void OnRenamedFile1(const QList<TFileName>& oldNames, const QList<TFileName>& newNames);

  // The active view and its document.
  IDocumentView* ActiveView() const { return m_activeView; }
  TDocument* ActiveDoc() const;
  void SetActiveView(IDocumentView* view);
  void EmitNewActiveView(IDocumentView* view) { emit SignalNewActiveView(view); }
  // A view that goes stops being the active one (announced).
  void ForgetView(IDocumentView* view);

  // The mementos of closed documents, by file and factory, for as long as
  // the program runs: a file that is opened again without a memento of its
  // own gets the one it was closed with (its view comes back where it was).
  // Keeping a memento of a file replaces the one kept before.
  void KeepClosedMemento(std::shared_ptr<TDocMemento> memento);
  std::shared_ptr<TDocMemento> FindClosedMemento(const TFileName& name, const QByteArray& factoryId) const;
  void ForgetClosedMementos() { m_closedMementos.clear(); }

  // Every document joins the list when it is made and leaves it when it is
  // destroyed; only TDocument's constructor and destructor call these.
  void AddDocument(TDocument* document);
  void RemoveDocument(TDocument* document);

  // Deleting documents later (a document with limited life that nobody uses).
  void DeleteDocAsync(TDocument* document);
  // A document whose deletion waits for the event loop and that is taken up
  // again before it runs (opened again, a new view, a clip that plays it)
  // stays: the waiting deletion is called off.
  void KeepDocument(const TDocument* document);
  bool IsDeletionPending(const TDocument* document) const;
  // Deletes now the documents whose deletion waits for the event loop, so
  // that a look at the open documents (what is left to save) does not find
  // one that is already on its way out.
  void FlushOngoingOperations();
  // Deletes every document (at shutdown).
  void DeleteAllDocuments();

signals:
  void SignalNewActiveView(IDocumentView* view);
  void SignalDocumentAdded(TDocument* document);
  void SignalDocumentRemoved(TDocument* document);
  // A document's unsaved-changes flag changed.
  void SignalDocumentUpdatedChangeStatus(const QUuid& id);

public slots:
  // Deletes the document with that 16-byte id; nothing when it is gone.
  void _DeleteDoc(QByteArray id);
  // The deletion DeleteDocAsync asked for, unless it was called off.
  void _DeletePendingDoc(QByteArray id);

private:
  TDocManager();
  ~TDocManager() override;

  QList<TDocFactory*> m_factories;
  std::vector<std::unique_ptr<TDocFactory>> m_ownedFactories;
  QList<TDocument*> m_documents;
  TViewPointer m_activeView;
  std::vector<std::shared_ptr<TDocMemento>> m_closedMementos;
  // The ids of the documents DeleteDocAsync was asked to delete.
  QList<QByteArray> m_pendingDeletes;
};
