#pragma once

#include "framework/appkit/tests/TScopedViewMaker.h"
#include "gui/appkit/TView.h"

// The views of the tests of the windows' layer: while it lives, every
// document the project shows gets a plain widget view.
class TTestViews
{
  TScopedViewMaker m_maker{[](TDocument& document, QObject* host) -> IDocumentView* {
    return new TView(&document, qobject_cast<QWidget*>(host));
  }};
};
