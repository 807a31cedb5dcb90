#include "framework/appkit/tests/TTestDocumentView.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"

TTestDocumentView::TTestDocumentView(TDocument* document, QObject* parent)
    : QObject(parent), m_document(document)
{
  if (m_document)
    m_document->AttachView(this);
}

TTestDocumentView::~TTestDocumentView()
{
  if (m_document)
    m_document->DetachView(this);
  TDocManager::Instance().ForgetView(this);
}

TDocument* TTestDocumentView::GetDocument() const
{
  return m_document;
}

void TTestDocumentView::SetActive(bool active)
{
  TDocManager& manager = TDocManager::Instance();
  if (active) {
    manager.SetActiveView(this);
    manager.EmitNewActiveView(this);
  } else if (manager.ActiveView() == this) {
    manager.SetActiveView(nullptr);
    manager.EmitNewActiveView(nullptr);
  }
}

std::shared_ptr<TViewMemento> TTestDocumentView::GrabMemento() const
{
  if (m_document && m_document->GetFactory())
    return m_document->GetFactory()->CreateDefaultViewMemento();
  return nullptr;
}
