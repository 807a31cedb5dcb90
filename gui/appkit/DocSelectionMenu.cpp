/*
 * Builds a menu of the open documents of one type and reports the choice to a callback as a
 * TPickedStuff. The menu lists the documents as they are when it is built, but both its entries
 * and the picked set hold guarded pointers. A document closed in the meantime is therefore skipped
 * instead of being used after its end.
 */
#include "gui/appkit/DocSelectionMenu.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"

#include <QCoreApplication>
#include <QMenu>

TPickedStuff::TPickedStuff(const QList<TDocument*>& documents)
{
  for (TDocument* document : documents)
    m_documents.append(document);
}

QList<TDocument*> TPickedStuff::Documents() const
{
  // The list is made anew on each call, so two calls can differ when a document closes in between.
  // The pointers in it are plain and should not be kept.
  QList<TDocument*> documents;
  for (const QPointer<TDocument>& document : m_documents)
    if (document)
      documents.append(document.data());
  return documents;
}

QList<TDocument*> TPickedStuff::CollectDocuments(const TDocFactory* factory) const
{
  QList<TDocument*> documents;
  for (TDocument* document : Documents())
    if (!factory || document->GetFactory() == factory)
      documents.append(document);
  return documents;
}

QStringList TPickedStuff::CollectFileNames() const
{
  QStringList names;
  // Documents without a file name, such as ones not saved yet, are left out, so the result can be
  // shorter than Documents().
  for (TDocument* document : Documents())
    if (!document->GetFileName().IsEmpty())
      names.append(document->GetFileName().qString());
  return names;
}

QMenu* CreateDocSelectionMenu(QWidget* parent, int selectionCapacity, int /*flags*/,
                              const QByteArray& typeName, const TDocPickedCallback& callback)
{
  auto* menu = new QMenu(parent);
  QList<TDocument*> documents;
  // A document without a factory has no type name to compare and is passed over.
  for (TDocument* document : TDocManager::Instance().Documents())
    if (document->GetFactory() && document->GetFactory()->TypeName() == typeName)
      documents.append(document);
  if (documents.isEmpty()) {
    // A disabled entry tells the user why there is nothing to choose, where an empty menu would
    // show nothing.
    menu->addAction(QCoreApplication::translate("DocSelectionMenu", "No open files"))->setEnabled(false);
    return menu;
  }
  for (TDocument* document : documents) {
    QAction* action = menu->addAction(document->GetTitle());
    // The document can close while the menu exists; choosing its entry then does nothing. The
    // connection takes the menu as context and ends with it.
    QPointer<TDocument> watched(document);
    QObject::connect(action, &QAction::triggered, menu, [watched, callback] {
      if (watched && callback)
        callback(TPickedStuff({watched.data()}));
    });
  }
  // The capacity acts as a switch: 1 and 10 both offer the entry, which picks all the documents.
  // With a single document its own entry does the same, so none is added.
  if (selectionCapacity > 0 && documents.size() > 1) {
    menu->addSeparator();
    QAction* all = menu->addAction(QCoreApplication::translate("DocSelectionMenu", "All Open Files"));
    // Copied into the connection, so it outlives this function. If one of three documents closes
    // before the click, the callback gets the other two; if all have closed, it is not called.
    TPickedStuff everything(documents);
    QObject::connect(all, &QAction::triggered, menu, [everything, callback] {
      if (callback && !everything.IsEmpty())
        callback(everything);
    });
  }
  return menu;
}
