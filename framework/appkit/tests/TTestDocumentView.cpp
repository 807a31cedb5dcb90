#include "framework/appkit/tests/TTestDocumentView.h"

#include "framework/appkit/TDocument.h"

TTestDocumentView::TTestDocumentView(TDocument* document, QObject* parent)
    : QObject(parent), m_document(document)
{
  AttachTo(m_document);
}

TTestDocumentView::~TTestDocumentView()
{
  DetachFrom(m_document);
}

TDocument* TTestDocumentView::GetDocument() const
{
  return m_document;
}

void TTestDocumentView::SetActive(bool active)
{
  MakeActive(active);
}

std::shared_ptr<TViewMemento> TTestDocumentView::GrabMemento() const
{
  return DefaultMemento();
}
