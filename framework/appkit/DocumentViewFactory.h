#pragma once
// The views documents are shown in. A view is a window's part, so the
// windows make them: the documents and their factories know none. The view
// subsystems install the answer; the neutral one makes no view, and a
// document without a view is not shown. Main thread.
#include "foundation/base/THook.h"

class QWidget;
class TDocument;
class TView;

class IDocumentViewFactory
{
public:
  virtual ~IDocumentViewFactory() = default;
  // A new view of the document inside the parent; none for a document the
  // answer has no view for.
  virtual TView* CreateView(TDocument& document, QWidget* parent);
};
extern THook<IDocumentViewFactory> g_documentViewFactory;
