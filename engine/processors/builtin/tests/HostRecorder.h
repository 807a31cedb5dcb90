#pragma once

#include "engine/processing/ElementCodes.h"
#include "engine/processing/QueueRecords.h"

// A host callback for elements driven by hand: it answers a queue kind and
// counts the re-opens asked of it.
struct THostRecorder
{
  int kind = 0;
  int reopens = 0;
  static qint64 Call(void* user, TPlugin*, int request, void*, int, void*)
  {
    auto* host = static_cast<THostRecorder*>(user);
    if (request == kHostGetQueueKind)
      return host->kind;
    if (request == kHostReopenChain)
      ++host->reopens;
    return 0;
  }
};
