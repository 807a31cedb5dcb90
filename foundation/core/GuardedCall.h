#pragma once

#include "foundation/core/TResult.h"

#include <QString>

#include <cxxabi.h>

#include <type_traits>

// Logs what a boundary caught, naming the place, and answers it as an error.
// Only for GuardedCall's catch: it looks at the exception in flight. The
// plain text form lets a call on the audio thread name its place without
// making a string unless something was caught.
TError ReportCaughtAtBoundary(const QString& place);
TError ReportCaughtAtBoundary(const char* place);

// Runs `call` at one of the program's boundaries, where nothing may escape:
// a command's dispatch, a thread's entry, a call into a plug-in. What it
// throws is logged with `place` (a QString or a plain text) and answered as
// the error of the status, so the caller goes on with a result. A call that
// answers a status of its own passes it through; any other answer is
// dropped. Thread cancellation is let through, as it must unwind the thread.
template <class Place, class Call>
SONMIRA_LETS_CANCELLATION_THROUGH TStatus GuardedCall(const Place& place, Call&& call)
{
  try {
    if constexpr (std::is_same_v<std::decay_t<decltype(call())>, TStatus>) {
      return call();
    } else {
      call();
      return {};
    }
  } catch (abi::__forced_unwind&) {
    throw;
  } catch (...) {
    return ReportCaughtAtBoundary(place);
  }
}
