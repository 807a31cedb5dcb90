#pragma once
// The views documents are shown in. A view is a window's part, so the
// windows make them: the documents and their factories know none. The view
// subsystems install the answer; the neutral one makes no view, and a
// document without a view is not shown. Main thread.
#include "foundation/base/THook.h"

class IDocumentView;
class QObject;
class TDocument;

class IDocumentViewFactory
{
public:
  virtual ~IDocumentViewFactory() = default;
  // A new view of the document inside the host (the window part the
  // project gives, passed on untouched); none for a document the answer has
  // no view for.
  virtual IDocumentView* CreateView(TDocument& document, QObject* host);
};
extern THook<IDocumentViewFactory> g_documentViewFactory;
