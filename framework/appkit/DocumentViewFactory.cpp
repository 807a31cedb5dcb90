#include "framework/appkit/DocumentViewFactory.h"

TView* IDocumentViewFactory::CreateView(TDocument&, QWidget*)
{
  return nullptr;
}

THook<IDocumentViewFactory> g_documentViewFactory("framework/appkit: view factory");
