#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;
class TDocFactory;
class TDocument;

// The documents a user picked from a document-selection menu. They are
// watched: a document closed since the pick is left out of every answer.
class TPickedStuff
{
public:
  TPickedStuff() = default;
  explicit TPickedStuff(const QList<TDocument*>& documents);

  bool IsEmpty() const { return Documents().isEmpty(); }
  QList<TDocument*> Documents() const;
  // The picked documents that the factory made (all of them without one).
  QList<TDocument*> CollectDocuments(const TDocFactory* factory) const;
  // The file of each picked document that has one.
  QStringList CollectFileNames() const;

private:
  QList<QPointer<TDocument>> m_documents;
};

using TDocPickedCallback = std::function<void(const TPickedStuff& picked)>;

// A menu of the open documents of one type (the factory's type name, e.g.
// "Wave"), one entry each titled after the document; choosing one calls
// back with it. With a selection capacity above 0 a last entry picks them
// all at once. Without open documents the menu holds one disabled entry.
// The menu belongs to the parent.
QMenu* CreateDocSelectionMenu(QWidget* parent, int selectionCapacity, int flags, const QByteArray& typeName,
                              const TDocPickedCallback& callback);
