/*
 * Defines the view hook and the base-class reply, a null view.
 */
#include "framework/appkit/DocumentViewFactory.h"

IDocumentView* IDocumentViewFactory::CreateView(TDocument&, QObject*)
{
  return nullptr;
}

THook<IDocumentViewFactory> g_documentViewFactory("framework/appkit: view factory");
