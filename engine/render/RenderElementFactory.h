#pragma once
// The factory of a rendering queue's own elements: they are made only with
// the parameter set that carries their job.
#include "engine/processing/TPluginFactories.h"
#include "engine/render/RenderElements.h"
#include "foundation/core/TResult.h"

template <class TElement> TPluginFactories FactoriesOf()
{
  TPluginFactories factories;
  factories.createElement = [](CBQueueDispatcher callback, void* userData,
                               TRefOpcodes* parameters) -> TPlugin* {
    if (!parameters || parameters->extra != TBackgroundQueueOpcodes::kTag)
      return nullptr;
    auto* link = static_cast<TBackgroundQueueOpcodes*>(parameters);
    if (!link->job)
      return nullptr;
    // An element that cannot be made is none; the queue reports it.
    return ResultOf(QString(), [&] { return &(new TElement(callback, userData, link->job))->Handle(); })
        .ValueOr(nullptr);
  };
  return factories;
}
