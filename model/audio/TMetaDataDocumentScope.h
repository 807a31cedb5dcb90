#pragma once

// The document whose metadata is being edited, for the code that fills the
// metadata dialogs. The scope sets it for its lifetime and restores the one
// before; a document destroyed meanwhile reads as none. Main thread only.

#include <QPointer>

class TAudioObject;

TAudioObject* CurrentMetaDataObject();

class TMetaDataDocumentScope
{
public:
  explicit TMetaDataDocumentScope(TAudioObject* document);
  ~TMetaDataDocumentScope();
  TMetaDataDocumentScope(const TMetaDataDocumentScope&) = delete;
  TMetaDataDocumentScope& operator=(const TMetaDataDocumentScope&) = delete;

private:
  QPointer<TAudioObject> m_previous;
};
