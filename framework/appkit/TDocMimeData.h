#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QPointer>

class TDocument;

// Drag data that carries an open document of this process. The document is
// held weakly: a drop after the document closed finds none. The data also
// carries the document's kind and 16-byte id under kFormat, so another
// process sees that a document is dragged but cannot reach it.
class TDocMimeData : public QMimeData
{
  Q_OBJECT
public:
  static const char* const kFormat; // "application/x-sonmira-document"

  explicit TDocMimeData(TDocument* document);

  // The dragged document, or none when it is gone or the data is not ours.
  static TDocument* Document(const QMimeData* data);
  // Whether the data carries a document of that kind ("Wave", ...).
  static bool IsSameDocTypeAs(const QMimeData* data, const QByteArray& typeName);
  // The 16-byte id of the dragged document, also when it is gone; empty
  // when the data carries no document.
  static QByteArray DocumentId(const QMimeData* data);

private:
  QPointer<TDocument> m_document;
};
