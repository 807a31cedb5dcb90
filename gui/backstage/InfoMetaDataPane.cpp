/*
 * Keeps one process-wide maker for the metadata pane and falls back to a summary tree while none
 * is set.
 */
#include "gui/backstage/InfoMetaDataPane.h"

#include "gui/backstage/TInfoMetaDataView.h"

#include <utility>

namespace {

TInfoMetaDataPaneMaker& RegisteredMaker()
{
  static TInfoMetaDataPaneMaker maker;
  return maker;
}

} // namespace

void SetInfoMetaDataPaneMaker(TInfoMetaDataPaneMaker maker)
{
  RegisteredMaker() = std::move(maker);
}

TInfoMetaDataPane MakeInfoMetaDataPane()
{
  if (RegisteredMaker())
    return RegisteredMaker()();
  // Made without a parent: the caller has to give the widget an owner.
  auto* tree = new TInfoMetaDataView;
  return {tree, [tree](TDocument* document) { tree->ShowDocument(document); }};
}
