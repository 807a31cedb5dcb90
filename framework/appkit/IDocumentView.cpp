/*
 * Gives views their shared dealings with document and manager: attaching, detaching, activation
 * and the default memento.
 */
#include "framework/appkit/IDocumentView.h"

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"

void IDocumentView::AttachTo(TDocument* document)
{
  if (document)
    document->AttachView(this);
}

void IDocumentView::DetachFrom(TDocument* document)
{
  if (document)
    document->DetachView(this);
  // Runs without a document too, so the manager is told in either case.
  TDocManager::Instance().ForgetView(this);
}

void IDocumentView::MakeActive(bool active)
{
  TDocManager& manager = TDocManager::Instance();
  if (active) {
    manager.SetActiveView(this);
    manager.EmitNewActiveView(this);
  } else if (manager.ActiveView() == this) {
    // Only the view that is active now clears the active view, so a late deactivation leaves its
    // successor in place.
    manager.SetActiveView(nullptr);
    manager.EmitNewActiveView(nullptr);
  }
}

std::shared_ptr<TViewMemento> IDocumentView::DefaultMemento() const
{
  const TDocument* document = GetDocument();
  return document && document->GetFactory() ? document->GetFactory()->CreateDefaultViewMemento() : nullptr;
}
