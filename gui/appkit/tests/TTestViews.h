#pragma once

#include "framework/appkit/DocumentViewFactory.h"
#include "gui/appkit/TView.h"

// The fake of the view factory for the tests of the windows' layer: while
// it lives, every document the project shows gets a plain widget view.
class TTestViews : public IDocumentViewFactory
{
public:
  IDocumentView* CreateView(TDocument& document, QObject* host) override
  {
    return new TView(&document, qobject_cast<QWidget*>(host));
  }

private:
  TScopedHook<THook<IDocumentViewFactory>> m_installed{g_documentViewFactory, this};
};
