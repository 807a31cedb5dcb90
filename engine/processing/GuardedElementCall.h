#pragma once

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioEngineError.h"
#include "foundation/core/GuardedCall.h"

#include <QString>

#include <cxxabi.h>

// How a call into the elements of a chain ended: no code when it went
// through, else the element's error code and the name of the plug-in that
// gave it (none when the element threw something else).
struct TElementFailure
{
  int code = 0;
  QString pluginName;

  explicit operator bool() const { return code != 0; }
};

// The audio queue's boundary around calls into its elements, plug-ins among
// them: an element's own error keeps its code and name; anything else an
// element throws is logged with the place and answered as kErrorException,
// so that neither the command's caller nor the block loop is left waiting.
// Thread cancellation is let through, as it must unwind the thread.
template <class Call>
SONMIRA_LETS_CANCELLATION_THROUGH TElementFailure GuardedElementCall(const char* place, Call&& call)
{
  try {
    call();
    return {};
  } catch (const TAudioEngineError& error) {
    return {error.GetCode(), error.GetPluginName()};
  } catch (abi::__forced_unwind&) {
    throw;
  } catch (...) {
    (void)ReportCaughtAtBoundary(place); // logged; the code is the answer
    return {kErrorException, QString()};
  }
}
