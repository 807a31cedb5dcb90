#pragma once
// The metadata pane on the right of the Info page. The page makes its own
// summary tree (TInfoMetaDataView) unless the metadata folder registered
// its pane: the metadata window laid out for the page (picture above the
// text, no edit button). Registered by that folder's install function.
#include <functional>

class QWidget;
class TDocument;

struct TInfoMetaDataPane
{
  QWidget* widget = nullptr;
  // Shows the metadata of the document the page describes (none: empty).
  std::function<void(TDocument*)> showDocument;
};

using TInfoMetaDataPaneMaker = std::function<TInfoMetaDataPane()>;

// An empty maker takes the registration back.
void SetInfoMetaDataPaneMaker(TInfoMetaDataPaneMaker maker);
// The registered pane, else the page's own tree.
TInfoMetaDataPane MakeInfoMetaDataPane();
