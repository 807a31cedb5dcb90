#pragma once

#include "framework/appkit/TViewMemento.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class TDocument;
class TTaggedInputStream;
class TTaggedOutputStream;

// What is kept of a document so that it can be opened again as it was: the
// id of its factory, its file names, a free text and the memento of its
// current view. Documents add their own state (selection, cursor, ...).
//
// Stored form, in the stream's current section: "fid" the factory id (bytes), "fn" the file names (text
// list), "txt" the text; the view memento in the sub-section "svm".
class TDocMemento
{
public:
  TDocMemento() = default;
  explicit TDocMemento(const QByteArray& factoryId) : m_factoryId(factoryId) {}
  virtual ~TDocMemento() = default;

  // Takes the factory id and the file names of the document.
  void InitFrom(const TDocument& document);

  const QByteArray& FactoryId() const { return m_factoryId; }
  void SetFactoryId(const QByteArray& id) { m_factoryId = id; }
  const QStringList& FileNames() const { return m_fileNames; }
  void SetFileNames(const QStringList& names) { m_fileNames = names; }
  const QString& Text() const { return m_text; }
  void SetText(const QString& text) { m_text = text; }

  const std::shared_ptr<TViewMemento>& SubWindowMemento() const { return m_subWindow; }
  void AssignSubWindowMemento(std::shared_ptr<TViewMemento> memento) { m_subWindow = std::move(memento); }

  virtual void WriteState(TTaggedOutputStream& stream) const;
  // Values missing from the stream keep their current value.
  virtual bool RestoreState(TTaggedInputStream& stream);

private:
  QByteArray m_factoryId;
  QStringList m_fileNames;
  QString m_text;
  std::shared_ptr<TViewMemento> m_subWindow;
};
