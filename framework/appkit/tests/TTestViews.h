#pragma once

#include "framework/appkit/DocumentViewFactory.h"
#include "framework/appkit/TView.h"

// The one fake of the view factory for the tests of every layer: while it
// lives, every document the project shows gets a plain view.
class TTestViews : public IDocumentViewFactory
{
public:
  TView* CreateView(TDocument& document, QWidget* parent) override { return new TView(&document, parent); }

private:
  TScopedHook<THook<IDocumentViewFactory>> m_installed{g_documentViewFactory, this};
};
